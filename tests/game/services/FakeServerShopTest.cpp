// The local game server's shop calls over the account model: each call's change lists, the next
// login reply showing its effect, and a refused form of it changing nothing. The game data
// carries the shop pages' refresh periods and an opened product; the account a reached pass
// level, an untaken exploration area, a subscription bought three days ago and the newbie offer
// started on its first day.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include "game/base/encoding/Zlib.h"
#include "game/base/gamedata/Bundle.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

using Player = zrtest::ServerPlayer;

// Reads the balance with no default, through const lookups that do not create or check a missing
// key. The currency and its "now" must therefore both be in the login reply.
std::int64_t Crn(const json& login, const char* type) { return login["vault"]["crns"][type]["now"].get<std::int64_t>(); }

// Finds a shop display by its id. The pointer leads into the login passed in, so that json must be
// a named value which outlives the use; the result of a call handed straight in would be gone by
// then. Null means the login lists no such display, and the callers assert on that before they
// dereference.
const json* Display(const json& login, const std::string& id) {
    for (const json& d : login["shop"]["displays"])
        if (d["id"] == id) return &d;
    return nullptr;
}

// A scratch directory that lives as long as the object. The process id in its name keeps test
// processes that run at the same time out of each other's files.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        // An earlier process with the same id may have left a directory behind if it ended before
        // its destructor ran, so each start is from an empty one.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// One table of cases drives the whole test: every case makes its call, checks the reply and the
// next login, then sends a form that must be refused. The game data and the account patch are
// written first, because the server is given their paths when it is constructed.
TEST(FakeServerShop, ACallsEffectIsInItsChangeListsAndTheNextLoginAndARefusalChangesNothing) {
    // Declared before the server, so it is destroyed after it and the files stay in place for the
    // server's whole life.
    const TempDir dir("zr-fakeserver-shop");
    const fs::path data = dir.path / "gamedata";
    // The tables are changed below, so the work is done on a copy and the shared fixtures stay as
    // they are for the other tests.
    fs::copy(ZR_FIXTURES_DIR + "/gamedata", data, fs::copy_options::recursive);
    json rows = json::parse(std::ifstream(ZR_FIXTURES_DIR + "/contopen/ShopPageRefresh.json"))["rows"];
    // The feature and the instID joined by "@" give the open id GDShopPrd@gold_diamonds, which the
    // opened product's case buys with.
    rows.push_back({{"feature", "GDShopPrd"}, {"instID", "gold_diamonds"}, {"cmTypeID", "SP_JEWEL_3"}, {"schFixStT", 1700000000},
                    {"schFixEdT", 4102444800}});
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before the server starts.
    std::ofstream(data / "tables" / "ContOpen.json") << json{{"table", "ContOpen"}, {"rows", rows}}.dump();
    // Opened for appending: the names already in the list stay, and the added table comes after
    // them.
    std::ofstream(data / "order.txt", std::ios::app) << "ContOpen\n";
    const double now = static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count());
    // The subscription began three days and one minute ago: 259260 s / 86400 gives 3 whole days,
    // and with day 2 claimed last, day 3 is the one due. A misVal of 15 reaches pass level 1 but
    // not level 2. In the nested braces a list of name and value pairs becomes an object, and the
    // extra pair of braces around it makes an array of one; without it "passes" would be an
    // object.
    const json patch = {
        {"shop",
         {{"passes", {{{"index", 1}, {"openID", "PASS@p1"}, {"purchased", false}, {"freeRewards", json::array()}, {"paidRewards", json::array()}}}},
          {"subscrs", {{{"id", "SUB_MONTH"}, {"activeDayTime", now - 3 * 86400 - 60}, {"activeDayCount", 30}, {"lastClaimDay", 2}}}}}},
        {"contopen", {{"shopPassReqs", {{{"passIndex", 1}, {"openID", "PASS@p1"}, {"misVal", 15}}}}}},
        {"hero", {{"shop", {{"speWorldUnlock", {1}}, {"speWorldTaken", json::array()}}}}}};
    std::ofstream(dir.path / "patch.json") << patch.dump();
    zrtools::FakeGameServer::Options options;
    options.gameDataDir = data;
    options.repliesDir = ZR_FIXTURES_DIR + "/server";
    options.loginPatch = dir.path / "patch.json";
    zrtools::FakeGameServer server(options);
    const std::string daily = "GDShopPageRefresh@daily#1";

    // One call and its checks. changes sees the reply, shows the logins before and after, and
    // refusedPrm goes to the same command once the first call has succeeded. A case with nothing
    // to check still needs an empty lambda, since calling an unset std::function throws.
    struct Case {
        std::string name, cmd;
        json prm;
        std::function<void(const json& funcRes)> changes;
        std::function<void(const json& before, const json& after)> shows;
        json refusedPrm;
        std::string refusedFec;
    };
    // Some callbacks hold daily by reference, so the cases must not outlive this test body.
    const std::vector<Case> cases = {
        {"a display's step", "shop/buyPrdV3", {{"pageOpenID", daily}, {"shopPrdID", "SP_DAILY_TOP_1"}},
         [&](const json& r) {
             EXPECT_EQ(r["newDisplay"], (json{{"id", "SD_DAILY_TOP"}, {"openID", daily}, {"stepIdx", 1}, {"loopCount", 0}}));
             EXPECT_EQ(r["wiChanges"].back()["valShopPrd"], (json{{"id", "SP_DAILY_TOP_1"}, {"buyCount", 1}}));
             EXPECT_EQ(r["addValuResults"].size(), 2u);
         },
         [](const json& before, const json& after) {
             // Price and goods meet in one balance: 1000 paid and 500 received leave the gold 500
             // lower.
             EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") - 1000 + 500);
             EXPECT_EQ(Crn(after, "diamond"), Crn(before, "diamond") + 100);
             ASSERT_NE(Display(after, "SD_DAILY_TOP"), nullptr);
             EXPECT_EQ((*Display(after, "SD_DAILY_TOP"))["stepIdx"], 1);
         },
         // The display offers its second step now.
         {{"pageOpenID", daily}, {"shopPrdID", "SP_DAILY_TOP_1"}}, "SHOPPRD_STEP_INVALID"},
        {"the first purchase's bonus", "shop/buyPrdV3", {{"pageOpenID", daily}, {"shopPrdID", "SP_DAILY_LEFT"}}, [](const json&) {},
         [](const json& before, const json& after) { EXPECT_EQ(Crn(after, "diamond"), Crn(before, "diamond") + 150); },
         // Another page's period.
         {{"pageOpenID", "GDShopPageRefresh@weekly#1"}, {"shopPrdID", "SP_DAILY_LEFT"}}, "SHOPPRD_CONTOPEN_INVALID"},
        {"an opened product", "shop/buyPrdV2", {{"prdOpenID", "GDShopPrd@gold_diamonds"}}, [](const json&) {},
         [](const json& before, const json& after) {
             EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") - 2000);
             EXPECT_EQ(Crn(after, "diamond"), Crn(before, "diamond") + 50);
         },
         {{"prdOpenID", "GDShopPrd@nothing"}}, "SHOPPRD_CONTOPEN_INVALID"},
        {"an opened product with a buy limit", "shop/buyPrdV2", {{"prdOpenID", "GDShopPrd@item_free"}},
         [](const json& r) {
             // The change is addressed by a path of keys, here down to the play count of one
             // opened instance, and valInt is the count after the purchase.
             EXPECT_EQ(r["wiChanges"].back(), (json{{"keys", {"coInst", "GDShopPrd@item_free", "playCount"}}, {"valInt", 1}}));
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") + 500);
             const json& insts = after["contopen"]["arrInsts"];
             // The instance is searched for, as its place in the list is not part of the check.
             // The openID is compared first, so playCount is read from the matching entry alone.
             EXPECT_TRUE(std::any_of(insts.begin(), insts.end(), [](const json& i) {
                 return i["openID"] == "GDShopPrd@item_free" && i["playCount"] == 1;
             }));
         },
         // Its one purchase of the period is made.
         {{"prdOpenID", "GDShopPrd@item_free"}}, "SHOPPRD_SOLD_OUT"},
        {"a box product, opened at once", "shop/buyPrdV2", {{"prdOpenID", "GDShopPrd@hero_box"}},
         [](const json& r) {
             EXPECT_EQ(r["marketBoxType"], 104);
             const json& draw = r["addValuResults"].back();
             EXPECT_FALSE(draw.contains("valuObj")) << "the result stands for the draw";
             ASSERT_EQ(draw["addedValusByGacha"].size(), 10u) << "ten tickets, ten heroes";
             for (const json& g : draw["addedValusByGacha"]) {
                 EXPECT_EQ(g["valuObj"]["category"], "UNT");
                 // A drawn hero has to be a unit of the account with a guid of its own, which the
                 // ten added units in the next login bear out.
                 EXPECT_FALSE(g["addedRes"]["unitGuid"].get<std::string>().empty());
             }
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") - 1000);
             EXPECT_EQ(after["units"].size(), before["units"].size() + 10);
             // An account without the item counts as zero, so the comparison also holds when
             // neither login lists any ticket.
             auto tickets = [](const json& login) {
                 for (const json& i : login["inven"]["items"])
                     if (i["itemID"] == "GT_HERO") return i["now"].get<std::int64_t>();
                 return std::int64_t{0};
             };
             EXPECT_EQ(tickets(after), tickets(before)) << "the tickets are the box, not items";
         },
         {{"prdOpenID", 7}}, "INVALID_PARAM"},
        {"a page refresh", "shop/refreshPage", {{"pageOpenID", daily}},
         [](const json& r) { EXPECT_EQ(r["newDisplays"].size(), 6u) << "every display of the daily page"; },
         [&](const json&, const json& after) {
             ASSERT_NE(Display(after, "SD_DAILY_B"), nullptr);
             EXPECT_EQ((*Display(after, "SD_DAILY_B"))["openID"], daily);
         },
         {{"pageOpenID", "DAILY"}}, "SHOPPRD_CONTOPEN_INVALID"},
        {"a pass level's free reward", "shop/claimPass", {{"subLv", 1}, {"openID", "PASS@p1"}, {"rewardNo", 0}},
         [](const json& r) { EXPECT_EQ(r["newShopPass"]["freeRewards"], json({1})); },
         [](const json& before, const json& after) { EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") + 100); },
         // The paid reward of a pass not bought.
         {{"subLv", 1}, {"openID", "PASS@p1"}, {"rewardNo", 1}}, "PASS_NOT_PURCHASED"},
        {"a pass level not reached", "shop/claimPass", {{"subLv", 1}, {"openID", "PASS@p1"}, {"rewardNo", 0}}, [](const json&) {},
         [](const json&, const json&) {}, {{"subLv", 2}, {"openID", "PASS@p1"}, {"rewardNo", 0}}, "PASS_NOT_REACHED"},
        {"an old pass period", "shop/claimPass", {{"subLv", 1}, {"openID", "PASS@p1"}, {"rewardNo", 0}}, [](const json&) {},
         [](const json&, const json&) {}, {{"subLv", 1}, {"openID", "PASS@p0"}, {"rewardNo", 0}}, "INVALID_OPEN_ID"},
        {"an exploration group's product", "shop/buyPrdV3", {{"pageOpenID", "GDShopPageRefresh@explore"}, {"shopPrdID", "SP_EXPLORE_1"}},
         [](const json& r) {
             // The reply names the unlock by the path shop/openspeworld, while the login carries
             // it under hero.shop.speWorldUnlock.
             EXPECT_EQ(r["wiChanges"].back(), (json{{"keys", {"shop", "openspeworld"}}, {"valInt", 1}})) << "the first group";
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") - 300);
             EXPECT_EQ(after["hero"]["shop"]["speWorldUnlock"], json({1}));
         },
         {{"pageOpenID", "GDShopPageRefresh@explore"}, {"shopPrdID", "SP_EXPLORE_1"}}, "SHOPPRD_STEP_INVALID"},
        {"an exploration area", "shop/claimSpeWorld", {{"area", 1}},
         [](const json& r) { EXPECT_EQ(r["newShopSpeWorldTaken"], json({1})); },
         [](const json& before, const json& after) { EXPECT_EQ(Crn(after, "diamond"), Crn(before, "diamond") + 50); },
         {{"area", 1}}, "SPEWORLD_ALREADY_TAKEN"},
        {"today's subscription delivery", "shop/claimSubscr", {{"subscrID", "SUB_MONTH"}, {"claimDay", 3}},
         [](const json& r) { EXPECT_EQ(r["newSubscr"]["lastClaimDay"], 3); },
         [](const json& before, const json& after) { EXPECT_EQ(Crn(after, "diamond"), Crn(before, "diamond") + 100); },
         {{"subscrID", "SUB_MONTH"}, {"claimDay", 3}}, "OUT_OF_CLAIM_DAY"},
        {"an offer's start", "shop/startCRM", {{"shopCRMID", "CRM_STARTER"}}, [](const json& r) { EXPECT_GT(r["newCRM"]["startDate"], 0); },
         [](const json&, const json& after) { EXPECT_GT(after["shop"]["crms"][0]["startDate"], 0); }, {{"shopCRMID", "CRM_STARTER"}},
         "CRM_ALREADY_STARTED"},
        {"the running newbie offer's product", "shop/buyPrdV3", {{"pageOpenID", "GDShopPageRefresh@crm"}, {"shopPrdID", "SP_NEWBIE_PACK"}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"].size(), 5u); },
         [now](const json& before, const json& after) {
             // The fixture's started offer starts on the player's first day, and is bought now.
             ASSERT_EQ(before["shop"]["crms"][1]["crmID"], "NewbiePack");
             // The start of the current UTC day: for a now of 1700010000 the division gives
             // 19676.04, the floor 19676, and the product 1700006400. Whole seconds of this size
             // are exact in a double, so equality can be asked for.
             EXPECT_EQ(before["shop"]["crms"][1]["startDate"].get<double>(), std::floor(now / 86400) * 86400);
             EXPECT_FALSE(before["shop"]["crms"][1]["purchased"].get<bool>());
             EXPECT_TRUE(after["shop"]["crms"][1]["purchased"].get<bool>());
             // Two of the goods are gold, so after the price of 3000 the balance is 22000 higher.
             EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") - 3000 + 20000 + 5000);
         },
         // Its display sells it once.
         {{"pageOpenID", "GDShopPageRefresh@crm"}, {"shopPrdID", "SP_NEWBIE_PACK"}}, "SHOPPRD_SOLD_OUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each case. Three cases claim the same free pass reward and each must
        // get OK, so no case may see what another has done.
        Player p(server);
        const json before = p.Login();
        const json reply = p.Call(c.cmd, c.prm)["funcRes"];
        // Ends the whole test, not just this case: the checks below would read fields that a
        // refused reply need not have.
        ASSERT_EQ(reply["fec"], "OK");
        // A failed ASSERT inside a callback returns from the callback only, so the steps below
        // still run for this case.
        c.changes(reply);
        const json after = p.Login();
        c.shows(before, after);
        // Sent to the account as the first call left it, which is what several refusals rest on:
        // area 1 is claimed with OK above and is already taken here.
        EXPECT_EQ(p.Call(c.cmd, c.refusedPrm)["funcRes"]["fec"], c.refusedFec);
        // The whole login is compared, not only the balances, so a refusal that touched any part
        // of it would show.
        EXPECT_EQ(p.Login(), after);
    }
}

// Extra table files join their rows to the game data: the client's download has them and the
// server's calls read them (a purchase in a page period they alone define is answered).
TEST(FakeServerShop, ExtraTablesJoinTheGameDataTheClientDownloadsAndTheCallsRead) {
    zrtools::FakeGameServer::Options options;
    options.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    options.repliesDir = ZR_FIXTURES_DIR + "/server";
    options.extraTables = {ZR_FIXTURES_DIR + "/contopen/ContOpen.json", ZR_FIXTURES_DIR + "/contopen/ShopPageRefresh.json"};
    zrtools::FakeGameServer server(options);
    // Counted from the files themselves, so rows can be added to them without a change here. The
    // base game data has no share in the count and must bring no ContOpen rows of its own.
    std::size_t expected = 0;
    for (const auto& path : options.extraTables) expected += json::parse(std::ifstream(path))["rows"].size();

    httplib::Client http("127.0.0.1", server.Port());
    const auto res = http.Get(("/data/" + server.GameDataHash() + "/data.cli").c_str());
    // The result is empty when the connection fails, so it is tested before its status is read.
    ASSERT_TRUE(res && res->status == 200);
    // The body is a compressed bundle: it is unpacked to text, then parsed into named files that
    // each hold a table as a json string.
    const GameData::FileBundle bundle = GameData::ParseFileBundle(
        Q407::Util::ZlibNetUtil::DecompressToString(std::vector<std::uint8_t>(res->body.begin(), res->body.end())));
    std::size_t contOpens = 0, tables = 0;
    for (const auto& file : bundle.files) {
        if (file.name == "ContOpen") contOpens += json::parse(file.jsonstr)["rows"].size();
        ++tables;
    }
    EXPECT_EQ(contOpens, expected) << "both files' rows in the one table";
    EXPECT_GT(tables, 1u) << "the fixture's own tables stay";

    Player p(server);
    const json reply = p.Call("shop/buyPrdV3", {{"pageOpenID", "GDShopPageRefresh@daily#1"}, {"shopPrdID", "SP_DAILY_TOP_1"}});
    EXPECT_EQ(reply["funcRes"]["fec"], "OK");
}

}  // namespace
