// The local game server's village and gacha calls over the account model: each call's change
// lists and results, the next login reply showing its effect, and a refused form changing nothing.
// Extra tables add a pickup train menu and a region train menu to the fixture game data.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Player = zrtest::ServerPlayer;

std::int64_t Held(const json& login, const std::string& itemID) {
    for (const json& it : login["inven"]["items"])
        if (it["itemID"] == itemID) return it["now"].get<std::int64_t>();
    return 0;
}
std::int64_t Diamonds(const json& login) { return login["vault"]["crns"]["diamond"]["now"].get<std::int64_t>(); }

TEST(FakeServerVillage, ACallsEffectIsInItsChangeListsAndTheNextLoginAndARefusalChangesNothing) {
    const fs::path dir = fs::temp_directory_path() / ("zr-fakeserver-village-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const json diamonds = {{"category", "CRN"}, {"CRN", {{"type", "diamond"}, {"amount", 50}}}};
    const json none = {{"category", ""}};
    std::ofstream(dir / "menus.json") << json{{"table", "GachaMenu"},
                                              {"rows",
                                               {{{"id", "GM_PICKUP"}, {"trainType", "PICKUP_TRAIN"}, {"region", ""}, {"runOne", "GR_PICKUP_1"}, {"runTen", ""}},
                                                {{"id", "GM_REGION_PORT"}, {"trainType", "REGION_TRAIN"}, {"region", "PORT"}, {"runOne", ""}, {"runTen", ""}}}}}
                                             .dump();
    std::ofstream(dir / "runs.json") << json{{"table", "GachaRun"},
                                             {"rows",
                                              {{{"id", "GR_PICKUP_1"}, {"menuID", "GM_PICKUP"}, {"pickCount", 1}, {"cost1Valu", diamonds}, {"cost2Valu", none},
                                                {"extraValu", none}, {"gcObj_candis", {"KNIGHT_R3", "ARCHER_R1"}}, {"gcObj_chanceGroups", json::array()}}}}}
                                            .dump();
    zrtools::FakeGameServer::Options options;
    options.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    options.repliesDir = ZR_FIXTURES_DIR + "/server";
    options.extraTables = {dir / "menus.json", dir / "runs.json"};
    zrtools::FakeGameServer server(options);

    struct Case {
        std::string name, cmd;
        json prm;
        std::function<void(const json& funcRes)> changes;
        std::function<void(const json& before, const json& after)> shows;
        json refusedPrm;
        std::string refusedFec;
    };
    const std::vector<Case> cases = {
        {"a building opens", "hero/openVillageBuilding", {{"buildingID", "market"}}, [](const json&) {},
         [](const json&, const json& after) {
             const json& opens = after["hero"]["village"]["opens"];
             EXPECT_EQ(std::count(opens.begin(), opens.end(), json("market")), 1);
         },
         {{"buildingID", "castle"}}, "INVALID_PARAM"},
        {"a ten pull paid with branches", "gacha/gachaV4", {{"menuID", "GM_NORMAL"}, {"pickCount", 10}, {"costNo", 2}},
         [](const json& r) {
             ASSERT_EQ(r["addValuResults"].size(), 10u);
             std::size_t units = 0;
             for (const json& w : r["wiChanges"]) units += w["keys"] == json({"unit", "add"});
             EXPECT_EQ(units, 10u);
             EXPECT_EQ(r["addValuResults"][0]["valuObj"]["category"], "UNT");
             EXPECT_FALSE(r["addValuResults"][0]["addedRes"]["unitGuid"].get<std::string>().empty());
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(after["units"].size(), before["units"].size() + 10);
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
        {"the pickup hero", "gacha/setPickupUnitID", {{"unitID", "ARCHER_R1"}}, [](const json&) {},
         [](const json&, const json& after) { EXPECT_EQ(after["gacha"]["pickup"]["unitID"], "ARCHER_R1"); },
         {{"unitID", "PRIEST_R1"}}, "GACHA_PICKUP_INVALID_UNIT"},
        {"a pickup pull", "gacha/gachaV4", {{"menuID", "GM_PICKUP"}, {"pickCount", 1}, {"costNo", 1}, {"pickupOpenID", "GDGachaPickupLimit@p#1"}},
         [](const json& r) { EXPECT_EQ(r["addValuResults"][0]["valuObj"]["UNT"]["unitID"], "ARCHER_R1") << "the pickup hero first"; },
         [](const json&, const json& after) {
             bool counted = false;
             for (const json& inst : after["contopen"]["arrInsts"])
                 counted = counted || (inst["openID"] == "GDGachaPickupLimit@p#1" && inst["playCount"] == 1);
             EXPECT_TRUE(counted);
         },
         {{"menuID", "GM_NONE"}, {"pickCount", 1}, {"costNo", 1}}, "GACHA_RUN_NOT_FOUND"},
        {"a region opens", "gacha/gachaOpenRegionMenu", {{"regionOpenID", "GDGachaRegionOpen@r#2"}, {"menuID", "GM_REGION_PORT"}},
         [](const json& r) {
             EXPECT_EQ(r["regionOpenID"], "GDGachaRegionOpen@r#2");
             EXPECT_EQ(r["menuIDs"], json({"GM_REGION_PORT"}));
         },
         [](const json& before, const json& after) {
             EXPECT_EQ(after["gacha"]["region"]["menuIDs"], json({"GM_REGION_PORT"}));
             EXPECT_EQ(Diamonds(after), Diamonds(before) - 100);
         },
         // Opened already in this window.
         {{"regionOpenID", "GDGachaRegionOpen@r#2"}, {"menuID", "GM_REGION_PORT"}}, "GACHA_REGION_ALREADY_OPEN"},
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
             for (const json& e : after["user"]["arrConfigBool"]) set = set || (e["key"] == "ucfg#b#no_gacha_recruit_confirm_popup" && e["value"] == true);
             EXPECT_TRUE(set);
         },
         {{"ucfgKey", "ucfg#b#x"}, {"valBool", 1}, {"forGameDay", 0}}, "INVALID_PARAM"},
    };
    Player p(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json before = p.Login();
        const json reply = p.Func(c.cmd, c.prm);
        ASSERT_EQ(reply["fec"], "OK");
        c.changes(reply);
        const json after = p.Login();
        c.shows(before, after);
        EXPECT_EQ(p.Func(c.cmd, c.refusedPrm)["fec"], c.refusedFec);
        EXPECT_EQ(p.Login(), after);
    }
    fs::remove_all(dir);
}

}  // namespace
