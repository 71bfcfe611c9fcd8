// The event entry menu and its access events: the order, step and wait rules as tables, then the
// screens clicked through the event system over the fixture account: the side menu's event
// button opens the menu with a row per running event (an ended one never shows), the attendance
// popup orders its days and claims one (a login day counts once more than a day has passed),
// and the connected-time popup shows its steps, the wait for the next one and claims a step.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/protocol/EventReplies.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/sidemenu/EventEntry.h"
#include "game/ui/sidemenu/EventRules.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/world/WorldEvents.h"

namespace {

using namespace UI::SideMenu;

// The rule takes one taken flag per day and returns zero-based indices, so index 2 in the result
// stands for day 3.
TEST(EventEntryRules, AttendanceDaysNotTakenLeadEachInDayOrder) {
    // Days 1 to 7, days 1 and 2 taken.
    EXPECT_EQ(AttendanceRowOrder({true, true, false, false, false, false, false}), (std::vector<std::size_t>{2, 3, 4, 5, 6, 0, 1}));
    // With only day 2 taken, indices 0 and 2 lead and index 1 trails: a gap in the taken days does
    // not disturb the day order of the rest.
    EXPECT_EQ(AttendanceRowOrder({false, true, false}), (std::vector<std::size_t>{0, 2, 1}));
    EXPECT_TRUE(AttendanceRowOrder({}).empty());
}

TEST(EventEntryRules, ConnectedTimeStepsFilterSortFocusAndWait) {
    // Each row is an id, a lowest and a highest level, and a minute. They are deliberately out of
    // order, and a45 has a minute missing from the {10, 30, 60} list used below, so both the
    // sorting and the minute filter have work to do.
    const std::vector<ConnTimeStep> rows{{"a60", 1, 50, 60}, {"a10", 1, 50, 10}, {"b10", 51, 100, 10}, {"a30", 1, 50, 30}, {"a45", 1, 50, 45}};
    const auto ids = [](const std::vector<ConnTimeStep>& steps) {
        std::vector<std::string> out;
        for (const auto& s : steps) out.push_back(s.id);
        return out;
    };
    // Listed minutes only, the account's level range, by level then minute.
    EXPECT_EQ(ids(AccumulateSteps(rows, {1, 51}, {10, 30, 60}, 20)), (std::vector<std::string>{"a10", "a30", "a60"}));
    // Level 51 is the first level of the 51 to 100 range, so b10 alone fits; a10 has the same
    // minute but its range ends at 50.
    EXPECT_EQ(ids(AccumulateSteps(rows, {1, 51}, {10, 30, 60}, 51)), (std::vector<std::string>{"b10"}));
    EXPECT_TRUE(AccumulateSteps(rows, {1, 51}, {10, 30, 60}, 101).empty()) << "a level outside every range";
    // Level 20 fits the four a rows, but their lowest level is 1 and only 51 is listed here. A row
    // has to pass the lowest-level list as well as the account's level.
    EXPECT_TRUE(AccumulateSteps(rows, {51}, {10, 30, 60}, 20).empty()) << "a minimum level the event does not list";

    // The focus is the row just before the first obtainable one, held at 0. With the first
    // obtainable row at index 2 the focus is 1; at index 1 or 0 it is 0, and so it is with none
    // obtainable or no rows.
    const struct {
        std::vector<bool> obtainable;
        std::size_t focus;
    } focus[] = {{{true, false, false}, 0}, {{false, false, true}, 1}, {{false, true, true}, 0}, {{false, false}, 0}, {{}, 0}};
    for (const auto& c : focus) EXPECT_EQ(AccumulateFocusRow(c.obtainable), c.focus);

    const std::vector<ConnTimeStep> steps{{"10", 1, 50, 10}, {"30", 1, 50, 30}, {"60", 1, 50, 60}};
    // The wait is in whole seconds to the first step still ahead: 1500 s connected against the
    // 30-minute step at 1800 s leaves 300.
    EXPECT_EQ(NextRewardWait(steps, 25 * 60), 300);
    // 299.5 s are left here, and the fraction is dropped, not rounded up.
    EXPECT_EQ(NextRewardWait(steps, 25 * 60 + 0.5), 299);
    EXPECT_EQ(NextRewardWait(steps, 30 * 60), 30 * 60) << "a step reached is behind";
    // With the last step reached there is no wait at all, which is an empty result and not a zero.
    EXPECT_FALSE(NextRewardWait(steps, 60 * 60).has_value());
}

// Fixture for both access events. SetUp gives them known times relative to the rig's clocks,
// BindPorts records what would be shown to the player, and Open goes through the side menu's real
// button, so each test begins where a player would.
class EventEntryScreen : public BattleScreenTest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The fixture's access events, started an hour ago; connected 25 minutes this day.
        auto login = std::make_shared<ContextRecord::EventMgrLoginEvent>(*Login(rig));
        login->startDayTime = rig.gameTime - 3600;
        login->loginDayTime = rig.gameTime - 3600;
        World::GetLoginEventEntity(*rig.facade, kSevenDayEventID)->ReplaceWorldEventMgrLoginEvent(login);
        auto conn = std::make_shared<ContextRecord::EventMgrConnTimeEvent>(*Conn(rig));
        conn->startDayTime = rig.gameTime - 3600;
        // Connected time is the world's connected-time clock less connTimeBegin, not a span of
        // game time. Moving rig.gameTime alone therefore does not bring a step closer; a test has
        // to change this clock or the begin value.
        conn->connTimeBegin = rig.w().worldConnTimeNow().Value - 25 * 60;
        World::GetConnTimeEventEntity(*rig.facade, kAccumulatedEventID)->ReplaceWorldEventMgrConnTimeEvent(conn);
        rig.Frame();
    }
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<SideMenuEnv>([&](SideMenuEnv& env) {
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            // Only the number of results is kept for each call, so {1} means one reward popup with
            // one result.
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(r.size()); };
        });
    }
    // Returns the record the entity holds now. Tests copy it, change the copy and hand that to
    // Replace, so the live record is not altered behind the entity's back.
    static std::shared_ptr<ContextRecord::EventMgrLoginEvent> Login(WorldTreeTest::TreeRig& rig) {
        return World::GetLoginEventEntity(*rig.facade, kSevenDayEventID)->worldEventMgrLoginEvent().Value;
    }
    static std::shared_ptr<ContextRecord::EventMgrConnTimeEvent> Conn(WorldTreeTest::TreeRig& rig) {
        return World::GetConnTimeEventEntity(*rig.facade, kAccumulatedEventID)->worldEventMgrConnTimeEvent().Value;
    }
    // Returns null when the button is missing, the click does not land or another menu is on top,
    // so callers assert on the result. The check inside is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    UIEventEntryMenu* Open() {
        Frame();
        Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
        Engine::SceneObject* button = side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/Event") : nullptr;
        EXPECT_NE(button, nullptr);
        if (button == nullptr || !Click(*button)) return nullptr;
        Frame();
        return hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject()->GetComponent<UIEventEntryMenu>() : nullptr;
    }
    // Null when no modal is open or when the top one lacks the component T.
    template <class T>
    T* TopModal() {
        return hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(Engine::SceneObject& root, const char* path) { return root.Find(path)->GetComponent<Engine::Text>()->text; }
    std::vector<std::string> toasts;
    std::vector<std::size_t> rewards;
};

TEST_F(EventEntryScreen, TheMenuShowsTheRunningEventsAndAnEndedOneNever) {
    UIEventEntryMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->HasRow(EEventType::SEVEN_DAY_ACCESS));
    EXPECT_TRUE(menu->HasRow(EEventType::ACCUMULATED_ACCESS));
    Frame();
    EXPECT_FALSE(menu->HasRow(EEventType::HOT_TIME)) << "no time for the hot time: gone at its first count";
    EXPECT_FALSE(TextOf(*menu->gameObject(), "Rows/Attendance/TimeLimit/RemainTimeText").empty());
    // The menu is closed so that the side menu's button can be clicked again; the second Open
    // gives a fresh pointer, and the old one is not used after this.
    PressBack();
    Frame();

    // The connected-time event ended a second ago: its row is not there.
    auto conn = std::make_shared<ContextRecord::EventMgrConnTimeEvent>(*Conn(rig));
    // The event runs seven days, 604,800 s, and this start lies 604,801 s back.
    conn->startDayTime = rig.gameTime - 7 * 86400 - 1;
    World::GetConnTimeEventEntity(*rig.facade, kAccumulatedEventID)->ReplaceWorldEventMgrConnTimeEvent(conn);
    menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->HasRow(EEventType::SEVEN_DAY_ACCESS));
    EXPECT_FALSE(menu->HasRow(EEventType::ACCUMULATED_ACCESS));
    // Find also returns inactive objects, so null means that the row's object is absent and not
    // merely hidden.
    EXPECT_EQ(menu->gameObject()->Find("Rows/Accumulate"), nullptr);
}

TEST_F(EventEntryScreen, TheAttendanceDaysStandInOrderALoginDayCountsAfterMoreThanADayAndADayIsClaimed) {
    UIEventEntryMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Press(*menu->gameObject()->Find("Rows/Attendance/Button")));
    auto* popup = TopModal<UISevenDayAccessEventPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject& list = *popup->gameObject()->Find("ListPanel");
    // Reads the days in child order, which is the order on screen, and skips children that are not
    // rows.
    auto days = [&list] {
        std::vector<int> out;
        for (const auto& child : list.children())
            if (auto* r = child->GetComponent<AttendanceEventRow>()) out.push_back(r->Day());
        return out;
    };
    // A day without a row also reads as Unobtainable. The days() check that follows shows all
    // seven rows present, so that answer can be taken as a real state.
    auto state = [&list](int day) {
        for (const auto& child : list.children())
            if (auto* r = child->GetComponent<AttendanceEventRow>(); r != nullptr && r->Day() == day) return r->State;
        return AttendanceEventRowState::Unobtainable;
    };
    EXPECT_EQ(days(), (std::vector<int>{2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(state(1), AttendanceEventRowState::Obtained);
    EXPECT_EQ(state(2), AttendanceEventRowState::Obtainable);
    EXPECT_EQ(state(3), AttendanceEventRowState::Unobtainable);

    // Two login days counted: the third counts only once more than 86,400 s have passed.
    auto login = std::make_shared<ContextRecord::EventMgrLoginEvent>(*Login(rig));
    // Exactly 86,400 s is the edge that must not count yet.
    login->loginDayTime = rig.gameTime - 86400;
    World::GetLoginEventEntity(*rig.facade, kSevenDayEventID)->ReplaceWorldEventMgrLoginEvent(login);
    rig.Frame();
    EXPECT_EQ(state(3), AttendanceEventRowState::Unobtainable);
    rig.gameTime += 1;
    // The record's values stay as they were and only the clock has moved, to 86,401 s after the
    // login day. Replacing it with an equal copy makes the popup work from a new record at the new
    // time.
    login = std::make_shared<ContextRecord::EventMgrLoginEvent>(*Login(rig));
    World::GetLoginEventEntity(*rig.facade, kSevenDayEventID)->ReplaceWorldEventMgrLoginEvent(login);
    rig.Frame();
    EXPECT_EQ(state(3), AttendanceEventRowState::Obtainable);

    // The second day's claim; a refusal closes the loading window and changes nothing.
    Engine::SceneObject* day2 = list.children()[0].get();
    // Counting from here shows that one press sends exactly one request.
    const std::size_t before = Sent().size();
    ASSERT_TRUE(Press(*day2->Find("ReceiveButton")));
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back(), "event/takeLoginEventReward");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("day"), 2);
    EXPECT_TRUE(hub->IsLoadingWindowOpened("event/takeLoginEventReward"));
    Answer("{}", "LOGINEVENT_NOT_READY");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("event/takeLoginEventReward"));
    EXPECT_EQ(state(2), AttendanceEventRowState::Obtainable);
    // The refusal left the order alone, so day2 still points at the second day's row and can be
    // pressed again.
    ASSERT_TRUE(Press(*day2->Find("ReceiveButton")));
    // The reply carries a whole event record, so the current times are written back into it; other
    // values would shift the event's period and the login-day count. Only daysRcvd moves on, from
    // day 1 to days 1 and 2.
    Answer(R"({"addValuResults":[{}],"loginEvent":{"eventID":"NEWONE","startDayTime":)" + std::to_string(Login(rig)->startDayTime) +
           R"(,"loginDayTime":)" + std::to_string(Login(rig)->loginDayTime) + R"(,"dayLogin":2,"daysRcvd":[1,2]}})");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("event/takeLoginEventReward"));
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1}));
    EXPECT_EQ(state(2), AttendanceEventRowState::Obtained);
    // Day 2 joins day 1 at the end, and the taken days keep their day order too.
    EXPECT_EQ(days(), (std::vector<int>{3, 4, 5, 6, 7, 1, 2}));
}

TEST_F(EventEntryScreen, TheConnectedTimeStepsShowTheWaitAndAReachedStepIsClaimed) {
    UIEventEntryMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Press(*menu->gameObject()->Find("Rows/Accumulate/Button")));
    auto* popup = TopModal<UIAccumulatedAccessEventPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 2u);
    // Steps at 10 and 30 minutes, 25 minutes connected.
    EXPECT_EQ(popup->Rows()[0]->State, AccumulateEventRowState::Obtainable);
    EXPECT_EQ(popup->Rows()[1]->State, AccumulateEventRowState::Unobtainable);
    // The first obtainable row is already row 0, so there is no row before it to focus.
    EXPECT_EQ(popup->GetFocusTargetRowIndex(), 0u);
    Frame();
    EXPECT_TRUE(popup->gameObject()->Find("NextRewardTimeTextPanel")->activeSelf());
    EXPECT_FALSE(TextOf(*popup->gameObject(), "NextRewardTimeTextPanel/NextRewardTimeText").empty());

    const std::size_t before = Sent().size();
    ASSERT_TRUE(Press(*popup->Rows()[0]->gameObject()->Find("ReceiveButton")));
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back(), "event/takeConnTimeEventReward");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("minute"), 10);
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("day"), 1);
    // A copy by value, taken before the claim: the reply below replaces the live record, while the
    // later steps still count from this begin time.
    const auto conn = *Conn(rig);
    // The begin time is kept, so the account stays at 25 minutes and only the 10-minute step
    // changes.
    Answer(R"({"addValuResults":[{}],"connTimeEvent":{"eventID":"CONNTIME_NEW","startDayTime":)" + std::to_string(conn.startDayTime) +
           R"(,"connDay":1,"connLevel":1,"connTimeBegin":)" + std::to_string(conn.connTimeBegin) + R"(,"minsRcvd":[10]}})");
    rig.Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("event/takeConnTimeEventReward"));
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1}));
    // The claimed step keeps its place; unlike the attendance days, these rows are not reordered
    // when taken.
    EXPECT_EQ(popup->Rows()[0]->State, AccumulateEventRowState::Obtained);
    // A step taken is not asked for again.
    ASSERT_FALSE(popup->Rows()[0]->gameObject()->Find("ReceiveButton")->activeSelf());

    // Past the last step the wait is gone; a new day on the server rebuilds the popup.
    rig.w().ReplaceWorldConnTimeNow(conn.connTimeBegin + 31 * 60);
    Frame();
    // 31 minutes are past the 30-minute step, the last of the two, so no step is left to wait for.
    EXPECT_EQ(popup->Rows()[1]->State, AccumulateEventRowState::Obtainable);
    EXPECT_FALSE(popup->gameObject()->Find("NextRewardTimeTextPanel")->activeSelf());
    auto next = std::make_shared<ContextRecord::EventMgrConnTimeEvent>(conn);
    next->connDay = 2;
    // The new day begins at the connected-time clock's present value, which makes the connected
    // time 0 and puts even the 10-minute step out of reach.
    next->connTimeBegin = conn.connTimeBegin + 31 * 60;
    next->minsRcvd.clear();
    World::GetConnTimeEventEntity(*rig.facade, kAccumulatedEventID)->ReplaceWorldEventMgrConnTimeEvent(next);
    // The World tree runs first to take in the replaced record, then the screen's frame lets the
    // popup follow it.
    rig.Frame();
    Frame();
    ASSERT_EQ(popup->Rows().size(), 2u);
    // This row was Obtained before the new day, so its state shows that the taken minutes were
    // dropped and the time started over. The rows are read through the popup again, as the rebuild
    // may have replaced them.
    EXPECT_EQ(popup->Rows()[0]->State, AccumulateEventRowState::Unobtainable);
}

}  // namespace
