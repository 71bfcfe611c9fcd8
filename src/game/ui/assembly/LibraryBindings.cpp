/*
 * Fills one LibraryEnv, mostly with callbacks, and provides it through the service set until it is
 * withdrawn. The World, assets and contexts are copied as pointers at binding time, while the
 * story player, the music player and the main battle are looked up when a callback runs, so they
 * may appear after binding.
 */
#include "game/ui/assembly/LibraryBindings.h"

#include "game/ui/assembly/Provide.h"
#include <string>
#include <utility>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/MetaContext.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/meta/LocalConfigService.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/ui/story/StoryPlayer.h"

namespace UI::Assembly {

// parts.env may be null, which leaves the copied pointers at their defaults. parts.services must
// not be null, as it is dereferenced at the end.
void BindLibraryScreens(const ScreenBindings::Parts& parts) {
    Engine::ServiceSet* services = parts.services;
    const InterfaceAssembly::Env* env = parts.env;
    UI::VillageLibrary::LibraryEnv l;
    Contexts* contexts = env != nullptr ? env->contexts : nullptr;
    if (env != nullptr) {
        l.contexts = env->contexts;
        l.world = env->world;
        l.assets = env->assets;
    }
    l.playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
    l.logEvent = [](const std::string& category, const std::string& item) { Controllers::SDKHelper::LogEvent(category, item); };
    // Set by the client, or the local configuration's flag when the library asks.
    const bool publisher = env != nullptr && env->publisherEdition;
    // The client's flag is captured by value and wins; otherwise the configuration is read on each
    // call. A missing context or configuration service counts as false.
    l.isPublishEdition = [publisher, contexts] {
        if (publisher) return true;
        MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
        if (meta == nullptr || !meta->hasMetaLocalConfigService()) return false;
        const Meta::LocalConfigService* config = meta->LocalConfigService();
        return config != nullptr && config->localConfig().feature.publish.vask;
    };
    l.storyPlayer = [services]() -> UI::IStoryPlayer* { return UI::Story::StoryPlayer::Of(services); };
    l.playMainBattleMusic = [services] {
        if (::Sound::BGMPlayer* bgm = ::Sound::BGMPlayer::Of(services)) bgm->PlayBattleBGM("MainBattle");
    };
    // Only a fighting (or lost) main battle takes a restart request.
    l.restartMainBattle = [contexts] {
        // A battle that is ready to deactivate is treated as having no state, so it is refused
        // too.
        BattleManagerContext* main = contexts != nullptr ? contexts->battleManager("MainBattle") : nullptr;
        BattleManagerEntity* state = main != nullptr && !main->isReadyToDeactivate() ? main->btlMgrStateEntity() : nullptr;
        if (state == nullptr || !(state->isBtlMgrStateCombat() || state->isBtlMgrStateDefeat())) return false;
        // The restart is requested by putting a new entity into the battle's context, so true
        // means that the request was placed, not that the battle has restarted.
        main->CreateEntity()->ReplaceBtlMgrProxyRestart({BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch, 0});
        return true;
    };
    Provide(*parts.services, std::move(l));
}

void UnbindLibraryScreens(Engine::ServiceSet& services) { Withdraw<UI::VillageLibrary::LibraryEnv>(services); }

}  // namespace UI::Assembly
