// The main field battle's rules as tables (the story after a clear, the reward frame's lines,
// the zones that stop the next-stage button) and its results through the hub: the wave
// captions, the defeat result's retry, the entry battles' one-button result.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/BattleManagerMatcher.h"
#include "game/base/gamedata/IGameData.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using BattleScreenTest::ScreenFixture;
using UI::Field::MainStoryIndexAfterClear;

// Area 1's rows expect story indexes at waves 1 and 4 alone, and none with only 2 zones. The other
// areas' rows fit a step of zoneCount / 3, rounded down: 10 zones give a step of 3, so waves 3, 6
// and 9 map to indexes 1, 2 and 3, while wave 4 falls between steps.
TEST(FieldBattleRules, TheStoryAfterAClearFollowsTheAreaAndTheWave) {
    struct Case {
        int area, zoneCount, wave;
        std::optional<int> index;
    };
    // The edge rows matter most. Wave 10 of 10 would lie past the third story, 2 zones give a step
    // of 0 and so no story at all, and 6 zones give a step of 2, so wave 4 is index 2 and wave 5
    // has none.
    const Case cases[] = {
        {1, 10, 1, 2},  {1, 10, 4, 3},  {1, 10, 2, std::nullopt}, {1, 10, 3, std::nullopt},
        {2, 10, 3, 1},  {2, 10, 6, 2},  {2, 10, 9, 3},            {2, 10, 4, std::nullopt},
        {2, 10, 10, std::nullopt},      {2, 2, 2, std::nullopt},  {1, 2, 1, std::nullopt},
        {3, 3, 1, 1},   {3, 3, 3, 3},   {3, 6, 5, std::nullopt},  {3, 6, 4, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainStoryIndexAfterClear(c.area, c.zoneCount, c.wave), c.index)
            << "area " << c.area << " of " << c.zoneCount << " zones, wave " << c.wave;
}

TEST(FieldBattleRules, TheRewardFrameFiresOneTwoOrThreeLinesAndIgnoresTheSameCount) {
    Engine::SceneObject frame("Rewards");
    auto& reward = frame.AddComponent<UI::Field::FieldBattleVictoryReward>();
    auto& animator = UI::AnimatorOn(frame);
    // The log is compared in order: the three resets come before the new trigger, so no trigger
    // left from an earlier count can compete with it.
    const std::vector<std::string> resets{"reset OneLine", "reset TwoLine", "reset ThreeLine"};
    // Clearing the log first makes the returned calls those of this one SetRewardState, which is
    // how an empty log can prove that nothing was fired.
    auto fired = [&](int count, bool force) {
        animator.ClearCalls();
        reward.SetRewardState(count, force);
        return animator.CallLog();
    };
    struct Case {
        int count;
        const char* trigger;
    };
    // The counts sit on both sides of each limit: 5 is the last for one line, 6 to 10 take two,
    // and 11 starts three. Each count differs from the one before it, so the same-count shortcut
    // never hides a row.
    for (const Case& c : {Case{1, "OneLine"}, Case{5, "OneLine"}, Case{6, "TwoLine"}, Case{10, "TwoLine"}, Case{11, "ThreeLine"},
                          Case{40, "ThreeLine"}}) {
        auto expected = resets;
        expected.push_back(std::string("trigger ") + c.trigger);
        EXPECT_EQ(fired(c.count, false), expected) << c.count;
        EXPECT_EQ(reward.RewardCount(), c.count);
    }
    EXPECT_TRUE(fired(40, false).empty()) << "the same count again changes nothing";
    // The four calls are the three resets and the one trigger.
    EXPECT_EQ(fired(40, true).size(), 4u) << "unless forced";
    // Zero differs from the 40 held before it, so the resets still run, but no trigger follows.
    // The negative count next behaves alike.
    EXPECT_EQ(fired(0, false), resets) << "no line for no reward";
    EXPECT_EQ(fired(-3, false), resets);
}

// Shown again, the frame fires its count's line again (its animator starts over).
TEST(FieldBattleRules, AShownAgainRewardFrameFiresItsLineAgain) {
    // The frame lives in a scene here because the test depends on its enabling and start, which
    // the scene's update runs.
    Engine::Scene scene;
    Engine::SceneObject& frame = scene.Add(std::make_unique<Engine::SceneObject>("Rewards"));
    auto& reward = frame.AddComponent<UI::Field::FieldBattleVictoryReward>();
    auto& animator = UI::AnimatorOn(frame);
    // The log is cleared while the frame is inactive, so it drops what SetRewardState fired and
    // keeps only what the re-enabling fires.
    const auto showAgain = [&] {
        frame.SetActive(false);
        animator.ClearCalls();
        frame.SetActive(true);
        return animator.CallLog();
    };
    scene.Update();  // its enabling and start
    reward.SetRewardState(7, false);
    struct Case {
        int count;
        const char* trigger;
    };
    // A null trigger marks the row where showing the frame again must give the resets alone.
    for (const Case& c : {Case{3, "OneLine"}, Case{7, "TwoLine"}, Case{12, "ThreeLine"}, Case{0, nullptr}}) {
        reward.SetRewardState(c.count, false);
        std::vector<std::string> expected{"reset OneLine", "reset TwoLine", "reset ThreeLine"};
        if (c.trigger != nullptr) expected.push_back(std::string("trigger ") + c.trigger);
        EXPECT_EQ(showAgain(), expected) << c.count;
    }
}

TEST(FieldBattleRules, ExitOnlyZonesAndZonesOpeningAMeaningfulUnlockStopTheNextStageButton) {
    auto holder = WorldAreaTest::FixtureHolder();
    // The fixture's zone 3 is exit-only and opens "incident", a meaningful unlock.
    EXPECT_TRUE(UI::Field::FieldBattleVictoryResult::IsStopZone(*holder, 3));
    EXPECT_FALSE(UI::Field::FieldBattleVictoryResult::IsStopZone(*holder, 2));
    EXPECT_FALSE(UI::Field::FieldBattleVictoryResult::IsStopZone(*holder, 99));
}

class FieldResults : public ScreenFixture {
protected:
    // An object without a text component reads as an empty caption, but the path itself must
    // exist, since the found object is used unchecked.
    std::string Caption(Engine::SceneObject& screen, const char* path) {
        auto* text = screen.Find(path)->GetComponent<Engine::Text>();
        return text != nullptr ? text->text : "";
    }
};

TEST_F(FieldResults, TheWaveCaptionsNameTheAreaZoneAndWaveOfTheZonesCount) {
    texts.Add("BATTLE_WAVE_TEXT", "Wave {0}");
    Engine::SceneObject* screen = hub->PushMenu("Field/FieldBattle");
    ASSERT_NE(screen, nullptr);
    Frame();
    auto* ui = screen->GetComponent<UI::Field::FieldBattleUI>();
    // The last row's stage number serves as the zone's wave count in the caption below, which
    // relies on the list being in stage order.
    const auto& stages = rig.holder->GetList<GameData::JsonObject::FieldStage>(GameData::TableKey(1));
    ASSERT_FALSE(stages.empty());
    ui->OnBtlMgrAnyWave(nullptr, 1, 1, nullptr);
    // Only the tail of the caption is matched, so whatever stands before the area and zone numbers
    // is left open.
    EXPECT_NE(Caption(*screen, "UpperPanel/ZoneText").find("> 1-1"), std::string::npos) << Caption(*screen, "UpperPanel/ZoneText");
    EXPECT_EQ(Caption(*screen, "UpperPanel/WaveText"), "Wave 1/" + std::to_string(stages.back()->stage));
    // A zone without its area row hides the screen rather than show wrong texts.
    rig.w().ReplaceWorldMainDungeonZone(9999);
    // The handler is still given zone 1. The zone that lacks an area row is the 9999 just put in
    // the World.
    ui->OnBtlMgrAnyWave(nullptr, 1, 2, nullptr);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(FieldResults, TheNextStageButtonStaysHiddenWhileItsUnlockIsClosed) {
    Engine::SceneObject& modal = *hub->PushModal("Field/FieldBattleVictoryResult");
    Frame();
    auto* result = modal.GetComponent<UI::Field::FieldBattleVictoryResult>();
    result->SetResult(2, {}, ZR::Types::Valu::ValuObj::CreateValuHXP(0));
    EXPECT_TRUE(result->ShownValus().empty()) << "no hero experience icon for 0";
    EXPECT_FALSE(result->NextStageButtonShown()) << "the fixture opens next_stage_button_open at zone 2";
    // This reads the panel's own flag, so it holds whether or not the enclosing ButtonPanel is
    // shown yet, which is checked only after the delay.
    EXPECT_FALSE(modal.Find("ButtonPanel/NextButtonPanel")->activeSelf());
    AdvanceUnscaled(2.1f);
    EXPECT_TRUE(modal.Find("ButtonPanel")->activeSelf());
}

TEST_F(FieldResults, TheDefeatResultPlaysItsTriggerAndRetryRestartsTheZone) {
    Engine::SceneObject& modal = *hub->PushModal("Field/FieldBattleDefeatResult", true);
    Frame();
    EXPECT_EQ(UI::AnimatorOn(*modal.Find("DefeatAnimation")).CallLog(), std::vector<std::string>{"trigger defeat"});
    EXPECT_TRUE(modal.Find("DefeatAnimation/DefeatImgOrg")->activeSelf());
    EXPECT_FALSE(modal.Find("DefeatAnimation/DefeatImgChina")->activeSelf());
    AdvanceUnscaled(2.1f);
    // Home outside the Defeat state does nothing.
    BattleManagerContext& m = *rig.contexts.battleManager("MainBattle");
    // The same modal must survive this press, because the retry button is pressed on it next.
    ASSERT_TRUE(Press(*modal.Find("ButtonPanel/HomeButton")));
    EXPECT_FALSE(m.hasBtlMgrStateTransition());
    EXPECT_FALSE(hub->IsLoadingWindowOpened("Field/FieldBattleDefeatResult"));
    ASSERT_TRUE(Press(*modal.Find("ButtonPanel/RetryButton")));
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    // Any one request with the ZoneSwitch reason is enough, however many restart entities the
    // group holds.
    bool restart = false;
    for (BattleManagerEntity* e : m.GetGroup(BattleManagerMatcher::BtlMgrProxyRestart()).GetEntities())
        restart = restart || e->btlMgrProxyRestart().Reason.Reason == BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch;
    EXPECT_TRUE(restart);
}

// Records the flag of every clear event, so a test can check both how often the event came and
// what it carried.
struct Cleared : Engine::ComponentOf<Cleared>, UI::IMainFieldBattleClearEventHandler {
    std::vector<bool> log;
    void OnClearMainFieldBattle(bool bGotoNext) override { log.push_back(bGotoNext); }
};

class EntryResults : public ScreenFixture {
protected:
    std::vector<std::size_t> popups;  // the rewards each opened reward popup got
    void ChangeScreenEnv(UI::BattleScreens::ScreenEnv& env) override {
        env.openCommonValuPopup = [this](const std::vector<ZR::Res::AddValuResult>& rewards, const std::string&,
                                         const std::string&) -> UI::ModalUI* {
            popups.push_back(rewards.size());
            Engine::SceneObject* popup = hub->PushModal("EntryBattle/EntryBattlePausePopup");
            return popup != nullptr ? popup->GetComponent<UI::ModalUI>() : nullptr;
        };
    }
};

// Time and rewards are both required. The wait runs out first here, so the button must stay off,
// and the back key must open nothing, until SetResult delivers the rewards.
TEST_F(EntryResults, TheButtonWaitsForTwoSecondsAndTheRewardsThenOpensTheRewardPopup) {
    auto& listener = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Cleared"));
    auto& cleared = listener.AddComponent<Cleared>();
    events.StartListening<UI::IMainFieldBattleClearEventHandler>(listener);
    Engine::SceneObject& modal = *hub->PushModal("EntryBattle/EntryBattleResult");
    auto* result = modal.GetComponent<UI::Room::EntryBattleResult>();
    ASSERT_NE(result, nullptr);
    result->Init("MainBattle", true);
    Frame();
    EXPECT_TRUE(modal.Find("VictoryEff")->activeSelf());
    EXPECT_FALSE(modal.Find("DefeatEff")->activeSelf());
    AdvanceUnscaled(2.5f);
    EXPECT_FALSE(result->ButtonInteractable()) << "no rewards yet";
    PressBack();
    EXPECT_TRUE(popups.empty());
    ZR::Res::AddValuResult gold;
    gold.valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, 100);
    // The two seconds have already passed, so a single frame after the rewards arrive is enough to
    // enable the button.
    result->SetResult({gold});
    Frame();
    EXPECT_TRUE(result->ButtonInteractable());
    EXPECT_TRUE(modal.Find("TouchText")->activeSelf());
    ASSERT_TRUE(Press(*modal.Find("Button")));
    EXPECT_EQ(popups, std::vector<std::size_t>{1});
    // The reward popup's closing tells the progress map of the main battle's clear.
    hub->TopModal()->CloseModal();
    Frame();
    // One entry means the event was sent exactly once, and its false value means without going on
    // to the next stage.
    EXPECT_EQ(cleared.log, std::vector<bool>{false});
}

TEST_F(EntryResults, ADefeatShowsTheDefeatEffectAndOpensNoRewardPopup) {
    Engine::SceneObject& modal = *hub->PushModal("EntryBattle/EntryBattleResult");
    auto* result = modal.GetComponent<UI::Room::EntryBattleResult>();
    result->Init("TestBattle", false);
    // An empty list still counts as a delivered result: after the delay the back key closes the
    // modal, and no popup takes its place.
    result->SetResult({});
    Frame();
    EXPECT_FALSE(modal.Find("VictoryEff")->activeSelf());
    EXPECT_TRUE(modal.Find("DefeatEff")->activeSelf());
    EXPECT_EQ(UI::AnimatorOn(*modal.Find("DefeatEff")).CallLog(), std::vector<std::string>{"trigger defeat"});
    AdvanceUnscaled(2.1f);
    PressBack();
    Frame();
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    EXPECT_TRUE(popups.empty());
}

}  // namespace
