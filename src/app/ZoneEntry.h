#pragma once
// What the scripted player watches of one main battle through the screens: the zone to try,
// the zone entry popup on the interface hub (opened here while the lobby has no enter button
// of its own), the hand-over to the field battle screen once the idle battle has torn down,
// the finish reply as the field battle screen hears it, and the result popup with its home
// button. The player clicks; this only opens and reads.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"


class Contexts;
namespace Engine {
class Clock;
class SceneObject;
class ServiceSet;
}
namespace Meta {
class IEngineAssetService;
}
namespace World {
class UnitHelperService;
}

namespace Battle::Manager {
struct StartFinishPorts;
}
namespace UI::BattleScreens {
struct ScreenEnv;
}
namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class IRandomService;
class ITimeService;
}
namespace World {
class WorldFacade;
}

namespace UI {
class ModalUI;
class ZoneEnterPopup;
}  // namespace UI

namespace App {

// What the finish reply of the main battle records.
struct MainBattleResult {
    bool ok = false;      // the server accepted the finish
    std::string error;    // its error code otherwise ("CALL_FAILED" when no answer came)
    bool victory = false;
    std::int32_t zone = 0;      // the zone fought
    std::int32_t nextZone = 0;  // the zone to try next
    std::vector<std::string> added;  // the valuables granted, as texts
    std::int32_t heroExpAdded = 0;
    // Not OK, and the server may have applied the finish all the same: a refusal of a resend,
    // an unreadable reply, a call that got no answer.
    bool resultUnknown = false;
    // The account was reloaded from the server after this finish.
    bool accountReloaded = false;
    // "main battle: victory in zone 1, next zone 2; added gold 100, hero exp 20",
    // "main battle: the finish failed (FEC): the account is unchanged" for a plain refusal, or
    // "main battle: the finish failed (FEC); its result is unknown[, and the account was
    // reloaded from the server]".
    std::string Line() const;
};

class ZoneEntry final : public IWorldProxyAnyServerRespListener {
public:
    struct Env {
        Contexts* contexts = nullptr;
        World::WorldFacade* facade = nullptr;
        // The battles' random service: the start call seeds the main battle through it.
        Meta::IRandomService* random = nullptr;
        const GameData::JsonObject::IGameData* gameData = nullptr;
        Meta::ITimeService* time = nullptr;
        World::UnitHelperService* unitHelper = nullptr;
        Meta::IEngineAssetService* assets = nullptr;
        const Engine::Clock* clock = nullptr;
        bool isTestBuild = false;
        // The interface's service set: the zone's screens read the screen environment above
        // from it while the entry lives, and the popups are those of its hub (none: no hub).
        Engine::ServiceSet* services = nullptr;
        // Shows the player why the main battle did not start (the error popup); none: it is
        // only kept in `StartRefusal()`.
        std::function<void(const std::string& reason)> showStartError;
    };
    explicit ZoneEntry(Env env);
    ~ZoneEntry() override;
    ZoneEntry(const ZoneEntry&) = delete;
    ZoneEntry& operator=(const ZoneEntry&) = delete;

    // Takes the zone to try (the World's main-dungeon zone); false, with the reason in
    // `Refusal()`, when there is no idle battle to hand over from or no zone to try.
    bool Prepare();
    const std::string& Refusal() const { return refusal_; }
    // The refusal is that the zone to try is the game data's last zone (none follows it).
    bool AtLastZone() const { return atLastZone_; }
    std::int32_t Zone() const { return zone_; }
    // The main story a victory in the zone plays before its result (the area's story list at
    // the index the clear gives); empty when none is due or the packages hold no list.
    std::string StoryAfterClear() const;
    // Opens the zone entry popup for the zone to try, as the lobby's enter button does; false
    // when the interface has none.
    bool OpenPopup();
    // The zone entry popup on top of the menus, none otherwise.
    UI::ZoneEnterPopup* Popup() const;
    // The result popup on top of the modals (victory or defeat), none otherwise.
    UI::ModalUI* ResultPopup() const;
    // The zone entry popup's enter button; the result popup's home button once its buttons
    // are shown. None otherwise.
    Engine::SceneObject* EnterButton() const;
    Engine::SceneObject* HomeButton() const;

    // Every fixed step: watches the popup's start and the hand-over.
    void AfterStep();
    // The finish reply will not come (the client shows its network error and nobody answers
    // it): while the main battle waits for its finish, a failed reply of our own is recorded
    // ("CALL_FAILED"), so the result screen shows the error and the battle tears down. The
    // parked call is never sent again, so nothing of the account changes. True when it did.
    bool GiveUpFinish();

    bool Entered() const { return entered_; }  // the idle battle handed over, the main battle on
    // Why the start did not happen (the server refused it, or its reply cannot be fought); empty
    // while none came. The idle battle fights on.
    const std::string& StartRefusal() const { return *startRefusal_; }
    const std::optional<MainBattleResult>& Result() const { return result_; }

    // The finish reply, as the field battle screen hears it.
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd,
                                   const std::shared_ptr<ZR::FuncResBase>& resp) override;

private:
    Env env_;
    WorldEntity* listeningOn_ = nullptr;
    std::weak_ptr<Engine::SceneObject> screen_;
    std::weak_ptr<Engine::SceneObject> hooked_;  // the popup whose refusals are heard
    bool entered_ = false;
    bool atLastZone_ = false;
    std::int32_t zone_ = 0;
    std::string refusal_;
    std::shared_ptr<std::string> startRefusal_ = std::make_shared<std::string>();
    std::optional<MainBattleResult> result_;
    // The set the screen environment went to (none once it is gone), and what it held before.
    std::shared_ptr<Engine::ServiceSet* const> services_;
    std::unique_ptr<UI::BattleScreens::ScreenEnv> previousScreens_;
    Engine::ServiceSet* Services() const { return services_ ? *services_ : nullptr; }
};

}  // namespace App
