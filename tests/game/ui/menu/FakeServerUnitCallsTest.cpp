// The local game server's answers to the unit calls of the tab bar and the unit screens, read
// with the client's reply records.
#include "FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <unistd.h>

#include "game/protocol/FuncRes.h"
#include "game/protocol/UnitReplies.h"

namespace {

using json = nlohmann::json;

// A logged-in player speaking to the server as the client does.
struct Player {
    // The three calls must run in this order: the account's guid and passKey go into
    // player/create, and the guid and accKey that come back open the login. Until the last one
    // returns, sesKey is empty and Send leaves the session block out; filling it switches later
    // calls to the logged-in form.
    explicit Player(zrtools::FakeGameServer& server) : http("127.0.0.1", server.Port()) {
        http.set_read_timeout(60, 0);  // generous: it only bounds a failing test
        const json account = Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        const json made = Call("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}})["funcRes"];
        guid = made["account"]["players"][0]["guid"];
        const std::string accKey = made["account"]["players"][0]["accKey"];
        sesKey = Call("player/login", {{"guid", guid}, {"accKey", accKey}})["funcRes"]["loginRes"]["meta"]["sesKey"];
    }
    // Returns the raw reply text, so that a test can hand it to the client's own reader or let
    // Call parse it. A failed connection and a status other than 200 both come back as an empty
    // string.
    std::string Send(const std::string& cmd, const json& prm) {
        json body = {{"prmFunc", prm}};
        if (!sesKey.empty()) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            // Raised before it is sent, so the first call after the login carries 1 and the login
            // itself takes no number.
            body["prmSeqNo"] = {{"seqNo", ++seqNo}};
        }
        auto res = http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
        return res && res->status == 200 ? res->body : "";
    }
    // An empty body fails the test under the command's name but does not stop it: the caller gets
    // a null json.
    json Call(const std::string& cmd, const json& prm) {
        const std::string body = Send(cmd, prm);
        EXPECT_FALSE(body.empty()) << cmd;
        return body.empty() ? json() : json::parse(body);
    }
    // Gives the answer code inside funcRes, or "?" when fec is absent, which matches no expected
    // code. Codes outside funcRes, such as the aec of a rejected session, are read through Call
    // instead.
    std::string Fec(const std::string& cmd, const json& prm) { return Call(cmd, prm)["funcRes"].value("fec", std::string("?")); }
    httplib::Client http;
    std::string guid, sesKey;
    int seqNo = 0;
};

// GoogleTest builds the fixture anew for each test, so units used up in one test are there again
// in the next.
struct FakeServerUnitCalls : ::testing::Test {
    zrtools::FakeGameServer server{[] {
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = ZR_FIXTURES_DIR + "/server";
        return o;
    }()};
};

// The second list pairs an owned unit with an unknown one: a single bad guid refuses the whole
// list. An empty list is a parameter error, not a call with nothing to do.
TEST_F(FakeServerUnitCalls, UnsetNewAddedTakesTheOwnedUnitsAndRefusesOthers) {
    Player p(server);
    EXPECT_EQ(p.Fec("unit/unsetNewAdded", {{"unitGuids", {"u-0003"}}}), "OK");
    EXPECT_EQ(p.Fec("unit/unsetNewAdded", {{"unitGuids", {"u-0003", "u-9999"}}}), "UNIT_NOT_FOUND");
    EXPECT_EQ(p.Fec("unit/unsetNewAdded", {{"unitGuids", json::array()}}), "INVALID_PARAM");
    // Still not empty, so Send keeps adding the session block, now with a key the server did not
    // give out.
    p.sesKey = "stale";
    EXPECT_EQ(p.Call("unit/unsetNewAdded", {{"unitGuids", {"u-0003"}}})["aec"], "APIERR_PLAYER_SESKEY");
}

TEST_F(FakeServerUnitCalls, AscendGivesTheRowsUnitTypeAndRefusesBadMaterials) {
    Player p(server);
    // The extra pair of braces makes infos an array holding one object, which is the shape the
    // call takes.
    const auto info = [](const std::string& base, std::vector<std::string> mats) {
        return json{{"infos", {{{"baseUnitGuid", base}, {"matUnitGuids", mats}}}}};
    };
    struct Case {
        json prm;
        std::string fec;
    };
    // The accepted call further down gives u-0001 two different materials, so the rows for it try
    // one material, the same one twice, the base itself, and a guid the account lacks. The last
    // two send infos as an empty array and as a number.
    const std::vector<Case> refused = {
        {info("u-9999", {"u-0002", "u-0003"}), "UNIT_NOT_FOUND"},
        {info("u-0002", {"u-0001", "u-0003"}), "UNIT_NOT_ASCENDABLE"},  // no row for the rarity-3 knight
        {info("u-0001", {"u-0002"}), "INVALID_MATERIAL"},
        {info("u-0001", {"u-0002", "u-0002"}), "INVALID_MATERIAL"},
        {info("u-0001", {"u-0001", "u-0002"}), "INVALID_MATERIAL"},
        {info("u-0001", {"u-0002", "u-7777"}), "UNIT_NOT_FOUND"},
        {json{{"infos", json::array()}}, "INVALID_PARAM"},
        {json{{"infos", 3}}, "INVALID_PARAM"},
    };
    for (const Case& c : refused) EXPECT_EQ(p.Fec("unit/ascendV2", c.prm), c.fec) << c.prm.dump();

    // Nothing was taken by the refusals; the ascension takes its materials.
    const auto ok = ZR::Proto::ReadFuncRes<ZR::Res::UnitAscendV2>(p.Send("unit/ascendV2", info("u-0001", {"u-0002", "u-0003"})));
    ASSERT_TRUE(ok.IsOK()) << ok.fec;
    ASSERT_EQ(ok.results.size(), 1u);
    EXPECT_EQ(ok.results[0].baseUnitGuid, "u-0001");
    EXPECT_EQ(ok.results[0].newTypeID, "KNIGHT_R3");
    // The base is of its new type, which has no row; the materials are gone.
    EXPECT_EQ(p.Fec("unit/ascendV2", info("u-0001", {"u-0002", "u-0003"})), "UNIT_NOT_ASCENDABLE");
    // The refusal above concerns the base and would read the same with the materials still there,
    // so one of them is asked for by itself.
    EXPECT_EQ(p.Fec("unit/unsetNewAdded", {{"unitGuids", {"u-0003"}}}), "UNIT_NOT_FOUND");
}

}  // namespace

// The unit screen's growth calls over an account rich enough to pay for them: the fixture
// replies with the currencies raised.
struct FakeServerUnitGrowth : ::testing::Test {
    // The process id keeps test programs that run at the same time apart; tests within one program
    // use the same path in turn.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zr_unit_growth_" + std::to_string(::getpid()));
    // A pointer, because the server has to be made after SetUp has written the changed login
    // reply.
    std::unique_ptr<zrtools::FakeGameServer> server;
    void SetUp() override {
        // Clears what an aborted run may have left: the copy below has no overwrite option and
        // would fail on files already there.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        std::ifstream in(dir / "player_login.json");
        json login = json::parse(in);
        in.close();
        for (const char* crn : {"crystal", "essence", "gold"}) login["vault"]["crns"][crn]["now"] = 100000;
        // The unnamed stream is destroyed at the end of this statement, so the file is written out
        // before the server is made.
        std::ofstream(dir / "player_login.json") << login.dump();
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = dir;
        server = std::make_unique<zrtools::FakeGameServer>(o);
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    // The costs are the client's claim, for the server to compare with its own. The level reached
    // is not itself paid for: going from 5 to 7 costs levels 5 and 6.
    static json LevelUp(const std::string& guid, int from, int to, std::int64_t crystal, std::int64_t essence, std::int64_t gold) {
        return {{"unitGuid", guid}, {"oldLv", from},     {"newLv", to},          {"cliReqCrystal", crystal},
                {"cliReqEssence", essence}, {"cliReqGold", gold}, {"cliReqHolyBranch", 0}};
    }
};

TEST_F(FakeServerUnitGrowth, LevelUpPaysTheLevelsBetweenAndRefusesWhatDoesNotMatchTheAccount) {
    Player p(*server);
    struct Case {
        json prm;
        std::string fec;
    };
    // u-0002 is level 5 of rarity 3 (maximum 50); levels 5 and 6 cost 1100 crystal, 110 essence, 11000 gold.
    const std::vector<Case> refused = {
        {LevelUp("u-9999", 5, 7, 1100, 110, 11000), "UNIT_NOT_FOUND"},
        {LevelUp("u-0002", 6, 7, 600, 60, 6000), "UNIT_LEVEL_MISMATCH"},
        {LevelUp("u-0002", 5, 5, 0, 0, 0), "INVALID_PARAM"},
        {LevelUp("u-0002", 5, 51, 0, 0, 0), "UNIT_MAX_LEVEL"},
        {LevelUp("u-0002", 5, 7, 1000, 110, 11000), "INVALID_COST"},
        {LevelUp("u-0001", 12, 31, 0, 0, 0), "UNIT_MAX_LEVEL"},  // rarity 1: maximum 30
    };
    // The codes also fix the order of the checks: 5 to 51 claims a cost of 0 and is answered with
    // the maximum, not the cost. A level costs its number times 100 crystal, 10 essence and 1000
    // gold, so 6 to 7 claims the right 600, 60 and 6000 and fails on the old level alone.
    for (const Case& c : refused) EXPECT_EQ(p.Fec("unit/levelUp", c.prm), c.fec) << c.prm.dump();
    const json ok = p.Call("unit/levelUp", LevelUp("u-0002", 5, 7, 1100, 110, 11000));
    ASSERT_EQ(ok["funcRes"]["fec"], "OK");
    const auto reply = ok["funcRes"].get<ZR::Res::UnitLevelUp>();
    EXPECT_EQ(reply.newLv, 7);
    std::map<std::string, std::int64_t> held;
    // The client paid ahead of the call: the costs come back as its pre-changes, never to be
    // applied a second time.
    for (const json& change : ok["funcRes"]["preWICs"]) held[change["keys"][1]] = change["deltaCrn"]["crn"]["now"];
    // From 100000 of each: less 1100 is 98900, less 110 is 99890, less 11000 is 89000. Comparing
    // whole maps also catches a currency that should not be listed.
    EXPECT_EQ(held, (std::map<std::string, std::int64_t>{{"crystal", 98900}, {"essence", 99890}, {"gold", 89000}}));
    EXPECT_TRUE(ok["funcRes"]["wiChanges"].empty()) << ok["funcRes"]["wiChanges"].dump();
    EXPECT_EQ(p.Fec("unit/levelUp", LevelUp("u-0002", 5, 7, 1100, 110, 11000)), "UNIT_LEVEL_MISMATCH") << "the account holds 7 now";
    // Level 7 alone costs 7 times 100, 10 and 1000. This passes only if the first payment raised
    // the stored level.
    EXPECT_EQ(p.Fec("unit/levelUp", LevelUp("u-0002", 7, 8, 700, 70, 7000)), "OK");
}

TEST_F(FakeServerUnitGrowth, LockAndUpperPassiveLevelsChangeOnlyWhenAllowed) {
    Player p(*server);
    EXPECT_EQ(p.Fec("unit/setUnitLocked", {{"unitGuid", "u-0001"}, {"locked", true}}), "OK");
    EXPECT_EQ(p.Fec("unit/setUnitLocked", {{"unitGuid", "u-9999"}, {"locked", true}}), "UNIT_NOT_FOUND");
    // Leaving the flag out is a parameter error; it is not taken as false.
    EXPECT_EQ(p.Fec("unit/setUnitLocked", {{"unitGuid", "u-0001"}}), "INVALID_PARAM");
    struct Case {
        std::string guid;
        int next;
        std::string fec;
    };
    // Level rows: 1 (rarity 4), 2 (rarity 5), 3 (rarity 6); every fixture hero is rarity 3 or less.
    const std::vector<Case> cases = {
        {"u-9999", 1, "UNIT_NOT_FOUND"},
        {"u-h01", 2, "INVALID_PARAM"},
        {"u-h01", 1, "UNIT_RARITY_LOW"},
        {"u-0001", 1, "UNIT_RARITY_LOW"},
    };
    // For u-h01, level 2 fails as a parameter while level 1 gets as far as the rarity, so a
    // skipped level is refused before the rarity is looked at.
    for (const Case& c : cases)
        EXPECT_EQ(p.Fec("unit/upperPassiveSkillLevelUp", {{"unitGuid", c.guid}, {"nextLevel", c.next}}), c.fec) << c.guid << " " << c.next;
}

// Disassembly: every unit checked before any leaves; the units leave with their coins paid.
TEST_F(FakeServerUnitCalls, DisassemblyTakesLowGradeUnitsOutsideTheDefaultPartyAndPaysTheirCoins) {
    Player p(server);
    const auto guids = [](std::vector<std::string> g) { return json{{"unitGuids", g}}; };
    struct Case {
        json prm;
        std::string fec;
    };
    // The first four lists pair u-d01, which can be taken, with a bad second unit. A server that
    // removed units while still checking would lose u-d01 here, and the accepted call below, which
    // names it again, would fail.
    const std::vector<Case> refused = {
        {guids({"u-d01", "u-9999"}), "UNIT_NOT_FOUND"},
        {guids({"u-d01", "u-d03"}), "UNIT_LOCKED"},
        {guids({"u-d01", "u-0001"}), "UNIT_IN_PARTY"},
        {guids({"u-d01", "u-h01"}), "UNIT_NOT_DISASSEMBLABLE"},  // rarity 3
        {guids({"u-d01", "u-d01"}), "INVALID_PARAM"},
        {guids({}), "INVALID_PARAM"},
        {json{{"unitGuids", "u-d01"}}, "INVALID_PARAM"},
    };
    for (const Case& c : refused) EXPECT_EQ(p.Fec("unit/disassemV2", c.prm), c.fec) << c.prm.dump();

    const json r = p.Call("unit/disassemV2", guids({"u-d01", "u-d02"}));
    const auto ok = ZR::Proto::ReadFuncRes<ZR::Res::UnitDisassem>(r.dump());
    ASSERT_TRUE(ok.IsOK()) << ok.fec;
    ASSERT_EQ(ok.addValuResults.size(), 1u);
    EXPECT_EQ(r["funcRes"]["addValuResults"][0]["valuObj"]["ITM"]["count"], 20) << "two rarity-0 units at 10 coins each";
    bool coinChange = false;
    // The list is searched, so the place of the coin change among other changes does not matter.
    for (const json& ch : r["funcRes"]["wiChanges"]) coinChange |= ch["keys"] == json::array({"item", "regioncoin"});
    EXPECT_TRUE(coinChange) << "the coins come as an item change list";
    EXPECT_EQ(p.Fec("unit/disassemV2", guids({"u-d01"})), "UNIT_NOT_FOUND") << "the units are gone";
}

namespace {

// Reset: the unit goes back to level 1 for its cost and gets back what its levels cost, with the
// gears it wore; refusals change nothing.
TEST_F(FakeServerUnitCalls, ResetTakesAGrownUnitBackToLevelOneForItsCost) {
    Player p(server);
    const auto reset = [](const std::string& guid, int costNo) { return json{{"unitGuid", guid}, {"costNo", costNo}}; };
    struct Case {
        json prm;
        std::string fec;
    };
    // Cost numbers 0 and 2 are accepted further down, so -1 and 3 lie just past the two ends. The
    // last row leaves the unit out.
    const std::vector<Case> refused = {
        {reset("u-9999", 2), "UNIT_NOT_FOUND"},
        {reset("u-d01", 2), "UNIT_NOT_RESETABLE"},  // level 1
        {reset("u-0001", -1), "INVALID_PARAM"},
        {reset("u-0001", 3), "INVALID_PARAM"},
        {json{{"costNo", 2}}, "INVALID_PARAM"},
    };
    for (const Case& c : refused) EXPECT_EQ(p.Fec("unit/resetUnit", c.prm), c.fec) << c.prm.dump();

    // u-0001 is level 12 wearing g-0001; levels 1-11 cost 6600 crystal, 660 essence, 66000 gold.
    const json r = p.Call("unit/resetUnit", reset("u-0001", 2));
    const auto ok = ZR::Proto::ReadFuncRes<ZR::Res::UnitResetUnit>(r.dump());
    ASSERT_TRUE(ok.IsOK()) << ok.fec;
    EXPECT_EQ(ok.unit.meta.guid, "u-0001");
    EXPECT_EQ(ok.unit.growth.level, 1);
    std::map<std::string, std::int64_t> returned;
    for (const auto& a : ok.addValuResults)
        if (a.valuObj != nullptr && a.valuObj->CRN) returned[a.valuObj->CRN->type] = a.valuObj->GetCount();
    // The levels below 12 add up to 1 + 2 + ... + 11 = 66, times 100, 10 and 1000. Level 12 was
    // reached but not yet paid beyond, so it gives nothing back.
    EXPECT_EQ(returned, (std::map<std::string, std::int64_t>{{"crystal", 6600}, {"essence", 660}, {"gold", 66000}}));
    std::map<std::string, std::int64_t> deltas;
    bool gear = false;
    for (const json& ch : r["funcRes"]["wiChanges"]) {
        // Summed by currency, so the result holds even if one currency comes in several changes; a
        // cost counts as negative.
        if (ch["keys"][0] == "currency") deltas[ch["keys"][1]] += ch["deltaCrn"]["delta"].get<std::int64_t>();
        // The empty unitGuid says that no unit wears the gear any more.
        if (ch["keys"] == json::array({"gear", "add"})) gear = ch["valGear"]["guid"] == "g-0001" && ch["valGear"]["unitGuid"] == "";
    }
    EXPECT_EQ(deltas["diamond"], -100) << "the second cost";
    EXPECT_TRUE(gear) << "the worn gear goes back to the inventory";
    EXPECT_EQ(p.Fec("unit/resetUnit", reset("u-0001", 1)), "UNIT_NOT_RESETABLE") << "the account holds level 1 now";

    // Cost number 0, the temple's reset: the diamonds of UNIT_RESET_COST_DIAMOND (100 of the 200 left).
    const json temple = p.Call("unit/resetUnit", reset("u-a01", 0));
    ASSERT_EQ(temple["funcRes"].value("fec", std::string()), "OK") << temple.dump();
    std::int64_t diamonds = 0;
    for (const json& ch : temple["funcRes"]["wiChanges"])
        if (ch["keys"] == json::array({"currency", "diamond"})) diamonds += ch["deltaCrn"]["delta"].get<std::int64_t>();
    EXPECT_EQ(diamonds, -100);
    EXPECT_EQ(p.Fec("unit/resetUnit", reset("u-p01", 0)), "OK") << "100 diamonds left pay one more";
    // u-0002 is level 5 and could be reset, so the diamonds decide: the 200 left after the first
    // reset went to 100 with u-a01 and to 0 with u-p01.
    EXPECT_EQ(p.Fec("unit/resetUnit", reset("u-0002", 0)), "NOT_ENOUGH_CRN") << "none left";
}

}  // namespace

namespace {

// Soul extraction: a legendary unit outside the default party becomes the row's next enchant
// item with its growth given back; refusals change nothing.
TEST_F(FakeServerUnitCalls, SoulExtractionTurnsALegendaryUnitIntoTheNextEnchantItem) {
    Player p(server);
    const auto guids = [](std::vector<std::string> g) { return json{{"unitGuids", g}}; };
    // Locked for one row of the table below; the same unit is extracted later on.
    ASSERT_EQ(p.Fec("unit/setUnitLocked", {{"unitGuid", "u-l01"}, {"locked", true}}), "OK");
    struct Case {
        json prm;
        std::string fec;
    };
    const std::vector<Case> refused = {
        {guids({"u-9999"}), "UNIT_NOT_FOUND"},
        {guids({"u-d01"}), "UNIT_NOT_EXTRACTABLE"},  // rarity 0
        {guids({"u-0001"}), "UNIT_IN_PARTY"},
        {guids({"u-l01"}), "UNIT_LOCKED"},
        {guids({}), "INVALID_PARAM"},
        {json{{"unitGuids", "u-l01"}}, "INVALID_PARAM"},
    };
    for (const Case& c : refused) EXPECT_EQ(p.Fec("unit/toEnchantItem", c.prm), c.fec) << c.prm.dump();
    // The lock has to go before the next two calls, so that the repeated guid is the one thing
    // left to refuse and the extraction can succeed. The refused call must also leave the unit in
    // place, since the next one takes it.
    ASSERT_EQ(p.Fec("unit/setUnitLocked", {{"unitGuid", "u-l01"}, {"locked", false}}), "OK");
    EXPECT_EQ(p.Fec("unit/toEnchantItem", guids({"u-l01", "u-l01"})), "INVALID_PARAM");

    const json r = p.Call("unit/toEnchantItem", guids({"u-l01"}));
    const auto ok = ZR::Proto::ReadFuncRes<ZR::Res::UnitToEnchantItem>(r.dump());
    ASSERT_TRUE(ok.IsOK()) << ok.fec;
    ASSERT_EQ(ok.enchantItemValus.size(), 1u);
    ASSERT_TRUE(ok.enchantItemValus[0]->ITM);
    EXPECT_EQ(ok.enchantItemValus[0]->ITM->itemID, "SOUL_LEGEND_A") << "the row's first candidate";
    // The soul item is expected first; the growth given back may follow, so the size is left open.
    ASSERT_FALSE(ok.addValuResults.empty());
    EXPECT_EQ(ok.addValuResults[0].valuObj->ITM->itemID, "SOUL_LEGEND_A") << "the soul item is granted";
    bool itemChange = false;
    for (const json& ch : r["funcRes"]["wiChanges"]) itemChange |= ch["keys"] == json::array({"item", "SOUL_LEGEND_A"});
    EXPECT_TRUE(itemChange) << "the item comes as an item change list";
    EXPECT_EQ(p.Fec("unit/toEnchantItem", guids({"u-l01"})), "UNIT_NOT_FOUND") << "the unit is gone";
}

}  // namespace
