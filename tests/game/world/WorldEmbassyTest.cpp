/*
 * Pins the embassy rules down with a handful of JSON rows: the skill budget, region totals,
 * level-up points, level sync and the facade's hooks. A test builds an AreaFixture, writes growth,
 * skill or coin components onto entities in its context, and then asks World functions, which read
 * that same context through fx.f(). The entity getters make a region or skill that is not there
 * yet, so a test has to check for absence before it calls them. Nothing carries over between
 * tests, since each one builds its own fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AreaFixture.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldEmbassy.h"

namespace {

using WorldAreaTest::AreaFixture;

// The gaps and repeats in these rows are what the tests lean on. PORT has region rows for levels 3
// and 4 only, so 4 is its top level and 5 has no row. The bonus table lists PORT twice, which
// doubles its share of the total level. Skill level 3 is the last skill row.
AreaFixture MakeFixture() {
    return AreaFixture({{"EmbassyRegionSkillLevel", R"([{"level":1,"coin":10,"unlockRegLv":1},
                                                        {"level":2,"coin":50,"unlockRegLv":2},
                                                        {"level":3,"coin":50,"unlockRegLv":2}])"},
                        {"EmbassyRegionLevel", R"([{"id":"ERL_PORT_3","region":"PORT","level":3,"point":30,"levelSyncSlot":2,"marketDiscountRate":0.2},
                                                   {"id":"ERL_PORT_4","region":"PORT","level":4,"point":40}])"},
                        {"EmbassyUnitLevelBonus", R"([{"region":"PORT"},{"region":"ROYAL"},{"region":"PORT"}])"},
                        {"EmbassyRegionSkillEffect", "[]"},
                        {"EmbassyRegionSkillBonusEffect", "[]"}});
}

// The position in the list becomes the skill's enum value. A shorter list leaves the later skills
// as they were, so {1, 1, 1} after {1, 1, 0, 0, 0, 0} gives a sum of 3.
void SetSkills(AreaFixture& fx, std::initializer_list<int32_t> levels) {
    int i = 0;
    for (int32_t level : levels) {
        World::GetEmbassySkillEntity(fx.f(), GameEnums::Region::PORT, static_cast<GameEnums::EmbassySkill>(i++))
            ->ReplaceWorldEmbassySkillLevel(level);
    }
}

TEST(EmbassyTest, PrepareMakesNineRegionsAndTheirSkillsAtLevelZero) {
    AreaFixture fx = MakeFixture();
    World::PrepareAllEmbassyEntities(fx.f());
    EXPECT_EQ(fx.context.GetGroup(WorldMatcher::WorldEmbassyRegionRegionID()).count(), 9u);
    // Nine regions with six skills each: 9 * 6 = 54.
    EXPECT_EQ(fx.context.GetGroup(WorldMatcher::WorldEmbassySkillKey()).count(), 54u);
    EXPECT_EQ(World::GetEmbassyRegionTotalLevel(fx.f()), 0);
    EXPECT_EQ(World::GetEmbassyRegionMaxLevel(fx.f()), 0);
    EXPECT_EQ(World::GetEmbassySkillEntity(fx.f(), "PORT", "ES3")->worldEmbassySkillKey().Key, "PORT_ES3");
}

TEST(EmbassyTest, TheRegionLevelIsABudgetOfSkillLevels) {
    AreaFixture fx = MakeFixture();
    // The first argument is the points gathered, the second the region level, here a budget of 3
    // skill levels.
    World::GetEmbassyRegionEntity(fx.f(), "PORT")->ReplaceWorldEmbassyRegionGrowth(0, 3);
    auto* coins = fx.Make();
    coins->AddWorldInvenItemID("regioncoin");
    // Raising ES1 from 1 to 2 costs the 50 coins of the level 2 row, not the 10 of level 1. So 60
    // is enough, and the 49 used further down is one short.
    coins->AddWorldInvenItemCount(60);
    SetSkills(fx, {1, 1, 0, 0, 0, 0});
    WorldEntity* es1 = World::GetEmbassySkillEntity(fx.f(), "PORT", "ES1");
    EXPECT_TRUE(World::IsEmbassySkillLvUpAvail(fx.f(), *es1)) << "2 + 1 <= 3";
    SetSkills(fx, {1, 1, 1});
    EXPECT_FALSE(World::IsEmbassySkillLvUpAvail(fx.f(), *es1)) << "3 + 1 > 3";
    // The sum falls back to 1, well inside the budget, so the coins alone can cause the next
    // refusal.
    SetSkills(fx, {1, 0, 0});
    coins->ReplaceWorldInvenItemCount(49);
    EXPECT_FALSE(World::IsEmbassySkillLvUpAvail(fx.f(), *es1)) << "coins short";
    coins->ReplaceWorldInvenItemCount(60);
    SetSkills(fx, {3, 0, 0});
    // Budget (3 + 1 <= 9) and coins (60) both allow a rise now, which leaves the absent row for
    // skill level 4 as the reason for the refusal.
    World::GetEmbassyRegionEntity(fx.f(), "PORT")->ReplaceWorldEmbassyRegionGrowth(0, 9);
    EXPECT_FALSE(World::IsEmbassySkillLvUpAvail(fx.f(), *es1)) << "at the top skill level";
    EXPECT_EQ(World::GetEmbassySkillLevelSum(fx.f(), "PORT"), 3);
}

TEST(EmbassyTest, TotalsLevelUpDiscountAndSlots) {
    AreaFixture fx = MakeFixture();
    // Has to run before the first GetEmbassyRegionEntity call, which would make the PORT entity
    // and spoil the null check below.
    EXPECT_EQ(World::GetEmbassyRegionMarketDiscountRate(fx.f(), GameEnums::Region::PORT), 0);
    EXPECT_EQ(ContextsExtensions::GetEntityWithWorldEmbassyRegionRegionID(fx.context, "PORT"), nullptr)
        << "the discount lookup makes no entity";
    WorldEntity* port = World::GetEmbassyRegionEntity(fx.f(), "PORT");
    port->ReplaceWorldEmbassyRegionGrowth(39, 3);
    World::GetEmbassyRegionEntity(fx.f(), "ROYAL")->ReplaceWorldEmbassyRegionGrowth(0, 5);
    // The sum runs over the bonus rows: PORT 3 + ROYAL 5 + PORT 3 = 11. The maximum is not
    // affected by the repeat.
    EXPECT_EQ(World::GetEmbassyRegionTotalLevel(fx.f()), 11) << "PORT is named twice";
    EXPECT_EQ(World::GetEmbassyRegionMaxLevel(fx.f()), 5);
    EXPECT_DOUBLE_EQ(World::GetEmbassyRegionMarketDiscountRate(fx.f(), GameEnums::Region::PORT), 0.2);
    EXPECT_EQ(World::GetEmbassyRegionLvSyncMaxSlot(fx.f(), *port), 2);
    // The points needed stand in the row of the next level: level 4 asks for 40, so 39 fails and
    // 40 passes.
    EXPECT_FALSE(World::IsEmbassyRegionLvUpAvail(fx.f(), *port));
    port->ReplaceWorldEmbassyRegionGrowth(40, 3);
    EXPECT_TRUE(World::IsEmbassyRegionLvUpAvail(fx.f(), *port));
    port->ReplaceWorldEmbassyRegionGrowth(999, 4);
    EXPECT_FALSE(World::IsEmbassyRegionLvUpAvail(fx.f(), *port)) << "no row above the top level";
    port->ReplaceWorldEmbassyRegionGrowth(0, 5);
    // Level 5 has no PORT row, and the slot lookup throws instead of falling back to 0.
    EXPECT_THROW(World::GetEmbassyRegionLvSyncMaxSlot(fx.f(), *port), ZRException);
    // Three states in turn: the component was never set, it is set but empty, and it holds one
    // guid. Only the last counts as existing.
    EXPECT_FALSE(World::IsEmbassyUnitForRegionPointExist(fx.f()));
    fx.context.SetWorldVaultUnitForERPs({});
    EXPECT_FALSE(World::IsEmbassyUnitForRegionPointExist(fx.f()));
    fx.context.ReplaceWorldVaultUnitForERPs({"u1"});
    EXPECT_TRUE(World::IsEmbassyUnitForRegionPointExist(fx.f()));
}

}  // namespace

namespace {

TEST(EmbassyLevelSyncTest, AConsumedUnitLeavesTheLeadAndItsFollowSlotWhichKeepsItsCooldown) {
    AreaFixture fx(WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()});
    WorldEntity* unit = fx.Make();
    unit->AddWorldUnitGuid("u1");
    unit->AddWorldGDUnit(fx.holder->Get<GameData::JsonObject::Unit>("KNIGHT_R1"));
    WorldEntity* royal = World::GetEmbassyRegionEntity(fx.f(), GameEnums::Region::ROYAL);
    World::RemoveEmbassyRegionLvSyncUnitKeepAvailTime(fx.f(), *unit);  // no record: nothing happens
    auto lvSync = std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>();
    lvSync->lead = "u1";
    // The same guid stands as lead and in the second slot, so one call must clear both places. The
    // slot itself stays, with its availTime of 500; erasing it would lose the cooldown.
    lvSync->follows = {{"u2", 0}, {"u1", 500}};
    royal->ReplaceWorldEmbassyRegionLvSync(lvSync);
    World::RemoveEmbassyRegionLvSyncUnitKeepAvailTime(fx.f(), *unit);
    EXPECT_EQ(lvSync->lead, "");
    ASSERT_EQ(lvSync->follows.size(), 2u);
    EXPECT_EQ(lvSync->follows[1].guid, "");
    EXPECT_EQ(lvSync->follows[1].availTime, 500);
    EXPECT_EQ(lvSync->follows[0].guid, "u2");
    // Compares the pointers, not the contents: the record is edited in place, which is why the
    // local lvSync shows the changes above.
    EXPECT_EQ(royal->worldEmbassyRegionLvSync().LvSync, lvSync) << "the same record, replaced";

    // A unit in neither place, over a record without follow slots: still replaced, so that the
    // record's listeners hear of the call.
    auto bare = std::make_shared<ContextRecord::EmbassyRegionGrowthLvSync>();
    bare->lead = "u9";
    royal->ReplaceWorldEmbassyRegionLvSync(bare);
    int replaced = 0;
    auto& group = fx.context.GetGroup(WorldMatcher::WorldEmbassyRegionLvSync());
    const auto handle = group.OnEntityUpdated.Add(
        [&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*, Ecs::IComponent*) { ++replaced; });
    World::RemoveEmbassyRegionLvSyncUnitKeepAvailTime(fx.f(), *unit);
    // The handler refers to the local counter, which is destroyed before fx, so it is taken off
    // the group first.
    group.OnEntityUpdated.Remove(handle);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(bare->lead, "u9");
}

}  // namespace

#include "game/world/WorldAreaHooks.h"

namespace {

TEST(AreaHooksTest, TheFacadesHooksReadTheEmbassyAndTheRewardBuffs) {
    AreaFixture fx = MakeFixture();
    World::InstallAreaHooks(fx.f());
    // Set after the hooks are installed and still seen by them, so they read the context when
    // called. With PORT at level 2 the total is 2 + 2 = 4.
    World::GetEmbassyRegionEntity(fx.f(), "PORT")->ReplaceWorldEmbassyRegionGrowth(0, 2);
    EXPECT_EQ(fx.f().hooks.embassyRegionTotalLevel(), 4) << "PORT counts twice";
    EXPECT_EQ(fx.f().hooks.getEmbassyRegionEntity("BAZ"), World::GetEmbassyRegionEntity(fx.f(), "BAZ"));
    EXPECT_TRUE(fx.f().hooks.calcRewardBuffs(GameEnums::PsvEffRewardFeature::IDLE).empty()) << "no buff source rows";
}

}  // namespace
