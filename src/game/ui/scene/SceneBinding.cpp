/*
 * Gathers the parts the client hands over into one SceneEnv and adds the entries that need code of
 * their own: the audio load, the configuration lookup, the sleep setting and the device's time and
 * date. Pointers are copied without ownership, so the objects behind them have to outlive the
 * environment. The Start and World contexts are taken once, here, and are null when there are no
 * contexts.
 */
#include "game/ui/scene/SceneBinding.h"

#include <chrono>
#include <ctime>

#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "platform/engine/AppHelper.h"

namespace UI {

namespace {

std::string TodayLocal() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A four-digit year gives ten characters and the terminator, 11 of the 16 bytes.
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
    return buffer;
}

}  // namespace

SceneEnv MakeSceneEnv(const SceneBindingParts& parts) {
    SceneEnv s;
    s.start = parts.contexts ? &parts.contexts->start() : nullptr;
    s.world = parts.contexts ? &parts.contexts->world() : nullptr;
    s.clock = parts.clock;
    s.facade = parts.facade;
    s.scenes = parts.scenes;
    s.assets = parts.assets;
    s.texts = parts.texts;
    s.settings = parts.settings;
    s.bgm = parts.bgm;
    s.gameData = parts.gameData;
    // The sound facade's load, which the title asks for once (the clips themselves load on their
    // first play).
    s.loadAudio = [] {
        if (Controllers::AudioController* audio = Controllers::AudioController::instance()) audio->Load();
    };
    // The service is looked up at each call, so it may be registered after the environment is
    // made; until then the answer is null. The contexts pointer is captured by value because
    // `parts` is a reference that may be gone by then.
    s.localConfig = [contexts = parts.contexts]() -> Meta::LocalConfigService* {
        MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
        return meta != nullptr && meta->hasMetaLocalConfigService() ? meta->LocalConfigService() : nullptr;
    };
    s.isTestBuild = parts.isTestBuild;
    s.enableTestMain = parts.enableTestMain;
    s.publishEdition = parts.publishEdition;
    s.bgmOn = parts.bgmOn;
    s.botStep = parts.botStep;
    s.showConsole = parts.showConsole;
    s.removeConsole = parts.removeConsole;
    s.fullVersion = parts.fullVersion;
    s.buildType = parts.buildType;
    s.serverMode = parts.serverMode;
    s.gameDataHash = parts.gameDataHash;
    s.operaHash = parts.operaHash;
    s.serverURL = parts.serverURL;
    s.planName = parts.planName;
    s.makeSnapshotScreen = parts.makeSnapshotScreen;
    s.openURL = parts.openURL;
    // The engine's screen-sleep setting, which the window build keeps the display awake by.
    s.setNeverSleep = [](bool neverSleep) { Engine::AppSettings::SetNeverSleep(neverSleep); };
    s.nowEpochSeconds = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    s.todayLocalDate = [] { return TodayLocal(); };
    return s;
}

}  // namespace UI
