/*
 * Reads the account, hero, gear, arena, dungeon, shop, event, friend and embassy records from
 * short JSON texts, or sets fields on a default object, and then asks their accessors.
 * FromJsonText does the reading, and ToJsonText is used where the order of written keys matters. A
 * field that the text leaves out is expected in its empty form, so the inputs name little beyond
 * what is checked. The tests share no state and depend on no order.
 */
#include <gtest/gtest.h>

#include "game/protocol/Protocol.h"

using namespace ZR;
using ZR::Proto::FriendConnState;
using ZR::Proto::FromJsonText;

// The code is compared exactly and with case, so "ok" fails where "OK" passes. An empty stateCode
// passes too.
TEST(AccountRecordsTest, StateIsOkOnlyForEmptyOrExactOk) {
    struct Case {
        const char* code;
        bool ok;
    };
    for (auto c : {Case{"", true}, Case{"OK", true}, Case{"ok", false}, Case{"USER_STOPPED", false},
                   Case{"BLOCK_TEMP", false}, Case{"BLOCK_FOREVER", false}}) {
        Res::AccountAccess::Account::State s;
        s.stateCode = c.code;
        EXPECT_EQ(s.IsStateOK(), c.ok) << c.code;
    }
    Res::AccountAccess a;
    // A switch is wanted only if a target mode is set and differs from the mode passed in. No
    // target gives false, target "live" against "live" gives false, and against "qa" gives true.
    EXPECT_FALSE(a.ShouldSwitchServerMode("live"));
    a.serverModeToSwitch = "live";
    EXPECT_FALSE(a.ShouldSwitchServerMode("live"));
    EXPECT_TRUE(a.ShouldSwitchServerMode("qa"));
}

TEST(AccountRecordsTest, AccountExtendsTheCreatedCredentials) {
    auto a = FromJsonText<Res::AccountAccess>(
        R"({"fec":"OK","account":{"guid":"g","passKey":"p","accountID":"A1","state":{"stateCode":"OK"},)"
        R"("agrees":{"push":true},"players":[{"guid":"pl","serverID":"s1"}]}})");
    EXPECT_EQ(a.account.guid, "g");
    EXPECT_EQ(a.account.passKey, "p");
    EXPECT_EQ(a.account.accountID, "A1");
    EXPECT_TRUE(a.account.agrees.push);
    // The text names push but not service, and the missing flag reads as false.
    EXPECT_FALSE(a.account.agrees.service);
    ASSERT_EQ(a.account.players.size(), 1u);
    EXPECT_EQ(a.account.players[0].serverID, "s1");
    auto text = Proto::ToJsonText(a.account);
    // Calling rfind with position 0 can match only at the start, so this is a prefix test. It pins
    // the credential keys, empty ones included, ahead of accountID and leaves the rest of the text
    // free to grow.
    EXPECT_EQ(text.rfind(R"({"guid":"g","passKey":"p","lastServerID":"","countryCode":"","accountID":"A1")", 0), 0u)
        << text;
}

TEST(ProfileRecordsTest, UnitLevelStatisticKeyIsText) {
    auto hero = FromJsonText<Res::Hero>(R"({"stats":{"arrUnitLv":[{"level":"30","values":{"reach":4}}]}})");
    ASSERT_EQ(hero.stats.arrUnitLv.size(), 1u);
    EXPECT_EQ(hero.stats.arrUnitLv[0].level, "30");
    EXPECT_EQ(hero.stats.arrUnitLv[0].values.reach, 4);
    EXPECT_TRUE(hero.arrStateBool.empty());
    // The same level as a bare number is refused rather than turned into text.
    EXPECT_THROW(FromJsonText<Res::Hero>(R"({"stats":{"arrUnitLv":[{"level":30}]}})"), Proto::JsonReadError);
    // Play counters are 64-bit.
    auto play = FromJsonText<Res::Hero>(R"({"arrPlay":[{"key":"k","count":8589934592}]})");
    // This value is 2 to the power 33, whose low 32 bits are all zero, so a counter narrowed to 32
    // bits would show 0 here.
    EXPECT_EQ(play.arrPlay[0].count, 8589934592LL);
}

TEST(UnitRecordsTest, PutOnAutoCarriesBothLists) {
    auto r = FromJsonText<Res::GearPutOnAutoV2>(
        R"({"fec":"OK","gearUpdates":[{"typeID":"G1","guid":"g1","unitGuid":"u"}],"newGearGuids":["g2","g3"]})");
    ASSERT_EQ(r.gearUpdates.size(), 1u);
    EXPECT_EQ(r.gearUpdates[0].guid, "g1");
    // The extra parentheses keep the commas of the braced list from being taken as macro argument
    // separators.
    EXPECT_EQ(r.newGearGuids, (std::vector<std::string>{"g2", "g3"}));
}

TEST(FieldArenaRecordsTest, DefencePartyText) {
    Res::DFPartyInfo info;
    info.units.resize(2);
    // The meta is filled with the type first and the guid second, while the text prints guid/type,
    // so {"U1", "g1"} becomes "g1/U1".
    info.units[0].meta = {"U1", "g1"};
    info.units[1].meta = {"U2", "g2"};
    EXPECT_EQ(info.ToString(), "UNIT #1 g1/U1\nUNIT #2 g2/U2\n");
    // Gears follow the units and count from 1 again. With no gears, as in the check above, no gear
    // line is printed at all.
    info.gears.push_back({"G1", "gg", 0, 0, "", ""});
    EXPECT_EQ(info.ToString(), "UNIT #1 g1/U1\nUNIT #2 g2/U2\nGEAR #1 gg/G1\n");
}

TEST(FieldArenaRecordsTest, ArenaInfoNotFoundStillCarriesThePartyFlags) {
    auto r = FromJsonText<Res::ArenaQueryArenaInfo>(
        R"({"fec":"OK","found":false,"arenaPartyUpdated":true,"arenaParty":{"id":"Arena","unitGuids":["a"]},)"
        R"("defensePartyCopiedFromDefault":true})");
    // A false found does not stop the other fields from being read, so a caller that returns early
    // on it would miss the party update.
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.arenaPartyUpdated);
    EXPECT_TRUE(r.defensePartyCopiedFromDefault);
    EXPECT_EQ(r.arenaParty.id, "Arena");
    // The player-with-record extends the public information.
    auto p = FromJsonText<Res::PlayerInfoWithAlr>(R"({"nickname":"n","alr":{"tier":"T3","point":9}})");
    EXPECT_EQ(p.nickname, "n");
    EXPECT_EQ(p.alr.tier, "T3");
}

TEST(DungeonRecordsTest, NightmareSkippable) {
    struct Case {
        bool skipDone;
        int32_t clearStage, lastClearStage, lastSelVal;
        bool skippable;
    };
    // A run is skippable when skipDone is false, clearStage is 0, and both lastClearStage and
    // lastSelVal are above 0. The two true rows meet all four conditions, and each false row
    // breaks exactly one: clearStage 1, lastSelVal 0, lastClearStage 0, then skipDone set.
    const Case cases[] = {
        {false, 0, 1, 1, true},  {false, 0, 5, 3, true},   {false, 1, 5, 3, false},
        {false, 0, 5, 0, false}, {false, 0, 0, 3, false},  {true, 0, 5, 3, false},
    };
    for (const auto& c : cases) {
        Res::RoomMgr::Nightmare n;
        n.skipDone = c.skipDone;
        n.clearStage = c.clearStage;
        n.lastClearStage = c.lastClearStage;
        n.lastSelVal = c.lastSelVal;
        // On failure the four inputs print with no gap between them, so the second row would show
        // as 0053.
        EXPECT_EQ(n.IsSkippable(), c.skippable) << c.skipDone << c.clearStage << c.lastClearStage << c.lastSelVal;
    }
    Res::RoomMgr::Nightmare n;
    EXPECT_FALSE(n.IsOpenIDSet());
    n.openID = "nm@1";
    EXPECT_TRUE(n.IsOpenIDSet());
    EXPECT_EQ((Res::RoomMgr::InfiDgn::Buff{"FLEX", 3}).ToString(), "FLEX_3");
}

TEST(ShopRecordsTest, OfferAndMarketAccessors) {
    Res::Shop::CRM crm;
    EXPECT_FALSE(crm.IsValid());
    crm.crmID = "c1";
    EXPECT_TRUE(crm.IsValid());
    // The record became valid through crmID alone; the start date is still 0 and plays no part.
    EXPECT_EQ(crm.startDate, 0);

    // A missing newPrds and an empty one mean the same, not refreshed. One product in the list is
    // enough to turn the answer.
    EXPECT_FALSE(FromJsonText<Res::MarketOpenSet>(R"({"fec":"OK"})").IsRefreshed());
    EXPECT_FALSE(FromJsonText<Res::MarketOpenSet>(R"({"fec":"OK","newPrds":[]})").IsRefreshed());
    EXPECT_TRUE(FromJsonText<Res::MarketOpenSet>(R"({"fec":"OK","newPrds":[{"guid":"p"}]})").IsRefreshed());

    // The gacha reply declares its own grant list first and carries the box type as a number.
    auto g = FromJsonText<Res::ShopGachaV4>(R"({"fec":"OK","addValuResults":[{}],"marketBoxType":2})");
    // The empty object in the list still counts as one result.
    EXPECT_EQ(g.addValuResults.size(), 1u);
    EXPECT_EQ(g.marketBoxType, 2);
    EXPECT_THROW(FromJsonText<Res::ShopGachaV4>(R"({"marketBoxType":"GOLD"})"), Proto::JsonReadError);
}

TEST(EventRecordsTest, ReplyRecordReplacesTheEventWhole) {
    auto r = FromJsonText<Res::EventTakeLoginEventReward>(
        R"({"fec":"OK","loginEvent":{"eventID":"e1","dayLogin":3},"addValuResults":[{}]})");
    EXPECT_EQ(r.loginEvent.eventID, "e1");
    EXPECT_EQ(r.loginEvent.dayLogin, 3);
    // The reply gives only eventID and dayLogin, so the received days and the login time come out
    // empty. A caller that assigns this record over one it holds loses the old values of both.
    EXPECT_TRUE(r.loginEvent.daysRcvd.empty());
    EXPECT_EQ(r.loginEvent.loginDayTime, 0);
    EXPECT_EQ(r.addValuResults.size(), 1u);
}

TEST(SocialRecordsTest, FriendshipKeysAndOtherParty) {
    // The ids are put in order before joining, so both sides of a friendship arrive at one key
    // whichever is named first.
    EXPECT_EQ(Res::Friend::MakeUIDKey("b", "a"), "a_b");
    EXPECT_EQ(Res::Friend::MakeUIDKey("a", "b"), "a_b");
    EXPECT_EQ(Res::Friend::MakeUIDKey("a", "a"), "a_a");
    EXPECT_EQ(Res::Friend::MakeUIDKey("B", "a"), "B_a");  // ordinal: upper case sorts first

    Res::Friend f;
    f.plGaUID1 = "z";
    f.plGaUID2 = "y";
    // UIDKey joins the stored ids as they stand, unlike MakeUIDKey, which would give "y_z" for
    // this pair. The two agree when plGaUID1 does not sort after plGaUID2.
    EXPECT_EQ(f.UIDKey(), "z_y");
    EXPECT_EQ(f.GetOtherGaUID("z"), "y");
    EXPECT_EQ(f.GetOtherGaUID("y"), "z");
    // An id that belongs to neither party gets plGaUID1 back with no error, so the caller has to
    // know that the id is one of the two.
    EXPECT_EQ(f.GetOtherGaUID("x"), "z");
}

TEST(SocialRecordsTest, UndefinedConnectionStatesReadAsNullValue) {
    struct Case {
        int32_t raw;
        FriendConnState state;
    };
    // Undefined numbers lie between defined ones as well as outside them: 7 follows 6, and 150
    // falls between 101 and 200. A plain range check would therefore let some through. Reading the
    // record does not fail on them; ConnState() maps them to NULL_VAL.
    for (auto c : {Case{7, FriendConnState::NULL_VAL}, Case{150, FriendConnState::NULL_VAL},
                   Case{-1, FriendConnState::NULL_VAL}, Case{101, FriendConnState::ReqBy2},
                   Case{0, FriendConnState::None}, Case{200, FriendConnState::Connected},
                   Case{6, FriendConnState::UnfriendBy2}}) {
        auto f = FromJsonText<Res::Friend>("{\"connState\":" + std::to_string(c.raw) + "}");
        EXPECT_EQ(f.ConnState(), c.state) << c.raw;
    }
}

TEST(SocialRecordsTest, FriendReplyAndRankText) {
    auto r = FromJsonText<Res::FriendReceiveFrPoint>(
        R"({"fec":"OK","friend":{"plGaUID1":"a","connState":200},"frPoint":{"rcvDay":10,"rcvAmt":5}})");
    // The JSON key is "friend", a reserved word in C++, hence the trailing underscore on the
    // member.
    EXPECT_EQ(r.friend_.plGaUID1, "a");
    EXPECT_EQ(r.friend_.ConnState(), FriendConnState::Connected);
    // The amount counts only for the day stored beside it: day 10 gives 5 and day 11 gives 0,
    // although rcvAmt itself has not changed.
    EXPECT_EQ(r.frPoint.ReceivedOn(10), 5);
    EXPECT_EQ(r.frPoint.ReceivedOn(11), 0);
    auto text = Proto::ToJsonText(r);
    // The key is written without the underscore and directly after the base fields. This searches
    // the whole text because fec and wiChanges come before the part of interest.
    EXPECT_NE(text.find(R"("preWICs":[],"friend":{"plGaUID1":"a")"), std::string::npos) << text;

    // The score is too large for 32 bits, and the text puts the rank, which is the last member, in
    // front.
    Res::RankQueryRank::Rank rank{"gu1", 12345678901LL, 3};
    EXPECT_EQ(rank.ToString(), "Rank 3: gu1 - 12345678901");
}

TEST(EmbassyRecordsTest, FollowSlotQueries) {
    // Slot 0 holds A, slot 1 is empty but cooling down until 500, and slot 2 holds B. The lead is
    // kept apart from the follows.
    auto sync = FromJsonText<Res::Embassy::RegionGrowth::LvSync>(
        R"({"lead":"L","follows":[{"guid":"A"},{"guid":"","availTime":500},{"guid":"B"}]})");
    EXPECT_EQ(sync.GetFirstEmptySlot(), 1);
    // At 400 the only empty slot is still cooling down, so the answer is 3, one past the end,
    // meaning a slot yet to be appended. At 500 the cooldown is over, the bound being inclusive,
    // and slot 1 is given. GetFirstEmptySlot above ignores the cooldown.
    EXPECT_EQ(sync.GetFirstEmptyAvailSlot(400), 3);
    EXPECT_EQ(sync.GetFirstEmptyAvailSlot(500), 1);
    EXPECT_EQ(sync.GetFollowUnitCount(), 2);
    EXPECT_EQ(sync.GetUnitFollowIdx("B"), 2);
    EXPECT_EQ(sync.GetUnitFollowIdx("L"), -1);
    EXPECT_FALSE(sync.IsUnitInFollow("L"));

    for (const char* text : {R"({"follows":[]})", "{}"}) {
        auto empty = FromJsonText<Res::Embassy::RegionGrowth::LvSync>(text);
        // With no slots, 0 is the position of the first slot to append and not an index into the
        // list, so callers must hold it against their own slot limit.
        EXPECT_EQ(empty.GetFirstEmptySlot(), 0);
        EXPECT_EQ(empty.GetFirstEmptyAvailSlot(0), 0);
        EXPECT_EQ(empty.GetFollowUnitCount(), 0);
        EXPECT_EQ(empty.GetUnitFollowIdx("A"), -1);
    }
}

TEST(EmbassyRecordsTest, ARegionWithoutLevelSyncReadsAsNone) {
    // A missing lvSync and a null one both leave the optional empty, whereas an empty object fills
    // it.
    for (const char* text : {R"({"regionID":"ROYAL"})", R"({"regionID":"ROYAL","lvSync":null})"})
        EXPECT_FALSE(FromJsonText<Res::Embassy::RegionGrowth>(text).lvSync.has_value()) << text;
    const auto growth = FromJsonText<Res::Embassy::RegionGrowth>(R"({"lvSync":{}})");
    ASSERT_TRUE(growth.lvSync.has_value()) << "an empty record is a record";
    EXPECT_EQ(growth.lvSync->GetFollowUnitCount(), 0);
}

TEST(EmbassyRecordsTest, ChoosingAFollowSlot) {
    using A = Res::LvSyncFollowChoice::Action;
    auto sync = FromJsonText<Res::Embassy::RegionGrowth::LvSync>(
        R"({"lead":"L","follows":[{"guid":"A"},{"guid":"","availTime":500},{"guid":"B"}]})");
    struct Case {
        const char* unit;
        int32_t maxSlots;
        double time;
        A action;
        int32_t slot;
    };
    // The lead is refused, and a unit already following is removed from its slot. For a newcomer
    // the slot must lie below maxSlots. With a limit of 1, empty slot 1 is out of reach. At 500
    // slot 1 is ready. At 400 it is cooling down, so a limit of 4 allows appending at 3, while a
    // limit of 3 leaves only resetting the cooldown of slot 1.
    const Case cases[] = {
        {"L", 4, 400, A::NotAllowed, -1},  {"B", 4, 400, A::Remove, 2},
        {"C", 1, 400, A::NoFreeSlot, -1},  {"C", 3, 500, A::Add, 1},
        {"C", 4, 400, A::Add, 3},          {"C", 3, 400, A::ResetCooldown, 1},
    };
    for (const auto& c : cases) {
        auto choice = Res::ChooseLvSyncFollowSlot(sync, c.unit, c.maxSlots, c.time);
        EXPECT_EQ(choice.action, c.action) << c.unit << " max " << c.maxSlots << " t " << c.time;
        EXPECT_EQ(choice.slot, c.slot) << c.unit << " max " << c.maxSlots << " t " << c.time;
    }
}

TEST(EventRecordsTest, LoginDaysAndConnectionMinutes) {
    Res::EventMgr::LoginEvent e;
    e.dayLogin = 3;
    e.loginDayTime = 1000;
    // A day is added only after more than 86400 seconds have passed since loginDayTime. Exactly
    // one day later the count is still 3.
    EXPECT_EQ(e.LoginDaysAt(1000 + 86400.5), 4);
    EXPECT_EQ(e.LoginDaysAt(1000 + 86400), 3);
    EXPECT_EQ(e.LoginDaysAt(1500), 3);

    Res::EventMgr::ConnTimeEvent c;
    c.connTimeBegin = 1800;
    // Minute 10 is due 600 seconds after connTimeBegin. This bound is inclusive, unlike the login
    // day above.
    EXPECT_FALSE(c.IsMinuteDue(10, 1800 + 599.9));
    EXPECT_TRUE(c.IsMinuteDue(10, 1800 + 600));
}
