#include "game/ui/assembly/SocialBindings.h"

#include <string>
#include <utility>

#include "contexts/MetaContext.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/meta/LocalConfigService.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/scene/SceneEnv.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldFacade.h"

namespace UI::Assembly {

void BindSocialScreens(const ScreenBindings::Parts& parts) {
    const InterfaceAssembly::Env* env = parts.env;
    auto hub = []() -> UIBattle* { return UIBattle::Instance(); };
    UI::Social::SocialEnv s;
    s.contexts = env->contexts;
    s.world = env->world;
    s.unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
    s.assets = env->assets;
    World::WorldFacade* world = env->world;
    s.goHashForNow = [world]() -> std::optional<std::string> {
        const ZR::GameOpera::ContOpenQueries* contOpens = world != nullptr ? world->ContOpens() : nullptr;
        return contOpens != nullptr ? contOpens->CurrentHash() : std::nullopt;
    };
    Contexts* contexts = env->contexts;
    s.language = [contexts]() -> std::string {
        MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
        if (meta == nullptr || !meta->hasMetaLocalConfigService()) return "en";
        const Meta::LocalConfigService* config = meta->LocalConfigService();
        const std::string code = config != nullptr ? config->GetLanguageCode() : std::string();
        return code.empty() ? std::string("en") : code;
    };
    s.pushMenu = [hub](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = hub();
        return h ? h->PushMenu(path) : nullptr;
    };
    s.pushModal = [hub](const std::string& path) -> Engine::SceneObject* {
        UIBattle* h = hub();
        return h ? h->PushModal(path) : nullptr;
    };
    s.toast = [hub](const std::string& textID) {
        if (UIBattle* h = hub()) h->OpenToastMessage(textID);
    };
    s.openLoading = [hub](const std::string& id) {
        if (UIBattle* h = hub()) h->OpenLoadingWindow(id, false);
    };
    s.closeLoading = [hub](const std::string& id) {
        if (UIBattle* h = hub()) h->CloseLoadingWindow(id);
    };
    s.messagePopup = [hub](const std::string& title, const std::string& message, const std::string& sfx) {
        if (UIBattle* h = hub()) h->OpenMsgPopup(title, message, UI::MsgPopup::ButtonFlag::OK, nullptr, sfx);
    };
    s.openRewards = [hub](const std::vector<ZR::Res::AddValuResult>& rewards) {
        if (UIBattle* h = hub()) h->OpenCommonValuPopupUI(rewards, "", "");
    };
    s.openURL = [](const std::string& url) { UI::OpenURLChecked(url); };
    UI::Social::SocialEnv::Bind(std::move(s));
}

void UnbindSocialScreens() { UI::Social::SocialEnv::Bind({}); }

}  // namespace UI::Assembly
