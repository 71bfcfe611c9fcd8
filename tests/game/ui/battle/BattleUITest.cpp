// The battle screen base and the result bases through the hub: the give-up button with its
// pause popup (the time rate 0 while it is open), no defeat result after a give-up, the defeat
// result 3 s of game time after an elimination, the victory result's buttons once 2 s of real
// time have passed and the results are set, and what the result buttons tell the game.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/BattleManagerMatcher.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldListeners.h"
#include "game/base/BattleStateEnums.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/EventInterfaces.h"
#include "contexts/BattleManagerContext.h"

#include <algorithm>

namespace {

using BattleScreenTest::ScreenFixture;
using UI::ButtonComponents::DarkableButton;

// Records the result events in the order they come.
struct Finished : Engine::ComponentOf<Finished>,
                  UI::IDungeonFinishedEventHandler,
                  UI::IAbyssBattleClearEventHandler,
                  UI::INightmareBattleClearEventHandler,
                  UI::IMainFieldBattleClearEventHandler,
                  UI::IViewEventHandler {
    std::vector<std::string> log;
    // The flag is written as a word, so comparing the log tells going on to the next zone ("main
    // clear next") from going home ("main clear home").
    void OnClearMainFieldBattle(bool bGotoNext) override { log.push_back(std::string("main clear ") + (bGotoNext ? "next" : "home")); }
    void ShowBattleView(const std::string& battleName, bool) override { log.push_back("show " + battleName); }
    // Empty on purpose for the log: a call to this handler, to HideIdleBattle or to
    // UnloadUnusedAssets leaves no entry, so the tests that compare the whole log do not depend on
    // them.
    void ShowIdleBattle() override {}
    void HideIdleBattle() override {}
    void ClearPool(const std::string& battleName) override { log.push_back("clear pool " + battleName); }
    void UnloadUnusedAssets() override {}
    void OnDungeonFinishedEvent(const std::string& battleName) override { log.push_back("finished " + battleName); }
    void OnClearBattleWithGotoNext(bool bGotoNext) override { log.push_back(std::string("clear ") + (bGotoNext ? "next" : "home")); }
    void OnClearBattleExit() override { log.push_back("exit"); }
};

class BattleScreens : public ScreenFixture {
protected:
    Engine::SceneObject* screen = nullptr;
    UI::Field::FieldBattleUI* ui = nullptr;
    Finished* finished = nullptr;
    // The entity of the MainBattle context that stands for the battle's state. Tests set its flags
    // and hand it to the screen's handlers.
    BattleManagerEntity* state = nullptr;

    // The base comes first because it builds the hub, the root and the events used here. The
    // recorder listens before the screen is pushed, so nothing the screen sends from its opening
    // on is missed. The last Frame lets the screen start listening before a test's body runs.
    void SetUp() override {
        ScreenFixture::SetUp();
        auto& listener = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Finished"));
        finished = &listener.AddComponent<Finished>();
        events.StartListening<UI::IDungeonFinishedEventHandler>(listener);
        events.StartListening<UI::IAbyssBattleClearEventHandler>(listener);
        events.StartListening<UI::INightmareBattleClearEventHandler>(listener);
        events.StartListening<UI::IMainFieldBattleClearEventHandler>(listener);
        events.StartListening<UI::IViewEventHandler>(listener);
        state = rig.contexts.battleManager("MainBattle")->CreateEntity();
        screen = hub->PushMenu("Field/FieldBattle");
        ASSERT_NE(screen, nullptr);
        ui = screen->GetComponent<UI::Field::FieldBattleUI>();
        Frame();
    }
    Engine::SceneObject& GiveUp() { return *screen->Find("GiveUpButtonPanel/GiveUpButton"); }
    // Gives an empty string when no modal is open, so a comparison with an expected name fails
    // cleanly instead of calling back() on an empty stack.
    std::string TopModalName() const {
        const auto modals = hub->ModalStack();
        return modals.empty() ? "" : modals.back()->name();
    }
    // Puts the battle into Defeat as the screen sees it. The reason and both state flags are in
    // place before the handler runs, so whatever it reads from the entity is already complete. The
    // handler is called directly, without a frame of the battle.
    void Defeat(GameEnums::BattleDefeatType reason) {
        state->ReplaceBtlMgrTransitToDefeat(reason);
        state->isBtlMgrState(true);
        state->isBtlMgrStateDefeat(true);
        ui->OnBtlMgrAnyStateDefeat(state);
    }
    // A finish reply with a single grant, 100 gold. The result code and the victory flag are
    // independent: Finish(true, "FEC_REFUSED") is a refused reply that still says victory.
    std::shared_ptr<ZR::Res::FieldFinishBattle> Finish(bool victory, const std::string& fec = "OK") {
        auto res = std::make_shared<ZR::Res::FieldFinishBattle>();
        res->fec = fec;
        res->victory = victory;
        ZR::Res::AddValuResult gold;
        gold.valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, 100);
        res->addValuResults.push_back(gold);
        return res;
    }
};

TEST_F(BattleScreens, TheScreenFollowsItsBattleAndTheGiveUpPanelFollowsTheStates) {
    EXPECT_TRUE(Listener("MainBattle")->hasBtlMgrAnyWaveListener());
    EXPECT_TRUE(Listener("MainBattle")->hasBtlMgrAnyStateDefeatListener());
    EXPECT_TRUE(rig.w().worldListenerUIEntity()->hasWorldProxyAnyServerRespListener());
    Engine::SceneObject* panel = screen->Find("GiveUpButtonPanel");
    // The state handlers are called by hand, so only the panel's reaction is tested and no battle
    // has to run through the states.
    ui->OnBtlMgrAnyStateCombat(state);
    EXPECT_TRUE(panel->activeSelf());
    ui->OnBtlMgrAnyStateVictory(state);
    EXPECT_FALSE(panel->activeSelf());
    // Combat shows the panel again first; otherwise the check after the restart would pass on a
    // panel the victory had already hidden.
    ui->OnBtlMgrAnyStateCombat(state);
    ui->OnBtlMgrAnyStateRestart(state);
    EXPECT_FALSE(panel->activeSelf());
    // Closing the screen removes its listeners.
    ui->CloseMenu();
    Frame();
    // The whole listener component is gone, not just one entry in it, so nothing else is left
    // listening to this battle's waves.
    EXPECT_FALSE(Listener("MainBattle")->hasBtlMgrAnyWaveListener());
    // (The lobby's own parts may go on listening to the server's replies.)
    WorldEntity* world = rig.w().worldListenerUIEntity();
    if (world->hasWorldProxyAnyServerRespListener()) {
        const auto& listeners = world->worldProxyAnyServerRespListener().value;
        EXPECT_EQ(std::count(listeners.begin(), listeners.end(), static_cast<IWorldProxyAnyServerRespListener*>(ui)), 0);
    }
}

// The screen starts listening a frame after its push; a battle that went into combat in between
// (a slow frame runs several battle steps) still gets its give-up button, one still getting
// ready does not.
TEST_F(ScreenFixture, AFieldBattleScreenOpenedAfterCombatBeganShowsItsGiveUpButton) {
    BattleManagerEntity* state = rig.contexts.battleManager("MainBattle")->CreateEntity();
    state->isBtlMgrState(true);
    // The same entity serves both passes. Ready and combat are set to opposite values, so exactly
    // one of them holds: ready in the first pass, combat in the second.
    for (const bool combat : {false, true}) {
        state->isBtlMgrStateReady(!combat);
        state->isBtlMgrStateCombat(combat);
        Engine::SceneObject* screen = hub->PushMenu("Field/FieldBattle");
        ASSERT_NE(screen, nullptr);
        Frame();
        // No handler is called by the test here, unlike in the tests above. The panel's state has
        // to come from the flags the battle already carries when the screen starts.
        EXPECT_EQ(screen->Find("GiveUpButtonPanel")->activeSelf(), combat) << (combat ? "in combat" : "getting ready");
        // The button itself stays active in both passes; it is the panel around it that hides it.
        EXPECT_TRUE(screen->Find("GiveUpButtonPanel/GiveUpButton")->activeSelf());
        screen->GetComponent<UI::Field::FieldBattleUI>()->CloseMenu();
        // Lets the closed screen go before the next pass pushes a new one.
        Frame();
    }
}

TEST_F(BattleScreens, GivingUpPausesUntilThePopupClosesAndShowsNoDefeatResult) {
    // A rate other than the default 1, so the check after the popup closes tells a restored rate
    // from one merely reset to 1.
    time.rate = 2;
    ui->OnBtlMgrAnyStateCombat(state);
    ASSERT_TRUE(Press(GiveUp()));
    EXPECT_EQ(time.rate, 0);
    EXPECT_EQ(TopModalName(), "EntryBattlePausePopup");
    ASSERT_TRUE(Press(*hub->ModalStack().back()->Find("Buttons/GiveUpButton")));
    EXPECT_EQ(time.rate, 2);
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    // The give-up command for the battle is on a new Input entity.
    bool command = false;
    // The whole group is searched and the battle's name decides, so the check does not depend on
    // how many commands there are or on their order.
    for (InputEntity* e : rig.contexts.input().GetGroup(InputMatcher::ZRInputEntryBattleGiveUp()).GetEntities())
        command = command || e->zRInputEntryBattleGiveUp().BattleName == "MainBattle";
    EXPECT_TRUE(command);
    Defeat(GameEnums::BattleDefeatType::GiveUp);
    EXPECT_TRUE(ui->_defeatByGiveUp);
    // Longer than the 3 s after which an elimination shows its result, so a defeat result that was
    // wrongly scheduled would be open by now.
    AdvanceUnscaled(4);
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    // The finish reply of a give-up ends the screen at once: the battle may tear down.
    rig.w().CreateEntity()->AddWorldProxyServerResp("field/finishBattle", Finish(false));
    // The reply was put on a World entity, and this frame of the rig carries it to the screen
    // through its listener. The later tests call the screen's reply handler directly instead.
    rig.Frame();
    EXPECT_TRUE(rig.contexts.battleManager("MainBattle")->isBtlMgrEntryBattleCompletelyFinishedAtUI());
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
}

TEST_F(BattleScreens, TheBackKeyGivesUpOnlyWhileTheButtonIsNormal) {
    ui->OnBtlMgrAnyStateCombat(state);
    // The battle is in combat and the panel is shown, so the button's Dark state is the only thing
    // that can keep the back key from opening the popup.
    GiveUp().GetComponent<DarkableButton>()->SetButtonState(DarkableButton::ButtonState::Dark, false);
    PressBack();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    GiveUp().GetComponent<DarkableButton>()->SetButtonState(DarkableButton::ButtonState::Normal, false);
    PressBack();
    EXPECT_EQ(TopModalName(), "EntryBattlePausePopup");
    // Continue closes it; restart asks for a zone-switch restart.
    ASSERT_TRUE(Press(*hub->ModalStack().back()->Find("Buttons/ContinueButton")));
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
}

TEST_F(BattleScreens, AnEliminationShowsTheDefeatResultAfterThreeSecondsOfGameTime) {
    Defeat(GameEnums::BattleDefeatType::Eliminated);
    EXPECT_FALSE(ui->_defeatByGiveUp);
    // Game time stopped: no result however long the real time.
    clock.SetTimeScale(0);
    AdvanceUnscaled(4);
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    clock.SetTimeScale(1);
    // The 4 s spent at scale 0 count for nothing. From here game time runs with real time: 2.9 s
    // is still short of the 3 s, and the next 0.2 s makes 3.1 s and passes it.
    AdvanceUnscaled(2.9f);
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    AdvanceUnscaled(0.2f);
    ASSERT_EQ(TopModalName(), "FieldBattleDefeatResult");
    Engine::SceneObject* result = hub->ModalStack().back();
    EXPECT_FALSE(result->Find("ButtonPanel")->activeSelf());
    // The buttons' own 2 s start with the result, not with the defeat, hence a second wait.
    AdvanceUnscaled(2.1f);
    EXPECT_TRUE(result->Find("ButtonPanel")->activeSelf());
    // Home lets the battle go from Defeat to Teardown under the light loading window; the
    // finish reply then closes the result, the window and the screen.
    ASSERT_TRUE(Press(*result->Find("ButtonPanel/HomeButton")));
    BattleManagerContext& m = *rig.contexts.battleManager("MainBattle");
    ASSERT_TRUE(m.hasBtlMgrStateTransition());
    EXPECT_EQ(m.btlMgrStateTransition().TransitTo, GameEnums::BattleState::Teardown);
    EXPECT_FLOAT_EQ(m.btlMgrStateTransition().TransitDelay, 1.5f);
    EXPECT_TRUE(hub->IsLoadingWindowOpened("Field/FieldBattleDefeatResult"));
    EXPECT_EQ(TopModalName(), "FieldBattleDefeatResult");
    ui->OnWorldProxyAnyServerResp(nullptr, "field/finishBattle", Finish(false));
    EXPECT_TRUE(m.isBtlMgrEntryBattleCompletelyFinishedAtUI());
    Frame();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    EXPECT_FALSE(hub->IsLoadingWindowOpened("Field/FieldBattleDefeatResult"));
    // The full log is compared: the idle battle is shown before the finished battle's pool is
    // cleared, and the defeat way reports no clear to the progress map.
    EXPECT_EQ(finished->log, (std::vector<std::string>{"show IdleBattle", "clear pool MainBattle"}));
}

TEST_F(BattleScreens, AVictoryClosesTheScreenAndItsResultShowsTheRewardsAndItsButtonsAfterTwoSeconds) {
    auto reply = Finish(true);
    reply->nextZone = 2;
    reply->heroExpAdded = 30;
    ZR::Res::AddValuResult item;
    item.valuObj = ZR::Types::Valu::ValuObj::CreateValuITM("herocoin", 2);
    // The item goes in front of the gold, so the reply's order is ITM, CRN. The expected CRN, HXP,
    // ITM can then only come from sorting.
    reply->addValuResults.insert(reply->addValuResults.begin(), item);
    ui->OnWorldProxyAnyServerResp(nullptr, "field/finishBattle", reply);
    // The screen is done at once: the battle may tear down, the idle battle shows again.
    EXPECT_TRUE(rig.contexts.battleManager("MainBattle")->isBtlMgrEntryBattleCompletelyFinishedAtUI());
    EXPECT_EQ(finished->log, (std::vector<std::string>{"show IdleBattle", "clear pool MainBattle"}));
    // Drops the two entries already checked, so the last comparison sees only what the home button
    // sends.
    finished->log.clear();
    ASSERT_EQ(TopModalName(), "FieldBattleVictoryResult");
    Frame();
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    Engine::SceneObject* modal = hub->ModalStack().back();
    auto* result = modal->GetComponent<UI::Field::FieldBattleVictoryResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->_nextZone, 2);
    // Currencies first, then the hero experience, then the rest, each in the reply's order.
    ASSERT_EQ(result->ShownValus().size(), 3u);
    EXPECT_EQ(result->ShownValus()[0]->category, "CRN");
    EXPECT_EQ(result->ShownValus()[1]->category, "HXP");
    EXPECT_EQ(result->ShownValus()[1]->GetCount(), 30);
    EXPECT_EQ(result->ShownValus()[2]->category, "ITM");
    AdvanceUnscaled(1.9f);
    EXPECT_FALSE(modal->Find("ButtonPanel")->activeSelf());
    AdvanceUnscaled(0.2f);
    EXPECT_TRUE(modal->Find("ButtonPanel")->activeSelf());
    // Home: the modal closes and the progress map hears of the clear, without going on.
    ASSERT_TRUE(Press(*modal->Find("ButtonPanel/HomeButton")));
    EXPECT_EQ(finished->log, std::vector<std::string>{"main clear home"});
    Frame();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
}

TEST_F(BattleScreens, WithoutHeroExperienceTheResultShowsOnlyTheGrants) {
    auto reply = Finish(true);
    reply->nextZone = 2;
    ui->OnWorldProxyAnyServerResp(nullptr, "field/finishBattle", reply);
    auto* result = hub->ModalStack().back()->GetComponent<UI::Field::FieldBattleVictoryResult>();
    ASSERT_EQ(result->ShownValus().size(), 1u);
    EXPECT_EQ(result->ShownValus()[0]->category, "CRN");
    // The back key finishes at any time, like home.
    PressBack();
    // Only the last entry is compared, because the log still begins with the two entries from the
    // screen's closing.
    EXPECT_EQ(finished->log.back(), "main clear home");
}

TEST_F(BattleScreens, ARefusedFinishGoesTheDefeatWayAndLeavesAnotherModalAlone) {
    hub->PushModal("EntryBattle/EntryBattlePausePopup");
    // The reply says victory but its code is not OK, and the code decides: no victory result opens
    // over the pause popup.
    ui->OnWorldProxyAnyServerResp(nullptr, "field/finishBattle", Finish(true, "FEC_REFUSED"));
    EXPECT_TRUE(rig.contexts.battleManager("MainBattle")->isBtlMgrEntryBattleCompletelyFinishedAtUI());
    Frame();
    EXPECT_FALSE(hub->IsAnyMenuUIOpen());
    EXPECT_EQ(TopModalName(), "EntryBattlePausePopup") << "only the defeat result is taken away";
}

TEST_F(BattleScreens, ResultsArrivingLateShowTheButtonsOnTheNextFrameAndNoneNeverDo) {
    // Pushed directly, without a finish reply, so the modal starts with no results set.
    Engine::SceneObject& modal = *hub->PushModal("Field/FieldBattleVictoryResult");
    auto* result = modal.GetComponent<UI::BattleVictoryResultBase>();
    // Well past the 2 s, so only the missing results can be holding the buttons back.
    AdvanceUnscaled(5);
    EXPECT_FALSE(modal.Find("ButtonPanel")->activeSelf());
    // A null pointer counts as no results, while the empty list below counts as results with
    // nothing granted.
    result->SetResult(nullptr);
    Frame();
    EXPECT_FALSE(modal.Find("ButtonPanel")->activeSelf());
    // Handed over by address and declared in the test's own scope, so it outlives the frame that
    // follows.
    const std::vector<ZR::Res::AddValuResult> none;
    result->SetResult(&none);
    Frame();
    EXPECT_TRUE(modal.Find("ButtonPanel")->activeSelf());
}

// No battle screen is pushed here: the results stand alone on the hub, and the tests set up the
// battle's state themselves.
class DefeatResults : public ScreenFixture {};

TEST_F(DefeatResults, HomeLetsTheBattleTearDownRetryRestartsAndThePublisherImageShows) {
    for (const bool publisher : {false, true}) {
        // The edition is changed before the push, so each pass opens a new result under its own
        // setting.
        Override<UI::BattleScreens::ScreenEnv>([publisher](UI::BattleScreens::ScreenEnv& env) { env.publisherEdition = publisher; });
        Engine::SceneObject& modal = *hub->PushModal("AssaultClash/AssaultBattleDefeatResult", true);
        Frame();
        EXPECT_EQ(modal.Find("DefeatImgOrg")->activeSelf(), !publisher);
        EXPECT_EQ(modal.Find("DefeatImgChina")->activeSelf(), publisher);
        hub->PopModal();
        Frame();
    }
    BattleManagerContext& m = *rig.contexts.battleManager("AssaultBattle");
    // The fixture makes listener entities only for IdleBattle and MainBattle, so this battle gets
    // its own before its result is opened.
    m.CreateEntity()->isBtlMgrListenerUI(true);
    Engine::SceneObject& modal = *hub->PushModal("AssaultClash/AssaultBattleDefeatResult", true);
    Frame();
    AdvanceUnscaled(2.1f);
    ASSERT_TRUE(modal.Find("ButtonPanel")->activeSelf());
    // Not in Defeat: home does nothing.
    auto* base = modal.GetComponent<UI::BattleDefeatResultBase>();
    // Called directly rather than through a click, with no state entity in this battle's context
    // yet.
    base->OnHomeButtonClicked();
    EXPECT_FALSE(m.hasBtlMgrStateTransition());
    BattleManagerEntity* assaultState = m.CreateEntity();
    assaultState->isBtlMgrState(true);
    assaultState->isBtlMgrStateDefeat(true);
    ASSERT_TRUE(Press(*modal.Find("ButtonPanel/HomeButton")));
    ASSERT_TRUE(m.hasBtlMgrStateTransition());
    EXPECT_EQ(m.btlMgrStateTransition().TransitFrom, GameEnums::BattleState::Defeat);
    EXPECT_EQ(m.btlMgrStateTransition().TransitTo, GameEnums::BattleState::Teardown);
    EXPECT_FLOAT_EQ(m.btlMgrStateTransition().TransitDelay, 1.5f);
    // The finish reply closes the loading window home opened; here nothing sends it.
    ASSERT_TRUE(hub->IsLoadingWindowOpened("AssaultClash/AssaultBattleDefeatResult"));
    hub->CloseLoadingWindow("AssaultClash/AssaultBattleDefeatResult");
    // Home only asked for the transition and left the result open, so the same modal can still
    // take the retry.
    ASSERT_TRUE(Press(*modal.Find("ButtonPanel/RetryButton")));
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    bool restart = false;
    // A restart alone is not enough; one of the requests must carry the zone-switch reason.
    for (BattleManagerEntity* e : m.GetGroup(BattleManagerMatcher::BtlMgrProxyRestart()).GetEntities())
        restart = restart || e->btlMgrProxyRestart().Reason.Reason == BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch;
    EXPECT_TRUE(restart);
}

}  // namespace
