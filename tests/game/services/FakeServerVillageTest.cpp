// The local game server's village and gacha calls over the account model: each call's change
// lists and results, the next login reply showing its effect, and a refused form changing nothing.
// The fixture's content openings give the region train its windows.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Player = zrtest::ServerPlayer;

// Gives 0 for an item without an entry, so an item that is used up and dropped from the list still
// compares correctly.
std::int64_t Held(const json& login, const std::string& itemID) {
    for (const json& it : login["inven"]["items"])
        if (it["itemID"] == itemID) return it["now"].get<std::int64_t>();
    return 0;
}
// Each key on the path must be present, as a const json is not extended by indexing. The login
// patch of the test supplies the diamond entry.
std::int64_t Diamonds(const json& login) { return login["vault"]["crns"]["diamond"]["now"].get<std::int64_t>(); }

// The open id of the region trains' window open now in the fixture's content openings.
std::string RegionWindowNow() {
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // A file that cannot be opened or parsed makes json::parse throw, which gtest reports as a
    // failure of the calling test.
    const json openings = json::parse(std::ifstream(ZR_FIXTURES_DIR + "/contopen/ContOpen.json"));
    for (const json& r : openings["rows"]) {
        if (r["feature"] != "GDGachaRegionOpen") continue;
        const double start = r["schLoopStT"], period = r["schLoopPeriodSec"], dur = r["schLoopDurSec"];
        // k is the number of whole periods since the start. With start 1000, period 100, duration
        // 60 and now 1250, k is 2 and the window runs from 1200 to 1260, so it is open and its id
        // ends in "#3", as windows are numbered from 1.
        const auto k = static_cast<long long>(std::floor((now - start) / period));
        // Rounding down already puts now at or after the window's start, so only its end is
        // compared. At 1270 in the example above the window is over and the next row is tried.
        if (now < start + static_cast<double>(k) * period + dur) return "GDGachaRegionOpen@" + r["instID"].get<std::string>() + "#" + std::to_string(k + 1);
    }
    return {};
}

TEST(FakeServerVillage, ACallsEffectIsInItsChangeListsAndTheNextLoginAndARefusalChangesNothing) {
    // The id is worked out once and used by both region cases, so they have to run while this
    // window is still open.
    const std::string window = RegionWindowNow();
    ASSERT_FALSE(window.empty()) << "the fixture's region windows follow each other";
    zrtools::FakeGameServer::Options options;
    options.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    options.repliesDir = ZR_FIXTURES_DIR + "/server";
    // The server reads the same openings file as RegionWindowNow, so the window ids on both sides
    // come from the same rows.
    options.extraTables = {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"};
    // Diamonds for every pull and region of the cases.
    const fs::path patch = fs::temp_directory_path() / ("zr-fakeserver-village-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server is given its path.
    std::ofstream(patch) << json{{"vault", {{"crns", {{"diamond", {{"now", 2000}, {"added", 2000}, {"spent", 0}}}}}}}}.dump();
    options.loginPatch = patch;
    zrtools::FakeGameServer server(options);

    // changes checks the reply to the accepted call, shows compares the logins around it, and
    // refusedPrm goes to the same cmd afterwards and must be answered with refusedFec.
    struct Case {
        std::string name, cmd;
        json prm;
        std::function<void(const json& funcRes)> changes;
        std::function<void(const json& before, const json& after)> shows;
        json refusedPrm;
        std::string refusedFec;
    };
    // The order matters, because the cases run on one account: the pickup hero is set before the
    // pickup pull that expects it, and the second region expects the first to be open.
    const std::vector<Case> cases = {
        {"a building opens", "hero/openVillageBuilding", {{"buildingID", "market"}}, [](const json&) {},
         [](const json&, const json& after) {
             const json& opens = after["hero"]["village"]["opens"];
             EXPECT_EQ(std::count(opens.begin(), opens.end(), json("market")), 1);
         },
         {{"buildingID", "castle"}}, "INVALID_PARAM"},
        {"a ten pull paid with branches", "gacha/gachaV4", {{"menuID", "GM_NORMAL"}, {"pickCount", 10}, {"costNo", 2}},
         [](const json& r) {
             // An ASSERT inside a lambda leaves only the lambda, not the test. Here it keeps entry
             // 0 from being read when there are no results.
             ASSERT_EQ(r["addValuResults"].size(), 10u);
             std::size_t units = 0;
             // A reply carries other changes too, such as the payment, so only the entries that
             // add a unit are counted.
             for (const json& w : r["wiChanges"]) units += w["keys"] == json({"unit", "add"});
             EXPECT_EQ(units, 10u);
             EXPECT_EQ(r["addValuResults"][0]["valuObj"]["category"], "UNT");
             EXPECT_FALSE(r["addValuResults"][0]["addedRes"]["unitGuid"].get<std::string>().empty());
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(after["units"].size(), before["units"].size() + 10);
             // The pull costs 10 branches and the same pull is then refused, so the account must
             // hold at least 10 but fewer than 20 before this case.
             EXPECT_EQ(Held(after, "HOLY_BRANCH"), Held(before, "HOLY_BRANCH") - 10);
         },
         // The branches are spent now.
         {{"menuID", "GM_NORMAL"}, {"pickCount", 10}, {"costNo", 2}}, "ITEM_NOT_ENOUGH"},
        {"a single pull paid with diamonds", "gacha/gachaV4", {{"menuID", "GM_NORMAL"}, {"pickCount", 1}, {"costNo", 1}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"].size(), 1u); },
         [](const json& before, const json& after) {
             EXPECT_EQ(Diamonds(after), Diamonds(before) - 100);
             EXPECT_EQ(after["units"].size(), before["units"].size() + 1);
         },
         // A pickup pull without its window's opening.
         {{"menuID", "GM_PICKUP"}, {"pickCount", 1}, {"costNo", 1}}, "GACHA_CONTOPEN_INVALID"},
        {"the pickup hero", "gacha/setPickupUnitID", {{"unitID", "HELENA_CLASSIC"}}, [](const json&) {},
         [](const json&, const json& after) { EXPECT_EQ(after["gacha"]["pickup"]["unitID"], "HELENA_CLASSIC"); },
         // A rare hero of the pickup menu: only its epic heroes are featured.
         {{"unitID", "PRIEST_R1"}}, "GACHA_PICKUP_INVALID_UNIT"},
        {"a pickup pull", "gacha/gachaV4", {{"menuID", "GM_PICKUP"}, {"pickCount", 1}, {"costNo", 1}, {"pickupOpenID", "GDGachaPickupLimit@p#1"}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"][0]["valuObj"]["UNT"]["unitID"], "HELENA_CLASSIC") << "the pickup hero first"; },
         [](const json&, const json& after) {
             // The pull must be counted on the opening it named. The flag makes the case fail also
             // when the login has no entry for that opening.
             bool counted = false;
             for (const json& inst : after["contopen"]["arrInsts"])
                 counted = counted || (inst["openID"] == "GDGachaPickupLimit@p#1" && inst["playCount"] == 1);
             EXPECT_TRUE(counted);
         },
         {{"menuID", "GM_NONE"}, {"pickCount", 1}, {"costNo", 1}}, "GACHA_RUN_NOT_FOUND"},
        {"a region opens", "gacha/gachaOpenRegionMenu", {{"regionOpenID", window}, {"menuID", "GM_REGION_UNDERDOG"}},
         [window](const json& r) {
             // window is captured by value, so the stored function holds its own copy of the id.
             EXPECT_EQ(r["regionOpenID"], window);
             EXPECT_EQ(r["menuIDs"], json({"GM_REGION_UNDERDOG"}));
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(after["gacha"]["region"]["menuIDs"], json({"GM_REGION_UNDERDOG"}));
             EXPECT_EQ(Diamonds(after), Diamonds(before) - 100);
         },
         // Opened already in this window.
         {{"regionOpenID", window}, {"menuID", "GM_REGION_UNDERDOG"}}, "GACHA_REGION_ALREADY_OPEN"},
        {"a second region opens", "gacha/gachaOpenRegionMenu", {{"regionOpenID", window}, {"menuID", "GM_REGION_DEL"}},
         [](const json& r) { EXPECT_EQ(r["menuIDs"], json({"GM_REGION_UNDERDOG", "GM_REGION_DEL"})); },
         [](const json& before, const json& after) { EXPECT_EQ(Diamonds(after), Diamonds(before) - 100); },
         // A window that is not the one open now.
         {{"regionOpenID", "GDGachaRegionOpen@region_royal#1"}, {"menuID", "GM_REGION_OUTLAW"}}, "GACHA_CONTOPEN_INVALID"},
        {"an alert goes off", "badge/turnOff", {{"targetID", "a#gacha#item_avail"}}, [](const json&) {},
         [](const json&, const json& after) {
             for (const json& e : after["badge"]["arrAlerts"]) {
                 if (e["id"] == "a#gacha#item_avail") {
                     EXPECT_EQ(e["on"], false);
                 }
             }
         },
         {{"targetID", "a#none"}}, "BADGE_NOT_FOUND"},
        {"a setting for the day", "player/setConfigBool", {{"ucfgKey", "ucfg#b#no_gacha_recruit_confirm_popup"}, {"valBool", true}, {"forGameDay", 20450}},
         [](const json&) {},
         [](const json&, const json& after) {
             bool set = false;
             // The list may hold other settings, so one entry with both this key and the value
             // true is enough.
             for (const json& e : after["user"]["arrConfigBool"]) set = set || (e["key"] == "ucfg#b#no_gacha_recruit_confirm_popup" && e["value"] == true);
             EXPECT_TRUE(set);
         },
         {{"ucfgKey", "ucfg#b#x"}, {"valBool", 1}, {"forGameDay", 0}}, "INVALID_PARAM"},
    };
    Player p(server);
    for (const Case& c : cases) {
        // The checks inside the lambdas report only their own line; the trace adds the name of the
        // case to each failure.
        SCOPED_TRACE(c.name);
        const json before = p.Login();
        const json reply = p.Func(c.cmd, c.prm);
        // The answer code is asserted first, because the lambdas index into the reply without
        // checking that the keys exist.
        ASSERT_EQ(reply["fec"], "OK");
        c.changes(reply);
        // Taken between the accepted and the refused call, this login shows the effect of the
        // first and is the baseline for the second.
        const json after = p.Login();
        c.shows(before, after);
        // Some refusals hold only because the accepted call came first: the branches are spent, or
        // the region is already open.
        EXPECT_EQ(p.Func(c.cmd, c.refusedPrm)["fec"], c.refusedFec);
        EXPECT_EQ(p.Login(), after);
    }
    fs::remove(patch);
}

}  // namespace
