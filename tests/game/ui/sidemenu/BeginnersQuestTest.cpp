// The beginner's quest: its day, order and point rules as tables, then the screen clicked through
// the event system over the fixture account: the side menu's record button opens it at the
// event's day with the day's missions in order, a day button shows another day, a done mission
// and a reached point step are claimed (and refusals change nothing), and the menu closes once
// the event's period has run out.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/protocol/EventReplies.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/sidemenu/BeginnersQuest.h"
#include "game/ui/framework/Animators.h"
#include "platform/engine/ParamAnimator.h"
#include "game/ui/sidemenu/EventRules.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/world/WorldEvents.h"

namespace {

using namespace UI::SideMenu;
using GameEnums::AsmtState;

TEST(BeginnersQuestRules, TheDayCountsStartedDaysAndTheButtonsFollowIt) {
    const double start = 1'000'000;
    const struct {
        double after;
        int day;
    } days[] = {{1, 1}, {86400, 1}, {86401, 2}, {3 * 86400 + 5, 4}, {0, 0}, {-10, 0}};
    for (const auto& c : days) EXPECT_EQ(BeginnersPassedDay(start + c.after, start), c.day) << c.after;
    EXPECT_EQ(BeginnersPassedDay(std::numeric_limits<double>::quiet_NaN(), start), 0);
    using S = BeginnersQuestDayButtonState;
    // Two days passed, the fourth day selected.
    const S states[] = {BeginnersDayButtonState(0, 3, 2), BeginnersDayButtonState(1, 3, 2), BeginnersDayButtonState(2, 3, 2),
                        BeginnersDayButtonState(3, 3, 2)};
    EXPECT_EQ(std::vector<S>(std::begin(states), std::end(states)), (std::vector<S>{S::Unlocked, S::Unlocked, S::Locked, S::Selected}));
}

TEST(BeginnersQuestRules, ClaimableRowsLeadHighestFirstAndClaimedRowsTrail) {
    const struct {
        std::vector<AsmtState> states;
        std::vector<std::size_t> order;
    } cases[] = {
        // Missions 1 to 5: 2 and 4 claimable, 1 claimed.
        {{AsmtState::finish, AsmtState::done, AsmtState::doing, AsmtState::done, AsmtState::doing}, {3, 1, 2, 4, 0}},
        {{AsmtState::finish, AsmtState::finish, AsmtState::doing}, {2, 0, 1}},
        {{AsmtState::none, AsmtState::locked}, {0, 1}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(BeginnersQuestRowOrder(c.states), c.order);
}

TEST(BeginnersQuestRules, ThePointTrackShowsTheNextStepAndItsButton) {
    const struct {
        std::vector<std::int32_t> thresholds;
        std::int32_t points;
        std::size_t taken;
        std::int32_t shown, span;
        float gauge;
        const char* trigger;
    } cases[] = {
        {{100}, 30, 0, 30, 100, 0.3f, "Unobtainable"},
        {{100, 250}, 180, 1, 80, 150, 80.0f / 150.0f, "Unobtainable"},
        {{100, 250}, 260, 1, 150, 150, 1, "Obtainable"},
        {{100, 250}, 260, 2, 150, 150, 1, "Obtained"},  // every step taken: the last one, full
        {{100, 250}, 200, 2, 100, 150, 100.0f / 150.0f, "Obtained"},
        {{10, 10}, 10, 1, 0, 0, 1, "Obtainable"},  // a step of no width: no division by zero
        {{}, 50, 0, 0, 0, 0, "Obtained"},
    };
    for (const auto& c : cases) {
        const auto t = BeginnersPointTrackFor(c.thresholds, c.points, c.taken);
        EXPECT_EQ(t.shown, c.shown) << c.points;
        EXPECT_EQ(t.span, c.span) << c.points;
        EXPECT_FLOAT_EQ(t.gauge, c.gauge) << c.points;
        EXPECT_EQ(t.trigger, c.trigger) << c.points;
    }
}

class BeginnersQuestScreen : public BattleScreenTest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The fixture's event, started an hour ago (its first day).
        auto event = std::make_shared<ContextRecord::EventMgrDailyEvent>(
            *World::GetDailyEventEntity(*rig.facade, kNewbieEventID)->worldEventMgrDailyEvent().Value);
        event->startDayTime = rig.gameTime - 3600;
        World::GetDailyEventEntity(*rig.facade, kNewbieEventID)->ReplaceWorldEventMgrDailyEvent(event);
        // The event missions' states as the World tree computes them (every 31st frame).
        for (int i = 0; i < 32; ++i) rig.Frame();
    }
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<SideMenuEnv>([&](SideMenuEnv& env) {
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(r.size()); };
        });
    }
    BeginnersQuest* Open() {
        Frame();
        Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
        Engine::SceneObject* record = side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/Record") : nullptr;
        EXPECT_NE(record, nullptr);
        if (record == nullptr || !Click(*record)) return nullptr;
        Frame();
        return hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject()->GetComponent<BeginnersQuest>() : nullptr;
    }
    static std::vector<std::string> ListIDs(Engine::SceneObject& list) {
        std::vector<std::string> ids;
        for (const auto& child : list.children())
            if (auto* r = child->GetComponent<BeginnersQuestRow>(); r != nullptr && child->activeSelf()) ids.push_back(r->DailyEventAsmtID());
        return ids;
    }
    static std::string TextOf(Engine::SceneObject& root, const char* path) { return root.Find(path)->GetComponent<Engine::Text>()->text; }
    const ContextRecord::EventMgrDailyEvent& Event() {
        return *World::GetDailyEventEntity(*rig.facade, kNewbieEventID)->worldEventMgrDailyEvent().Value;
    }
    std::vector<std::string> toasts;
    std::vector<std::size_t> rewards;
};

TEST_F(BeginnersQuestScreen, TheRecordButtonOpensTheDayInOrderAndADayButtonShowsAnother) {
    BeginnersQuest* quest = Open();
    ASSERT_NE(quest, nullptr);
    Engine::SceneObject& go = *quest->gameObject();
    Engine::SceneObject& list = *go.Find("MissionList/ListPanel");
    EXPECT_EQ(quest->Day(), 1);
    // Claimable, then in progress, then claimed.
    EXPECT_EQ(ListIDs(list), (std::vector<std::string>{"DEA_NEWBIE_1_2", "DEA_NEWBIE_1_3", "DEA_NEWBIE_1_1"}));
    EXPECT_EQ(TextOf(*list.children()[1], "StateCountText"), "1/30");
    EXPECT_FALSE(list.children()[1]->Find("ReceiveRewardButton")->activeSelf());
    EXPECT_TRUE(list.children()[0]->Find("ReceiveRewardButton")->activeSelf());
    EXPECT_EQ(TextOf(*list.children()[0], "RewardCountText"), "300");
    // The reward's picture prints no count of its own beside the row's.
    for (Engine::Text* t : list.children()[0]->Find("RewardIconPanel")->GetComponentsInChildren<Engine::Text>(false))
        EXPECT_EQ(t->text.find("300"), std::string::npos) << t->gameObject()->name();
    // Points 20 with the first of the steps 10, 40, 80 taken; the three steps listed.
    EXPECT_EQ(TextOf(go, "PointGaugeText"), "10/30");
    EXPECT_EQ(go.Find("PointRewardInfo/ListPanel")->children().size(), 3u);
    EXPECT_FALSE(TextOf(go, "RemainNewbiePeriodText").empty());
    auto* days = quest->Days();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->Button(0)->State(), BeginnersQuestDayButtonState::Selected);
    EXPECT_EQ(days->Button(1)->State(), BeginnersQuestDayButtonState::Locked);

    // The second day: its own mission, the first day's rows back in the pool.
    ASSERT_TRUE(Press(*go.Find("DayButtonList/Day2")));
    EXPECT_EQ(quest->Day(), 2);
    EXPECT_EQ(ListIDs(list), (std::vector<std::string>{"DEA_NEWBIE_2_1"}));
    EXPECT_EQ(list.children().size(), 3u) << "rows are reused, not made again";
    EXPECT_EQ(days->Button(1)->State(), BeginnersQuestDayButtonState::Selected);
    EXPECT_EQ(days->Button(0)->State(), BeginnersQuestDayButtonState::Unlocked);
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

// A day button and a mission row hidden and shown again show their state again: the button's
// trigger is set anew, the row's count written anew.
TEST_F(BeginnersQuestScreen, ADayButtonAndAMissionRowShownAgainShowTheirStateAgain) {
    BeginnersQuest* quest = Open();
    ASSERT_NE(quest, nullptr);
    Engine::SceneObject& list = *quest->gameObject()->Find("MissionList/ListPanel");
    ASSERT_EQ(ListIDs(list).size(), 3u);
    BeginnersQuestDayButton* button = quest->Days()->Button(0);
    ASSERT_NE(button, nullptr);
    Engine::ParamAnimator* animator = UI::AnimatorOn(button->Animator.Resolve(*button->gameObject()));
    ASSERT_NE(animator, nullptr);
    Engine::SceneObject& row = *list.children()[1];
    ASSERT_EQ(TextOf(row, "StateCountText"), "1/30");
    animator->ResetTriggers();
    row.Find("StateCountText")->GetComponent<Engine::Text>()->text = "";
    for (Engine::SceneObject* o : {button->gameObject(), &row}) o->SetActive(false);
    Frame();
    for (Engine::SceneObject* o : {button->gameObject(), &row}) o->SetActive(true);
    EXPECT_TRUE(animator->IsTriggerSet("Selected"));
    EXPECT_EQ(TextOf(row, "StateCountText"), "1/30");
}

TEST_F(BeginnersQuestScreen, ADoneMissionAndAReachedStepAreClaimedAndRefusalsChangeNothing) {
    BeginnersQuest* quest = Open();
    ASSERT_NE(quest, nullptr);
    Engine::SceneObject& go = *quest->gameObject();
    Engine::SceneObject& list = *go.Find("MissionList/ListPanel");
    // A step not reached yet sends nothing; a mission in progress has no claim.
    const std::size_t before = Sent().size();
    ASSERT_TRUE(Press(*go.Find("PointRewardButton")));
    EXPECT_EQ(Sent().size(), before);

    ASSERT_TRUE(Press(*list.children()[0]->Find("ReceiveRewardButton")));
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back(), "event/finishDailyEvent");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("deaID"), "DEA_NEWBIE_1_2");
    EXPECT_TRUE(hub->IsLoadingWindowOpened("event/finishDailyEvent"));
    Answer("{}", "DAILYEVENT_DAY_NOT_REACHED");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("event/finishDailyEvent"));
    EXPECT_EQ(Event().point, 20);
    EXPECT_EQ(ListIDs(list).front(), "DEA_NEWBIE_1_2");

    ASSERT_TRUE(Press(*list.children()[0]->Find("ReceiveRewardButton")));
    Answer(R"({"addValuResults":[{}],"dailyEvent":{"eventID":"NEWBIE","startDayTime":)" + std::to_string(Event().startDayTime) +
           R"(,"deaIDsDone":["DEA_NEWBIE_1_1","DEA_NEWBIE_1_2"],"point":40,"pointRcvds":[10]}})");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("event/finishDailyEvent"));
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1}));
    // The claimed mission goes among the claimed ones; the step is now reached.
    EXPECT_EQ(ListIDs(list), (std::vector<std::string>{"DEA_NEWBIE_1_3", "DEA_NEWBIE_1_1", "DEA_NEWBIE_1_2"}));
    EXPECT_EQ(TextOf(go, "PointGaugeText"), "30/30");
    EXPECT_FALSE(list.children()[2]->Find("ReceiveRewardButton")->activeSelf()) << "a claimed mission has no claim";
    const std::size_t claimed = Sent().size();

    ASSERT_TRUE(Press(*go.Find("PointRewardButton")));
    ASSERT_EQ(Sent().size(), claimed + 1);
    EXPECT_EQ(Sent().back(), "event/takeDailyEventReward");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("point"), 40);
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("eventID"), "NEWBIE");
    Answer(R"({"addValuResults":[{},{}],"dailyEvent":{"eventID":"NEWBIE","startDayTime":)" + std::to_string(Event().startDayTime) +
           R"(,"deaIDsDone":["DEA_NEWBIE_1_1","DEA_NEWBIE_1_2"],"point":40,"pointRcvds":[10,40]}})");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("event/takeDailyEventReward"));
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(TextOf(go, "PointGaugeText"), "0/40");
}

TEST_F(BeginnersQuestScreen, TheMenuClosesWithAToastOnceThePeriodRunsOut) {
    BeginnersQuest* quest = Open();
    ASSERT_NE(quest, nullptr);
    // Seven days from the start, less the hour gone and one second.
    rig.gameTime += 7 * 86400 - 3600 - 1.5;
    Frame();
    EXPECT_EQ(hub->TopMenu(), quest);
    EXPECT_TRUE(toasts.empty());
    rig.gameTime += 1;
    Frame();
    EXPECT_EQ(toasts, (std::vector<std::string>{"Ascension_SystemPopup_EventTimeOut"}));
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

}  // namespace
