#include <gtest/gtest.h>

#include "contexts/StartContext.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/world/WorldBadges.h"
#include "game/world/badge/Availability.h"
#include "game/world/support/WorldRig.h"

namespace {

using GameEnums::GearPart;
namespace B = World::Badge;
namespace GD = GameData::JsonObject;

// The fixture account's units (world1): U_ROYAL_TNK has an ascension recipe and its upper
// passive skill opens at level 20 for 2 "UPPER_STONE"; U_PORT_TNK has no recipe.
struct AvailRig : WorldTest::WorldRig {
    AvailRig() {
        RegisterStartEntityIndices(start);
        auto& data = *this->data.holder;
        for (const auto* f : data.GetList<GD::UnitFilter>()) const_cast<GD::UnitFilter*>(f)->Customize(data);
        for (const auto* a : data.GetList<GD::UnitAscend>()) const_cast<GD::UnitAscend*>(a)->Customize(data);
        for (const auto* u : data.GetList<GD::Unit>()) const_cast<GD::Unit*>(u)->Customize(data);
    }
    WorldEntity* Unit(const std::string& guid, const char* unitID, bool dirty = true, bool avail = false) {
        WorldEntity* e = context.CreateEntity();
        e->AddId(e->creationIndex() + 500);
        e->AddWorldUnitGuid(guid);
        e->AddWorldGDUnit(data.holder->Get<GD::Unit>(unitID));
        e->isWorldUserOwned(true);
        e->AddWorldUnitFollowLevel(20);
        e->AddWorldUnitUpperPassiveSkillLevel(0);
        e->AddWorldUnitAscendAvail(dirty, avail);
        e->AddWorldUnitUpperPassiveSkillLevelUpAvail(false);
        return e;
    }
    StartContext start;
    B::BadgeEnv env{context, start, facade, [] { return 0.0f; }};
};

TEST(AvailabilityTest, PendingAscensionStatesAreRecomputedFiveAFrame) {
    AvailRig rig;
    std::vector<WorldEntity*> units;
    for (int i = 0; i < 12; ++i) units.push_back(rig.Unit("u" + std::to_string(i), "U_PORT_TNK"));
    B::UnitAscendAvailStateUpdateSystem system(rig.env);
    auto clean = [&] {
        int n = 0;
        for (WorldEntity* u : units) n += u->worldUnitAscendAvail().Dirty ? 0 : 1;
        return n;
    };
    for (int expected : {5, 10, 12, 12}) {
        system.Execute();
        EXPECT_EQ(clean(), expected);
    }
}

TEST(AvailabilityTest, TheDefaultPartyChangingMakesEveryAscensionBasePending) {
    AvailRig rig;
    WorldEntity* base = rig.Unit("base", "U_ROYAL_TNK", false, true);
    WorldEntity* plain = rig.Unit("plain", "U_PORT_TNK", false, false);
    B::UnitAscendMaterialUpdateSystem materials(rig.env);
    materials.Execute();  // the units' own creation: the royal unit is a base
    base->ReplaceWorldUnitAscendAvail(false, true);
    materials.Execute();  // a replaced flag is no trigger
    EXPECT_FALSE(base->worldUnitAscendAvail().Dirty);

    WorldEntity* party = rig.context.CreateEntity();
    party->AddWorldPartyID("Default");
    party->AddWorldPartyUnitEids({plain->id().Value});
    materials.Execute();
    EXPECT_TRUE(base->worldUnitAscendAvail().Dirty);
    EXPECT_TRUE(base->worldUnitAscendAvail().Avail) << "the last result is kept until recomputed";
    EXPECT_FALSE(plain->worldUnitAscendAvail().Dirty) << "not a base";

    B::UnitAscendAvailStateUpdateSystem avail(rig.env);
    avail.Execute();
    EXPECT_FALSE(base->worldUnitAscendAvail().Dirty);
    EXPECT_FALSE(base->worldUnitAscendAvail().Avail) << "no materials";
}

TEST(AvailabilityTest, BetterGearFlagsFollowTheStoredStacks) {
    AvailRig rig;
    WorldEntity* unit = rig.Unit("u1", "U_ROYAL_TNK");
    WorldEntity* worn = rig.context.CreateEntity();
    worn->AddWorldGearGuid("g1");
    worn->AddWorldGDGear(rig.data.holder->Get<GD::Gear>("G_SWORD_3"));
    worn->AddWorldGearUpgrade(9);
    worn->AddWorldGearPoint(0);
    worn->AddWorldGearMCItemID("");
    worn->AddWorldGearUnitGuid("u1");
    World::WorldFacade::SetUnitGear(*unit, GearPart::GA, "g1");
    B::BetterGearUpdateSystem system(rig.env);
    rig.facade.GetColdGearEntity("G_SWORD_3#U9")->ReplaceWorldArmoryColdGearCount(1);
    system.Execute();
    EXPECT_FALSE(World::WorldFacade::IsUnitGearBetterAvail(*unit, GearPart::GA)) << "the same gear is not better";

    rig.facade.GetColdGearEntity("G_SWORD_4#U0")->ReplaceWorldArmoryColdGearCount(1);
    system.Execute();
    EXPECT_TRUE(World::WorldFacade::IsUnitGearBetterAvail(*unit, GearPart::GA));
    EXPECT_FALSE(World::WorldFacade::IsUnitGearBetterAvail(*unit, GearPart::GC));

    rig.facade.GetColdGearEntity("G_SWORD_4#U0")->ReplaceWorldArmoryColdGearCount(0);
    system.Execute();
    EXPECT_FALSE(World::WorldFacade::IsUnitGearBetterAvail(*unit, GearPart::GA));
}

TEST(AvailabilityTest, GainingTheUpperPassiveItemRecomputesEveryUnitAndMarksTheBadge) {
    AvailRig rig;
    WorldEntity* ready = rig.Unit("u1", "U_ROYAL_TNK");
    WorldEntity* young = rig.Unit("u2", "U_ROYAL_TNK");
    young->ReplaceWorldUnitFollowLevel(19);
    rig.facade.GetItemEntity("UPPER_STONE");
    B::UnitUpperPsvSkLevelUpAvailUpdateSystem system(rig.env);
    rig.facade.PreAddItem("UPPER_STONE", 2);
    system.Execute();
    EXPECT_TRUE(ready->worldUnitUpperPassiveSkillLevelUpAvail().Value);
    EXPECT_FALSE(young->worldUnitUpperPassiveSkillLevelUpAvail().Value) << "below the unlock level";
    WorldEntity* badge = ContextsExtensions::GetEntityWithWorldBadgeTargetID(rig.context, "c#unit#list#uppsvsk#lvup_avail");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->worldBadgeContDirty().Value);
}

}  // namespace
