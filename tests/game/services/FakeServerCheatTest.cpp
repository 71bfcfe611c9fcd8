// The local server's cheat endpoints over the fixture account: each reply's own fields, what
// the next login shows, and a refused form that changes nothing.
#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// Only the game data and the replies are set: no battle file and no extra tables, so these cheats
// have to work from the account and the base tables alone.
zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

// Returns a pointer into the given login and not a copy, so the login must outlive it. Don't pass
// a temporary and keep the result. An unknown guid gives a null pointer.
const json* UnitOf(const json& login, const std::string& guid) {
    for (const json& u : login["units"])
        if (u["meta"]["guid"] == guid) return &u;
    return nullptr;
}
// Works like UnitOf, with the same lifetime rule, but a gear carries its guid at the top level and
// not under "meta".
const json* GearOf(const json& login, const std::string& guid) {
    for (const json& g : login["gears"])
        if (g["guid"] == guid) return &g;
    return nullptr;
}

TEST(FakeServerCheat, EachCheatChangesTheAccountAndARefusalChangesNothing) {
    struct Case {
        std::string cmd;
        json prm;
        std::function<void(const json& reply, const json& before, const json& after)> check;
        json refusedPrm;
        std::string refusedFec;
    };
    // Each entry holds a call that must succeed, the check of its effect, and a form of the same
    // call that must be refused with the given code. To cover another cheat, add an entry; the
    // loop below does the rest.
    const std::vector<Case> cases = {
        {"hero/cheat_maxSlotLimit",
         {{"slotLimitID", "SLOT_UNIT"}},
         [](const json& r, const json&, const json& after) {
             EXPECT_EQ(r["newSlotExpand"], 3);
             // The whole entry is compared, so an additional or renamed field would show here as
             // well.
             EXPECT_EQ(after["hero"]["arrSlotExpand"][1], json({{"slotLimitID", "SLOT_UNIT"}, {"expand", 3}}));
         },
         {{"slotLimitID", "NO_SUCH_LIMIT"}},
         "INVALID_PARAM"},
        // Backwards too: the fixture account stands past this zone.
        {"field/cheat_forceClearZone",
         {{"zoneToClear", 2}},
         [](const json& r, const json&, const json& after) {
             // Clearing zone 2 makes 2 + 1 = 3 the next zone, and the login's dungeon must stand
             // there too.
             EXPECT_EQ(r["nextZone"], 3);
             EXPECT_EQ(after["dungeon"]["zone"], 3);
         },
         {{"zoneToClear", -1}},
         "INVALID_PARAM"},
        {"gear/cheat_fullGrowth",
         {{"gearGuid", "g-0001"}},
         [](const json& r, const json& before, const json& after) {
             EXPECT_EQ(r["newUpgrade"], 10);
             EXPECT_EQ(r["newMCItemID"], "") << "the enchant is unchanged";
             EXPECT_EQ((*GearOf(after, "g-0001"))["upgrade"], 10);
             // The reply's empty value means "no change", so the gear itself has to keep the
             // enchant it had before.
             EXPECT_EQ((*GearOf(after, "g-0001"))["mcItemID"], (*GearOf(before, "g-0001"))["mcItemID"]);
         },
         {{"gearGuid", "g-none"}},
         "GEAR_NOT_FOUND"},
        {"infidgn/cheat_setLastLevel",
         {{"abyssNo", 1}, {"lastLevel", 1}},
         [](const json& r, const json& before, const json& after) {
             EXPECT_EQ(r["newAbyssNo"], 1);
             EXPECT_EQ(r["newLastLevel"], 1);
             // The buffs must be those from before the call, as only the abyss and the level are
             // set.
             EXPECT_EQ(r["newBuffs"], before["roommgr"]["infiDgns"][0]["buffs"]);
             EXPECT_EQ(after["roommgr"]["infiDgns"][0]["num"], 1);
             EXPECT_EQ(after["roommgr"]["infiDgns"][0]["level"], 1);
         },
         {{"abyssNo", 1}, {"lastLevel", 3}},
         "INVALID_PARAM"},  // abyss 1 has two floors
        {"unit/cheat_setLevel",
         {{"unitGuid", "u-0002"}, {"newLv", 9}},
         [](const json&, const json&, const json& after) {
             EXPECT_EQ((*UnitOf(after, "u-0002"))["growth"]["level"], 9);
         },
         {{"unitGuid", "u-0002"}, {"newLv", 0}},
         "INVALID_PARAM"},
        // The knight of rarity 1 to its top level (30), a new gear in each empty part, the worn
        // one kept.
        {"unit/cheat_fullGrowth",
         {{"unitGuid", "u-0001"}, {"levelUp", true}, {"addGear", true}},
         [](const json& r, const json&, const json& after) {
             EXPECT_EQ(r["newLevel"], 30);
             EXPECT_EQ(r["newUpPsvLv"], 0) << "unchanged";
             // The reply names only newly added gear, so the part that was already filled is empty
             // here, while the unit in the login still wears g-0001 there.
             EXPECT_EQ(r["newGearEquip"]["GA"], "") << "the worn gear stays";
             // An ASSERT leaves only this lambda, not the whole test; the loop then goes on to the
             // next case.
             ASSERT_FALSE(r["newGearEquip"]["GB"].get<std::string>().empty());
             // Of the three parts GA, GB and GC one is already worn, which leaves 3 - 1 = 2 gears
             // to add.
             ASSERT_EQ(r["wiChanges"].size(), 2u);
             EXPECT_EQ(r["wiChanges"][0]["keys"], json({"gear", "add"}));
             // The added gear already names its wearer, so the link is kept on both sides: in the
             // gear here and in the unit's "gears" below.
             EXPECT_EQ(r["wiChanges"][0]["valGear"]["unitGuid"], "u-0001");
             const json& unit = *UnitOf(after, "u-0001");
             EXPECT_EQ(unit["growth"]["level"], 30);
             EXPECT_EQ(unit["gears"]["GA"], "g-0001");
             EXPECT_EQ(unit["gears"]["GB"], r["newGearEquip"]["GB"]);
             // An id in the reply isn't enough: the gear must also be in the account's own list.
             EXPECT_NE(GearOf(after, r["newGearEquip"]["GC"].get<std::string>()), nullptr);
         },
         {{"unitGuid", "u-none"}, {"levelUp", true}},
         "UNIT_NOT_FOUND"},
    };
    for (const Case& c : cases) {
        // Each case gets its own server and account, so the order of the cases doesn't matter and
        // each can rely on the fixture's values.
        zrtools::FakeGameServer server(Fixture());
        zrtest::ServerPlayer p(server);
        const json before = p.Login();
        // The refused form goes first, while the account is untouched, so the same "before" serves
        // both this comparison and the check of the accepted call.
        EXPECT_EQ(p.Func(c.cmd, c.refusedPrm)["fec"], c.refusedFec) << c.cmd;
        EXPECT_EQ(p.Login(), before) << c.cmd << ": a refusal changes nothing";
        const json reply = p.Func(c.cmd, c.prm);
        ASSERT_EQ(reply["fec"], "OK") << c.cmd;
        // The login is a temporary that lives until this call returns, so the check may hold
        // pointers into it but must not keep them.
        c.check(reply, before, p.Login());
    }
}

TEST(FakeServerCheat, GrowingEveryUnitAndAddingEveryUnit) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    const json before = p.Login();
    const json grown = p.Func("unit/cheat_fullGrowthAll",
                              {{"levelUp", true}, {"upPsvLvUp", false}, {"addGear", false}, {"keepOldGear", true}});
    ASSERT_EQ(grown["fec"], "OK");
    // One result is expected for each unit the account owns, in a list that starts with the
    // fixture's first unit.
    ASSERT_EQ(grown["resUnits"].size(), before["units"].size());
    EXPECT_EQ(grown["resUnits"][0]["guid"], "u-0001");
    EXPECT_EQ(grown["resUnits"][0]["newLevel"], 30);
    // With addGear off nothing enters the account; the new levels are told in resUnits and not as
    // changes.
    EXPECT_TRUE(grown["wiChanges"].empty());

    // Only the family's top rarity (the knights' is 3), and only where the account lacks it.
    const json top =
        p.Func("player/testAddAllUnits", {{"missingOnly", false}, {"topGradeOnly", true}, {"family", "KNIGHT"}});
    ASSERT_EQ(top["fec"], "OK");
    ASSERT_EQ(top["addValuResults"].size(), 1u);
    EXPECT_EQ(top["addValuResults"][0]["valuObj"]["UNT"]["unitID"], "KNIGHT_R3");
    // The call above has just added KNIGHT_R3, so with missingOnly set the same choice finds
    // nothing to add and still isn't an error.
    EXPECT_TRUE(p.Func("player/testAddAllUnits",
                       {{"missingOnly", true}, {"topGradeOnly", true}, {"family", "KNIGHT"}})["addValuResults"]
                    .empty());
    const json priest =
        p.Func("player/testAddAllUnits", {{"missingOnly", true}, {"topGradeOnly", false}, {"family", "PRIEST"}});
    // The account lacks one unit of this family, so one is added even though the choice is not
    // limited to the top rarity.
    ASSERT_EQ(priest["addValuResults"].size(), 1u);
    EXPECT_EQ(priest["wiChanges"][0]["keys"], json({"unit", "add"}));
    // One knight and one priest make the 2; the call in between that found nothing missing must
    // not have added a unit.
    EXPECT_EQ(p.Login()["units"].size(), before["units"].size() + 2);
    EXPECT_TRUE(p.Func("player/testAddAllUnits",
                       {{"missingOnly", true}, {"topGradeOnly", false}, {"family", "PRIEST"}})["addValuResults"]
                    .empty());
    // An unknown family is refused, unlike a known one with nothing left to add, which gives an
    // empty list.
    EXPECT_EQ(p.Func("player/testAddAllUnits", {{"family", "NO_FAMILY"}})["fec"], "INVALID_PARAM");
}

}  // namespace

namespace {

// The slip is stored with the player and added when the player's own things are stamped, while the
// time in a reply stays the server's. The test compares the two within a single reply's span.
TEST(FakeServerCheat, ATimeSlipMovesThePlayersClockButNotTheServers) {
    zrtools::FakeGameServer server(Fixture());
    zrtest::ServerPlayer p(server);
    EXPECT_EQ(p.Func("player/testSetTimeSlip", {{"deltaSec", -1}})["fec"], "INVALID_PARAM");
    ASSERT_EQ(p.Func("player/testSetTimeSlip", {{"deltaSec", 86400}})["fec"], "OK");
    EXPECT_EQ(p.Login()["user"]["timeSecSlipped"], 86400);
    // A unit granted now is made a day ahead; the reply's own time is the server's.
    const json reply =
        p.Call("player/testAddAllUnits", {{"missingOnly", true}, {"topGradeOnly", false}, {"family", "PRIEST"}});
    // Call is used here in place of Func because the time is read from the reply around the
    // function's own result.
    const double serverTime = reply["time"].get<double>();
    const json login = p.Login();
    // A new unit is appended, so it is the last one. This is a reference into login, which is why
    // the login is kept in a variable.
    const json& made = login["units"].back();
    // At server time T the unit is stamped T + 86400, so the difference is one day. The 60 seconds
    // allow for time passing between the two stamps.
    EXPECT_NEAR(made["createDate"].get<double>() - serverTime, 86400, 60);
    // Back to the present.
    ASSERT_EQ(p.Func("player/testSetTimeSlip", {{"deltaSec", 0}})["fec"], "OK");
    // The delta replaces the stored slip and isn't added to it: 0 after 86400 gives 0, where
    // adding would leave 86400.
    EXPECT_EQ(p.Login()["user"]["timeSecSlipped"], 0);
}

}  // namespace
