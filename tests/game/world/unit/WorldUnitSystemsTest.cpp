// The unit chain: a raw change of the account reaches stats, representatives and the account
// power in one World step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "contexts/WorldEntityIndices.h"
#include "game/world/support/UnitHelperRig.h"
#include "game/world/unit/WorldUnitSystems.h"

namespace {

using UnitHelperTest::Rig;

// Gives U_T skills whose level depends on the unit's. Levels 1 to 4 use the first SkillLevelMeta
// row and level 5 reaches the second, which raises the active and the passive skill to 2. The
// passive's two levels carry different effects, +10 AD and +10 TOTAL_ATK, so a test can see which
// one is in force.
WorldAreaTest::Tables ChainTables() {
    return {{"PassiveSkillV3Count", R"([{"rarity":1,"maxNo":1}])"},
            {"SkillLevelMeta", R"([{"unitLv":1,"activeSkillLv":1,"psvSkillLv1":1},{"unitLv":5,"activeSkillLv":2,"psvSkillLv1":2}])"},
            {"UnitActiveSkill", R"([{"id":"AS_T_1","groupID":"AS_T","skillLv":1},{"id":"AS_T_2","groupID":"AS_T","skillLv":2}])"},
            {"PowerV3ActiveSkill", R"([{"level":1,"value":0.1},{"level":2,"value":0.2}])"},
            {"PassiveSkill_V3", R"([{"id":"PS_T_LV1","groupID":"PS_T","skillNo":1,"skillLv":1,"effectIDs":["PE_AD_FLAT"]},
                                    {"id":"PS_T_LV2","groupID":"PS_T","skillNo":1,"skillLv":2,"effectIDs":["PE_ATK_FLAT"]}])"}};
}

struct Chain : Rig {
    Chain() : Rig(ChainTables()) {
        queries.BuildQueryCaches(*fx.holder);
        Ctx().SetWorldUnitDefaultPowerBaseUnits({});
        // Created before a test adds its units, so the systems are there to notice each unit as a
        // new one.
        systems = std::make_unique<World::Unit::WorldUnitSystems>(helper);
    }
    // One World step: the chain, then the cleanup of the one-frame entities.
    void Step(const std::function<void()>& afterChain = {}) {
        // The callback sits between chain and cleanup: what it requests comes too late for this
        // step's systems, yet its request entities meet the cleanup of the same step.
        systems->Execute();
        if (afterChain) afterChain();
        Cleanup();
    }
    void Cleanup() {
        // Collected first and destroyed afterwards, so the entity list does not change while it is
        // being walked. An entity that meets several conditions is still listed once.
        std::vector<WorldEntity*> gone;
        for (WorldEntity* e : Ctx().GetEntities()) {
            if (e->hasWorldProxyUpdateUIStat() || e->isWorldProxyUpdateAccountPower() || e->isWorldDestroyed()) gone.push_back(e);
        }
        for (WorldEntity* e : gone) e->Destroy();
    }
    // Reads the stat entity of the Default party, so the unit must have been added with that
    // party.
    float AD(WorldEntity* unit) { return helper.GetUnitStatEntity(Eid(unit), "Default")->worldUIStatAD().Value; }
    std::unique_ptr<World::Unit::WorldUnitSystems> systems;
};

TEST(WorldUnitSystems, LevelUpReachesStatsSkillsAndAccountPowerInOneStep) {
    Chain c;
    WorldEntity* tank = c.AddUnit("U_T", 3, true, {"Default", "Idle"}, "G_T");
    tank->RemoveWorldUnitFollowLevel();  // the level system derives it
    c.AddParty("Default", {Chain::Eid(tank)});
    c.Step();
    EXPECT_EQ(tank->worldUnitFollowLevel().Value, 3);
    // Base 10, two levels above the first at 1.5 * 2 = 3 each, and the passive's 10 make 26.
    EXPECT_FLOAT_EQ(c.AD(tank), 3 * 2 + 10 + 10);  // levelled AD, then the level-1 skill's +10
    EXPECT_EQ(tank->worldUnitActiveSkillCurrentID().Value, "AS_T_1");
    const int64_t before = c.Ctx().worldAccountPower().Value;
    // With a single unit, the account power is exactly that unit's power.
    EXPECT_EQ(before, tank->worldUnitDefaultPower().Value);
    EXPECT_GT(before, 0);

    tank->ReplaceWorldUnitBodyLevel(5);
    c.Step();
    EXPECT_EQ(tank->worldUnitFollowLevel().Value, 5);
    // Four levels at 3, base 10 and the new passive's 10 make 32. If the level-1 effect had stayed
    // beside the new one, the result would be 42.
    EXPECT_FLOAT_EQ(c.AD(tank), 4 * 3 + 10 + 10);  // the level-2 skill's TOTAL_ATK replaces the +10 AD
    EXPECT_EQ(tank->worldUnitActiveSkillCurrentID().Value, "AS_T_2");
    EXPECT_FALSE(tank->isWorldUnitDefaultPowerUpdateDirty());
    // A fresh calculation must match the stored power, which shows that it was computed after the
    // new stats and not before them.
    EXPECT_EQ(tank->worldUnitDefaultPower().Value, c.helper.CalcAndGetUnitPowerV3(*tank, "Default"));
    EXPECT_EQ(c.Ctx().worldAccountPower().Value, tank->worldUnitDefaultPower().Value);
    EXPECT_GT(c.Ctx().worldAccountPower().Value, before);
}

TEST(WorldUnitSystems, FollowersTakeTheLeadsBodyLevel) {
    Chain c;
    WorldEntity* lead = c.AddUnit("U_T", 10, true, {"Default"}, "G_LEAD");
    WorldEntity* follower = c.AddUnit("U_T", 2, true, {"Default"}, "G_F");
    WorldEntity* other = c.AddUnit("U_T", 4, true, {"Default"}, "G_O");
    WorldEntity* region = c.Ctx().CreateEntity();
    // Must be the region in U_T's stat row, since the level sync belongs to a region.
    region->AddWorldEmbassyRegionRegionID("ROYAL");
    auto sync = std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>();
    sync->lead = "G_LEAD";
    sync->follows = {{"G_F", 0.0}};
    region->AddWorldEmbassyRegionLvSync(sync);
    c.Step();
    EXPECT_EQ(follower->worldUnitFollowLevel().Value, 10);
    EXPECT_EQ(other->worldUnitFollowLevel().Value, 4);
    // Only the lead is touched, so the follower's new level has to come from the change of the
    // lead alone.
    lead->ReplaceWorldUnitBodyLevel(12);
    c.Step();
    EXPECT_EQ(follower->worldUnitFollowLevel().Value, 12);
    // Out of the follows list, the follower returns to its own level.
    auto freed = std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>(*sync);
    // Edits a copy and replaces the component with it. The component still shares the old record,
    // and changing that in place would not register as a component change.
    freed->follows.clear();
    region->ReplaceWorldEmbassyRegionLvSync(freed);
    c.Step();
    // The body level stayed at 2 all along; only the follow level had been raised to 10 and 12.
    EXPECT_EQ(follower->worldUnitFollowLevel().Value, 2);
}

TEST(WorldUnitSystems, ClassicRepresentativeCountsOnlyWithoutTypedOnes) {
    Chain c;
    WorldEntity* classic = c.AddUnit("U_T", 3);
    WorldEntity* typed = c.AddUnit("U_T", 3);
    // Without this step, the units' first power calculation would come later and overwrite the 100
    // and 7 set below.
    c.Step();  // the new units' own first step
    classic->ReplaceWorldUnitDefaultPower(100);
    typed->ReplaceWorldUnitDefaultPower(7);
    // A reference into the context, so the edits here and further down reach the systems directly,
    // without a component change.
    auto& data = c.Ctx().worldUnitDefaultPowerBaseUnits().Data;
    data.clear();
    data["FAM_X"][GameEnums::Faction::CLASSIC] = std::pair{Chain::Eid(classic), 1};
    for (auto f : {GameEnums::Faction::TYPE_A, GameEnums::Faction::TYPE_B, GameEnums::Faction::TYPE_C}) data["FAM_X"][f] = std::nullopt;
    // Clearing the flags keeps the next step from recalculating the powers that were just set by
    // hand.
    classic->isWorldUnitDefaultPowerUpdateDirty(false);
    typed->isWorldUnitDefaultPowerUpdateDirty(false);
    // Editing the map triggers nothing by itself, so the account power has to be requested.
    c.helper.AddUpdateAccountPowerProxy();
    c.Step();
    EXPECT_EQ(c.Ctx().worldAccountPower().Value, 100);
    data["FAM_X"][GameEnums::Faction::TYPE_B] = std::pair{Chain::Eid(typed), 1};
    c.helper.AddUpdateAccountPowerProxy();
    c.Step();
    // The classic unit is still in the map, but one typed representative is enough to leave it
    // out: 7, not 107.
    EXPECT_EQ(c.Ctx().worldAccountPower().Value, 7);
}

TEST(WorldUnitSystems, RequestsMadeAfterTheStatSystemApplyInTheNextStep) {
    Chain c;
    WorldEntity* tank = c.AddUnit("U_T", 3);
    c.Step();
    EXPECT_FLOAT_EQ(c.AD(tank), 26);
    // Later in the same step a screen changes the unit and asks for its stats; the request of
    // this step still exists, and the cleanup destroys it.
    c.Step([&] {
        c.helper.AddUpdateUIStatProxy(Chain::Eid(tank));
        c.AddInst(Chain::Eid(tank), "PE_AD_FLAT");
        c.helper.AddUpdateUIStatProxy(Chain::Eid(tank));
        c.helper.AddUpdateAccountPowerProxy();
    });
    // Still the old value: the chain had already run when the instance was added.
    EXPECT_FLOAT_EQ(c.AD(tank), 26);
    const int64_t powerBefore = c.Ctx().worldAccountPower().Value;
    tank->isWorldUnitDefaultPowerUpdateDirty(true);
    c.Step();
    // 26 plus the instance's 10, added once although the stats were requested twice. The request
    // survives the cleanup that destroyed its entities.
    EXPECT_FLOAT_EQ(c.AD(tank), 36);
    EXPECT_GT(c.Ctx().worldAccountPower().Value, powerBefore);
}

TEST(WorldUnitSystems, UnitsFlaggedForTheCleanupGetNoEffects) {
    Chain c;
    // A line-up measured between two steps leaves temporary units flagged destroyed.
    EXPECT_GT(c.helper.GetPowerFromUnitInfos({{"U_T", 3, -1, 1.0, 1.0, 0, 0}}), 0);
    // Runs the chain alone, so the flagged units are still there and the scan below sees its
    // direct result.
    c.systems->Execute();
    for (WorldEntity* e : c.Ctx().GetEntities()) {
        // An instance that is itself flagged destroyed passes; only one that would outlive the
        // cleanup fails. The test adds no unit of its own, so no live instance is expected.
        EXPECT_FALSE(e->hasWorldPassiveEffectInst() && !e->isWorldDestroyed()) << "an instance of a destroyed unit";
    }
}

}  // namespace
