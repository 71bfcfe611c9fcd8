// The cheat calls' replies applied to the account: a level or upper level of 0 and an empty
// gear guid leave what they name unchanged, a reply that is not "OK" changes nothing, the
// entries of a growth-for-all reply apply in their order (one naming no unit is passed over),
// and the other cheats copy their reply's fields.
#include "game/world/AreaFixture.h"

#include <gtest/gtest.h>

#include "contexts/WorldEntityIndices.h"
#include "game/world/WorldCheats.h"

namespace WorldCheatsTest {
namespace {

using WorldAreaTest::AreaFixture;

// Each test starts from a unit "u-1" and a gear "g-1" and drives one pattern: make a cheat call,
// look at the request in fx.server.calls, hand in a reply with fx.server.Reply, then read the
// entities again. The account changes and the callback come with Reply, so checks on values must
// stand after it.
class Cheats : public ::testing::Test {
protected:
    AreaFixture fx;
    WorldEntity* unit = nullptr;
    WorldEntity* gear = nullptr;
    // Gets one entry per callback run, in call order. Comparing the whole vector therefore checks
    // both how many callbacks ran and what each was told.
    std::vector<bool> done;

    // The start values are neither 0 nor empty, so a reply's 0 or "" written by mistake would
    // show. Just part GA gets gear; GB and GC stay without a component, which lets the tests tell
    // "no gear" from "gear unchanged". testBuild must be on before a cheat call, as
    // OutsideTestBuildsNothingIsSent shows.
    void SetUp() override {
        fx.testBuild = true;
        unit = fx.Make();
        unit->AddWorldUnitGuid("u-1");
        unit->AddWorldUnitBodyLevel(5);
        unit->AddWorldUnitUpperPassiveSkillLevel(1);
        World::WorldFacade::SetUnitGear(*unit, GameEnums::GearPart::GA, std::string("g-old"));
        gear = fx.Make();
        gear->AddWorldGearGuid("g-1");
        gear->AddWorldGearUpgrade(2);
        gear->AddWorldGearMCItemID("MC_OLD");
    }
    // The callback keeps a pointer to this fixture, so it must not run after the test object is
    // gone.
    World::CheatDone Done() {
        return [this](bool ok) { done.push_back(ok); };
    }
    // GA is read without a check because SetUp always gives it. For the other two parts a missing
    // component becomes nullopt, since its getter may be used only when the component is there.
    // Every value other than GA and GB reads GC.
    std::optional<std::string> Worn(GameEnums::GearPart part) {
        switch (part) {
            case GameEnums::GearPart::GA: return unit->worldUnitGearPartGA().gearGuid;
            case GameEnums::GearPart::GB:
                return unit->hasWorldUnitGearPartGB() ? unit->worldUnitGearPartGB().gearGuid : std::nullopt;
            default: return unit->hasWorldUnitGearPartGC() ? unit->worldUnitGearPartGC().gearGuid : std::nullopt;
        }
    }
};

TEST_F(Cheats, AUnitsGrowthLeavesWhatIsZeroOrEmptyUnchanged) {
    struct Case {
        const char* reply;
        int level, upper;
        const char *ga, *gb;
    };
    // The rows run in turn on one unit, so each expectation builds on the rows before it;
    // reordering them breaks the numbers. Row three sends level 0 and still expects 30, left by
    // row two, and row four sends an empty GB and still expects "g-new", left by row three. A
    // nullptr for gb means the part has no gear at all.
    const Case cases[] = {
        {R"({"newLevel": 0, "newUpPsvLv": 0, "newGearEquip": {"GA": "", "GB": "", "GC": ""}})", 5, 1, "g-old", nullptr},
        {R"({"newLevel": 30, "newUpPsvLv": 0})", 30, 1, "g-old", nullptr},  // no gear set: every part unchanged
        {R"({"newLevel": 0, "newUpPsvLv": 3, "newGearEquip": {"GA": "", "GB": "g-new", "GC": ""}})", 30, 3, "g-old",
         "g-new"},
        {R"({"newLevel": 40, "newUpPsvLv": 4, "newGearEquip": {"GA": "g-a", "GB": "", "GC": ""}})", 40, 4, "g-a",
         "g-new"},
    };
    for (const Case& c : cases) {
        World::CallCheatUnitFullGrowth(fx.f(), "u-1", true, true, Done());
        const auto& sent = fx.server.calls.back();
        EXPECT_EQ(sent.cmd, "unit/cheat_fullGrowth");
        EXPECT_EQ(sent.request, ZR::Proto::Json::parse(R"({"unitGuid": "u-1", "levelUp": true, "addGear": true})"));
        fx.server.Reply(c.reply);
        EXPECT_EQ(unit->worldUnitBodyLevel().Value, c.level) << c.reply;
        EXPECT_EQ(unit->worldUnitUpperPassiveSkillLevel().Value, c.upper) << c.reply;
        EXPECT_EQ(Worn(GameEnums::GearPart::GA), std::optional<std::string>(c.ga)) << c.reply;
        EXPECT_EQ(Worn(GameEnums::GearPart::GB), c.gb ? std::optional<std::string>(c.gb) : std::nullopt) << c.reply;
    }
    // The round brackets matter: this is four entries of true, one for each row, not a list of two
    // values.
    EXPECT_EQ(done, std::vector<bool>(4, true));
}

TEST_F(Cheats, ARefusedReplyChangesNothing) {
    World::CallCheatUnitFullGrowth(fx.f(), "u-1", true, false, Done());
    // The refused replies carry full, usable values, so a handler that applied the fields before
    // looking at the result code would be caught by the checks below. The second argument of Reply
    // is that code.
    fx.server.Reply(R"({"newLevel": 30, "newUpPsvLv": 3})", "CHEAT_REFUSED");
    World::CallCheatGearFullGrowth(fx.f(), "g-1", Done());
    fx.server.Reply(R"({"newUpgrade": 10, "newMCItemID": "MC_NEW"})", "GEAR_NOT_FOUND");
    World::CallCheatForceClearZone(fx.f(), 3, Done());
    fx.server.Reply(R"({"nextZone": 4})", "INVALID_PARAM");
    EXPECT_EQ(unit->worldUnitBodyLevel().Value, 5);
    EXPECT_EQ(unit->worldUnitUpperPassiveSkillLevel().Value, 1);
    EXPECT_EQ(gear->worldGearUpgrade().Value, 2);
    // The zone was never set in this fixture, so a missing component shows that nextZone 4 was not
    // stored.
    EXPECT_FALSE(fx.context.hasWorldMainDungeonZone());
    // A refusal still runs the callback, with false, once for each of the three calls.
    EXPECT_EQ(done, std::vector<bool>(3, false));
}

TEST_F(Cheats, GrowthForAllAppliesItsEntriesInOrder) {
    // This unit has a body level but no upper passive skill level, so the reply's newUpPsvLv of 2
    // must add the component and not just replace a value.
    WorldEntity* other = fx.Make();
    other->AddWorldUnitGuid("u-2");
    other->AddWorldUnitBodyLevel(7);
    World::CallCheatUnitFullGrowthAll(fx.f(), true, true, false, true, Done());
    EXPECT_EQ(fx.server.calls.back().request,
              ZR::Proto::Json::parse(R"({"levelUp": true, "upPsvLvUp": true, "addGear": false, "keepOldGear": true})"));
    // The same unit twice: the later entry wins; an unknown guid is passed over.
    fx.server.Reply(R"({"resUnits": [{"guid": "u-1", "newLevel": 20}, {"guid": "u-none", "newLevel": 99},
                                      {"guid": "u-2", "newLevel": 0, "newUpPsvLv": 2}, {"guid": "u-1", "newLevel": 25}]})");
    // The level goes 5, 20, 25: both entries for "u-1" are applied, and the unknown guid between
    // them does not stop the ones that follow.
    EXPECT_EQ(unit->worldUnitBodyLevel().Value, 25);
    EXPECT_EQ(other->worldUnitBodyLevel().Value, 7);
    EXPECT_EQ(other->worldUnitUpperPassiveSkillLevel().Value, 2);
    // Four entries in the reply still make one callback, because it belongs to the call and not to
    // the units.
    EXPECT_EQ(done, std::vector<bool>{true});
}

TEST_F(Cheats, TheOtherCheatsCopyTheirReplysFields) {
    // The entity is fetched before the call and read through the same pointer after the reply, so
    // the new count has to land on this entity and not on a second one for the same slot.
    WorldEntity* limit = fx.f().GetSlotLimitEntity("SLOT_UNIT");
    ASSERT_NE(limit, nullptr);
    World::CallCheatMaxSlotLimit(fx.f(), "SLOT_UNIT", Done());
    EXPECT_EQ(fx.server.calls.back().cmd, "hero/cheat_maxSlotLimit");
    fx.server.Reply(R"({"newSlotExpand": 3})");
    EXPECT_EQ(limit->worldHeroSlotExpandCount().Value, 3);

    World::CallCheatForceClearZone(fx.f(), 2, Done());
    EXPECT_EQ(fx.server.calls.back().request.at("zoneToClear"), 2);
    fx.server.Reply(R"({"nextZone": 3})");
    // The stored zone is the reply's nextZone, 3, and not the zone 2 that the request asked to
    // clear.
    EXPECT_EQ(fx.context.worldMainDungeonZone().Zone, 3);

    // An empty enchant item leaves the gear's as it is; a named one replaces it.
    World::CallCheatGearFullGrowth(fx.f(), "g-1", Done());
    fx.server.Reply(R"({"newUpgrade": 10, "newMCItemID": ""})");
    // The upgrade goes from 2 to 10 although the same reply has an empty item: each field is
    // judged by itself.
    EXPECT_EQ(gear->worldGearUpgrade().Value, 10);
    EXPECT_EQ(gear->worldGearMCItemID().Value, "MC_OLD");
    World::CallCheatGearFullGrowth(fx.f(), "g-1", Done());
    fx.server.Reply(R"({"newUpgrade": 10, "newMCItemID": "MC_NEW"})");
    EXPECT_EQ(gear->worldGearMCItemID().Value, "MC_NEW");

    World::CallCheatSetAbyssLastLevel(fx.f(), 2, 4, Done());
    EXPECT_EQ(fx.server.calls.back().request, ZR::Proto::Json::parse(R"({"abyssNo": 2, "lastLevel": 4})"));
    fx.server.Reply(R"({"newAbyssNo": 2, "newLastLevel": 4, "newBuffs": [{"spe": "TNK", "level": 2}]})");
    EXPECT_EQ(fx.context.worldInfiDgnAbyss().Number, 2);
    EXPECT_EQ(fx.context.worldInfiDgnAbyss().Level, 4);
    // An assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(fx.context.worldInfiDgnAbyssBuff().Buffs->size(), 1u);
    EXPECT_EQ(fx.context.worldInfiDgnAbyssBuff().Buffs->front().spe, "TNK");

    // Starts at a value other than 0, so that the 0 expected for an empty result list proves the
    // callback ran.
    std::int32_t granted = -2;
    World::CallCheatAddAllUnits(fx.f(), true, false, "", [&](std::int32_t n) { granted = n; });
    EXPECT_EQ(fx.server.calls.back().cmd, "player/testAddAllUnits");
    EXPECT_EQ(fx.server.calls.back().request,
              ZR::Proto::Json::parse(R"({"missingOnly": true, "topGradeOnly": false, "family": ""})"));
    fx.server.Reply(R"({"addValuResults": []})");
    EXPECT_EQ(granted, 0);
    // Five entries: slot limit, zone, gear twice and abyss. The call that adds units reports a
    // number through its own callback and puts nothing in done.
    EXPECT_EQ(done, std::vector<bool>(5, true));
}

TEST_F(Cheats, OutsideTestBuildsNothingIsSent) {
    fx.testBuild = false;
    // The exception must come before the request is recorded, which the empty call list then
    // confirms.
    EXPECT_THROW(World::CallCheatUnitSetLevel(fx.f(), "u-1", 3, Done()), ZRException);
    EXPECT_TRUE(fx.server.calls.empty());
}

}  // namespace
}  // namespace WorldCheatsTest
