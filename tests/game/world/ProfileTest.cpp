// The own user's profile, consents, the account stop and the user configs by game day.
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/world/support/WorldRig.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using ::testing::ElementsAre;
using WorldTest::Json;
using WorldTest::WorldRig;

// Creates the entity that stands for the own user, with the components that the profile calls
// read. The tests keep the returned pointer and replace single components on it, then ask the
// facade, which finds the user through the self flag. The user config tests do without it: they
// work on config keys and on the game day that OpenGameDay sets up.
WorldEntity* AddSelf(WorldRig& rig, const std::string& nickname, int32_t changes) {
    WorldEntity* self = rig.context.CreateEntity();
    self->isWorldUserSelf(true);
    self->AddWorldUserNickName(nickname);
    self->AddWorldUserNickChangeCount(changes);
    self->AddWorldUserPortrait("P0");
    self->AddWorldUserGameUserID("GU-1");
    return self;
}

TEST(Profile, NicknameFallsBackToTheNotSetText) {
    WorldRig rig;
    // "NOT_SET" is a stored value, not an absent one. It and the empty nickname both lead to the
    // looked-up text, and neither is shown as it stands.
    WorldEntity* self = AddSelf(rig, "NOT_SET", 0);
    EXPECT_EQ(rig.facade.GetUserSelfNickname(), "text:NICKNAME_NOT_SET");
    self->ReplaceWorldUserNickName("");
    EXPECT_EQ(rig.facade.GetUserSelfNickname(), "text:NICKNAME_NOT_SET");
    self->ReplaceWorldUserNickName("Ayla");
    EXPECT_EQ(rig.facade.GetUserSelfNickname(), "Ayla");
    EXPECT_EQ(rig.facade.GetUserIDSelf(), "GU-1");
}

TEST(Profile, NicknamePriceIsClampedToTheLastRow) {
    WorldRig rig;
    WorldEntity* self = AddSelf(rig, "Ayla", 0);
    // With no change made yet there is no cost object, so callers have to test for null before
    // they read a price.
    EXPECT_EQ(rig.facade.GetNicknameChangeCostNext(), nullptr);
    // The count of changes already made picks the row: 1 costs 100 and 2 costs 300. A count of 5
    // lies past the last row and stays at 300.
    const std::pair<int32_t, int64_t> cases[] = {{1, 100}, {2, 300}, {5, 300}};
    for (const auto& [count, price] : cases) {
        self->ReplaceWorldUserNickChangeCount(count);
        auto cost = rig.facade.GetNicknameChangeCostNext();
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->GetCount(), price) << count;
    }
}

TEST(Profile, PortraitStopAndConsentCalls) {
    WorldRig rig;
    WorldEntity* self = AddSelf(rig, "Ayla", 0);
    int portraitDone = 0, stopped = 0;
    // A refused reply keeps the done callback from running, but the portrait was written at the
    // call and is not rolled back.
    rig.server.ReplyFec("player/setPortrait", "ERR");
    rig.facade.CallSetUserPortrait("P7", [&] { ++portraitDone; });
    EXPECT_EQ(self->worldUserPortrait().Value, "P7");
    rig.facade.CallStopAccount([&] { ++stopped; });
    rig.server.Reply("account/setAgree",
                     Json{{"fec", "OK"}, {"newAgrees", {{"service", true}, {"policy", true}, {"push", false}, {"pushnight", true}}}});
    // The callbacks capture these locals by reference and run inside Deliver, so the locals must
    // outlive that call.
    std::vector<bool> pushes;
    rig.facade.CallSetAgree("push", false, [&](const ZR::Res::AccountSetAgree& r) {
        pushes.push_back(r.newAgrees.push);
        EXPECT_EQ(rig.agrees.size(), 1u);  // the consents are replaced before the callback
    });
    // This call differs from the one before in its value and its empty callback. It throws at
    // once, and the command list below holds a single account/setAgree, so nothing was sent for
    // it.
    EXPECT_THROW(rig.facade.CallSetAgree("push", true, {}), ZRException);
    EXPECT_EQ(rig.server.Commands(), (std::vector<std::string>{"player/setPortrait", "account/stopAccount", "account/setAgree"}));
    EXPECT_EQ(rig.server.calls[2].request, Json({{"name", "push"}, {"value", false}}));
    rig.server.Deliver();
    EXPECT_EQ(portraitDone, 0);
    EXPECT_EQ(self->worldUserPortrait().Value, "P7");  // stays as set
    EXPECT_EQ(stopped, 1);
    EXPECT_THAT(pushes, ElementsAre(false));
    ASSERT_EQ(rig.agrees.size(), 1u);
    // The consents come from the reply and not from the request, which named only "push".
    EXPECT_TRUE(rig.agrees[0].pushnight);
}

// An open "ucfg_off" game day with loop index day at the rig's game time.
void OpenGameDay(WorldRig& rig, int32_t day) {
    auto row = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
    row->feature = "GDGameDay";
    row->instID = "ucfg_off_daily";
    row->schLoopPeriodSec = 86400;
    // Duration equals period, so one day follows the next without a gap in which no day is open.
    row->schLoopDurSec = 86400;
    // Puts the game time 10 seconds into the loop with index day. For day 12 the start lies 12 *
    // 86400 + 10 seconds back, and the 10 seconds keep the test clear of the day boundary.
    row->schLoopStT = rig.gameTime - 86400.0 * day - 10;
    rig.contOpenRows = {row};
}

TEST(UserConfigs, ADayBoundValueReadsAsDefaultOnAnotherDay) {
    WorldRig rig;
    OpenGameDay(rig, 12);
    const std::string key = "ucfg#b#no_market_purchase_confirm_popup";
    EXPECT_FALSE(rig.facade.GetUserConfigBoolValue(key));  // creates it
    const int32_t today = rig.facade.GetUserConfigGameDayForNow();
    // 0 is the answer when no game day is open, so the day-bound checks below would mean nothing
    // with it.
    ASSERT_GT(today, 0);
    rig.facade.SetUserConfigBoolForToday(key, true);
    rig.facade.SetUserConfigBoolForToday(key, true);  // same value, same day: one call
    EXPECT_TRUE(rig.facade.GetUserConfigBoolValue(key));
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().request, Json({{"ucfgKey", key}, {"valBool", true}, {"forGameDay", today}}));
    // One full period later the stored true belongs to yesterday: it is not erased, but it reads
    // as the default.
    rig.gameTime += 86400;
    EXPECT_EQ(rig.facade.GetUserConfigGameDayForNow(), today + 1);
    EXPECT_TRUE(rig.facade.IsUserConfigInvalidForToday(key));
    EXPECT_FALSE(rig.facade.GetUserConfigBoolValue(key));
    // The value is the same as the stored one but the day is not, so this write is sent again.
    rig.facade.SetUserConfigBoolForToday(key, true);
    EXPECT_EQ(rig.server.Last().request["forGameDay"], today + 1);
    EXPECT_EQ(rig.server.calls.size(), 2u);
}

TEST(UserConfigs, WithoutAnOpenGameDayAHideTodayChoiceIsNotStoredForEver) {
    WorldRig rig;  // no "ucfg_off" opening
    const std::string key = "ucfg#b#no_gacha_recruit_confirm_popup";
    EXPECT_EQ(rig.facade.GetUserConfigGameDayForNow(), 0);
    // Today would be day 0 here, and a value written for day 0 holds on every day. The call
    // therefore neither stores nor sends anything.
    rig.facade.SetUserConfigBoolForToday(key, true);
    EXPECT_TRUE(rig.server.calls.empty());
    EXPECT_FALSE(rig.facade.GetUserConfigBoolValue(key));
    // an explicit write with day 0 still holds on every day
    rig.facade.SetUserConfigBool(key, true, 0);
    EXPECT_TRUE(rig.facade.GetUserConfigBoolValue(key));
}

TEST(UserConfigs, IntAndStringKindsAndRepliesOnTheContext) {
    WorldRig rig;
    EXPECT_EQ(rig.facade.GetUserConfigIntValue("ucfg#i#x"), 0);
    EXPECT_EQ(rig.facade.GetUserConfigStringValue("ucfg#s#y"), "");
    // A transport failure runs the failure callback, yet the value 3 set at the call stays, as the
    // reads at the end show.
    int failed = 0;
    rig.server.Fail("player/setConfigInt");
    rig.facade.SetUserConfigInt("ucfg#i#x", 3, 0, [&] { ++failed; });
    rig.server.ReplyFec("player/setConfigString", "ERR");
    rig.facade.SetUserConfigString("ucfg#s#y", "v", 0);
    // Same value and same day as the call before, so it is not sent; a second request would add a
    // second applied reply below.
    rig.facade.SetUserConfigString("ucfg#s#y", "v", 0);
    EXPECT_FALSE(rig.facade.GetUserConfigBoolValue("ucfg#i#x")) << "another kind reads as the default";
    EXPECT_EQ(rig.facade.GetUserConfigIntValue("ucfg#s#y"), 0);
    // The kind is part of the key ("b", "i" or "s"). A read of the wrong kind is harmless and
    // gives the default, but a write throws.
    EXPECT_THROW(rig.facade.SetUserConfigBool("ucfg#i#x", true, 0), ZRException) << "writing another kind is refused";
    rig.server.Deliver();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rig.worldInst.applied.size(), 1u);  // the refused string write is applied too
    EXPECT_EQ(rig.facade.GetUserConfigIntValue("ucfg#i#x"), 3);
    EXPECT_EQ(rig.facade.GetUserConfigStringValue("ucfg#s#y"), "v");
}

}  // namespace
