#pragma once
// The phone's platform services as the client has them on this machine, each a stand-in behind
// the interface its glue speaks to: the sign-in providers (Google, Apple, Facebook answer from
// loopback providers with tokens the local game server accepts), push messaging (recorded topic
// subscriptions; both bound by the interface layer's UI::Assembly::PlatformBindings, which the
// screen tests' rig makes too, over a sign-in id kept per install), local notifications (a recording notification manager, scheduled through the
// reminders of full idle stacks when the application goes to the background) and the web image
// cache (files under the client's data folder, downloaded through the client's web requests).
//
// Its life: made by the launcher with the interface, it binds the sign-in glue and registers the
// image cache in the global instance holder; destroyed, it unbinds both. `Step` runs once per
// frame on the main thread (the loopback providers answer there); the interface's application
// pause reaches `OnApplicationPause`.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Contexts;
namespace Engine {
class SettingsStore;
class WebRequests;
}
namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class TextService;
}
namespace World {
class WorldFacade;
}
namespace Controllers {
class LoopbackSignInProvider;
class RecordingPushMessaging;
}  // namespace Controllers
namespace ZR {
class RecordingNotificationManager;
}
namespace Utilities {
class WebImageCache;
}
namespace UI {
class UIBattle;
}

namespace App {

class ClientPlatform {
public:
    struct Env {
        Contexts* contexts = nullptr;
        World::WorldFacade* world = nullptr;
        Meta::TextService* texts = nullptr;
        Engine::WebRequests* web = nullptr;
        std::filesystem::path dataFolder;  // the image cache keeps its files below it
        std::function<const GameData::JsonObject::IGameData*()> gameData;
        std::function<UI::UIBattle*()> hub;  // the interface hub while it is open (sign-in failures)
        bool isTestBuild = false;
        // The loopback providers' account name; empty: this install's own, a random id kept in
        // the settings store (a new one each run without a store).
        std::string signInSubject;
        // The key the loopback providers sign their tokens with: the configuration's, of the
        // server played on (empty: unsigned).
        std::string signInKey;
        Engine::SettingsStore* settings = nullptr;
    };

    explicit ClientPlatform(Env env);
    ~ClientPlatform();
    ClientPlatform(const ClientPlatform&) = delete;
    ClientPlatform& operator=(const ClientPlatform&) = delete;

    void Step();
    void OnApplicationPause(bool paused);

    // The stand-ins, for the run's observers and tests ("GG", "AP" or "FB").
    Controllers::LoopbackSignInProvider& SignIn(const std::string& connType);
    Controllers::RecordingPushMessaging& Push();
    ZR::RecordingNotificationManager& Notifications();
    Utilities::WebImageCache* ImageCache();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace App
