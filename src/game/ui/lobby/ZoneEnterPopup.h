#pragma once
// The zone entry popup (the menu "MainLobby/ZoneEnterPopup"): the title of the zone to try, a
// toggle per wave with the selected wave's monsters, the summed enemy power of every wave, the
// zone's clear rewards and the Default party. Enter checks the party's power against the limit
// floor(sum × FIELD_BTL_ENEMY_POWER_LIMIT_RATE) (equality passes; zones without a power limit
// always pass), closes the popup and sends "field/startBattle"; when the idle battle has torn
// down, the main battle is switched on and the field battle screen "Field/FieldBattle" pushed.
// Edit party opens the party management screen with an enter path that runs the same check.
//
// A refused start closes the loading window and drops the teardown listener again.
//
// The start's reply and the teardown come after the popup has closed: they run on a small
// starter object (FieldBattleStarter) that owns its listener registration and is dropped when
// the hand-over is done, so nothing outlives what it points to.
//
// Also here: the zone reward tooltip's touch area, the three-state entry button and the entry
// battle list tab.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "game/ui/battle/BattleStarter.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/lobby/ProgressMap.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Services.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

class WorldEntity;
namespace GameData::JsonObject {
class FieldZoneV2;
}
namespace Engine {
class ParamAnimator;
}

namespace UI {

namespace ButtonComponents {
class BaseButton;
class BaseToggle;
}  // namespace ButtonComponents

// Sends the start call of a field zone and, once the idle battle has torn down, switches the
// main battle on: the shared start path of the zone entry popup and of the party screen's
// enter. `onEntered` runs after the hand-over (the field battle screen is pushed there by the
// popup). The object keeps itself alive until the hand-over (or until Cancel).
class FieldBattleStarter final : public BattleEntry::IdleTeardownStarter<FieldBattleStarter> {
public:
    static constexpr const char* kLoadingWindow = "field/startBattle";
    // Registers on the idle battle's teardown, opens the loading window and sends the call;
    // none (nothing sent) without an idle battle listener entity or a World facade. The hub and
    // the screens' environment are those of `services`.
    static std::shared_ptr<FieldBattleStarter> Start(Engine::ServiceSet* services, std::int32_t zoneToTry,
                                                     std::function<void()> onEntered,
                                                     std::function<void(const std::string&)> onRefused = {});
    // Cancel drops the listener registration; the loading window stays as the caller left it.
    bool Entered() const { return entered_; }

private:
    FieldBattleStarter() = default;
    void HandOver() override;
    std::function<void()> onEntered_;
    Engine::ServiceSet* services_ = nullptr;
    bool entered_ = false;
};

class ZoneEnterPopup : public MenuUI {
public:
    ZoneEnterPopup() = default;
    ZoneEnterPopup(const ZoneEnterPopup& o);
    ~ZoneEnterPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ZoneEnterPopup>(*this); }

    std::int32_t _zone = 0;
    std::int64_t _stageEnemyPowerLimit = 0;
    // Authored.
    std::vector<Engine::ObjectRef> WaveTogglePanels;
    std::vector<Engine::ObjectRef> WaveToggles;
    Engine::ObjectRef TitleText, OpponentPartyPowerText, OpponentIconGrid, RewardIconGrid, EnterButton, EditPartyButton,
        PartyMemberBoard;

    void Start() override;
    void Init(std::int32_t zone);
    void OnClickEnterButton();
    void OnClickEnterButton(bool& result);
    void OnClickEditPartyButton();
    void OnWaveToggleValuChanged(std::int32_t wave, std::int32_t state);
    void StartFieldBattle();
    void StartFieldBattle2(std::int32_t zoneToTry);
    WorldEntity* GetPartyE() const;
    const GameData::JsonObject::FieldZoneV2* GetZone(std::int32_t zone) const;
    void OnAndroidBackButton() override { CloseMenu(); }
    // Told why the server refused the start (the game-server client shows refusals to the
    // player; the headless client prints them).
    std::function<void(const std::string& reason)> OnStartRefused;
    // The monster list and the rewards given to the grids, for what the popup shows.
    std::size_t ShownOpponentCount() const { return shownOpponents_; }
    std::int32_t SelectedWave() const { return selectedWave_; }

    // The power limit: floor(sum × rate).
    static std::int64_t PowerLimit(std::int64_t enemyPowerSum, double rate);
    // Whether a party of that power may enter a zone.
    static bool IsEntryAllowed(bool zoneLimitsPower, std::int64_t partyPower, std::int64_t limit, bool testPowerLimitOff);

private:
    void BindControls();
    void ShowWave(std::int32_t wave);
    bool bound_ = false;
    std::size_t shownOpponents_ = 0;
    std::int32_t selectedWave_ = 0;
    // Lives as long as the popup (a copy has its own): its controls' listeners hold it weakly.
    std::shared_ptr<ZoneEnterPopup*> self_ = std::make_shared<ZoneEnterPopup*>(this);
};

class ZoneRewardTooltipTouchListener : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ZoneRewardTooltipTouchListener>(*this); }
    EZoneFlagOrder m_eZoneOrder = EZoneFlagOrder::NONE;
    void OpenTooltip(Engine::Vector2 position);
    void OnPointerClick(Engine::PointerEventData& e) override;
};

class EntryBattleButton : public Engine::Behaviour {
public:
    enum class State : std::int32_t { Enter = 0, Processing = 1, Complete = 2 };
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EntryBattleButton>(*this); }
    void Awake() override;
    void Init(State state) { SetState(state); }
    // Fires "Enter", "Processing" or "Complete" when the state changes; a value outside the
    // three fails with std::out_of_range naming "state".
    void SetState(State state);
    State state() const { return _state; }
    void OnPressed() {}

private:
    Engine::ParamAnimator* _animator = nullptr;
    State _state = State::Enter;
};

class EntryBattleListTab : public MainTab {
public:
    enum class ResultType : std::int32_t { Victory = 0, Eliminated = 1, TimeOver = 2, GiveUp = 3 };
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EntryBattleListTab>(*this); }
};

}  // namespace UI
