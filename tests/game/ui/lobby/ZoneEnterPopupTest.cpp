// The zone entry popup through the hub and the event system: what it shows of the zone, the
// power check on Enter (floor(sum × rate), equality passing), the start call and the hand-over
// once the idle battle has torn down; the entry button's states; the popup's golden image.
#include "game/base/ZRException.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/StageQueries.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyTemplates.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/world/UnitHelperService.h"

#if ZR_WINDOW
#include "platform/window/WindowTestSupport.h"
#endif

namespace {

namespace GD = GameData::JsonObject;
using BattleScreenTest::ScreenFixture;
using UI::ButtonComponents::BaseToggle;
using Utilities::ZRInteger;

TEST(ZoneEntryRules, ThePowerLimitIsTheFlooredProductAndEqualityPasses) {
    const struct {
        std::int64_t sum;
        double rate;
        std::int64_t limit;
    } limits[] = {{300, 2.0, 600}, {333, 0.5, 166}, {1, 0.999, 0}, {0, 2.0, 0}};
    for (const auto& c : limits) EXPECT_EQ(UI::ZoneEnterPopup::PowerLimit(c.sum, c.rate), c.limit) << c.sum << " x " << c.rate;
    const struct {
        bool limited;
        std::int64_t power, limit;
        bool testOff, allowed;
    } entries[] = {{true, 600, 600, false, true},  {true, 599, 600, false, false}, {true, 601, 600, false, true},
                   {false, 0, 600, false, true},   {true, 0, 600, true, true}};
    for (const auto& c : entries)
        EXPECT_EQ(UI::ZoneEnterPopup::IsEntryAllowed(c.limited, c.power, c.limit, c.testOff), c.allowed)
            << c.limited << " " << c.power << "/" << c.limit << " " << c.testOff;
}

TEST(EntryBattleButtonStates, ATriggerOnlyForAChangeAndNoStateOutsideTheThree) {
    Engine::SceneObject go("Button");
    auto& button = go.AddComponent<UI::EntryBattleButton>();
    auto* animator = go.GetComponent<Engine::ParamAnimator>();
    ASSERT_NE(animator, nullptr);
    button.Init(UI::EntryBattleButton::State::Enter);
    EXPECT_TRUE(animator->calls().empty());
    button.SetState(UI::EntryBattleButton::State::Processing);
    button.SetState(UI::EntryBattleButton::State::Complete);
    button.SetState(UI::EntryBattleButton::State::Complete);
    EXPECT_EQ(animator->CallLog(), (std::vector<std::string>{"trigger Processing", "trigger Complete"}));
    EXPECT_THROW(button.SetState(static_cast<UI::EntryBattleButton::State>(3)), ZRException);
    EXPECT_EQ(button.state(), UI::EntryBattleButton::State::Complete);
}

class ZoneEntry : public ScreenFixture {
protected:
    Engine::SceneObject* menu = nullptr;
    UI::ZoneEnterPopup* popup = nullptr;

    void Open(std::int32_t zone) {
        // The stages' powers as measured and kept (the fixture's monsters have no unit rows).
        for (const GD::FieldStage* stage : rig.holder->GetList<GD::FieldStage>()) stage->UpdateFieldStagePower(stage->power);
        menu = hub->PushMenu("MainLobby/ZoneEnterPopup");
        ASSERT_NE(menu, nullptr);
        popup = menu->GetComponent<UI::ZoneEnterPopup>();
        ASSERT_NE(popup, nullptr);
        Frame();
        popup->Init(zone);
        Frame();
    }
    std::int64_t PartyPower() { return rig.helper->GetPartyPower(*rig.f().GetUserParty(GameEnums::PartyType::Default)); }
    std::int64_t EnemySum(std::int32_t zone) {
        std::int64_t sum = 0;
        for (std::int32_t w = 1;; ++w) {
            const auto* stage = Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(*rig.holder, zone, w);
            if (stage == nullptr) return sum;
            sum += rig.helper->GetFieldStagePowerFromCache(*stage);
        }
    }
    // The zone record with a power limit of its own (the fixture zones have none).
    void LimitPower(std::int32_t zone) { const_cast<GD::FieldZoneV2*>(rig.holder->Get<GD::FieldZoneV2>(zone))->limitPower = 1; }
    void TearDown() override {
        if (auto pending = UI::FieldBattleStarter::Pending()) pending->Cancel();
        for (std::int32_t z = 1; z <= 3; ++z) const_cast<GD::FieldZoneV2*>(rig.holder->Get<GD::FieldZoneV2>(z))->limitPower = 0;
        for (const GD::FieldStage* stage : rig.holder->GetList<GD::FieldStage>()) stage->UpdateFieldStagePower(0);
        ScreenFixture::TearDown();
    }
};

TEST_F(ZoneEntry, ShowsTheZonesWavesItsEnemyPowerAndTheLastWavesMonsters) {
    texts.Add("POPUP_ENTER_STAGE_TITLE", "Area {0} - Zone {1}");
    Open(2);
    EXPECT_EQ(menu->Find("TitleText")->GetComponent<Engine::Text>()->text, "Area 1 - Zone 2");
    // Three waves: three panels, the last one selected and its monsters shown.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(menu->Find("WaveTogglePanels/WaveTogglePanel" + std::to_string(i))->activeSelf(), i <= 3) << i;
    auto toggle = [&](int i) {
        return menu->Find("WaveTogglePanels/WaveTogglePanel" + std::to_string(i) + "/Toggle")->GetComponent<BaseToggle>();
    };
    EXPECT_EQ(toggle(3)->State(), BaseToggle::ToggleState::Selected);
    EXPECT_EQ(popup->SelectedWave(), 3);
    // The chosen wave's tab is marked, and only it.
    auto marked = [&] {
        std::vector<int> out;
        for (int i = 1; i <= 3; ++i)
            if (menu->Find("WaveTogglePanels/WaveTogglePanel" + std::to_string(i) + "/Toggle/TogglePanel/Highlight")
                    ->activeInHierarchy())
                out.push_back(i);
        return out;
    };
    EXPECT_EQ(marked(), std::vector<int>{3});
    const auto* wave3 = Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(*rig.holder, 2, 3);
    EXPECT_EQ(popup->ShownOpponentCount(), wave3->WaveSpawnInfo.GetAllUnitInfos(false).size());
    const std::int64_t sum = EnemySum(2);
    ASSERT_EQ(sum, 300);
    EXPECT_EQ(menu->Find("OpponentPanel/OpponentPartyPowerText")->GetComponent<Engine::Text>()->text,
              ZRInteger::FormattedStr(sum, ZRInteger::FormatType::PartyPower));
    EXPECT_EQ(popup->_stageEnemyPowerLimit, 600);  // FIELD_BTL_ENEMY_POWER_LIMIT_RATE 2
    // The grids draw the wave's monsters and the zone's clear rewards as icons.
    auto* monsters = menu->Find("OpponentPanel/OpponentIconGrid")->GetComponent<UI::IconGrids::MonsterIconGrid>();
    ASSERT_NE(monsters, nullptr);
    EXPECT_EQ(static_cast<std::size_t>(monsters->GetTotalIconCount()), wave3->WaveSpawnInfo.GetAllUnitInfos(false).size());
    EXPECT_FALSE(menu->Find("OpponentPanel/OpponentIconGrid")->GetComponentsInChildren<UI::Icons::MonsterIcon>(false).empty());
    auto* rewards = menu->Find("RewardPanel/RewardIconGrid")->GetComponent<UI::IconGrids::ValuIconGrid>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->ValuObjs().size(), rig.holder->Get<GD::FieldZoneV2>(2)->ClearRewValusAll.size());
    EXPECT_FALSE(rewards->ValuObjs().empty());
    EXPECT_FALSE(menu->Find("RewardPanel/RewardIconGrid")->GetComponentsInChildren<UI::Icons::Icon>(false).empty());
    // A tap on the first wave shows its monsters; the group deselects the last.
    ASSERT_TRUE(Click(*menu->Find("WaveTogglePanels/WaveTogglePanel1/Toggle/TogglePanel/Touch")));
    EXPECT_EQ(popup->SelectedWave(), 1);
    const auto* wave1 = Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(*rig.holder, 2, 1);
    EXPECT_EQ(static_cast<std::size_t>(monsters->GetTotalIconCount()), wave1->WaveSpawnInfo.GetAllUnitInfos(false).size());
    EXPECT_EQ(toggle(3)->State(), BaseToggle::ToggleState::Deselected);
    EXPECT_EQ(marked(), std::vector<int>{1});
    PressBack();
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
}

TEST_F(ZoneEntry, EditPartyOpensPartyManagementWithEnterAndBackReturnsToTheEntry) {
    Open(2);
    ASSERT_TRUE(Press(*menu->Find("EditPartyButton")));
    auto* manage = dynamic_cast<UI::Party::ManageParty*>(hub->TopMenu());
    ASSERT_NE(manage, nullptr) << "the edit button opens party management";
    EXPECT_EQ(manage->managePartyID(), "Default_M");
    EXPECT_TRUE(manage->gameObject()->Find("Buttons/EnterButtonPanel")->activeSelf());
    const auto alive = manage->gameObject()->Weak();
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopMenu(), static_cast<UI::MenuUI*>(popup)) << "back returns to the zone entry";
    // The screen holds the World's listeners: it goes while the World is there.
    if (auto o = alive.lock()) scene.Destroy(*o);
}

// A chapter lifts the entry's buttons out of the popup and holds them past its close: a click of
// them then reaches no popup (and sends nothing).
TEST_F(ZoneEntry, AClickOfALiftedButtonAfterThePopupIsGoneReachesNothing) {
    Open(1);
    Engine::SceneObject& board = *hub->gameObject();
    std::vector<std::weak_ptr<Engine::SceneObject>> lifted;
    for (const char* name : {"EnterButton", "EditPartyButton"}) {
        Engine::SceneObject* button = menu->Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->SetParent(board, true));
        lifted.push_back(button->Weak());
    }
    const auto popupObject = menu->Weak();
    popup->CloseMenu();
    AdvanceUnscaled(0.5f);
    ASSERT_FALSE(hub->IsAnyMenuUIOpen());
    if (auto o = popupObject.lock()) scene.Destroy(*o);
    Frame();
    ASSERT_TRUE(popupObject.expired());
    // Their clicks, as the chapter's pointer raises them from its board.
    for (const auto& weak : lifted) {
        const auto button = weak.lock();
        ASSERT_NE(button, nullptr);
        auto* b = button->GetComponent<UI::ButtonComponents::BaseButton>();
        ASSERT_NE(b, nullptr) << button->name();
        b->onClick.Invoke();
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(hub->IsAnyMenuUIOpen()) << "no party management opened for a popup that is gone";
    for (const auto& weak : lifted)
        if (auto o = weak.lock()) scene.Destroy(*o);
}

TEST_F(ZoneEntry, TooLittlePowerToastsTheLimitAndSendsNothing) {
    texts.Add("TOASTMSG_POWER_TOO_LOW", "You need {0} power");
    LimitPower(1);
    Open(1);
    popup->_stageEnemyPowerLimit = PartyPower() + 1;
    ASSERT_TRUE(Press(*menu->Find("EnterButton")));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(hub->IsAnyMenuUIOpen());
    EXPECT_EQ(hub->GetToastMessage()->shownText(),
              "You need " + ZRInteger::FormattedStr(PartyPower() + 1, ZRInteger::FormatType::PartyPower) + " power");
}

TEST_F(ZoneEntry, PowerAtTheLimitStartsTheBattleAndTheTeardownHandsOver) {
    LimitPower(1);
    Open(1);
    popup->_stageEnemyPowerLimit = PartyPower();
    ASSERT_TRUE(Press(*menu->Find("EnterButton")));
    // Closed before the call; the call for the zone, behind the light loading window.
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    ASSERT_EQ(Sent(), std::vector<std::string>{"field/startBattle"});
    EXPECT_EQ(SentCall(0).request.at("zoneToTry").get<int>(), 1);
    EXPECT_TRUE(hub->IsLoadingWindowOpened("field/startBattle"));
    auto starter = UI::FieldBattleStarter::Pending();
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(Listener("IdleBattle")->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    // The idle battle reports its teardown.
    BattleManagerEntity* reporter = rig.contexts.battleManager("IdleBattle")->CreateEntity();
    reporter->isBtlMgrEventIdleBattleTeardowned(true);
    starter->OnBtlMgrEventAnyIdleBattleTeardowned(reporter);
    EXPECT_FALSE(reporter->isBtlMgrEventIdleBattleTeardowned());
    EXPECT_FALSE(Listener("IdleBattle")->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    EXPECT_FALSE(hub->IsLoadingWindowOpened("field/startBattle"));
    EXPECT_EQ(UI::FieldBattleStarter::Pending(), nullptr);
    bool switchedOn = false;
    for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldBattleStatusChangedEvent()).GetEntities())
        switchedOn = switchedOn || (e->worldBattleStatusChangedEvent().BattleName == "MainBattle" && e->worldBattleStatusChangedEvent().Activate);
    EXPECT_TRUE(switchedOn);
    ASSERT_NE(hub->TopMenu(), nullptr);
    EXPECT_NE(dynamic_cast<UI::Field::FieldBattleUI*>(hub->TopMenu()), nullptr);
}

TEST_F(ZoneEntry, TheLastZoneSendsNothing) {
    Open(4);  // zone 5 has no row
    ASSERT_TRUE(Press(*menu->Find("EnterButton")));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(UI::FieldBattleStarter::Pending(), nullptr);
}

#if ZR_WINDOW
TEST_F(ZoneEntry, GoldenImage) {
    texts.Add("POPUP_ENTER_STAGE_TITLE", "Area {0} - Zone {1}");
    Open(1);
    ZRWindow::Backend backend(WindowTest::ProbeBackendOptions());
    WindowTest::ExpectGolden(WindowTest::Render(backend, *uiMainRoot), "zone_enter_popup");
}
#endif

}  // namespace

namespace {

// A refused start would leave the loading window (which has no time-out and blocks the back
// key) and the teardown listener behind: both go.
TEST_F(ZoneEntry, ARefusedStartClosesTheLoadingWindowAndDropsTheListener) {
    Open(1);
    ASSERT_TRUE(Press(*menu->Find("EnterButton")));
    ASSERT_TRUE(hub->IsLoadingWindowOpened("field/startBattle"));
    Answer("{}", "FIELD_INVALID_ZONE");
    EXPECT_FALSE(hub->IsLoadingWindowOpened("field/startBattle"));
    EXPECT_EQ(UI::FieldBattleStarter::Pending(), nullptr);
    EXPECT_FALSE(Listener("IdleBattle")->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
}

// A start whose call the server answered with an alert waits for its hand-over for good: when the
// battles go away (a reboot from play), it gives up its registration and its pending slot, so
// nothing is left registered on the idle battle's entities after them.
TEST_F(ZoneEntry, AStartLeftWaitingGivesUpWhenTheBattlesGo) {
    Open(1);
    ASSERT_TRUE(Press(*menu->Find("EnterButton")));
    ASSERT_NE(UI::FieldBattleStarter::Pending(), nullptr);
    ASSERT_TRUE(Listener("IdleBattle")->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    UI::BattleEntry::CancelPendingStarts();
    EXPECT_EQ(UI::FieldBattleStarter::Pending(), nullptr);
    EXPECT_FALSE(Listener("IdleBattle")->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    // Nothing waits: a second call does nothing.
    UI::BattleEntry::CancelPendingStarts();
    EXPECT_EQ(UI::FieldBattleStarter::Pending(), nullptr);
}

}  // namespace
