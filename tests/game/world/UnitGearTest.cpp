// Queries about one unit or gear piece: the auto-equip comparison and pick, slots, marks,
// worn gear, level sync and the upper-passive-skill test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/GearRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/support/WorldRig.h"

namespace {

using GameEnums::GearPart;
using WorldTest::WorldRig;
using ZR::Types::ColdGearID;

// Checks the queries behind gear and unit screens on small hand-built entities instead of a full
// login. The first two tests cover auto-equip: IsBetterGearForAutoEquipThan compares two gear IDs,
// and GetBestReplaceableGearEntityForUnit picks a stack from a list for one slot of a unit. The
// others cover the slot components of a unit and its level, skill and sync queries. GearRig
// supplies the units, worn pieces and stacks. A worn piece involves two entities, since the unit's
// slot holds a guid and the gear entity carries the same guid.
TEST(AutoEquip, ComparisonTable) {
    WorldRig rig;
    struct Case {
        ColdGearID self, other;
        bool otherIsBetter;
        const char* why;
    };
    // Each row gives the gear ID, upgrade, points and card of both sides. The tests run in the
    // order part, grade, upgrade, card, region, and the first difference decides. For example,
    // G_SWORD_3 at upgrade 9 loses to G_SWORD_4 at upgrade 0, because grade settles it before
    // upgrade is looked at.
    const Case cases[] = {
        {{"G_SWORD", 1, 0, ""}, {"G_SWORD", 1, 50, ""}, false, "same performance: points never decide"},
        {{"G_SWORD", 0, 0, ""}, {"G_SHIELD", 9, 0, ""}, false, "another part"},
        {{"G_SWORD_3", 9, 0, ""}, {"G_SWORD_4", 0, 0, ""}, true, "grade before upgrade"},
        {{"G_SWORD_4", 0, 0, ""}, {"G_SWORD_3", 9, 0, "MC"}, false, "a lower grade never wins"},
        {{"G_SWORD", 1, 0, "MC"}, {"G_SWORD", 2, 0, ""}, true, "upgrade before card"},
        {{"G_SWORD_PORT", 2, 0, ""}, {"G_SWORD_PORT", 2, 0, "MC"}, true, "card before region"},
        {{"G_SWORD", 2, 0, "MC"}, {"G_SWORD_PORT", 2, 0, ""}, false, "without card loses"},
        {{"G_SWORD_PORT", 2, 0, ""}, {"G_SWORD", 2, 0, ""}, true, "other in the unit's region"},
        {{"G_SWORD", 2, 0, ""}, {"G_SWORD_PORT", 2, 0, ""}, false, "this in the region"},
        {{"G_SWORD_PORT", 2, 0, ""}, {"G_AXE_PORT", 2, 0, ""}, false, "a tie on every test keeps this"},
    };
    for (const Case& c : cases) {
        // The region is that of the unit to be equipped, so the same pair of gears could be ranked
        // differently for a unit from elsewhere.
        EXPECT_EQ(rig.facade.IsBetterGearForAutoEquipThan(c.self, c.other, "ROYAL"), c.otherIsBetter) << c.why;
    }
}

// Adds builders for the entities these tests need. The context creates and owns the entities, so
// the returned pointers are for use only while the rig lives.
struct GearRig : WorldRig {
    WorldEntity* Unit(const std::string& guid, const char* unitID) {
        WorldEntity* e = context.CreateEntity();
        e->AddWorldUnitGuid(guid);
        e->AddWorldGDUnit(data.holder->Get<GameData::JsonObject::Unit>(unitID));
        return e;
    }
    // Links the piece to the unit from the gear's side only. The unit's slot has to be set as
    // well, with SetUnitGear and the same guid, before the piece counts as worn.
    WorldEntity* Piece(const std::string& guid, const char* gearID, int32_t upgrade, const std::string& wornBy) {
        WorldEntity* e = context.CreateEntity();
        e->AddWorldGearGuid(guid);
        e->AddWorldGDGear(data.holder->Get<GameData::JsonObject::Gear>(gearID));
        e->AddWorldGearUpgrade(upgrade);
        e->AddWorldGearPoint(0);
        e->AddWorldGearMCItemID("");
        e->AddWorldGearUnitGuid(wornBy);
        return e;
    }
    // The key holds the gear ID, then the upgrade after #U and, if there are any, the points after
    // #P: G_SWORD_4#U0#P30 is upgrade 0 with 30 points. A later GetColdGearEntity with the same
    // key finds the same stack.
    WorldEntity* Stack(const std::string& cgID, int32_t count) {
        WorldEntity* e = facade.GetColdGearEntity(cgID);
        e->ReplaceWorldArmoryColdGearCount(count);
        return e;
    }
};

TEST(AutoEquip, BestStackBeatsTheWornGearAndTheEarlierTieWins) {
    GearRig rig;
    WorldEntity* unit = rig.Unit("u1", "U_ROYAL_TNK");
    rig.Piece("g1", "G_SWORD_3", 9, "u1");
    World::WorldFacade::SetUnitGear(*unit, GearPart::GA, "g1");
    // The order of this list matters: the two G_SWORD_4 stacks at upgrade 0 tie, and the one
    // listed first must be kept.
    std::vector<WorldEntity*> stacks = {
        rig.Stack("G_STAFF#U9", 3),          // another specialty
        rig.Stack("G_SHIELD#U0", 1),         // another part
        rig.Stack("G_SWORD_4#U5", 0),        // none held
        rig.Stack("G_SWORD_3#U2", 1),        // does not beat the worn piece
        rig.Stack("G_SWORD_4#U0", 1),        // grade 4 beats grade 3 upgrade 9
        rig.Stack("G_SWORD_4#U0#P30", 1),    // same performance: never replaces the earlier one
    };
    // At grade 4 and upgrade 7 this stack would beat all the other fitting ones, so the expected
    // pick also shows that a destroyed stack is passed over.
    rig.Stack("G_SWORD_4#U7", 2)->isWorldDestroyed(true);
    stacks.push_back(rig.facade.GetColdGearEntity("G_SWORD_4#U7"));
    const auto best = rig.facade.GetBestReplaceableGearEntityForUnit(*unit, GearPart::GA, stacks);
    ASSERT_TRUE(best.has_value());
    // Against the worn G_SWORD_3 at upgrade 9, G_SWORD_3#U2 loses on upgrade and G_SWORD_4#U0 wins
    // on grade. The stack with points then only ties with it.
    EXPECT_EQ(best->ToString(), "G_SWORD_4#U0");
    // nothing beats the worn piece: none
    EXPECT_FALSE(rig.facade.GetBestReplaceableGearEntityForUnit(*unit, GearPart::GA, {stacks[3]}).has_value());
    // an empty slot takes the first fitting stack without comparison
    World::WorldFacade::SetUnitGear(*unit, GearPart::GA, std::nullopt);
    // This is the very stack that was refused a moment ago, when the worn piece was there to
    // compare with.
    EXPECT_EQ(rig.facade.GetBestReplaceableGearEntityForUnit(*unit, GearPart::GA, {stacks[3]})->ToString(), "G_SWORD_3#U2");
    // An empty slot drops only the comparison. The stack must still suit the unit's specialty and
    // hold at least one piece.
    EXPECT_FALSE(rig.facade.GetBestReplaceableGearEntityForUnit(*unit, GearPart::GA, {stacks[0], stacks[2]}).has_value());
}

TEST(UnitSlots, GuidsMarksAndWornGear) {
    GearRig rig;
    WorldEntity* unit = rig.Unit("u1", "U_ROYAL_TNK");
    // A slot that was never set reads as no gear, without an exception.
    EXPECT_EQ(World::WorldFacade::GetUnitGearGuidForPart(*unit, GearPart::GC), std::nullopt);
    EXPECT_TRUE(rig.facade.GetUnitEquippedGearValuObjs(*unit).empty());
    rig.Piece("g3", "G_SHIELD", 1, "u1");
    // The part can be given by name or by enum value; both reach the same slot.
    World::WorldFacade::SetUnitGear(*unit, "GC", "g3");
    EXPECT_EQ(World::WorldFacade::GetUnitGearGuidForPart(*unit, "GC"), "g3");
    const auto worn = rig.facade.GetUnitEquippedGearValuObjs(*unit);
    ASSERT_EQ(worn.size(), 1u);
    // The worn gear is reported as a value object made from its gear ID and upgrade, here G_SHIELD
    // at upgrade 1.
    EXPECT_EQ(worn[0].valuObj->ToString(), ZR::Types::Valu::ValuObj::CreateValuGER("G_SHIELD", 1)->ToString());
    World::WorldFacade::SetUnitGear(*unit, GearPart::GC, std::nullopt);
    // Clearing a slot keeps its component with no guid inside. Having the component therefore does
    // not mean that gear is worn; ask GetUnitGearGuidForPart.
    EXPECT_TRUE(unit->hasWorldUnitGearPartGC());
    EXPECT_EQ(World::WorldFacade::GetUnitGearGuidForPart(*unit, GearPart::GC), std::nullopt);
    try {
        World::WorldFacade::GetUnitGearGuidForPart(*unit, "GD");
        // Reached only if the unknown part name GD was accepted.
        FAIL();
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "invalid gear part GD");
    }
    EXPECT_FALSE(World::WorldFacade::IsUnitGearBetterAvail(*unit, GearPart::GB));
    World::WorldFacade::SetUnitGearBetterAvail(*unit, GearPart::GB, false);  // unchanged: not added
    EXPECT_FALSE(unit->hasWorldUnitGearPartGBBetterAvail());
    World::WorldFacade::SetUnitGearBetterAvail(*unit, GearPart::GB, true);
    EXPECT_TRUE(World::WorldFacade::IsUnitGearBetterAvail(*unit, GearPart::GB));
    // A unit entity has no gear data. Converting it to a gear ID throws, while asking for its
    // power gives -1, so callers of GetGearTotalPower have to handle that value.
    EXPECT_THROW(World::WorldFacade::GearToColGearID(*unit), ZRException);
    EXPECT_EQ(rig.facade.GetGearTotalPower(*unit, "ROYAL"), -1);
}

TEST(UnitQueries, LevelSyncGrowthAndUpperPassiveSkill) {
    GearRig rig;
    WorldEntity* unit = rig.Unit("u1", "U_ROYAL_TNK");  // rarity 1, upper skill UPS_1, unlock level 20
    unit->AddWorldUnitBodyLevel(1);
    // Body level 1 and follow level 19 differ on purpose: raising only the follow level to 20
    // opens the skill below.
    unit->AddWorldUnitFollowLevel(19);
    unit->AddWorldUnitUpperPassiveSkillLevel(0);
    EXPECT_FALSE(World::WorldFacade::IsUnitLevelGrownUp(*unit));
    EXPECT_FALSE(rig.facade.IsUnitUpperPassiveSkillLevelUpAvail(*unit));  // below the unlock level
    unit->ReplaceWorldUnitFollowLevel(20);
    EXPECT_FALSE(rig.facade.IsUnitUpperPassiveSkillLevelUpAvail(*unit));  // level 1 costs 2 stones
    rig.facade.PreAddItem("UPPER_STONE", 2);
    EXPECT_TRUE(rig.facade.IsUnitUpperPassiveSkillLevelUpAvail(*unit));
    unit->ReplaceWorldUnitUpperPassiveSkillLevel(2);  // level 3 costs nothing
    // Spends both stones, so the level-up to 3 is available with none left and can only be free.
    rig.facade.PreSpendItem("UPPER_STONE", 2);
    EXPECT_TRUE(rig.facade.IsUnitUpperPassiveSkillLevelUpAvail(*unit));
    unit->ReplaceWorldUnitUpperPassiveSkillLevel(3);  // level 4 needs rarity 5
    // With 99 stones the cost cannot be the reason for the refusal, which leaves the unit's rarity
    // of 1 against the required 5.
    rig.facade.PreAddItem("UPPER_STONE", 99);
    EXPECT_FALSE(rig.facade.IsUnitUpperPassiveSkillLevelUpAvail(*unit));
    unit->ReplaceWorldUnitUpperPassiveSkillLevel(4);  // the last level
    EXPECT_FALSE(rig.facade.IsUnitUpperPassiveSkillLevelUpAvail(*unit));

    EXPECT_FALSE(rig.facade.IsUnitLevelSynced(*unit));
    WorldEntity* region = rig.context.CreateEntity();
    region->AddWorldEmbassyRegionRegionID("ROYAL");
    auto lvSync = std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>();
    lvSync->lead = "u0";
    // Two followers are made and only the second gets a guid, so the search has to go past the
    // first entry. The unit is not the lead either, which is u0.
    lvSync->follows = std::vector<ZR::Res::Embassy::RegionGrowth::LvSync::Follow>(2);
    lvSync->follows.at(1).guid = "u1";
    region->AddWorldEmbassyRegionLvSync(lvSync);
    EXPECT_TRUE(rig.facade.IsUnitLevelSynced(*unit));
    EXPECT_EQ(rig.facade.GetUnitMaxLevel(*unit), 30);

    // The data row is swapped on the existing entity, so pointers to the unit stay usable and now
    // show the new type.
    rig.facade.ChangeUnitType(*unit, rig.data.holder->Get<GameData::JsonObject::Unit>("U_PORT_TNK"));
    EXPECT_EQ(unit->worldGDUnit().GDUnit->id, "U_PORT_TNK");
}

}  // namespace
