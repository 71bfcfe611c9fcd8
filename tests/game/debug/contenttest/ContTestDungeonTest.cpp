// The console's nightmare and assault-and-clash windows over the fixture account and the
// fixture's content openings, their calls answered by the local game server (which holds the
// same openings): the nightmare record's texts, the start check order, open, start, finish and
// the test reset; an assault-clash row's texts and button matrix through a whole period: the
// selection value, the assault, then the clash, and the reset.
#include "game/debug/contenttest/ConsoleServerRig.h"

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "contexts/StartContext.h"
#include "game/ui/dungeon/IncidentRules.h"
#include "contexts/StartEntity.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "game/debug/contenttest/ContTestAbyss.h"
#include "game/debug/contenttest/ContTestDungeon.h"
#include "game/world/WorldDungeons.h"

namespace ContTestDungeonTest {
namespace {

using namespace Debug::ContTest;
namespace D = Debug::ContTest::DungeonText;

// Runs the dungeon windows against a local server that holds the same openings as the client side.
// Press clicks a control and has its call answered, so a test can look at the last request, the
// toast and the row's texts right after it.
class ContTestDungeons : public ContTestRig::ConsoleServerRig {
protected:
    // Must name the same file that SetUp loads below. Otherwise the server and the windows would
    // disagree on which periods are open.
    std::vector<std::string> ServerTables() const override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }

    void SetUp() override {
        // The local server reads its clock: the openings' periods must be the same ones here.
        rig.gameTime = static_cast<double>(std::time(nullptr));
        // Filled before the base SetUp, like the game time. The loop further down completes these
        // same row objects and hands them to the Start context.
        contOpenRows = UITest::ContOpenRowsOf({"/contopen/ContOpen.json"});
        ConsoleServerRig::SetUp();
        // The Start context's openings, as the schedule makes them.
        std::ifstream in(ZR_FIXTURES_DIR + "/contopen/ContOpen.json");
        // The file is read a second time for a field the loaded rows still need. Rows are matched
        // by index, so both readings must keep the file's order, and at() throws when the file
        // holds fewer rows.
        const auto doc = nlohmann::json::parse(in);
        for (std::size_t i = 0; i < contOpenRows.size(); ++i) {
            auto& row = contOpenRows[i];
            // A row without the field gets an empty string. ParseTDType takes no argument, so the
            // text has to be on the row before it is called.
            row->tdType = doc.at("rows").at(i).value("tdType", std::string());
            row->ParseTDType();
            // Every row becomes one entity with its feature and instance key, the row itself under
            // a hash, and its time state. The windows need them on the same entity to go from an
            // instance to its period.
            StartEntity* e = rig.contexts.start().CreateEntity();
            e->AddStartContOpenFeatInstKey(row->feature + "@" + row->instID, row->Feature(), row->instID);
            e->AddStartContOpenHashObj("hash_" + row->instID, row);
            // The state is computed for the rig's game time, which was set from the real clock.
            // The cast to the Start context's enum keeps the number, so both enums must list their
            // states with equal values.
            const auto t = ZR::GameOpera::ContOpenTimeStateAt(*row, rig.gameTime);
            e->AddStartContOpenTimeState(static_cast<Start::ContOpen::TimeState>(t.state), t.loopIdx, t.preT, t.startT,
                                         t.endT, t.postT);
        }
    }
    // A missing path gives "?", so a wrong path shows up as a failed comparison and not as a null
    // dereference. An object that is found must carry a Text.
    static std::string Text(Engine::SceneObject& root, const char* path) {
        Engine::SceneObject* o = root.Find(path);
        return o != nullptr ? o->GetComponent<Engine::Text>()->text : "?";
    }
    // Reads the button's own flag without pressing it. The path must exist, since nothing is
    // checked here.
    static bool Touchable(Engine::SceneObject& root, const char* path) {
        return root.Find(path)->GetComponent<UI::AnimationButton>()->Touchable;
    }
};

TEST(ContTestDungeonRules, NightmareTexts) {
    // A default record stands for an account that has never opened a period: the id is reported as
    // NONE, the set and selection stay empty, and the cleared stage still prints as 0.
    ZR::Res::RoomMgr::Nightmare none;
    auto t = NightmareTextsOf(none);
    EXPECT_EQ(t.openIDServer, "NONE (@Server)");
    EXPECT_EQ(t.setID, "");
    EXPECT_EQ(t.selValue, "");
    EXPECT_EQ(t.clearStage, "0");
    EXPECT_EQ(t.lastInfo, "NONE");
    // Last period cleared to 12 at 40, nothing played yet: skippable.
    ZR::Res::RoomMgr::Nightmare last;
    last.openID = "GDNightmare@w#3";
    last.setID = "NM_SET_1";
    last.selVal = 41;
    last.lastClearStage = 12;
    last.lastSelVal = 40;
    t = NightmareTextsOf(last);
    EXPECT_EQ(t.clearStage, "0 (Skip 가능)");
    EXPECT_EQ(t.selValue, "41");
    EXPECT_EQ(t.lastInfo, "Clear=12, SelVal=40 (보상 수령 가능)");
    last.lastRewRcvd = true;
    // The cleared stage is what removes the skip hint. A claimed reward does not, as the fixture
    // account shows in the window test below: its reward is claimed and its stage still reads as
    // skippable.
    last.clearStage = 2;
    t = NightmareTextsOf(last);
    EXPECT_EQ(t.clearStage, "2");
    EXPECT_EQ(t.lastInfo, "Clear=12, SelVal=40 (보상 수령 완료)");
}

TEST(ContTestDungeonRules, AssaultClashButtonMatrix) {
    struct Case {
        const char* what;
        AssaultClashState s;
        const char *as, *cl;
        // setSel reset asStart asFinish asBattle clStart clFinish clBattle
        std::vector<bool> on;
    };
    // The flags go in this order: open id present, period active, no battle running, selection
    // value, assault cleared, clash cleared. Four of the six are bare booleans next to each other,
    // so keep the order in mind when adding a case.
    auto st = [](bool open, bool active, bool idle, std::int64_t sel, bool ac, bool cc) {
        AssaultClashState s;
        s.hasOpenID = open;
        s.active = active;
        s.idle = idle;
        s.selVal = sel;
        s.assaultCleared = ac;
        s.clashCleared = cc;
        return s;
    };
    // A start needs an active period, a selection, no running battle and a room not yet cleared;
    // the clash also needs the assault cleared. A finish needs a running battle. In these cases
    // the reset is on once there is a selection or a cleared room, and a missing open id turns
    // everything off, even with selection 5 and the assault cleared.
    const Case cases[] = {
        {"no open id", st(false, true, true, 5, true, false), "NOT_OPEN", "NOT_OPEN", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"not selected",
         st(true, true, true, 0, false, false),
         "NEED_SEL",
         "ASSAULT_NOT_CLEARED",
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"not selected, a room cleared",
         st(true, true, true, 0, true, false),
         "NEED_SEL",
         "OPEN",
         {1, 1, 0, 0, 0, 0, 0, 0}},
        {"selected, idle",
         st(true, true, true, 5, false, false),
         "OPEN",
         "ASSAULT_NOT_CLEARED",
         {0, 1, 1, 0, 1, 0, 0, 0}},
        {"assault started",
         st(true, true, false, 5, false, false),
         "OPEN",
         "ASSAULT_NOT_CLEARED",
         {0, 1, 0, 1, 0, 0, 0, 0}},
        {"assault cleared", st(true, true, true, 5, true, false), "CLEARED", "OPEN", {0, 1, 0, 0, 0, 1, 0, 1}},
        {"clash started", st(true, true, false, 5, true, false), "CLEARED", "OPEN", {0, 1, 0, 0, 0, 0, 1, 0}},
        {"both cleared", st(true, true, true, 5, true, true), "CLEARED", "CLEARED", {0, 1, 0, 0, 0, 0, 0, 0}},
        {"period not active",
         st(true, false, true, 5, false, false),
         "OPEN",
         "ASSAULT_NOT_CLEARED",
         {0, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const AssaultClashView v = AssaultClashViewOf(c.s);
        EXPECT_EQ(v.assaultCount, c.as) << c.what;
        EXPECT_EQ(v.clashCount, c.cl) << c.what;
        // Collected in the order of the column comment in Case. A change to one of the two orders
        // has to be made in the other and in every row of the table.
        const std::vector<bool> on = {v.setSel,   v.reset,   v.asStart,  v.asFinish,
                                      v.asBattle, v.clStart, v.clFinish, v.clBattle};
        EXPECT_EQ(on, c.on) << c.what;
    }
    // A selection of 0 means none was made, so it prints as NOT_SET and never as "0 selected."
    EXPECT_EQ(AssaultClashViewOf(st(true, true, true, 0, false, false)).selValue, "NOT_SET");
    EXPECT_EQ(AssaultClashViewOf(st(true, true, true, 7, false, false)).selValue, "7 selected.");
}

TEST_F(ContTestDungeons, NightmareOpensStartsFinishesAndResetsAtTheServer) {
    auto* window = OpenWindow<ContTestBattleNightmare>(ContTestBattleNightmare::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& w = *window->gameObject()->Find("Window");
    // The expected period is worked out from the same openings and clock that the window uses, so
    // the test does not depend on the day it runs.
    const auto period = World::GetNightmareInstForNow(rig.f(), *rig.f().ContOpens());
    ASSERT_TRUE(period);
    EXPECT_EQ(Text(w, "OpenIDNowText"), period->openID);
    // The account's record is of an older week, skippable by last week's clear.
    EXPECT_EQ(Text(w, "OpenIDServerText"), "NIGHTMARE@n1#4");
    EXPECT_EQ(Text(w, "ClearStageText"), "0 (Skip 가능)");
    EXPECT_EQ(Text(w, "LastInfoText"), "Clear=6, SelVal=2 (보상 수령 완료)");
    EXPECT_NE(Text(w, "TimeLeftText"), "-");

    // Finish before a start, and a start of another week's record, are refused.
    Press(w.Find("Buttons/FinishButton"));
    EXPECT_EQ(ToastText(), D::kNotStarted);
    Press(w.Find("Buttons/StartButton"));
    EXPECT_EQ(ToastText(), D::kNeedOpen);
    EXPECT_TRUE(sent.empty());

    Press(w.Find("Buttons/OpenButton"));
    ASSERT_EQ(Last().cmd, "tdNightmare/open");
    // Just the beginning of the toast is compared, since more text may follow the open id.
    EXPECT_EQ(ToastText().rfind("[ContTest] Nightmare 신규 OpenID 시작: " + period->openID, 0), 0u) << ToastText();
    EXPECT_EQ(Text(w, "OpenIDServerText"), period->openID);
    // The record now carries the present period's id, so a second open is refused with its own
    // text.
    Press(w.Find("Buttons/OpenButton"));
    EXPECT_EQ(ToastText(), D::kSameOpenID);

    Press(w.Find("Buttons/StartButton"));
    ASSERT_EQ(Last().cmd, "tdNightmare/start");
    // The stage to play is the cleared stage plus one, here 0 + 1 = 1, and is not chosen by the
    // player.
    EXPECT_EQ(Last().request.at("stage"), 1);
    EXPECT_EQ(ToastText(), "[ContTest] 전투 시작됨. Stage=1");
    // The started flag lives in the window. It makes the second start a local refusal and lets the
    // finish through, and the finish clears it.
    EXPECT_TRUE(window->BattleStarted());
    Press(w.Find("Buttons/StartButton"));
    EXPECT_EQ(ToastText(), D::kAlreadyStarted);
    Press(w.Find("Buttons/FinishButton"));
    ASSERT_EQ(Last().cmd, "tdNightmare/finish");
    EXPECT_FALSE(window->BattleStarted());
    // The reward popup over the window hides it; shown again it shows the new record.
    ASSERT_NE(hub->TopModal(), window);
    EXPECT_FALSE(window->gameObject()->activeInHierarchy());
    hub->TopModal()->CloseModal();
    AdvanceUnscaled(0.5f);
    ASSERT_EQ(hub->TopModal(), window);
    EXPECT_EQ(Text(w, "ClearStageText"), "1");
    // The fixture's ladder has one stage: the next start is refused.
    hub->CloseAllModalUI();
    AdvanceUnscaled(0.5f);
    // The old window went with the other modals, so the pointer is taken anew and the texts are
    // looked up from the new window's root.
    window = OpenWindow<ContTestBattleNightmare>(ContTestBattleNightmare::kPath);
    Engine::SceneObject& w2 = *window->gameObject()->Find("Window");
    // Stage 1 is cleared, so the next would be 2, which this ladder lacks. The skip below is
    // refused as well, now that a stage of this period has been played.
    Press(w2.Find("Buttons/StartButton"));
    EXPECT_EQ(ToastText(), D::kLastStage);
    Press(w2.Find("Buttons/SkipButton"));
    EXPECT_EQ(ToastText(), D::kNotSkippable);

    Press(w2.Find("Buttons/TestResetButton"));
    ASSERT_EQ(Last().cmd, "tdNightmare/test_resetStates");
    EXPECT_EQ(ToastText(), D::kReset);
    EXPECT_EQ(Text(w2, "OpenIDServerText"), "NONE (@Server)");
    // The reset removed the open id altogether, so the start gives kNeedOpenID. A record of
    // another period, as at the beginning of this test, gives kNeedOpen.
    Press(w2.Find("Buttons/StartButton"));
    EXPECT_EQ(ToastText(), D::kNeedOpenID);
}

TEST_F(ContTestDungeons, AnAssaultClashPeriodPlayedThroughAtTheServer) {
    // This level is where the selection value comes from, as the 30 in the toast and in the
    // request's result shows. It must be set before the button is pressed.
    rig.f().GetHeroHighEntity("unit#level")->ReplaceWorldHeroHighValue(30);
    auto* window = OpenWindow<ContTestBattleAssaultClash>(ContTestBattleAssaultClash::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows");
    ASSERT_EQ(rows.childCount(), 1u);
    Engine::SceneObject& row = *rows.child(0);
    EXPECT_EQ(row.GetComponent<ContTestBattleAssaultClashInst>()->InstID(), "rac_royal");
    EXPECT_EQ(Text(row, "OpenIDText"), "GDTimedDgn@rac_royal");
    EXPECT_EQ(Text(row, "TimeStateText"), "[Active]");
    EXPECT_EQ(Text(row, "SelValueText"), "NOT_SET");
    EXPECT_EQ(Text(row, "AssaultState/PlayCount"), "NEED_SEL");
    EXPECT_EQ(Text(row, "AssaultState/UILoc"), "ROOM_ASSAULT_ROYAL") << "the assault room's id";
    // Without a selection the one useful step is to make one, so the selection button is on and
    // the assault start is off.
    EXPECT_TRUE(Touchable(row, "SetSelValueButton"));
    EXPECT_FALSE(Touchable(row, "AssaultState/PlayAPIButton"));

    // The selection value is stored at once and sent once.
    Press(row.Find("SetSelValueButton"));
    // Once the value is stored, the same press has turned the selection button off and the assault
    // start on. Later steps rely on that order.
    ASSERT_EQ(Last().cmd, "tdAssaultClash/openAssault");
    EXPECT_EQ(ToastText(), "[TEST] 레벨 스케일링 기준 값 설정 = 30");
    EXPECT_EQ(Text(row, "SelValueText"), "30 selected.");
    EXPECT_FALSE(Touchable(row, "SetSelValueButton"));
    ASSERT_TRUE(Touchable(row, "AssaultState/PlayAPIButton"));

    // The clash is refused before the assault is cleared (a press of its untouchable button does
    // nothing; the start itself says why).
    Press(row.Find("AssaultState/PlayAPIButton"));
    ASSERT_EQ(Last().cmd, "tdAssaultClash/startAssault");
    EXPECT_EQ(ToastText().rfind(std::string(D::kBattleStarted) + "RAC_ROYAL - ", 0), 0u) << ToastText();
    // The running battle is known to the row object itself. That is what turns the finish button
    // on and the start off.
    EXPECT_TRUE(row.GetComponent<ContTestBattleAssaultClashInst>()->IsInBattle());
    EXPECT_TRUE(Touchable(row, "AssaultState/FinishAPIButton"));
    Press(row.Find("AssaultState/FinishAPIButton"));
    ASSERT_EQ(Last().cmd, "tdAssaultClash/finishAssault");
    // The row already shows the clear although the reward popup has opened over it. The clash
    // opens at the same moment, because it waits for nothing but the cleared assault.
    EXPECT_EQ(Text(row, "AssaultState/PlayCount"), "CLEARED");
    EXPECT_EQ(Text(row, "ClashState/PlayCount"), "OPEN");
    EXPECT_FALSE(Touchable(row, "AssaultState/PlayAPIButton"));
    EXPECT_TRUE(Touchable(row, "ClashState/PlayAPIButton"));
    EXPECT_TRUE(Touchable(row, "ResetButton"));
    hub->CloseAllModalUI();  // the reward popup
    AdvanceUnscaled(0.5f);
    // Opened again for new row objects, which hold nothing from the old ones. The cleared state
    // shown now has to come from the account.
    window = OpenWindow<ContTestBattleAssaultClash>(ContTestBattleAssaultClash::kPath);
    Engine::SceneObject& row2 = *window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows")->child(0);
    EXPECT_EQ(Text(row2, "ClashState/PlayCount"), "OPEN") << "the account keeps the clear";

    Press(row2.Find("ClashState/PlayBattleButton"));
    ASSERT_EQ(Last().cmd, "tdAssaultClash/startClash");
    EXPECT_EQ(ToastText(), D::kClashBattleTodo);
    Press(row2.Find("ClashState/FinishAPIButton"));
    ASSERT_EQ(Last().cmd, "tdAssaultClash/finishClash");
    hub->CloseAllModalUI();
    AdvanceUnscaled(0.5f);
    window = OpenWindow<ContTestBattleAssaultClash>(ContTestBattleAssaultClash::kPath);
    Engine::SceneObject& row3 = *window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows")->child(0);
    EXPECT_EQ(Text(row3, "ClashState/PlayCount"), "CLEARED");

    Press(row3.Find("ResetButton"));
    ASSERT_EQ(Last().cmd, "tdAssaultClash/test_resetStates");
    EXPECT_EQ(ToastText(), D::kResetDone);
    // The reset takes the selection as well as both clears, so the row is back at its first state
    // and asks for a selection before anything else.
    EXPECT_EQ(Text(row3, "SelValueText"), "NOT_SET");
    EXPECT_EQ(Text(row3, "AssaultState/PlayCount"), "NEED_SEL");
}

TEST_F(ContTestDungeons, AnIncidentIsPlayedFinishedAndItsChecksRefuseInOrder) {
    auto* window = OpenWindow<ContTestBattleIncident>(ContTestBattleIncident::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows");
    ASSERT_EQ(rows.childCount(), 1u);
    Engine::SceneObject& row = *rows.child(0);
    auto* inst = row.GetComponent<ContTestBattleIncidentInst>();
    EXPECT_EQ(inst->InstID(), "inci_dps_gold");
    EXPECT_EQ(Text(row, "IncidentName"), "ROOM_INCIDENT_GOLD");
    EXPECT_EQ(Text(row, "TimeStateText"), "[Active]");
    // The number after "#" depends on the real clock, so the test compares just the fixed part of
    // the id.
    EXPECT_EQ(inst->OpenID().rfind("GDTimedDgn@inci_dps_gold#", 0), 0u) << inst->OpenID();
    EXPECT_EQ(Text(row, "PlayCount"), "0/2");
    EXPECT_FALSE(Touchable(row, "FinishButton"));
    EXPECT_TRUE(Touchable(row, "PlayButton"));

    // Without a best record there is nothing to finish automatically; with plays left no extra
    // play is sold.
    Press(row.Find("AutoButton"));
    EXPECT_EQ(ToastText(), "[TEST] ROOM_INCIDENT_GOLD의 플레이 최고 기록 존재하지 않음.");
    Press(row.Find("AddButton"));
    EXPECT_EQ(ToastText(), "[TEST] ROOM_INCIDENT_GOLD의 아직 구매 전 추가 플레이 가능 (모두 소진 후 구)");
    EXPECT_TRUE(sent.empty());

    Press(row.Find("PlayButton"));
    ASSERT_EQ(Last().cmd, "tdIncident/startBattleV2");
    EXPECT_EQ(Last().request.at("openID"), inst->OpenID());
    EXPECT_EQ(ToastText(), D::kIncidentStarted);
    // The row remembers which period its battle was started for until the finish is answered. That
    // id is what makes the finish button touchable, and clearing it turns the button off again.
    EXPECT_EQ(inst->BattleOpenID(), inst->OpenID());
    EXPECT_TRUE(Touchable(row, "FinishButton"));
    Press(row.Find("FinishButton"));
    ASSERT_EQ(Last().cmd, "tdIncident/finishBattleV2");
    EXPECT_EQ(Last().request.at("record"), 1);
    EXPECT_TRUE(inst->BattleOpenID().empty());
    EXPECT_FALSE(Touchable(row, "FinishButton"));
    // The play is counted at the finish; the start alone left the battle pending.
    EXPECT_EQ(Text(row, "PlayCount"), "1/2");

    // The second play uses the period's plays up: a third is refused.
    hub->CloseAllModalUI();  // the reward popup
    AdvanceUnscaled(0.5f);
    window = OpenWindow<ContTestBattleIncident>(ContTestBattleIncident::kPath);
    Engine::SceneObject& again = *window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows")->child(0);
    // The new row starts with no battle of its own, so it needs a start before its finish can be
    // pressed.
    Press(again.Find("PlayButton"));
    Press(again.Find("FinishButton"));
    ASSERT_EQ(Last().cmd, "tdIncident/finishBattleV2");
    EXPECT_EQ(Text(again, "PlayCount"), "2/2");
    hub->CloseAllModalUI();
    AdvanceUnscaled(0.5f);
    window = OpenWindow<ContTestBattleIncident>(ContTestBattleIncident::kPath);
    Engine::SceneObject& spent = *window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows")->child(0);
    const std::string openID = spent.GetComponent<ContTestBattleIncidentInst>()->OpenID();
    // The count is taken right before the third attempt, so the comparison tells a local refusal
    // from a call the server turned down.
    const std::size_t before = sent.size();
    Press(spent.Find("PlayButton"));
    EXPECT_EQ(ToastText(), "[TEST] " + openID + "의 플레이 횟수 소진됨.");
    EXPECT_EQ(sent.size(), before);
    // With the plays used up an extra play is bought; it raises the most plays.
    Press(spent.Find("AddButton"));
    ASSERT_EQ(Last().cmd, "tdIncident/addCountV2") << ToastText();
    EXPECT_EQ(Text(spent, "AddCount").rfind("ADD 1/", 0), 0u) << Text(spent, "AddCount");
    // One bought play raises the limit from 2 to 3 and leaves the used count at 2, so exactly one
    // more play is possible.
    EXPECT_EQ(Text(spent, "PlayCount"), "2/3");
}

// The play with a battle: the start call, then the console launch of the incident's room,
// which closes the two console windows and enters the battle once the idle battle is down.
TEST_F(ContTestDungeons, AnIncidentPlayWithABattleLaunchesTheIncidentBattle) {
    // The launcher waits for the idle battle, so the test supplies its two entities by hand: the
    // UI listener, which is kept to raise the teardown later, and the state.
    BattleManagerContext* idle = rig.contexts.battleManager("IdleBattle");
    BattleManagerEntity* idleListener = idle->CreateEntity();
    idleListener->isBtlMgrListenerUI(true);
    idle->CreateEntity()->isBtlMgrState(true);
    hub->OpenContTestUI(kMainMenuPath);  // the console's main menu under the incident list
    auto* window = OpenWindow<ContTestBattleIncident>(ContTestBattleIncident::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& row = *window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows")->child(0);
    const std::string openID = row.GetComponent<ContTestBattleIncidentInst>()->OpenID();

    Press(row.Find("PlayBattleButton"));
    ASSERT_EQ(Last().cmd, "tdIncident/startBattleV2");
    EXPECT_EQ(Last().request.at("openID"), openID);
    auto launcher = ContTestBattleLauncher::Pending();
    ASSERT_NE(launcher, nullptr);
    // The handle is given up at once, so the checks below and the teardown run with the launcher
    // held by nothing in this test.
    launcher.reset();
    EXPECT_EQ(hub->IsWindowOfTypeObject<ContTestBattleIncident>(), nullptr) << "the console windows closed";
    EXPECT_EQ(hub->IsWindowOfTypeObject<ContTestMain>(), nullptr);
    EXPECT_FALSE(hub->IsLoadingWindowOpened("tdIncident/startBattle"));
    // The entry status and the battle manager context go by the battle name, IncidentGoldBattle,
    // while the screen pushed at the end is named after IncidentDpsBattle. The two names differ
    // for this incident kind.
    EXPECT_EQ(rig.w().worldEntryBattleStatus().BattleName, "IncidentGoldBattle");
    BattleManagerContext* battle = rig.contexts.battleManager("IncidentGoldBattle");
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->btlMgrRoomInfo().RoomID, "ROOM_INCIDENT_GOLD");
    EXPECT_EQ(battle->btlMgrRoomInfo().RoomLevel, 1);
    // The period's id goes from the row into the battle's own context. It has to be there because
    // the row is destroyed with its window before the battle starts.
    EXPECT_EQ(battle->btlMgrEntryBattleOperaInfo().OpenID, openID);
    EXPECT_EQ(battle->btlMgrEntryBattleOperaInfo().CostNo, -1);
    EXPECT_EQ(idle->btlMgrStateTransition().TransitTo, GameEnums::BattleState::Teardown);

    // The idle battle down (the row is gone): the incident battle's screen comes up.
    ASSERT_TRUE(idleListener->hasBtlMgrEventAnyIdleBattleTeardownedListener());
    // Raised by hand on the first listener, as the idle battle's teardown would do it. By now the
    // row that started the launch is gone, so the launcher must work from its own data.
    idleListener->btlMgrEventAnyIdleBattleTeardownedListener().value.front()->OnBtlMgrEventAnyIdleBattleTeardowned(
        idleListener);
    EXPECT_EQ(ContTestBattleLauncher::Pending(), nullptr);
    ASSERT_NE(hub->TopMenu(), nullptr);
    EXPECT_EQ(hub->TopMenu()->gameObject()->name(), "IncidentDpsBattle");
}

// A start or finish reply that comes after its window was closed still says so, and touches
// nothing of the rows that went with the window (ASan sees any such use).
TEST_F(ContTestDungeons, RepliesThatOutliveTheirWindowStillToast) {
    // Clicks and answers apart, where Press does both, so the window can be closed while the call
    // is under way. An ASSERT failing in here leaves just the lambda, and the test goes on after
    // it.
    auto closeThenAnswer = [this](Engine::SceneObject& control) {
        ScrollTo(control);
        ASSERT_TRUE(Click(control)) << control.Path();
        hub->CloseAllModalUI();
        AdvanceUnscaled(0.5f);
        ASSERT_EQ(hub->IsWindowOfTypeObject<ContTestBattleIncident>(), nullptr) << "the window is gone";
        Answer();
    };
    auto* window = OpenWindow<ContTestBattleIncident>(ContTestBattleIncident::kPath);
    ASSERT_NE(window, nullptr);
    closeThenAnswer(*window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows")->child(0)->Find("PlayButton"));
    ASSERT_EQ(Last().cmd, "tdIncident/startBattleV2");
    EXPECT_EQ(ToastText(), D::kIncidentStarted);

    window = OpenWindow<ContTestBattleIncident>(ContTestBattleIncident::kPath);
    Engine::SceneObject& row = *window->gameObject()->Find("Window/InstRowsList/Viewport/InstRows")->child(0);
    // The new window has a new row without a battle, so a battle is started and answered normally
    // first. That makes Finish touchable, and then the finish reply is the one that arrives late.
    Press(row.Find("PlayButton"));
    ASSERT_TRUE(Touchable(row, "FinishButton"));
    closeThenAnswer(*row.Find("FinishButton"));
    ASSERT_EQ(Last().cmd, "tdIncident/finishBattleV2");
}

// Each incident kind launches its own battle and battle screen, by its schedule entry's id.
TEST(ContTestDungeonRules, AnIncidentLaunchesTheBattleOfItsKind) {
    // The third id ends in "_2" and still gives the defence battle, so an id need not be the bare
    // kind name. An id of no known kind falls back to the gold battle and its screen.
    struct Case {
        const char* instID;
        const char* battle;
        const char* screen;
    } cases[] = {
        {"inci_dps_gold", "IncidentGoldBattle", "Incident/IncidentDpsBattle"},
        {"inci_slime_crystal", "IncidentCrystalBattle", "Incident/IncidentSlimeBattle"},
        {"inci_def_essence_2", "IncidentEssenceBattle", "Incident/IncidentDefenseBattle"},
        {"inci_unknown", "IncidentGoldBattle", "Incident/IncidentDpsBattle"},
    };
    for (const Case& c : cases) {
        // The names are C strings, so STREQ compares their text; a plain EQ would compare the
        // pointers.
        EXPECT_STREQ(IncidentKindOf(c.instID).battleName, c.battle) << c.instID;
        EXPECT_STREQ(IncidentKindOf(c.instID).battleScreen, c.screen) << c.instID;
    }
}

TEST(ContTestDungeonRules, IncidentPlayCount) {
    // A limit of 0 means no limit, and the count of 3 is then not shown. With any real limit the
    // text is used plays, a slash and the limit.
    EXPECT_EQ(IncidentPlayCountText(3, 0), "UNLIMITED");
    EXPECT_EQ(IncidentPlayCountText(1, 2), "1/2");
}

}  // namespace
}  // namespace ContTestDungeonTest
