// The local server's test grants over the fixture account: each text form of a valuable lands
// in the account (what the next login shows) with its grant result, a refused form changes
// nothing, and the "Pre" calls answer the client's own change as pre-changes.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// Only the two fixture directories are set and the other options keep their defaults, so each test
// builds its own server over the same starting data.
zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

std::int64_t Crn(const json& login, const char* type) {
    const json& c = login["vault"]["crns"];
    // A const json must not be indexed with a key it lacks, so the type is looked for first and an
    // absent currency reads as 0. The std::int64_t default also fixes the type that value()
    // returns; a plain 0 would read the amount as int, too narrow for the gold total tested below.
    return c.contains(type) ? c[type].value("now", std::int64_t{0}) : 0;
}
std::int64_t Item(const json& login, const std::string& id) {
    for (const json& i : login["inven"]["items"])
        if (i.value("itemID", std::string()) == id) return i.value("now", std::int64_t{0});
    // An item with no entry counts as 0, which lets a before and after difference work for an item
    // the account did not hold yet.
    return 0;
}
// Finds a counted entry in a list two levels down, such as login["armory"]["coldGears"] with its
// id under "cgID". A missing section or list reads as 0, because the first grant may be what
// creates it.
std::int64_t Stack(const json& login, const char* section, const char* list, const char* key, const std::string& id) {
    if (!login.contains(section) || !login[section].contains(list)) return 0;
    for (const json& s : login[section][list])
        if (s.value(key, std::string()) == id) return s.value("cnt", std::int64_t{0});
    return 0;
}
std::size_t UnitsOf(const json& login, const std::string& typeID) {
    std::size_t n = 0;
    // Units have no count: each is an entry of its own, so the comparison adds 1 for every entry
    // of the type.
    for (const json& u : login["units"]) n += u["meta"].value("typeID", std::string()) == typeID;
    return n;
}

TEST(FakeServerTestGrant, EachFormOfAValuableIsGrantedWithItsResult) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    // check gets the logins from just before and just after the grant. results is the expected
    // number of grant results, which need not equal repeat.
    struct Case {
        std::string valuTxt;
        int repeat;
        std::function<void(const json& before, const json& after)> check;
        std::string resultCategory;
        std::size_t results;
    };
    // Count and repeat multiply: "CRN/diamond/5" with repeat 2 adds 10 diamonds but answers one
    // result, while "KNIGHT_R1" with repeat 2 answers two, one for each unit. The category in
    // front may be left out, as in "gold/10000".
    const std::vector<Case> cases = {
        {"gold/10000", 1, [](const json& b, const json& a) { EXPECT_EQ(Crn(a, "gold"), Crn(b, "gold") + 10000); },
         "CRN", 1},
        {"CRN/diamond/5", 2, [](const json& b, const json& a) { EXPECT_EQ(Crn(a, "diamond"), Crn(b, "diamond") + 10); },
         "CRN", 1},
        {"HOLY_BRANCH/3", 1,
         [](const json& b, const json& a) { EXPECT_EQ(Item(a, "HOLY_BRANCH"), Item(b, "HOLY_BRANCH") + 3); }, "ITM", 1},
        {"GEAR_TNK_GA_SWORD_2/2", 1,
         [](const json& b, const json& a) {
             // The login lists the gear under its id with "#U0" appended, not under the id used in
             // the grant text.
             const char* cg = "GEAR_TNK_GA_SWORD_2#U0";
             EXPECT_EQ(Stack(a, "armory", "coldGears", "cgID", cg), Stack(b, "armory", "coldGears", "cgID", cg) + 2);
         },
         "GER", 1},
        {"RLC_1001", 1,
         [](const json& b, const json& a) {
             EXPECT_EQ(Stack(a, "depot", "coldRelics", "crID", "CR#RLC_1001"),
                       Stack(b, "depot", "coldRelics", "crID", "CR#RLC_1001") + 1);
         },
         "RLC", 1},
        {"KNIGHT_R1", 2,
         [](const json& b, const json& a) { EXPECT_EQ(UnitsOf(a, "KNIGHT_R1"), UnitsOf(b, "KNIGHT_R1") + 2); }, "UNT",
         2},
    };
    for (const Case& c : cases) {
        // The cases share one account, so each is measured against a login taken right before it
        // and not against the fixture's amounts.
        const json before = p.Login();
        const json r = p.Func("player/testAddValuable", {{"valuTxt", c.valuTxt}, {"repeat", c.repeat}});
        ASSERT_EQ(r.value("fec", std::string()), "OK") << c.valuTxt;
        // The size is asserted before entry 0 is read below, since indexing past the end of a
        // const array is undefined.
        ASSERT_EQ(r["addValuResults"].size(), c.results) << c.valuTxt;
        EXPECT_EQ(r["addValuResults"][0]["valuObj"]["category"], c.resultCategory) << c.valuTxt;
        EXPECT_FALSE(r["wiChanges"].empty()) << c.valuTxt;
        c.check(before, p.Login());
    }
}

TEST(FakeServerTestGrant, ARefusedGrantChangesNothing) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();
    struct Case {
        json prm;
        const char* fec;
    };
    // A currency needs its count, so "gold" alone is refused although "KNIGHT_R1" alone is a valid
    // grant. "ITM/gold/1" names a known currency under the wrong category.
    const std::vector<Case> cases = {
        {{{"valuTxt", "NO_SUCH/1"}, {"repeat", 1}}, "INVALID_PARAM"},
        {{{"valuTxt", "gold/0"}, {"repeat", 1}}, "INVALID_PARAM"},
        {{{"valuTxt", "gold/-5"}, {"repeat", 1}}, "INVALID_PARAM"},
        {{{"valuTxt", "gold/ten"}, {"repeat", 1}}, "INVALID_PARAM"},
        {{{"valuTxt", "gold"}, {"repeat", 1}}, "INVALID_PARAM"},
        {{{"valuTxt", "RLC_1001/2"}, {"repeat", 1}}, "INVALID_PARAM"},
        {{{"valuTxt", "ITM/gold/1"}, {"repeat", 1}}, "INVALID_PARAM"},
        {{{"valuTxt", "gold/1"}, {"repeat", 0}}, "INVALID_PARAM"},
        {{{"valuTxt", "KNIGHT_R1"}, {"repeat", 101}}, "INVALID_PARAM"},
        {{{"valuTxt", "UNT/NO_OWNER"}, {"repeat", 1}}, "INVALID_PARAM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.Func("player/testAddValuable", c.prm).value("fec", std::string()), c.fec) << c.prm.dump();
    // The whole login reply is compared once after all the refusals, so it must hold nothing that
    // differs between two logins by itself.
    EXPECT_EQ(p.Login(), before);
}

TEST(FakeServerTestGrant, AGrantStopsAtTheTopOfACurrencyOrAnItem) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    // herocoin holds at most 999999.
    json r = p.Func("player/testAddValuable", {{"valuTxt", "herocoin/100000000"}, {"repeat", 1}});
    ASSERT_EQ(r.value("fec", std::string()), "OK");
    // A grant beyond the top is accepted and cut to what fits. Once the item is full nothing can
    // be added, and even a grant of 1 is answered with VALU_MAX.
    EXPECT_EQ(Item(p.Login(), "herocoin"), 999999);
    EXPECT_EQ(p.Func("player/testAddValuable", {{"valuTxt", "herocoin/1"}, {"repeat", 1}}).value("fec", std::string()),
              "VALU_MAX");
    r = p.Func("player/testAddValuable", {{"valuTxt", "gold/1000000000000000000"}, {"repeat", 1}});
    EXPECT_EQ(r.value("fec", std::string()), "INVALID_PARAM") << "more digits than a count has";
    // One call adds 999999999999999 * 10 = 9999999999999990, at most 9 short of the top, and the
    // second call fills the rest. Their replies are not looked at, only the final amount.
    for (int i = 0; i < 2; ++i) p.Func("player/testAddValuable", {{"valuTxt", "gold/999999999999999"}, {"repeat", 10}});
    // This amount is above 2^53 and a double would round it to 10000000000000000, so the count has
    // to stay an integer all the way through the reply.
    EXPECT_EQ(Crn(p.Login(), "gold"), 9999999999999999);
}

TEST(FakeServerTestGrant, PreCallsAnswerTheClientsChangeAsPreChanges) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();
    json r = p.Func("player/testAddValuablePre", {{"valuTxt", "CRN/gold/500"}});
    ASSERT_EQ(r.value("fec", std::string()), "OK");
    EXPECT_TRUE(r["wiChanges"].empty()) << "the client applied the change itself";
    ASSERT_EQ(r["preWICs"].size(), 1u);
    EXPECT_EQ(r["preWICs"][0]["deltaCrn"]["delta"], 500);
    r = p.Func("player/testSpendValuablePre", {{"valuTxt", "ITM/HOLY_BRANCH/2"}});
    ASSERT_EQ(r.value("fec", std::string()), "OK");
    // Spending is reported as a negative delta in the same field that a grant would fill.
    EXPECT_EQ(r["preWICs"][0]["deltaItem"]["delta"], -2);
    // This login shows both accepted changes and is also the baseline that the refusals below must
    // leave equal.
    const json after = p.Login();
    EXPECT_EQ(Crn(after, "gold"), Crn(before, "gold") + 500);
    EXPECT_EQ(Item(after, "HOLY_BRANCH"), Item(before, "HOLY_BRANCH") - 2);
    // More than is held, a unit or a relic: refused, nothing changes.
    EXPECT_EQ(
        p.Func("player/testSpendValuablePre", {{"valuTxt", "ITM/HOLY_BRANCH/100000"}}).value("fec", std::string()),
        "VALU_NOT_ENOUGH");
    EXPECT_EQ(p.Func("player/testAddValuablePre", {{"valuTxt", "UNT/KNIGHT_R1"}}).value("fec", std::string()),
              "INVALID_PARAM");
    EXPECT_EQ(p.Login(), after);
}

}  // namespace
