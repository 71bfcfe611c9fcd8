/*
 * Checks the badge counts for daily, login and connection time events, the shop, one-time rewards,
 * friends, timed dungeons and story-book assessments. A test puts records or server data into the
 * World and Start contexts, builds the matching manager on the fixture's env and reads counts
 * through CountOf. Much of it is about limits: the last day of an event, the exact second a reward
 * comes due, the buys left on a product. Gates matter as well, so a count of 0 may come from a
 * locked feature as much as from nothing to collect.
 */
#include <gtest/gtest.h>

#include "BadgeFixture.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFriends.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldShop.h"
#include "game/world/badge/ContBadgeManagers.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using BadgeTest::BadgeFixture;
using BadgeTest::Tables;
namespace B = World::Badge;

// Starting from 0 makes an ignored id look like an empty count. The attendance test calls
// CalcContNum directly with another start value where that difference matters.
int32_t CountOf(B::ContBadgeManager& m, const std::string& id) {
    int32_t n = 0;
    m.CalcContNum(id, n);
    return n;
}

// Event "EV" runs 3 days and expires after day 7: day 1 has a1, day 2 has a2 and a2b, day 3
// has a3. a1, a2 and a3 are done, a2b is done but its reward is taken (finished).
struct DailyEventTest : ::testing::Test {
    // The NEWBIE event has its own assessment and reward, but the unlock row grants just an
    // unrelated id, so its gate stays shut in this fixture.
    BadgeFixture fx{Tables{
        {"DailyEventType", R"([{"id":"EV","dayCount":3,"expireDay":7},{"id":"NEWBIE","dayCount":1,"expireDay":7}])"},
        {"DailyEventAsmt", R"([{"id":"r1","eventID":"EV","day":1,"asmtID":"a1"},
                               {"id":"r2","eventID":"EV","day":2,"asmtID":"a2"},
                               {"id":"r2b","eventID":"EV","day":2,"asmtID":"a2b"},
                               {"id":"r3","eventID":"EV","day":3,"asmtID":"a3"},
                               {"id":"n1","eventID":"NEWBIE","day":1,"asmtID":"n1"}])"},
        {"DailyEventReward", R"([{"id":"p1","eventID":"EV","point":10},{"id":"p2","eventID":"EV","point":20},
                                 {"id":"p3","eventID":"EV","point":30},{"id":"np","eventID":"NEWBIE","point":1}])"},
        {"StageUnlock", BadgeFixture::UnlockRows(R"(["unrelated"])")}}};
    // Must stay declared after fx: members are built in declaration order, and the manager takes
    // fx.env.
    B::ContBadgeManagerDailyEvent manager{fx.env};

    // EV has 25 points and its 10 point reward is already received. That leaves the 20 point
    // reward due and the 30 point one out of reach, so the reward count is 1. NEWBIE has 5 points
    // against a reward at 1, so that nothing but its gate can hold its count at 0.
    void SetUp() override {
        fx.context.SetWorldMainDungeonZone(1);
        for (const char* id : {"a1", "a2", "a2b", "a3", "n1"}) {
            World::GetEventAchieveAsmtEntity(fx.f(), id)->ReplaceWorldAchieveAsmtState(GameEnums::AsmtState::done, 1, 1);
        }
        World::GetEventAchieveAsmtEntity(fx.f(), "a2b")->ReplaceWorldEventMgrEventAchieveAsmtFinished(true);
        // The entity receives a shared pointer to a record filled in here, with the points already
        // received listed by their value and not by the reward's id.
        auto record = std::make_shared<ContextRecord::EventMgrDailyEvent>();
        record->eventID = "EV";
        record->point = 25;
        record->pointRcvds = {10};
        World::GetDailyEventEntity(fx.f(), "EV")->ReplaceWorldEventMgrDailyEvent(record);
        auto newbie = std::make_shared<ContextRecord::EventMgrDailyEvent>();
        newbie->point = 5;
        World::GetDailyEventEntity(fx.f(), "NEWBIE")->ReplaceWorldEventMgrDailyEvent(newbie);
    }
    // Moves the event to a given day without touching its record, so one fixture can serve the
    // whole table of cases.
    void Today(int32_t day) { World::GetDailyEventEntity(fx.f(), "EV")->ReplaceWorldEventMgrDailyEventToday(day); }
};

// ANY adds up the days reached so far: day 1 gives a1, day 2 adds a2 but not the finished a2b, and
// day 3 adds a3, making 3. An id with a day number gives 0 until that day comes, and a suffix that
// is no number gives 0 as well. Counting goes on after the event's 3 days up to and including day
// 7; on day 8 both done and reward counts fall to 0.
TEST_F(DailyEventTest, DoneAndRewardCountsByDayAndExpiry) {
    struct Case {
        int32_t today;
        const char* id;
        int32_t count;
    };
    const Case cases[] = {
        {1, "c#dailyevent#done#EV#ANY", 1}, {2, "c#dailyevent#done#EV#ANY", 2}, {3, "c#dailyevent#done#EV#ANY", 3},
        {1, "c#dailyevent#done#EV#2", 0},   {2, "c#dailyevent#done#EV#2", 1},   {7, "c#dailyevent#done#EV#2", 1},
        {3, "c#dailyevent#done#EV#1", 1},   {3, "c#dailyevent#done#EV#x", 0},   {8, "c#dailyevent#done#EV#ANY", 0},
        {8, "c#dailyevent#done#EV#1", 0},   {7, "c#dailyevent#reward#EV", 1},   {8, "c#dailyevent#reward#EV", 0},
    };
    for (const Case& c : cases) {
        Today(c.today);
        EXPECT_EQ(CountOf(manager, c.id), c.count) << c.id << " on day " << c.today;
    }
}

// The first two checks use the shared fixture, where n1 is done and points are waiting, yet both
// counts are 0. The second fixture grants NBQuest_open, and the done assessment then counts.
TEST_F(DailyEventTest, TheNewbieEventCountsOnlyOnceItsQuestsAreOpen) {
    EXPECT_EQ(CountOf(manager, "c#dailyevent#done#NEWBIE#ANY"), 0);
    EXPECT_EQ(CountOf(manager, "c#dailyevent#reward#NEWBIE"), 0);
    // A separate fixture is needed because the unlock rows are part of the game data passed to the
    // constructor.
    BadgeFixture open{Tables{{"DailyEventType", R"([{"id":"NEWBIE","dayCount":1,"expireDay":7}])"},
                             {"DailyEventAsmt", R"([{"id":"n1","eventID":"NEWBIE","day":1,"asmtID":"n1"}])"},
                             {"StageUnlock", BadgeFixture::UnlockRows(R"(["NBQuest_open"])")}}};
    open.context.SetWorldMainDungeonZone(1);
    World::GetEventAchieveAsmtEntity(open.f(), "n1")->ReplaceWorldAchieveAsmtState(GameEnums::AsmtState::done, 1, 1);
    B::ContBadgeManagerDailyEvent opened(open.env);
    EXPECT_EQ(CountOf(opened, "c#dailyevent#done#NEWBIE#ANY"), 1);
}

// The record says login day 1 at time 1000. At 1000 + 86400 just the day 1 reward is due; half a
// second later the day 2 reward joins it, while day 3 is still ahead. The comparison with a full
// day is therefore strict, and turning it into "at least a day" would break the first check.
TEST(MetaCountersTest, ALoginRewardOfTheNextDayCountsOnlyAfterMoreThanADay) {
    BadgeFixture fx(Tables{{"LoginEvent", R"([{"id":"L","dayCount":3,"expireDay":9}])"},
                           {"LoginEventReward", R"([{"id":"L_1","eventID":"L","day":1},{"id":"L_2","eventID":"L","day":2},
                                                    {"id":"L_3","eventID":"L","day":3}])"},
                           {"StageUnlock", BadgeFixture::UnlockRows(R"(["noticeboard_open"])")}});
    fx.context.SetWorldMainDungeonZone(1);
    auto record = std::make_shared<ContextRecord::EventMgrLoginEvent>();
    record->eventID = "L";
    record->dayLogin = 1;
    record->loginDayTime = 1000;
    WorldEntity* eventE = World::GetLoginEventEntity(fx.f(), "L");
    eventE->ReplaceWorldEventMgrLoginEvent(record);
    B::ContBadgeManagerDailyEvent manager(fx.env);
    fx.gameTime = 1000 + 86400.0;
    EXPECT_EQ(CountOf(manager, "c#event#login#ANY#done"), 1) << "exactly a day later is still the same day";
    fx.gameTime = 1000 + 86400.5;
    EXPECT_EQ(CountOf(manager, "c#event#login#ANY#done"), 2);
    // The record is changed in place with no Replace call. The entity shares this object through
    // the pointer, so the manager sees day 1 as received and just day 2 is left.
    record->daysRcvd = {1};
    EXPECT_EQ(CountOf(manager, "c#event#login#ANY#done"), 1);
    // Day 10 is past the expireDay of 9, which cancels the day 2 reward that was still due.
    eventE->ReplaceWorldEventMgrLoginEventToday(10);
    EXPECT_EQ(CountOf(manager, "c#event#login#ANY#done"), 0) << "expired";
}

// Time is measured from connTimeBegin, so with a start at 100 the 1 minute reward comes due at 100
// + 60 = 160 and the 5 minute one at 100 + 300 = 400. Unlike the login day, the limit itself
// already counts: 159.5 gives 0 and 160 gives 1.
TEST(MetaCountersTest, AConnectionTimeRewardCountsFromExactlyItsMinutes) {
    BadgeFixture fx(Tables{{"ConnTimeEvent", R"([{"id":"C","minutes":[1,5],"expireDay":9}])"},
                           {"StageUnlock", BadgeFixture::UnlockRows(R"(["event_open"])")}});
    fx.context.SetWorldMainDungeonZone(1);
    auto record = std::make_shared<ContextRecord::EventMgrConnTimeEvent>();
    record->connTimeBegin = 100;
    World::GetConnTimeEventEntity(fx.f(), "C")->ReplaceWorldEventMgrConnTimeEvent(record);
    B::ContBadgeManagerDailyEvent manager(fx.env);
    fx.context.SetWorldConnTimeNow(159.5);
    EXPECT_EQ(CountOf(manager, "c#event#conntime#ANY#done"), 0);
    fx.context.ReplaceWorldConnTimeNow(160);
    EXPECT_EQ(CountOf(manager, "c#event#conntime#ANY#done"), 1);
    fx.context.ReplaceWorldConnTimeNow(400);
    EXPECT_EQ(CountOf(manager, "c#event#conntime#ANY#done"), 2);
    // Received rewards are listed by their minutes. Taking the 1 minute reward leaves the 5 minute
    // one, again through the shared record.
    record->minsRcvd = {1};
    EXPECT_EQ(CountOf(manager, "c#event#conntime#ANY#done"), 1);
}

// A page's badge adds up what is left to buy of its free products: 3 allowed minus 1 used gives 2
// for D3. D0 has a buyCount of 0, which means no limit, and adds nothing, since a free product
// without a limit would otherwise never let the badge go out. The badge ids spell the page in
// lower case while the tables use upper case, and the two must still match.
TEST(MetaCountersTest, AFreeProductAddsTheBuysLeftOnItsPage) {
    BadgeFixture fx(Tables{{"ShopPage", R"([{"id":"DAILY"},{"id":"WEEKLY"}])"},
                           {"ShopDisplay", R"([{"id":"D3","page":"DAILY","buyCount":3},
                                               {"id":"D0","page":"DAILY","buyCount":0},
                                               {"id":"W1","page":"WEEKLY","buyCount":1}])"},
                           {"ShopPrd", R"([{"id":"P3","display":"D3","priceFree":true},
                                           {"id":"P0","display":"D0","priceFree":true},
                                           {"id":"PW","display":"W1","priceFree":false}])"}});
    // The used buys arrive as server data for the display and not for the product, so D3 is the id
    // to update here and not P3.
    ZR::Res::Shop::Display display;
    display.id = "D3";
    display.loopCount = 1;
    World::UpdateShopDisplayEntity(fx.f(), display);
    B::ContBadgeManagerShop shop(fx.env);
    EXPECT_EQ(CountOf(shop, "c#shop#prd#free#daily"), 2) << "3 buys, 1 used; the unlimited one adds nothing";
    EXPECT_EQ(CountOf(shop, "c#shop#prd#free#weekly"), 0) << "not free";
    EXPECT_EQ(CountOf(shop, "c#shop#freetab#daily_pack"), 0) << "the market is closed";
}

// The fixture gives no attendance rows, so the completion reward counts as soon as the taken set
// lacks its id and stops once the set holds it. The account reward needs a linked account in the
// Start context, which is empty here, and an unknown reward id counts as 0.
TEST(MetaCountersTest, TheAttendanceRewardWithoutRewardRowsWaitsForTheCompletionReward) {
    BadgeFixture fx;
    fx.context.SetWorldHeroOTRTaken({});
    B::ContBadgeManagerOneTimeRewardEvent otr(fx.env);
    EXPECT_EQ(CountOf(otr, "c#otrevent#reward#OTR_EVENT_ATTENDANCE_COMPLETE"), 1);
    fx.context.ReplaceWorldHeroOTRTaken({"OTR_EVENT_ATTENDANCE_COMPLETE"});
    EXPECT_EQ(CountOf(otr, "c#otrevent#reward#OTR_EVENT_ATTENDANCE_COMPLETE"), 0);
    EXPECT_EQ(CountOf(otr, "c#otrevent#reward#OTR_EVENT_CONN_ACC2"), 0) << "no linked account";
    EXPECT_EQ(CountOf(otr, "c#otrevent#reward#UNKNOWN"), 0);
    // A start value of 7 shows that the manager does not write at all for an id outside its own
    // family. CountOf could not show this, as it would return 0 either way.
    int32_t untouched = 7;
    otr.CalcContNum("c#mail#valu", untouched);
    EXPECT_EQ(untouched, 7) << "another manager's id is left alone";
}

// The player is "a", found through the self flag. State 100 marks a request made by the first user
// of the pair and 101 one made by the second. So a_b is the player's own request, while a_c and
// 0_a come from the other side, giving 2.
TEST(MetaCountersTest, FriendRequestsOfTheOtherSideAndPointsToSendOrReceive) {
    BadgeFixture fx;
    WorldEntity* self = fx.Make();
    self->isWorldUserSelf(true);
    self->ReplaceWorldUserGameUserID("a");
    fx.gameTime = 10 * 86400.0 + 5;  // epoch day 10
    // The order of the two ids carries meaning, because the request state and the days on which
    // points were sent refer to the first or second user and not to the player.
    auto pair = [](std::string uid1, std::string uid2, int32_t state) {
        ZR::Res::Friend f;
        f.plGaUID1 = std::move(uid1);
        f.plGaUID2 = std::move(uid2);
        f.connState = state;
        return f;
    };
    // The point badge counts a friend once if there is something to send or to receive. With "d"
    // nothing was sent, so sending is possible. With "e" the player has already sent on day 10,
    // but the points that "e" sent on day 9 can be received. Together that makes 2.
    ZR::Res::Friend idle = pair("a", "d", 200);  // nothing sent either way: I can send
    ZR::Res::Friend gift = pair("a", "e", 200);  // e sent on day 9, I sent today: I can receive
    gift.pointDaySentBy2 = 9;
    gift.pointDaySentBy1 = 10;
    World::UpdateFriendEntities(fx.f(), {pair("a", "b", 100), pair("a", "c", 101), pair("0", "a", 100), idle, gift});
    B::ContBadgeManagerFriend friends(fx.env);
    EXPECT_EQ(CountOf(friends, "c#friend#requested"), 2) << "a_b is my own request";
    EXPECT_EQ(CountOf(friends, "c#friend#send_receive_point"), 2);
}

// One active opening of type ASSAULTCLASH feeds both badges in turn. At first the assault counts
// and the clash does not; clearing the assault moves the 1 over to the clash, and clearing the
// clash leaves both at 0.
TEST(MetaCountersTest, AssaultAndClashCountTheirActiveOpeningsByWhatIsCleared) {
    BadgeFixture fx(Tables{{"StageUnlock", BadgeFixture::UnlockRows(R"(["bottom_dungeon","dungeon_assault","dungeon_clash"])")}});
    fx.context.SetWorldMainDungeonZone(1);
    auto record = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
    record->feature = "GDTimedDgn";
    record->instID = "rac";
    record->tdType = "ASSAULTCLASH";
    record->cmTypeID = "RAC_1";
    // The opening is spread over three components: its key, the shared record and the time state.
    // The feature and instance in the key repeat those of the record and must agree with them.
    StartEntity* opening = fx.start.CreateEntity();
    opening->AddStartContOpenFeatInstKey("GDTimedDgn@rac", ZR::GameOpera::JsonObject::ContOpenFeat::GDTimedDgn, "rac");
    opening->AddStartContOpenHashObj("h", record);
    opening->AddStartContOpenTimeState(Start::ContOpen::TimeState::Active, 2, 0, 0, 0, 0);
    // Clears are stored per opening under this id. It has to equal the id that the counter derives
    // from the opening, or the two clears below would leave the counts unchanged.
    const std::string openID = "GDTimedDgn@rac#3";
    B::TimedDgnAsCl rooms(fx.env);
    EXPECT_EQ(CountOf(rooms, "c#timeddgn#assault"), 1);
    EXPECT_EQ(CountOf(rooms, "c#timeddgn#clash"), 0);
    World::SetRacAssaultCleared(fx.f(), "RAC_1", openID);
    EXPECT_EQ(CountOf(rooms, "c#timeddgn#assault"), 0);
    EXPECT_EQ(CountOf(rooms, "c#timeddgn#clash"), 1);
    World::SetRacClashCleared(fx.f(), "RAC_1", openID);
    EXPECT_EQ(CountOf(rooms, "c#timeddgn#clash"), 0);
    B::ContBadgeManagerTimedDgnIncident incidents(fx.env);
    EXPECT_EQ(CountOf(incidents, "c#timeddgn#incident"), 0) << "incidents are closed";
}

// Assessments count per book category whether or not the library is open, while the library badge
// needs the building and leaves out synergy books. With both books done that gives 1 for general,
// 1 for synergy and, once the library opens, 1 for the library. The "achieve" assessment must stay
// out of the book counts, and the books out of the achievement count.
TEST(MetaCountersTest, StoryBookAssessmentsByCategoryAndTheLibrary) {
    // This is a fragment and not a whole object: it is spliced into the three rows below so that
    // they differ just in id, type and group.
    const char* mission = R"("mission":{"t":"x","cond":{"lv":"play#story","op":">=","rvT":"i","rvInt":1}})";
    BadgeFixture fx(Tables{
        {"Asmt", std::string("[") + R"({"id":"G_1","type":"storybook","achiGroup":"SB_G",)" + mission + "}," +
                     R"({"id":"S_1","type":"storybook","achiGroup":"SB_S",)" + mission + "}," +
                     R"({"id":"A_1","type":"achieve","achiGroup":"ACH",)" + mission + "}]"},
        {"StoryBook", R"([{"id":"SB_G","category":"general"},{"id":"SB_S","category":"synergy"}])"}});
    // The state is set on the achiGroup and not on the assessment id, so the names here must match
    // the achiGroup values in the rows above.
    for (const char* group : {"SB_G", "SB_S", "ACH"}) {
        World::GetAchieveCompleteEntity(fx.f(), group)->ReplaceWorldAchieveAsmtState(GameEnums::AsmtState::done, 1, 1);
    }
    for (const char* book : {"SB_G", "SB_S"}) {
        World::GetStoryBookEntity(fx.f(), book)->ReplaceWorldStoryBookState(GameEnums::StoryBookState::PLAYING);
    }
    fx.context.SetWorldHeroVillageOpens({});
    B::ContBadgeManagerAsmtStorybook books(fx.env);
    B::ContBadgeManagerAsmtAchieve achieve(fx.env);
    EXPECT_EQ(CountOf(books, "c#asmt#storybook#general#done"), 1);
    EXPECT_EQ(CountOf(books, "c#asmt#storybook#synergy#done"), 1) << "categories count without the library";
    EXPECT_EQ(CountOf(books, "c#asmt#storybook_lib#done"), 0) << "library closed";
    fx.context.ReplaceWorldHeroVillageOpens({"village_library"});
    EXPECT_EQ(CountOf(books, "c#asmt#storybook_lib#done"), 1) << "general and character books only";
    EXPECT_EQ(CountOf(achieve, "c#asmt#achieve#done"), 1) << "the story-book groups are not achievements";
    // Finishing the book removes it from the library count although its assessment is still done,
    // so the book's own state takes part in the count.
    World::GetStoryBookEntity(fx.f(), "SB_G")->ReplaceWorldStoryBookState(GameEnums::StoryBookState::FINISHED);
    EXPECT_EQ(CountOf(books, "c#asmt#storybook_lib#done"), 0);
}

}  // namespace
