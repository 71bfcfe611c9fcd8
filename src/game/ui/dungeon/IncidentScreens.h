#pragma once
// The incident dungeons' screens outside their battles.
//
// IncidentDungeonMenu ("Dungeon/Dungeon", opened from the expedition map) shows the time left of
// the incidents' opening and one button per kind; each opens the kind's lobby.
//
// IncidentDungeonLobby ("Dungeon/DungeonSub") shows the room's enemies and power, the kind's
// party, the best record with the rewards it earns and the plays left; it edits the party,
// enters ("tdIncident/startBattleV2"), buys an extra entry and finishes a play without a battle.
// It stays under the battle screen and refreshes when the battle's finish reply comes.
//
// AutoFinishIncidentDungeonPopup ("Dungeon/DungeonMopupPopup") finishes one play at the record
// ("tdIncident/autoFinish"); RefillTicketPopup ("Dungeon/DungeonChargePopup") buys an extra entry
// ("tdIncident/addCountV2") and sends the player to the shop when diamonds are lacking.
//
// IncidentBattleStarter sends the start and, once the idle battle has torn down, hands the field
// to the kind's battle screen; the lobby and the victory result's retry both start through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/ui/battle/BattleStarter.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/types/Valu.h"
#include "game/ui/dungeon/IncidentRules.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"

namespace Engine {
class ServiceSet;
}

namespace World {
class WorldFacade;
}

namespace UI::Incident {

// A kind's current opening: the first open occurrence of feature GDTimedDgn whose instance id
// starts with the kind's prefix, with its room and its phase at the game time.
struct Opening {
    std::string openID, instID, roomID;
    std::shared_ptr<const ZR::GameOpera::JsonObject::ContOpen> contOpen;
    ZR::GameOpera::ContOpenTimeStateValue time;
};
std::optional<Opening> OpeningOf(World::WorldFacade& world, const std::string& prefix);
// The opening's counts (all 0 and inactive without an opening).
Counts CountsOf(World::WorldFacade& world, const std::optional<Opening>& opening);
// What the record of a room earns: the reward table's computed rewards, then its drop candidates.
ZR::Types::Valu::ValuList RecordRewards(World::WorldFacade& world, const std::string& roomID, std::int32_t record);

// Sends "tdIncident/startBattleV2" and hands the field to the kind's battle screen once the idle
// battle has torn down; it outlives its opener. `afterPush` runs once the battle screen is open.
class IncidentBattleStarter final : public BattleEntry::IdleTeardownStarter<IncidentBattleStarter> {
public:
    static constexpr const char* kLoading = "tdIncident/startBattle";
    // None (nothing sent) without a World or an idle battle. `services` are those of the hub the
    // start is made from: the starter outlives the screen.
    static std::shared_ptr<IncidentBattleStarter> Start(Engine::ServiceSet* services, const Kind& kind,
                                                        const std::string& openID,
                                                        std::function<void()> afterPush = {});

private:
    IncidentBattleStarter() = default;
    void HandOver() override;
    const Kind* kind_ = nullptr;
    Engine::ServiceSet* services_ = nullptr;

    std::function<void()> afterPush_;
};

class IncidentDungeonMenu : public MenuUI {
public:
    static constexpr const char* kTemplate = "Dungeon/Dungeon";
    static constexpr const char* kLobby = "Dungeon/DungeonSub";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IncidentDungeonMenu>(*this); }

    // Authored.
    Engine::ObjectRef RemainTimeText, DpsDungeonButton, SlimeDungeonButton, DefDungeonButton, CloseButton;

    void Start() override;
    void Update() override;
    void OnAndroidBackButton() override { CloseMenu(); }
    void OnClickDpsDungeonButton() { OpenIncidentDungeonLobby(Kinds()[0].prefix); }
    void OnClickSlimeDungeonButton() { OpenIncidentDungeonLobby(Kinds()[1].prefix); }
    void OnClickDefDungeonButton() { OpenIncidentDungeonLobby(Kinds()[2].prefix); }
    void OpenIncidentDungeonLobby(const std::string& instIDPrefix);
    bool TimeTextWhite() const { return white_; }

private:
    bool bound_ = false;
    bool read_ = false;
    bool white_ = true;
    ZR::GameOpera::ContOpenPhase _timeState = ZR::GameOpera::ContOpenPhase::None;
    double _timePivot = 0;
};

class IncidentDungeonLobby : public MenuUI, public IWorldProxyAnyServerRespListener, public IWorldIncidentAnyRecordListener {
public:
    IncidentDungeonLobby() = default;
    IncidentDungeonLobby(const IncidentDungeonLobby& o);
    ~IncidentDungeonLobby() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IncidentDungeonLobby>(*this); }

    // Authored.
    Engine::ObjectRef PartyMemberBoard, OpponentIconGrid, OpponentPartyPowerText, RewardIconGrid, RecordText, SubTitleText,
        TicketStateText, RefillButton, AutoFinishButton, EnterButton, EditPartyButton, AmountIncrease;

    void Start() override;
    void OnAndroidBackButton() override { CloseMenu(); }
    void Init(const std::string& instIDPrefix);
    void UpdateTicketStateText();
    void UpdateEnterButtonPanel();
    void UpdateAutoFinishButton();
    void UpdateRecordText();
    void UpdateRewardIconGrid();
    void UpdateRefillButton();
    bool IsTicketRefillable() const;
    bool IsReadyToRefill() const;
    void OnClickEditPartyButton();
    void OnClickEnterButton();
    void OnClickRefillButton();
    void OnClickAutoFinishButton();
    void OpenRefillTicketPopup(std::function<void()> action);
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;
    void OnWorldIncidentAnyRecord(WorldEntity* entity, std::int32_t record) override;
    void OnParticleAmountIncrease();

    const Kind* KindShown() const { return kind_; }
    const ZR::Types::Valu::ValuList& ShownRewards() const { return shownRewards_; }
    std::size_t ShownOpponents() const { return shownOpponents_; }
    // Why the last enter did not send the start (the toast's or popup's text id); empty when it sent.
    const std::string& EnterRefusal() const { return enterRefusal_; }

private:
    Counts CountsNow() const;
    void Refresh();
    void BindControls();
    void StopListening();
    bool bound_ = false;
    const Kind* kind_ = nullptr;
    std::string _instIDPrefix;
    WorldEntity* listeningOn_ = nullptr;
    std::size_t shownOpponents_ = 0;
    ZR::Types::Valu::ValuList shownRewards_;
    std::string enterRefusal_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AutoFinishIncidentDungeonPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonMopupPopup";
    static constexpr const char* kLoading = "tdIncident/autoFinish";
    AutoFinishIncidentDungeonPopup() = default;
    AutoFinishIncidentDungeonPopup(const AutoFinishIncidentDungeonPopup& o)
        : ModalUI(o), RecordText(o.RecordText), RewardIconGrid(o.RewardIconGrid), AutoFinishButton(o.AutoFinishButton), CloseButton(o.CloseButton) {}
    ~AutoFinishIncidentDungeonPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AutoFinishIncidentDungeonPopup>(*this); }

    // Authored.
    Engine::ObjectRef RecordText, RewardIconGrid, AutoFinishButton, CloseButton;
    Engine::UIEvent<> AutoFinishedEvent, ExpiredEvent;

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Init(const std::string& instID, const std::string& openID, const std::string& prefix);
    void UpdateRecordText();
    void UpdateRewardIconGrid();
    void OnClickAutoFinishButton();
    const ZR::Types::Valu::ValuList& ShownRewards() const { return shownRewards_; }

private:
    std::optional<Opening> OpeningNow() const;
    bool bound_ = false;
    std::string _instID, _openID, prefix_;
    ZR::Types::Valu::ValuList shownRewards_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class RefillTicketPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Dungeon/DungeonChargePopup";
    static constexpr const char* kLoading = "tdIncident/addCountV2";
    RefillTicketPopup() = default;
    RefillTicketPopup(const RefillTicketPopup& o)
        : ModalUI(o), RefillCountText(o.RefillCountText), CostBoard(o.CostBoard), RefillButton(o.RefillButton), CloseButton(o.CloseButton) {}
    ~RefillTicketPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RefillTicketPopup>(*this); }

    // Authored.
    Engine::ObjectRef RefillCountText, CostBoard, RefillButton, CloseButton;
    Engine::UIEvent<> TicketRefilledEvent;

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Init(const std::string& instID, const std::string& openID, const std::string& prefix);
    void UpdateRefillCountText();
    void UpdateCostBoard();
    void OnClickRefillButton();
    // The price shown for the next entry (none while no entry can be bought).
    const std::optional<ZR::Types::Valu::ValuObj>& ShownPrice() const { return shownPrice_; }

private:
    std::optional<Opening> OpeningNow() const;
    bool bound_ = false;
    std::string _instID, _openID, prefix_;
    std::optional<ZR::Types::Valu::ValuObj> shownPrice_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Incident
