// The assault and clash battles' head-up menus through the hub: the room and wave captions; on
// the finish reply the screen closes and a won battle shows its result without a next button,
// whose home tells the dungeon finished (and, for the assault alone, that the assault is
// cleared); a give-up closes no modal; a refused finish closes the defeat result's loading
// window under its message.
#include "game/ui/battle/BattleScreenRig.h"

#include <algorithm>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/DungeonReplies.h"
#include "game/base/BattleStateEnums.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/dungeon/AssaultClashBattle.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/ExpeditionPorts.h"
#include "game/ui/framework/MsgPopup.h"

namespace {

using BattleScreenTest::ScreenFixture;
using UI::AssaultClash::AssaultClashBattleUI;
using UI::AssaultClash::Mode;

// Records the result events in the order they come.
struct Heard : Engine::ComponentOf<Heard>,
               UI::IDungeonFinishedEventHandler,
               UI::IAssaultClearedEventHandler,
               UI::IViewEventHandler {
    // Two lists, so that view changes made while screens open and close do not disturb the order
    // of the result events, which is compared whole.
    std::vector<std::string> log, views;
    void OnDungeonFinishedEvent(const std::string& battleName) override { log.push_back("finished " + battleName); }
    void OnAssaultClearedEvent() override { log.push_back("assault cleared"); }
    // The view's name is part of the entry, so showing the idle battle through here gives "show
    // IdleBattle", while ShowIdleBattle gives "show idle". The two stay distinguishable in the
    // list.
    void ShowBattleView(const std::string& battleName, bool) override { views.push_back("show " + battleName); }
    void ShowIdleBattle() override { views.push_back("show idle"); }
    void HideIdleBattle() override { views.push_back("hide idle"); }
    void ClearPool(const std::string& battleName) override { views.push_back("clear pool " + battleName); }
    void UnloadUnusedAssets() override {}
};

// Tests drive a screen in two ways: by changing the battle manager's context and calling the
// screen's listener methods directly, or by putting a finish reply into the World and letting a
// frame deliver it.
class AssaultClashBattleScreen : public ScreenFixture {
protected:
    // Set by Open. A finish closes the screen, so after one the tests ask the hub for its top menu
    // and leave this pointer alone.
    AssaultClashBattleUI* ui = nullptr;
    // The entity handed to the screen's listener methods. Each Open makes a new one.
    BattleManagerEntity* state = nullptr;
    Heard* heard = nullptr;

    void SetUp() override {
        ScreenFixture::SetUp();
        auto& listener = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Heard"));
        heard = &listener.AddComponent<Heard>();
        // Implementing the interfaces is not enough: the object is registered for each of the
        // three events separately.
        events.StartListening<UI::IDungeonFinishedEventHandler>(listener);
        events.StartListening<UI::IAssaultClearedEventHandler>(listener);
        events.StartListening<UI::IViewEventHandler>(listener);
    }

    // The mode's battle with three waves, standing in wave `wave`.
    void Open(const Mode& mode, int wave) {
        // Room and wave are put in before the screen is pushed, so that it finds them when it
        // first draws its captions. A failed assertion in here leaves Open only, and ui may then
        // still hold the earlier screen or null.
        BattleManagerContext& m = *rig.contexts.battleManager(mode.battleName);
        // Tests that loop over modes may come back to a context, so the listener entity is made
        // only when there is none yet.
        if (m.btlMgrListenerUIEntity() == nullptr) m.CreateEntity()->isBtlMgrListenerUI(true);
        auto spawn = std::make_shared<ZR::Res::BattleSpawn>();
        // The number of wave spawns is the total in the wave caption: three spawns and wave 2 read
        // "2/3".
        spawn->waveSpawns.resize(3);
        m.ReplaceBtlMgrRoomInfo(mode.clash ? "ROOM_CLASH_ROYAL" : "ROOM_ASSAULT_ROYAL", 0, 0, spawn);
        m.ReplaceBtlMgrWave(1, wave, nullptr);
        state = m.CreateEntity();
        Engine::SceneObject* screen = hub->PushMenu(std::string(mode.battleScreen));
        ASSERT_NE(screen, nullptr);
        ui = screen->GetComponent<AssaultClashBattleUI>();
        ASSERT_NE(ui, nullptr);
        AdvanceUnscaled(0.3f);
    }
    // Reply must be the type that belongs to the mode's finish command: TDACFinishAssault for the
    // assault, TDACFinishClash for the clash. The reply goes onto a new World entity as if the
    // server had answered, and the frame passes it on. An fec other than "OK" makes it a refusal.
    template <class Reply>
    void Finish(const Mode& mode, bool victory, const std::string& fec = "OK") {
        auto res = std::make_shared<Reply>();
        res->fec = fec;
        res->racID = "RAC_ROYAL";
        res->openID = "GDTimedDgn@rac_royal";
        res->victory = victory;
        ZR::Res::AddValuResult gold;
        gold.valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, 1000);
        // One reward, present on a defeat as well; it is the single value the victory result is
        // expected to show.
        res->addValuResults.push_back(gold);
        rig.w().CreateEntity()->AddWorldProxyServerResp(mode.finishCmd, res);
        rig.Frame();
        AdvanceUnscaled(0.5f);
    }
    // The reason and the state flags are set before the listener is called, so they are there if
    // the screen looks at the entity.
    void Defeat(GameEnums::BattleDefeatType reason) {
        state->ReplaceBtlMgrTransitToDefeat(reason);
        state->isBtlMgrState(true);
        state->isBtlMgrStateDefeat(true);
        ui->OnBtlMgrAnyStateDefeat(state);
    }
    // Gives an empty string when no modal is open, so a test can compare against "" to say that
    // nothing opened.
    std::string TopModalName() const {
        const auto modals = hub->ModalStack();
        return modals.empty() ? "" : modals.back()->name();
    }
    // A reference that does not resolve, or an object without a text, gives an empty string, so
    // the comparison fails without a crash.
    std::string TextAt(const Engine::ObjectRef& ref) const {
        Engine::SceneObject* o = ref.Resolve(*ui->gameObject());
        auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : std::string();
    }
};

TEST_F(AssaultClashBattleScreen, TheCaptionsNameTheRoomAndTheWaveOfTheWaves) {
    for (const Mode* mode : {&UI::AssaultClash::AssaultMode(), &UI::AssaultClash::ClashMode()}) {
        Open(*mode, 2);
        EXPECT_EQ(TextAt(ui->WaveText), UI::ScreenSteps::TextOf(*ui, "BATTLE_WAVE_TEXT", {std::string("2/3")}))
            << mode->battleName;
        const std::string zone = TextAt(ui->ZoneText);
        // Searching backwards from position 0 can only match at the start, so 0 means the caption
        // begins with the zone text and a space.
        EXPECT_EQ(zone.rfind(UI::ScreenSteps::TextOf(*ui, mode->zoneTextID) + " ", 0), 0u) << zone;
        // The 1 is that space: the caption has to be longer than the zone text and the space
        // together.
        EXPECT_GT(zone.size(), UI::ScreenSteps::TextOf(*ui, mode->zoneTextID).size() + 1)
            << "the room's name follows: " << zone;
        rig.contexts.battleManager(mode->battleName)->ReplaceBtlMgrWave(2, 3, nullptr);
        // Changing the context does not by itself stand for the event here; the listener method is
        // called by hand with the new wave 3.
        ui->OnBtlMgrAnyWave(state, 0, 3, nullptr);
        EXPECT_EQ(TextAt(ui->WaveText), UI::ScreenSteps::TextOf(*ui, "BATTLE_WAVE_TEXT", {std::string("3/3")}));
        // Both modes share one hub, so the stacks are emptied before the next mode opens its
        // screen.
        hub->ForceCloseAllMenusAndModals();
        AdvanceUnscaled(0.2f);
    }
}

TEST_F(AssaultClashBattleScreen, TheBackKeyPausesDuringCombatAndNotBetweenWaves) {
    for (const Mode* mode : {&UI::AssaultClash::AssaultMode(), &UI::AssaultClash::ClashMode()}) {
        Open(*mode, 1);
        Engine::SceneObject* giveUp = ui->GiveUpButton.Resolve(*ui->gameObject());
        ASSERT_NE(giveUp, nullptr);
        // Returns the modal on top after the key, so each expectation states in one line what the
        // back key opened.
        auto pressBack = [this] {
            PressBack();
            AdvanceUnscaled(0.3f);
            return TopModalName();
        };
        // Closes the pause popup through its own button and checks that no modal is left, since a
        // leftover would take the next back key.
        auto resume = [this] {
            ASSERT_TRUE(Press(*hub->ModalStack().back()->Find("Buttons/ContinueButton")));
            ASSERT_FALSE(hub->IsAnyModalUIOpen());
        };
        ui->OnBtlMgrAnyStateCombat(state);
        EXPECT_EQ(pressBack(), "EntryBattlePausePopup") << mode->battleName << ": during combat";
        resume();
        // The wave is won: the panel hides while the button itself stays switched on.
        ui->OnBtlMgrAnyStateVictory(state);
        // The two checks fix the case that matters: the button is on by itself but hidden through
        // its parent. A back key that looked only at activeSelf would still pause here.
        ASSERT_TRUE(giveUp->activeSelf());
        ASSERT_FALSE(giveUp->activeInHierarchy());
        EXPECT_EQ(pressBack(), "") << mode->battleName << ": between waves the back key does nothing";
        EXPECT_EQ(dynamic_cast<AssaultClashBattleUI*>(hub->TopMenu()), ui) << "nor closes the screen";
        // The next wave fights: the back key pauses again.
        ui->OnBtlMgrAnyStateCombat(state);
        EXPECT_EQ(pressBack(), "EntryBattlePausePopup") << mode->battleName << ": the next wave";
        resume();
        hub->ForceCloseAllMenusAndModals();
        AdvanceUnscaled(0.2f);
    }
}

TEST_F(AssaultClashBattleScreen, AWonBattleShowsItsResultWhoseHomeTellsTheDungeonFinished) {
    // The log is compared whole and in order: the assault reports itself cleared before the
    // dungeon finished, and the clash reports only the finish.
    struct Case {
        const Mode* mode;
        std::vector<std::string> heard;
    } cases[] = {
        {&UI::AssaultClash::AssaultMode(), {"assault cleared", "finished AssaultBattle"}},
        {&UI::AssaultClash::ClashMode(), {"finished ClashBattle"}},
    };
    for (const Case& c : cases) {
        // One listener serves both passes, so the first mode's events are dropped before the
        // second starts.
        heard->log.clear();
        Open(*c.mode, 3);
        if (c.mode->clash) Finish<ZR::Res::TDACFinishClash>(*c.mode, true);
        else Finish<ZR::Res::TDACFinishAssault>(*c.mode, true);
        EXPECT_EQ(dynamic_cast<AssaultClashBattleUI*>(hub->TopMenu()), nullptr) << "the reply closes the screen";
        auto* result = dynamic_cast<UI::AssaultClash::AssaultClashVictoryResult*>(hub->TopModal());
        ASSERT_NE(result, nullptr) << c.mode->battleName;
        EXPECT_FALSE(result->nextButton.Resolve(*result->gameObject())->activeSelf());
        ASSERT_EQ(result->ShownValus().size(), 1u);
        AdvanceUnscaled(2.1f);
        ASSERT_TRUE(Press(*result->homeButton.Resolve(*result->gameObject())));
        AdvanceUnscaled(0.3f);
        EXPECT_FALSE(hub->IsAnyModalUIOpen());
        EXPECT_EQ(heard->log, c.heard) << c.mode->battleName;
    }
}

// The lobby the screen returns to stays over the idle battle: its view is shown, hidden again,
// and only then is the finished battle's pool emptied.
TEST_F(AssaultClashBattleScreen, TheFinishShowsTheIdleBattleHidesItAgainAndThenEmptiesThePool) {
    const Mode& mode = UI::AssaultClash::ClashMode();
    Open(mode, 1);
    // Opening the screen can record view changes too; only those of the finish are of interest.
    heard->views.clear();
    Finish<ZR::Res::TDACFinishClash>(mode, true);
    // (The hub shows the idle battle again itself when the last menu closes.)
    const auto from = std::find(heard->views.begin(), heard->views.end(), "show IdleBattle");
    // Guards the copy below, which reads three entries from here. If the entry was not found the
    // distance is 0 and the test stops instead of reading past the end.
    ASSERT_GE(std::distance(from, heard->views.end()), 3) << "the screen shows the idle battle's view";
    const std::vector<std::string> order(from, from + 3);
    EXPECT_EQ(order,
              (std::vector<std::string>{"show IdleBattle", "hide idle", "clear pool " + std::string(mode.battleName)}));
}

TEST_F(AssaultClashBattleScreen, AGiveUpShowsNoDefeatResultAndItsFinishClosesNoModal) {
    const Mode& mode = UI::AssaultClash::AssaultMode();
    Open(mode, 1);
    Defeat(GameEnums::BattleDefeatType::GiveUp);
    rig.Frame();
    AdvanceUnscaled(0.2f);
    // A popup over the battle (the give-up's pause popup's place) stays.
    ASSERT_NE(hub->PushModal("Dungeon/DungeonBuffNuffPopupNew", false, ""), nullptr);
    // Longer than the 3.2 seconds within which an elimination shows its defeat result, so a result
    // that was merely late would be seen.
    AdvanceUnscaled(4);
    EXPECT_EQ(TopModalName(), "DungeonBuffNuffPopupNew") << "no defeat result after a give-up";
    Finish<ZR::Res::TDACFinishAssault>(mode, false);
    EXPECT_EQ(dynamic_cast<AssaultClashBattleUI*>(hub->TopMenu()), nullptr);
    EXPECT_EQ(TopModalName(), "DungeonBuffNuffPopupNew") << "the give-up's finish closes no modal";
}

TEST_F(AssaultClashBattleScreen, AnEliminationsFinishTakesTheDefeatResultAndItsLoadingWindowAway) {
    const Mode& mode = UI::AssaultClash::ClashMode();
    Open(mode, 1);
    Defeat(GameEnums::BattleDefeatType::Eliminated);
    // The defeat result does not open at once; this wait takes the test past its delay.
    AdvanceUnscaled(3.2f);
    auto* defeat = dynamic_cast<UI::AssaultClash::AssaultClashDefeatResult*>(hub->TopModal());
    ASSERT_NE(defeat, nullptr) << "the defeat result after its delay";
    AdvanceUnscaled(2.1f);
    ASSERT_TRUE(Press(*defeat->homeButton.Resolve(*defeat->gameObject())));
    // The home button does not leave by itself: it opens a loading window under the defeat
    // result's name, and the finish reply has to take both away.
    EXPECT_TRUE(hub->IsLoadingWindowOpened(mode.defeatResult));
    Finish<ZR::Res::TDACFinishClash>(mode, false);
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    EXPECT_FALSE(hub->IsLoadingWindowOpened(mode.defeatResult));
}

TEST_F(AssaultClashBattleScreen, ARefusedFinishClosesTheScreenAndTheLoadingWindowUnderItsMessage) {
    const Mode& mode = UI::AssaultClash::AssaultMode();
    Open(mode, 1);
    // Opened by hand in place of the home press on the defeat result, so that only the refusal's
    // handling of the window is tested.
    hub->OpenLoadingWindow(mode.defeatResult, false);
    Finish<ZR::Res::TDACFinishAssault>(mode, false, "RAC_NOT_STARTED");
    EXPECT_EQ(dynamic_cast<AssaultClashBattleUI*>(hub->TopMenu()), nullptr);
    EXPECT_FALSE(hub->IsLoadingWindowOpened(mode.defeatResult)) << "nothing else would close it";
    // The component is looked up on the top modal's object, with null standing for both no modal
    // and a modal of another kind.
    auto* popup = hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<UI::MsgPopup>() : nullptr;
    ASSERT_NE(popup, nullptr) << "INCIDENT_CO_INVALID";
}

}  // namespace
