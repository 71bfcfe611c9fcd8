// The local game server's village market calls over the account model: a set's list drawn for
// the period open now, purchases within a product's limit, free and paid rerolls with the paid
// ones counted, and the shop pages' refresh of the market's shop button; each refusal changes
// nothing in the next login reply.
#include "FakeGameServer.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <cmath>
#include <string>

namespace {

using json = nlohmann::json;
using Player = zrtest::ServerPlayer;

// The const operator[] cannot insert, so the reply must hold the currency: a missing type breaks
// json's precondition and does not read as zero.
std::int64_t Crn(const json& login, const char* type) { return login["vault"]["crns"][type]["now"].get<std::int64_t>(); }

// An item that is not held counts as 0, so a check such as "before + 1" also works when the item
// enters the bag for the first time.
std::int64_t Item(const json& login, const std::string& id) {
    for (const json& i : login["inven"]["items"])
        if (i["itemID"] == id) return i["now"].get<std::int64_t>();
    return 0;
}

// The open id the client builds for a loop of the fixture's content openings open now (or
// `loopsBack` loops earlier): the server must take the client's numbering.
std::string OpenIDNow(const char* feature, const char* instID, double loopStart, int period, int loopsBack = 0) {
    // Whole seconds since the epoch, the same scale as the loop start and the period that the
    // callers pass.
    const double now = static_cast<double>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    // Only the three loop fields are set. The duration equals the period, so one loop ends where
    // the next begins and no moment falls between two.
    ZR::GameOpera::JsonObject::ContOpenBase row;
    row.schLoopStT = loopStart;
    row.schLoopPeriodSec = period;
    row.schLoopDurSec = period;
    double pre = 0, start = 0, end = 0, post = 0;
    // The call also fills the four times through its reference arguments. They are not used here,
    // since the id needs the index alone.
    const std::int32_t loop = row.GetSchedLoopIdx(now, pre, start, end, post);
    // With loopsBack 0 this names the running period, with 1 the one before it, which the tests
    // use as an outdated id.
    return ZR::GameOpera::JsonObject::ContOpenBase::OpenIDFor(feature, instID, loop - loopsBack);
}

// The daily market set's period (the fixture's "ms_misc" loop).
std::string MiscOpenID(int loopsBack = 0) { return OpenIDNow("GDMarketSetRefresh", "ms_misc", 1700006400.0, 86400, loopsBack); }

// Gives the guid of the first product with this table row, or an empty string if the list has
// none, so callers can test for absence with empty().
std::string GuidOf(const json& prds, const std::string& mpID) {
    for (const json& p : prds)
        if (p["mpID"] == mpID) return p["guid"];
    return {};
}

// gtest builds a new fixture for each test, so a test that changes the options, such as by setting
// a login patch, does not affect the others.
class FakeServerMarket : public ::testing::Test {
protected:
    // Only the options are prepared here. Each test builds its own server from them, which leaves
    // it room to change them first.
    FakeServerMarket() {
        options.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        options.repliesDir = ZR_FIXTURES_DIR + "/server";
        options.extraTables = {ZR_FIXTURES_DIR + "/contopen/ContOpen.json", ZR_FIXTURES_DIR + "/contopen/ShopPageRefresh.json"};
    }
    zrtools::FakeGameServer::Options options;
};

TEST_F(FakeServerMarket, ASetOpensOncePerPeriodAndAnotherPeriodIsRefused) {
    zrtools::FakeGameServer server(options);
    Player p(server);
    // The loop starts at 1700006400, which is 19676 whole days of 86400 seconds, so a period turns
    // at midnight UTC. The id is kept in a variable so that the later calls name the same period.
    const std::string openID = MiscOpenID();
    const json opened = p.Func("market/openSet", {{"openID", openID}});
    ASSERT_EQ(opened["fec"], "OK");
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(opened["newPrds"].size(), 6u) << "every MP_MISC_ row";
    EXPECT_EQ(opened["newPrds"][0]["mpID"], "MP_MISC_1");
    EXPECT_EQ(opened["newPrds"][0]["boughtCnt"], 0);
    const json after = p.Login();
    // The set is searched for by its id and its open id together, so the check does not depend on
    // where the reply puts it.
    bool held = false;
    for (const json& s : after["market"]["sets"]) held = held || (s["msID"] == "MISC" && s["openID"] == openID);
    EXPECT_TRUE(held) << "the next login holds the set's open id";
    EXPECT_FALSE(GuidOf(after["market"]["prds"], "MP_MISC_6").empty());

    // The same period again: the list stays.
    const json again = p.Func("market/openSet", {{"openID", openID}});
    EXPECT_EQ(again["fec"], "OK");
    EXPECT_TRUE(again["newPrds"].empty());
    // The whole login reply is compared, not single fields, so a redrawn guid or a changed count
    // anywhere in it would show.
    EXPECT_EQ(p.Login(), after);
    // Four ways to be wrong: the right loop one period back, an unknown instance, the right
    // instance with index 0, and a text with neither feature nor index.
    for (const std::string& bad : {MiscOpenID(1), std::string("GDMarketSetRefresh@nothing#1"), std::string("GDMarketSetRefresh@ms_misc#0"),
                                  std::string("MISC")}) {
        EXPECT_EQ(p.Func("market/openSet", {{"openID", bad}})["fec"], "MARKET_OPENID_INVALID") << bad;
        EXPECT_EQ(p.Login(), after);
    }
}

TEST_F(FakeServerMarket, APurchasePaysAddsAndCountsWithinTheLimit) {
    zrtools::FakeGameServer server(options);
    Player p(server);
    // A purchase names its product by guid, and the guids come with the drawn list, so the set
    // must be opened before anything can be bought.
    const json prds = p.Func("market/openSet", {{"openID", MiscOpenID()}})["newPrds"];
    // Taken after the set is opened, so the differences below come from the purchase alone.
    const json before = p.Login();
    // MP_MISC_1: one holy branch for 300 gold, three at most.
    const json bought = p.Func("market/buyPrd", {{"guid", GuidOf(prds, "MP_MISC_1")}});
    ASSERT_EQ(bought["fec"], "OK");
    // This is the total after the purchase, 0 + 1, counted from the boughtCnt of 0 that a new list
    // starts with.
    EXPECT_EQ(bought["newBoughtCnt"], 1);
    EXPECT_EQ(bought["addValuResults"][0]["valuObj"]["ITM"]["itemID"], "HOLY_BRANCH");
    ASSERT_EQ(bought["wiChanges"].size(), 2u) << "the price and the valuable";
    // The price comes first in the list of changes and the valuable second.
    EXPECT_EQ(bought["wiChanges"][0]["keys"], json({"currency", "gold"}));
    const json after = p.Login();
    EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") - 300);
    EXPECT_EQ(Item(after, "HOLY_BRANCH"), Item(before, "HOLY_BRANCH") + 1);
    // The guid is still the one from the opening: a purchase raises the product's count and does
    // not redraw the list.
    EXPECT_EQ(GuidOf(after["market"]["prds"], "MP_MISC_1"), GuidOf(prds, "MP_MISC_1"));

    // MP_MISC_4: one only.
    const std::string once = GuidOf(prds, "MP_MISC_4");
    // This purchase must succeed, because it uses up the limit that the first refusal below relies
    // on.
    ASSERT_EQ(p.Func("market/buyPrd", {{"guid", once}})["fec"], "OK");
    // The baseline for the refusals is taken after the last successful purchase, so each of them
    // is compared with the same state.
    const json sold = p.Login();
    struct Refusal {
        json prm;
        const char* fec;
    };
    // In order: a product whose limit is reached, a guid that no list holds, and a call without
    // any guid. Each has its own code, so the client can tell them apart.
    for (const Refusal& r : {Refusal{{{"guid", once}}, "MARKET_PRD_SOLD_OUT"}, Refusal{{{"guid", "mp-none"}}, "MARKET_PRD_NOT_FOUND"},
                             Refusal{json::object(), "INVALID_PARAM"}}) {
        EXPECT_EQ(p.Func("market/buyPrd", r.prm)["fec"], r.fec);
        EXPECT_EQ(p.Login(), sold);
    }
}

TEST_F(FakeServerMarket, APaidRerollCostsTheNextRefreshAndEndsAtTheSetsCount) {
    zrtools::FakeGameServer server(options);
    Player p(server);
    const std::string openID = MiscOpenID();
    const json first = p.Func("market/openSet", {{"openID", openID}})["newPrds"];
    // A free reroll is only for a list of an earlier period. This one was opened a moment ago, so
    // the call is refused and the two paid rerolls below start from a count of 0.
    EXPECT_EQ(p.Func("market/refreshSet", {{"openID", openID}, {"free", true}})["fec"], "MARKET_REFRESH_NOT_FREE")
        << "the list is of this period";
    const json before = p.Login();
    // With free set to false the client states that it expects to pay. The server checks that
    // claim against the age of the list and refuses a mismatch either way.
    const json one = p.Func("market/refreshSet", {{"openID", openID}, {"free", false}});
    ASSERT_EQ(one["fec"], "OK");
    ASSERT_EQ(one["newPrds"].size(), 6u);
    // The row at index 0 may well be the same product again, so it is the guid that proves the
    // redraw.
    EXPECT_NE(one["newPrds"][0]["guid"], first[0]["guid"]) << "a new list";
    // The count of paid rerolls is kept under the open id, so it belongs to this period. The
    // change carries the new total, 1, and stands last in the list.
    EXPECT_EQ(one["wiChanges"].back(), (json{{"keys", {"coInst", openID, "playCount"}}, {"valInt", 1}}));
    const json two = p.Func("market/refreshSet", {{"openID", openID}, {"free", false}});
    ASSERT_EQ(two["fec"], "OK");
    const json after = p.Login();
    // Both rerolls are covered by one pair of logins: 20 for the first and 40 for the second, 60
    // diamonds in all. The price rises with the count.
    EXPECT_EQ(Crn(after, "diamond"), Crn(before, "diamond") - 20 - 40) << "refresh 1 then refresh 2";
    // The login must hold the list of the second reroll, not that of the first, so each reroll
    // replaces the list before it.
    EXPECT_TRUE(GuidOf(after["market"]["prds"], "MP_MISC_1") == two["newPrds"][0]["guid"]);
    // MISC refreshes twice a period (its refresh count).
    EXPECT_EQ(p.Func("market/refreshSet", {{"openID", openID}, {"free", false}})["fec"], "MARKET_REFRESH_COUNT_END");
    // The third reroll is refused before anything is paid or drawn: diamonds, list and count are
    // as the second one left them.
    EXPECT_EQ(p.Login(), after);
}

TEST_F(FakeServerMarket, AFreeRerollTakesTheNewPeriodForAStaleList) {
    // A list of the previous day, as an account holds it after midnight.
    const std::filesystem::path patch =
        std::filesystem::temp_directory_path() / ("zr-fakeserver-village-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that is destroyed at the end of this statement. That flushes and
    // closes the file, so it is complete before the server is built.
    std::ofstream(patch) << json{{"market",
                                  {{"sets", json::array({{{"msID", "MISC"}, {"openID", MiscOpenID(1)}}})},
                                   {"prds", json::array({{{"guid", "mp-old"}, {"msID", "MISC"}, {"mpID", "MP_MISC_1"}, {"boughtCnt", 3}}})}}}}
                                .dump();
    // The patch must be in the options before the server is constructed from them.
    options.loginPatch = patch;
    zrtools::FakeGameServer server(options);
    Player p(server);
    // The options hold the path of the patch and not its text, so the file is removed only once
    // the server and the player are built.
    std::filesystem::remove(patch);
    const std::string openID = MiscOpenID();
    const json stale = p.Login();
    // The product was bought three times, which is also its limit, yet the answer is "expired" and
    // not "sold out": the period is checked first.
    EXPECT_EQ(p.Func("market/buyPrd", {{"guid", "mp-old"}})["fec"], "MARKET_PRD_EXPIRED");
    // The mirror of the free reroll refused in the test above: while the list is outdated the new
    // one is free, and an offer to pay is turned down.
    EXPECT_EQ(p.Func("market/refreshSet", {{"openID", openID}, {"free", false}})["fec"], "MARKET_REFRESH_NOT_PAID");
    EXPECT_EQ(p.Login(), stale);
    // The open id sent is that of the running period, not the outdated one that the account holds.
    // The server compares the two to decide that the reroll is free.
    const json free = p.Func("market/refreshSet", {{"openID", openID}, {"free", true}});
    ASSERT_EQ(free["fec"], "OK");
    EXPECT_EQ(free["newPrds"].size(), 6u);
    const json after = p.Login();
    EXPECT_EQ(Crn(after, "diamond"), Crn(stale, "diamond")) << "free";
    // The set's entry takes the new open id, which makes the list current again.
    EXPECT_EQ(after["market"]["sets"][0]["openID"], openID);
    EXPECT_TRUE(GuidOf(after["market"]["prds"], "MP_MISC_1") != "mp-old");
}

TEST_F(FakeServerMarket, TheShopPagesRefreshOncePerPeriod) {
    zrtools::FakeGameServer server(options);
    Player p(server);
    const json first = p.Func("shop/refreshAllPages", json::object());
    ASSERT_EQ(first["fec"], "OK");
    EXPECT_FALSE(first["newDisplays"].empty());
    int daily = 0;
    for (const json& d : first["newDisplays"]) {
        const std::string openID = d["openID"];
        // rfind with position 0 matches only at the very start, so this is a prefix test. Displays
        // of other loops are skipped, since their start and period differ from the ones used
        // below.
        if (openID.rfind("GDShopPageRefresh@daily#", 0) != 0) continue;
        ++daily;
        EXPECT_EQ(openID, OpenIDNow("GDShopPageRefresh", "daily", 1700006400.0, 86400)) << "the client's numbering";
    }
    // Without this the loop would also pass if no display belonged to the daily loop.
    EXPECT_GT(daily, 0);
    const json after = p.Login();
    // Each returned display must stand in the login reply in full. The login may hold others
    // besides, so the lists are not compared as a whole.
    for (const json& d : first["newDisplays"]) {
        bool held = false;
        for (const json& e : after["shop"]["displays"]) held = held || e == d;
        EXPECT_TRUE(held) << d.dump();
    }
    // A repeat within the same period is answered with an empty list and not with a refusal, and
    // it leaves the account as it was.
    const json second = p.Func("shop/refreshAllPages", json::object());
    EXPECT_TRUE(second["newDisplays"].empty()) << "every display holds this period already";
    EXPECT_EQ(p.Login(), after);
}

}  // namespace

namespace {

using json = nlohmann::json;

TEST(FakeServerEmbassy, TheVaultsUnitsBecomeRegionPointsAndASkillResetRefundsItsCoins) {
    // The process id in the name keeps test processes that run at the same time from writing each
    // other's patch.
    const std::filesystem::path patch =
        std::filesystem::temp_directory_path() / ("zr-fakeserver-embassy-" + std::to_string(::getpid()) + ".json");
    // Two units wait (a rarity-3 knight of ROYAL, a rarity-1 archer of PORT); ROYAL's first skill
    // stands at level 2 (10 + 20 region coins).
    std::ofstream(patch) << json{{"vault", {{"unitForERPs", {"KNIGHT_R3", "ARCHER_R1"}}}},
                                 {"embassy",
                                  {{"regions", json::array({{{"regionID", "ROYAL"}, {"point", 250}, {"level", 3},
                                                             {"lvSync", {{"lead", ""}, {"follows", json::array()}}}}})},
                                   {"skills", json::array({{{"key", "ROYAL_ES1"}, {"regionID", "ROYAL"}, {"skillID", "ES1"}, {"level", 2}}})}}}}
                                .dump();
    // The options are filled here without the fixture class above, because these calls need no
    // content opening tables.
    zrtools::FakeGameServer::Options options;
    options.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    options.repliesDir = ZR_FIXTURES_DIR + "/server";
    options.loginPatch = patch;
    zrtools::FakeGameServer server(options);
    zrtest::ServerPlayer p(server);
    std::filesystem::remove(patch);

    const json points = p.Func("embassy/updateRegionPoints", json::object());
    ASSERT_EQ(points["fec"], "OK");
    // Two units of two regions give two entries. The checks below rely on their order, which is
    // that of the waiting units.
    ASSERT_EQ(points["regionsUpdated"].size(), 2u);
    EXPECT_EQ(points["regionsUpdated"][0]["regionID"], "ROYAL");
    // The knight of rarity 3 adds 40 to the 250 that the patch gave ROYAL. The entry shows the new
    // total and not the gain.
    EXPECT_EQ(points["regionsUpdated"][0]["point"], 250 + 40);
    EXPECT_EQ(points["regionsUpdated"][1]["regionID"], "PORT");
    // The archer of rarity 1 is worth 20. The patch lists no entry for PORT, so its total is that
    // gain alone.
    EXPECT_EQ(points["regionsUpdated"][1]["point"], 20);
    const json after = p.Login();
    // The units are used up by the call, which is why the same call is refused when it is repeated
    // below.
    EXPECT_TRUE(after["vault"]["unitForERPs"].empty());
    EXPECT_EQ(after["embassy"]["regions"][0]["point"], 290);
    EXPECT_EQ(p.Func("embassy/updateRegionPoints", json::object())["fec"], "EMBASSY_NO_UNIT_FOR_REGION_POINT");
    EXPECT_EQ(p.Login(), after);

    const json reset = p.Func("embassy/skillReset", {{"regionID", "ROYAL"}});
    ASSERT_EQ(reset["fec"], "OK");
    EXPECT_EQ(reset["skillsUpdated"][0]["level"], 0);
    // The refund is what the levels cost, 10 for the first and 20 for the second, paid out as one
    // entry of 30.
    EXPECT_EQ(reset["addValuResults"][0]["valuObj"]["ITM"]["count"], 30);
    const json reseted = p.Login();
    // The reset itself costs 100 diamonds, while the refund is in region coins, so the two do not
    // offset each other.
    EXPECT_EQ(Crn(reseted, "diamond"), Crn(after, "diamond") - 100);
    EXPECT_EQ(Item(reseted, "regioncoin"), Item(after, "regioncoin") + 30);
    // The skill's entry stays in the list at level 0 and is not removed.
    EXPECT_EQ(reseted["embassy"]["skills"][0]["level"], 0);
    // ROYAL is refused only because the reset above left it without a levelled skill, so this loop
    // must come after it. The other two are an unknown region and a call without one.
    for (const auto& [prm, fec] : std::vector<std::pair<json, std::string>>{{{{"regionID", "ROYAL"}}, "EMBASSY_SKILL_NOT_LEVELED"},
                                                                             {{{"regionID", "NORTH"}}, "EMBASSY_REGION_INVALID"},
                                                                             {json::object(), "INVALID_PARAM"}}) {
        EXPECT_EQ(p.Func("embassy/skillReset", prm)["fec"], fec);
        EXPECT_EQ(p.Login(), reseted);
    }
}


TEST(FakeServerEmbassy, LevelUpsAndLevelSyncChangeTheAccountAndEveryRefusalChangesNothing) {
    const std::filesystem::path patch =
        std::filesystem::temp_directory_path() / ("zr-fakeserver-embassy-sync-" + std::to_string(::getpid()) + ".json");
    // ROYAL stands at level 1 with 250 points, no lead; UNDERDOG at 0 with 40 points.
    std::ofstream(patch) << json{{"embassy",
                                  {{"regions", json::array({{{"regionID", "ROYAL"}, {"point", 250}, {"level", 1},
                                                             {"lvSync", {{"lead", ""}, {"follows", json::array()}}}},
                                                            {{"regionID", "UNDERDOG"}, {"point", 40}, {"level", 0},
                                                             {"lvSync", {{"lead", ""}, {"follows", json::array()}}}}})},
                                   {"skills", json::array()}}}}
                                .dump();
    zrtools::FakeGameServer::Options options;
    options.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    options.repliesDir = ZR_FIXTURES_DIR + "/server";
    options.loginPatch = patch;
    zrtools::FakeGameServer server(options);
    zrtest::ServerPlayer p(server);
    std::filesystem::remove(patch);
    // Takes a fresh login before and after the call, so it can stand between successful calls at
    // any point. It compares with the state of that moment and not with that of the start.
    auto refused = [&p](const char* cmd, const json& prm, const std::string& fec) {
        const json before = p.Login();
        EXPECT_EQ(p.Func(cmd, prm)["fec"], fec) << cmd << " " << prm.dump();
        EXPECT_EQ(p.Login(), before) << cmd;
    };

    // Levels go up one at a time: from 1 the only valid next level is 2, so 3 is refused as a
    // level.
    refused("embassy/regionLevelUp", {{"regionID", "ROYAL"}, {"nextLevel", 3}}, "EMBASSY_LEVEL_INVALID");
    refused("embassy/regionLevelUp", {{"regionID", "UNDERDOG"}, {"nextLevel", 1}}, "EMBASSY_REGION_POINT_NOT_ENOUGH");
    refused("embassy/regionLevelUp", {{"regionID", "NORTH"}, {"nextLevel", 1}}, "EMBASSY_REGION_INVALID");
    const json up = p.Func("embassy/regionLevelUp", {{"regionID", "ROYAL"}, {"nextLevel", 2}});
    ASSERT_EQ(up["fec"], "OK");
    EXPECT_EQ(up["regionUpdated"]["level"], 2);
    EXPECT_EQ(up["regionUpdated"]["point"], 50) << "the level's 200 points are spent";
    // Level 3 is now the right next level, so the same request that failed on its level before
    // fails on the 50 points left.
    refused("embassy/regionLevelUp", {{"regionID", "ROYAL"}, {"nextLevel", 3}}, "EMBASSY_REGION_POINT_NOT_ENOUGH");

    // Skills: region level 2 leaves room for two levels in all.
    const json s1 = p.Func("embassy/skillLevelUp", {{"regionID", "ROYAL"}, {"skillID", "ES1"}, {"nextLevel", 1}});
    ASSERT_EQ(s1["fec"], "OK");
    EXPECT_EQ(s1["skillUpdated"]["level"], 1);
    // The rule of one step at a time holds for skills too: ES1 is at 1, so 3 would skip a level.
    refused("embassy/skillLevelUp", {{"regionID", "ROYAL"}, {"skillID", "ES1"}, {"nextLevel", 3}}, "EMBASSY_LEVEL_INVALID");
    ASSERT_EQ(p.Func("embassy/skillLevelUp", {{"regionID", "ROYAL"}, {"skillID", "ES1"}, {"nextLevel", 2}})["fec"], "OK");
    // ES1 at level 2 has filled the region's room of two, so even the first level of another skill
    // is refused. The call before it must have succeeded for this.
    refused("embassy/skillLevelUp", {{"regionID", "ROYAL"}, {"skillID", "ES2"}, {"nextLevel", 1}}, "EMBASSY_SKILL_INVEST_RESTRICT");
    // The account starts with 40 coins and pays 10 and 20 for the two levels, which leaves 10. The
    // refused calls cost nothing.
    EXPECT_EQ(Item(p.Login(), "regioncoin"), 40 - 10 - 20);
    // The room is still full here, yet the answer names the skill, so an unknown skill is found
    // before the room is checked.
    refused("embassy/skillLevelUp", {{"regionID", "ROYAL"}, {"skillID", "ES9"}, {"nextLevel", 1}}, "EMBASSY_SKILL_INVALID");

    // Level sync: ROYAL's level 2 opens two follower slots.
    refused("embassy/addLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 0}, {"unitGuid", "u-0002"}}, "EMBASSY_LVSYNC_NO_LEAD");
    refused("embassy/setLvSyncLead", {{"regionID", "ROYAL"}, {"unitGuid", "u-0003"}}, "EMBASSY_LVSYNC_REGION_MISMATCH");
    refused("embassy/setLvSyncLead", {{"regionID", "ROYAL"}, {"unitGuid", "u-none"}}, "UNIT_NOT_FOUND");
    // This lead is set only to show the level rule: with u-0002 in the lead, u-0001 cannot follow.
    // The other way round is accepted below.
    ASSERT_EQ(p.Func("embassy/setLvSyncLead", {{"regionID", "ROYAL"}, {"unitGuid", "u-0002"}})["fec"], "OK");
    refused("embassy/addLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 0}, {"unitGuid", "u-0001"}}, "EMBASSY_LVSYNC_LEVEL_INVALID");
    // A new lead replaces the old one, which frees u-0002 to become a follower.
    ASSERT_EQ(p.Func("embassy/setLvSyncLead", {{"regionID", "ROYAL"}, {"unitGuid", "u-0001"}})["fec"], "OK");
    // Two slots have the indexes 0 and 1, so 2 is the first one out of range.
    refused("embassy/addLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 2}, {"unitGuid", "u-0002"}}, "EMBASSY_LVSYNC_SLOT_INVALID");
    // A unit has one role in the sync: the lead cannot also be a follower, and further down a
    // follower cannot be made the lead.
    refused("embassy/addLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 0}, {"unitGuid", "u-0001"}}, "EMBASSY_LVSYNC_UNIT_TAKEN");
    // Slot 1 is filled while slot 0 is still empty, so slots need not be taken in order.
    const json add = p.Func("embassy/addLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 1}, {"unitGuid", "u-0002"}});
    ASSERT_EQ(add["fec"], "OK");
    EXPECT_EQ(add["regionUpdated"]["lvSync"]["lead"], "u-0001");
    ASSERT_EQ(add["regionUpdated"]["lvSync"]["follows"].size(), 2u) << "the list grows to the slot";
    EXPECT_EQ(add["regionUpdated"]["lvSync"]["follows"][1]["guid"], "u-0002");
    refused("embassy/setLvSyncLead", {{"regionID", "ROYAL"}, {"unitGuid", "u-0002"}}, "EMBASSY_LVSYNC_UNIT_TAKEN");
    // Slot 0 exists since the list grew, but it holds no unit, so there is nothing to release.
    refused("embassy/removeLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 0}}, "EMBASSY_LVSYNC_SLOT_INVALID");
    // Slot 1 is occupied and not cooling down, so there is no wait to buy off.
    refused("embassy/resetLvSyncFollowCool", {{"regionID", "ROYAL"}, {"followIdx", 1}}, "EMBASSY_LVSYNC_SLOT_INVALID");

    // A release cools the slot down; the paid reset frees it at once.
    const json removed = p.Func("embassy/removeLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 1}});
    ASSERT_EQ(removed["fec"], "OK");
    // The released slot keeps its place in the list with an empty guid, because the entry still
    // has to carry the time at which it opens again.
    EXPECT_EQ(removed["regionUpdated"]["lvSync"]["follows"][1]["guid"], "");
    EXPECT_GT(removed["regionUpdated"]["lvSync"]["follows"][1]["availTime"].get<double>(), 3000.0);
    // The same unit and slot were accepted before the release, so only the cooldown can be the
    // reason for the refusal.
    refused("embassy/addLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 1}, {"unitGuid", "u-0002"}}, "EMBASSY_LVSYNC_SLOT_INVALID");
    const json before = p.Login();
    const json reset = p.Func("embassy/resetLvSyncFollowCool", {{"regionID", "ROYAL"}, {"followIdx", 1}});
    ASSERT_EQ(reset["fec"], "OK");
    EXPECT_EQ(Crn(p.Login(), "diamond"), Crn(before, "diamond") - 100);
    // The very call that was refused during the cooldown now succeeds, which shows that the paid
    // reset reopened the slot.
    EXPECT_EQ(p.Func("embassy/addLvSyncFollow", {{"regionID", "ROYAL"}, {"followIdx", 1}, {"unitGuid", "u-0002"}})["fec"], "OK");
}

}  // namespace
