/*
 * Takes the player from a chosen zone into its battle. ZoneEnterPopup::Init fills the popup from
 * the zone and wave records and works out the party power the zone asks for; the enter button
 * checks that limit, closes the popup and passes the zone to FieldBattleStarter. The starter
 * listens for the idle battle's teardown, sends the start call, and in HandOver announces the main
 * battle and switches the view. Because the popup is closed by then, the starter and its callbacks
 * work from the service set and not from the popup. A reward tooltip listener and an animated
 * entry button complete the entry controls.
 */
#include "game/ui/lobby/ZoneEnterPopup.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/manager/BattleStartFinish.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/meta/StageQueries.h"
#include "game/meta/TextService.h"
#include "game/protocol/Catalogue.h"
#include "game/root/Contexts.h"
#include "game/ui/battle/BattleEntry.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/ParamAnimator.h"

namespace UI {

namespace GD = GameData::JsonObject;
using BattleScreens::ScreenEnv;
using Utilities::ZRInteger;

namespace {

// The names of the two battles involved: the idle one, whose listener entity the starter waits on,
// and the main one that takes its place.
constexpr const char* kIdle = "IdleBattle";
constexpr const char* kMain = "MainBattle";

// Without a text service the id itself serves as the format string, so the caller still gets a
// string.
std::string TextOf(const Engine::SceneObject* at, const std::string& id,
                   std::initializer_list<ZR::Text::FormatArg> values) {
    const Meta::TextService* text = TextEnv::Of(at).text;
    if (text != nullptr) return text->Get(id, values);
    return ZR::Text::FormatComposite(id, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
}

using ScreenSteps::SetText;

}  // namespace

// ---- the start path ----

std::shared_ptr<FieldBattleStarter> FieldBattleStarter::Start(Engine::ServiceSet* services, std::int32_t zoneToTry,
                                                              std::function<void()> onEntered,
                                                              std::function<void(const std::string&)> onRefused) {
    const ScreenEnv& env = ScreenEnv::Of(services);
    // A null return means nothing was sent: no loading window opens and neither callback runs. The
    // same holds when the idle battle has no listener entity.
    if (env.contexts == nullptr || env.world == nullptr) return nullptr;
    BattleManagerContext* idle = env.contexts->battleManager(kIdle);
    BattleManagerEntity* listener = idle != nullptr ? idle->btlMgrListenerUIEntity() : nullptr;
    if (listener == nullptr) return nullptr;
    // A start already waiting for its hand-over gives way to the new one.
    if (auto previous = PendingSlot()) previous->Cancel();
    std::shared_ptr<FieldBattleStarter> starter(new FieldBattleStarter());
    starter->onEntered_ = std::move(onEntered);
    starter->services_ = services;
    // Listening begins before the request goes out, so a teardown that follows quickly is not
    // missed.
    starter->ListenOn(listener);
    // The slot holds a strong reference. StartFieldBattle2 drops the returned pointer and the
    // refusal handler keeps only a weak one, so without the slot the starter would die at once.
    PendingSlot() = starter;
    if (UIBattle* hub = UIBattle::Of(services)) hub->OpenLoadingWindow(kLoadingWindow, false);
    ZR::Param::FieldStartBattle request;
    request.zoneToTry = zoneToTry;
    // A refused start lets go of the teardown listener and closes the loading window: the window
    // has no time-out and would block the back key for good.
    std::weak_ptr<FieldBattleStarter> weak = starter;
    // Works from the services and a weak reference, so the window is closed and the caller told
    // even if the starter is already gone.
    auto refused = [weak, services, onRefused = std::move(onRefused)](const std::string& reason) {
        if (auto s = weak.lock()) s->Cancel();
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kLoadingWindow);
        if (onRefused) onRefused(reason);
    };
    Battle::Manager::SendStartCall<ZR::Endpoint::FieldStartBattle>(*env.world, request, kMain, "", nullptr,
                                                                   env.StartFinishPorts(), env.random, {}, std::move(refused));
    return starter;
}

// The order matters to the screens: the loading window closes, the world hears of the main battle,
// onEntered_ pushes the battle menu, and only then are the view handlers told to show the battle.
void FieldBattleStarter::HandOver() {
    if (UIBattle* hub = UIBattle::Of(services_)) hub->CloseLoadingWindow(kLoadingWindow);
    const ScreenEnv& env = ScreenEnv::Of(services_);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        // The status change goes out on an entity made for it, while the party refresh replaces a
        // value on the context itself.
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(kMain, true);
        world.ReplaceWorldUIStatUpdatePartyInfo(kMain, true);
    }
    entered_ = true;
    if (onEntered_) onEntered_();
    if (UI::GameInst::EventManager != nullptr)
        UI::GameInst::EventManager->TriggerEvent<IViewEventHandler>(
            [](IViewEventHandler& h) { h.ShowBattleView(kMain, true); });
}

// ---- the popup ----

ZoneEnterPopup::ZoneEnterPopup(const ZoneEnterPopup& o)
    : MenuUI(o),
      WaveTogglePanels(o.WaveTogglePanels),
      WaveToggles(o.WaveToggles),
      TitleText(o.TitleText),
      OpponentPartyPowerText(o.OpponentPartyPowerText),
      OpponentIconGrid(o.OpponentIconGrid),
      RewardIconGrid(o.RewardIconGrid),
      EnterButton(o.EnterButton),
      EditPartyButton(o.EditPartyButton),
      PartyMemberBoard(o.PartyMemberBoard) {}

ZoneEnterPopup::~ZoneEnterPopup() {
    // A popup that was never attached to an object has no references to resolve and no icons to
    // clear.
    if (gameObject() == nullptr) return;
    if (auto* grid = OpponentIconGrid.ResolveComponent<BattleScreens::IMonsterIconGrid>(*gameObject())) grid->CleanUp();
    if (auto* grid = RewardIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject())) grid->CleanUp();
}

// With enemies summing to 12000 and a rate of 0.8, the limit is 9600.
std::int64_t ZoneEnterPopup::PowerLimit(std::int64_t enemyPowerSum, double rate) { return ZRInteger::FloatMulti(enemyPowerSum, rate); }

// Reaching the limit is enough: against 9600, a party of 9600 enters and one of 9599 does not. A
// zone without a limit, or the test switch, lets any power through.
bool ZoneEnterPopup::IsEntryAllowed(bool zoneLimitsPower, std::int64_t partyPower, std::int64_t limit, bool testPowerLimitOff) {
    return !zoneLimitsPower || partyPower >= limit || testPowerLimitOff;
}

void ZoneEnterPopup::Start() { BindControls(); }

void ZoneEnterPopup::BindControls() {
    // Start and Init both call this and either may come first. The flag keeps a press from being
    // handled twice, and it stays down while there is no object, so that a later call can still
    // bind.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    // A chapter may lift a button out of the popup and hold it past the popup's close: a press
    // then reaches a popup that is gone, so the listeners ask the popup's token first.
    if (auto* b = EnterButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([alive = std::weak_ptr<ZoneEnterPopup*>(self_)] {
            if (const auto popup = alive.lock()) (*popup)->OnClickEnterButton();
        });
    if (auto* b = EditPartyButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([alive = std::weak_ptr<ZoneEnterPopup*>(self_)] {
            if (const auto popup = alive.lock()) (*popup)->OnClickEditPartyButton();
        });
}

// Null stands for no game data or no such zone; StartFieldBattle relies on it to find the end of
// the zone list.
const GD::FieldZoneV2* ZoneEnterPopup::GetZone(std::int32_t zone) const {
    const auto* gd = ScreenEnv::Of(*this).GameData();
    return gd != nullptr ? gd->Get<GD::FieldZoneV2>(zone) : nullptr;
}

WorldEntity* ZoneEnterPopup::GetPartyE() const {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    return world != nullptr ? world->GetUserParty(GameEnums::PartyType::Default) : nullptr;
}

void ZoneEnterPopup::ShowWave(std::int32_t wave) {
    const auto* gd = ScreenEnv::Of(*this).GameData();
    const GD::FieldStage* stage = gd != nullptr ? Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(*gd, _zone, wave) : nullptr;
    // Waves count from 1. One without a record leaves the monsters already shown, and
    // selectedWave_, as they were.
    if (stage == nullptr) return;
    selectedWave_ = wave;
    const auto infos = stage->WaveSpawnInfo.GetAllUnitInfos(false);
    shownOpponents_ = infos.size();
    if (auto* grid = OpponentIconGrid.ResolveComponent<BattleScreens::IMonsterIconGrid>(*gameObject())) {
        // The previous wave's icons are cleared before the new ones are filled in.
        grid->CleanUp();
        grid->Init(infos);
    }
}

void ZoneEnterPopup::Init(std::int32_t zone) {
    BindControls();
    _zone = zone;
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const auto* gd = env.GameData();
    const GD::FieldZoneV2* zoneRow = GetZone(zone);
    // Everything below reads the zone record, so a missing one stops Init with an exception.
    if (gd == nullptr || zoneRow == nullptr) throw ZRException("ZoneEnterPopup: no zone record for zone " + std::to_string(zone));
    // The order is stored from 0 and shown from 1: area 3, order 4 appears with the values 3 and
    // 5.
    SetText(TitleText.Resolve(*gameObject()),
            TextOf(gameObject(), "POPUP_ENTER_STAGE_TITLE", {zoneRow->area, zoneRow->order + 1}));

    const auto& waves = gd->GetList<GD::FieldStage>(GameData::TableKey(zone));
    const auto n = static_cast<std::int32_t>(waves.size());
    // One panel per wave stays visible: with five panels and three waves, the first three show and
    // the other two are hidden.
    for (std::size_t i = 0; i < WaveTogglePanels.size(); ++i)
        if (Engine::SceneObject* panel = WaveTogglePanels[i].Resolve(*gameObject())) panel->SetActive(static_cast<std::int32_t>(i) < n);
    // Toggles are indexed from 0 and waves from 1, so toggle 0 reports wave 1. The listeners go on
    // before the last toggle is selected below, so that this selection can itself bring up the
    // wave.
    for (std::int32_t j = 0; j < n && static_cast<std::size_t>(j) < WaveToggles.size(); ++j)
        if (auto* toggle = WaveToggles[static_cast<std::size_t>(j)].ResolveComponent<ButtonComponents::BaseToggle>(*gameObject()))
            toggle->ToggleStateChangedEvent.AddListener(
                [alive = std::weak_ptr<ZoneEnterPopup*>(self_), j](ButtonComponents::BaseToggle::ToggleState state) {
                    if (const auto popup = alive.lock())
                        (*popup)->OnWaveToggleValuChanged(j + 1, static_cast<std::int32_t>(state));
                });
    if (n > 0 && static_cast<std::size_t>(n) <= WaveToggles.size())
        if (auto* last = WaveToggles[static_cast<std::size_t>(n - 1)].ResolveComponent<ButtonComponents::BaseToggle>(*gameObject())) {
            // The popup opens on the last wave. If its toggle is already selected there is no
            // change left to report, so the wave is shown directly.
            if (last->State() == ButtonComponents::BaseToggle::ToggleState::Selected) ShowWave(n);
            else last->SetToggleState(ButtonComponents::BaseToggle::ToggleState::Selected, false);
        }

    std::int64_t sum = 0;
    for (std::int32_t wave = 1; wave <= n; ++wave) {
        const GD::FieldStage* stage = Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(*gd, zone, wave);
        // A wave without a record adds nothing to the enemy power.
        if (stage == nullptr) continue;
        // The unit helper's cached figure is preferred, and the power stored in the stage record
        // stands in when there is no helper. Waves of 3000, 4000 and 5000 add up to 12000.
        sum += env.unitHelper != nullptr ? env.unitHelper->GetFieldStagePowerFromCache(*stage) : stage->FieldStagePower;
        // Without a wave toggle for the last wave, its monsters are shown here.
        if (wave == n && selectedWave_ != n) ShowWave(n);
    }
    SetText(OpponentPartyPowerText.Resolve(*gameObject()), ZRInteger::FormattedStr(sum, ZRInteger::FormatType::PartyPower));
    // Without a world the rate is 0 and so is the limit, which a party of any non-negative power
    // meets.
    const double rate = env.world != nullptr ? env.world->Constant<double>("FIELD_BTL_ENEMY_POWER_LIMIT_RATE") : 0.0;
    _stageEnemyPowerLimit = PowerLimit(sum, rate);
    if (auto* grid = RewardIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject())) grid->Init(zoneRow->ClearRewValusAll);
    if (auto* board = PartyMemberBoard.ResolveComponent<BattleScreens::IPartyMemberBoard>(*gameObject()))
        board->Init(GameEnums::PartyType::Default);
}

void ZoneEnterPopup::OnWaveToggleValuChanged(std::int32_t wave, std::int32_t state) {
    // The event also arrives for a toggle being switched off; acting on that would bring back the
    // wave the player has just left.
    if (state != static_cast<std::int32_t>(ButtonComponents::BaseToggle::ToggleState::Selected)) return;
    ShowWave(wave);
}

// The button has no use for the outcome; the overload that reports it is there for the party
// editor.
void ZoneEnterPopup::OnClickEnterButton() {
    bool result = false;
    OnClickEnterButton(result);
}

void ZoneEnterPopup::OnClickEnterButton(bool& result) {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    WorldEntity* partyE = GetPartyE();
    // Power is worked out anew on each press, so changes to the party count at once. With no
    // helper or party it is 0, which a positive limit refuses.
    const std::int64_t partyPower = env.unitHelper != nullptr && partyE != nullptr ? env.unitHelper->GetPartyPower(*partyE) : 0;
    const GD::FieldZoneV2* zoneRow = GetZone(_zone);
    // The switch that lifts the limit counts only in a test build, even if the world has it set.
    const bool testOff = env.isTestBuild && env.contexts != nullptr && env.contexts->world().isWorldTestPowerLimitOff();
    if (IsEntryAllowed(zoneRow != nullptr && zoneRow->IsLimitPower(), partyPower, _stageEnemyPowerLimit, testOff)) {
        result = true;
        // StartFieldBattle still reads _zone after this, so closing the menu must not destroy the
        // popup on the spot.
        CloseMenu();
        StartFieldBattle();
        return;
    }
    result = false;
    if (UIBattle* hub = UIBattle::Of(*this)) {
        // Formatted like the power text in the popup, so the two figures can be compared.
        const std::vector<ZR::Text::FormatArg> values{ZRInteger::FormattedStr(_stageEnemyPowerLimit, ZRInteger::FormatType::PartyPower)};
        hub->OpenToastMessage("TOASTMSG_POWER_TOO_LOW", values);
    }
}

void ZoneEnterPopup::StartFieldBattle() {
    // Entering needs a record for the following zone too: with zones up to 50, zone 49 starts and
    // zone 50 sends nothing.
    if (GetZone(_zone + 1) == nullptr) return;
    StartFieldBattle2(_zone);
}

void ZoneEnterPopup::StartFieldBattle2(std::int32_t zoneToTry) {
    // Fetched while the popup exists and captured in its place, because the entered callback runs
    // after the popup has closed.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    FieldBattleStarter::Start(
        services, zoneToTry,
        [services] {
            if (UIBattle* hub = UIBattle::Of(services)) hub->PushMenu("Field/FieldBattle");
        },
        OnStartRefused);
}

void ZoneEnterPopup::OnClickEditPartyButton() {
    // The editor's confirm goes through the same check as the enter button and gets the outcome
    // back: true once entry was allowed, false when the party is still too weak.
    BattleEntry::OpenManagePartyForEntry(*gameObject(), "Default", [this] {
        bool result = false;
        OnClickEnterButton(result);
        return result;
    });
}

// ---- small entry components ----

void ZoneRewardTooltipTouchListener::OpenTooltip(Engine::Vector2 position) {
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->OpenZoneRewardTooltip(position, static_cast<std::int32_t>(m_eZoneOrder));
}

void ZoneRewardTooltipTouchListener::OnPointerClick(Engine::PointerEventData& e) { OpenTooltip(e.position); }

void EntryBattleButton::Awake() {
    _animator = &AnimatorOn(*gameObject());
    // Presses come from a button on this same object; without one, SetState still works and only
    // the pressing is missing.
    if (auto* b = gameObject()->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener([this] { OnPressed(); });
}

void EntryBattleButton::SetState(State state) {
    // Repeating the current state sets no trigger, so the animation does not start over.
    if (state == _state) return;
    const char* trigger = nullptr;
    switch (state) {
        case State::Complete: trigger = "Complete"; break;
        case State::Processing: trigger = "Processing"; break;
        case State::Enter: trigger = "Enter"; break;
        // Any other value throws before _state is written, so the button keeps its last valid
        // state.
        default: throw ZRException("state");
    }
    // Before Awake there is no animator: the state is stored without playing, and setting the same
    // state again later will not play it either.
    if (_animator != nullptr) _animator->SetTrigger(trigger);
    _state = state;
}

}  // namespace UI
