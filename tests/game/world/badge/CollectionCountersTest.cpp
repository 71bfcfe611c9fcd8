/*
 * Checks the numbers that the unit, gear, item, dungeon, village, library, gacha and embassy badge
 * managers give for a badge id. A test fills a BadgeFixture with tables and entities, builds a
 * manager on the fixture's env and asks it for counts through CountOf. Many tests then change the
 * same context and ask the same manager again, so a count has to come from the state at the time
 * of the call. The recurring theme is the gate: a count stays 0 while its building is closed or
 * its content is locked, even when the entities underneath qualify.
 */
#include <gtest/gtest.h>

#include "BadgeFixture.h"
#include "game/base/ZRException.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldQuests.h"
#include "game/world/badge/ContBadgeManagers.h"

namespace {

using BadgeTest::BadgeFixture;
using BadgeTest::Tables;
namespace B = World::Badge;

// CalcContNum answers through its reference argument. Because n starts at 0, an id that the
// manager leaves untouched reads the same as a true count of zero, so an expected 0 here does not
// prove that the id was recognised.
int32_t CountOf(B::ContBadgeManager& m, const std::string& id) {
    int32_t n = 0;
    m.CalcContNum(id, n);
    return n;
}

// The defaults describe an owned level 1 unit that no unit badge counts, so a test names just the
// fields that should matter. Those designated initializers must follow the declaration order
// below; moving a field breaks the calls that name it.
struct UnitSetup {
    bool newAdded = false;
    bool owned = true;
    int32_t level = 1;
    bool betterGB = false;
    bool ascendDirty = true;
    bool ascendAvail = false;
    bool upperAvail = false;
};

// Builds a fresh entity with the components that the unit counters look at. The ascend component
// takes its dirty flag before the availability flag; swapping the two would turn the "asc" unit
// into one still waiting for its check.
WorldEntity* AddUnit(BadgeFixture& fx, const std::string& guid, const UnitSetup& s) {
    WorldEntity* e = fx.Make();
    e->AddWorldUnitGuid(guid);
    e->AddWorldConfNewAdded(s.newAdded);
    e->isWorldUserOwned(s.owned);
    e->AddWorldUnitFollowLevel(s.level);
    e->AddWorldUnitGearPartGBBetterAvail(s.betterGB);
    e->AddWorldUnitAscendAvail(s.ascendDirty, s.ascendAvail);
    e->AddWorldUnitUpperPassiveSkillLevelUpAvail(s.upperAvail);
    return e;
}

// Each unit isolates one condition. For better gear, "new1" fails on level 1 and "other" on
// ownership, which leaves "gear2" and a count of 1. For ascension, "asc" is available and not
// dirty, while "pending" is available but dirty and must stay out.
TEST(CollectionCountersTest, UnitCountersReadTheFlagsAndTheirGates) {
    BadgeFixture fx;
    AddUnit(fx, "new1", {.newAdded = true, .betterGB = true});  // level 1: never a better-gear unit
    AddUnit(fx, "gear2", {.level = 2, .betterGB = true});
    AddUnit(fx, "other", {.owned = false, .level = 5, .betterGB = true});
    AddUnit(fx, "asc", {.ascendDirty = false, .ascendAvail = true, .upperAvail = true});
    AddUnit(fx, "pending", {.ascendDirty = true, .ascendAvail = true});  // last known available, not trusted
    B::ContBadgeManagerUnit units(fx.env);
    EXPECT_EQ(CountOf(units, "c#unit#list#new"), 1);
    EXPECT_EQ(CountOf(units, "c#unit#list#better_gear_avail"), 1);
    EXPECT_EQ(CountOf(units, "c#unit#list#uppsvsk#lvup_avail"), 1);
    EXPECT_EQ(CountOf(units, "c#unit#list#ascend_avail"), 0) << "embassy closed";
    EXPECT_EQ(CountOf(units, "c#unit#list#ascend_avail#early"), 0) << "hall closed";

    // Both buildings open in one step, so from here the ascend counts depend on the units alone:
    // "asc" gives 1 in both badges.
    fx.context.SetWorldHeroVillageOpens({"embassy", "hall"});
    EXPECT_EQ(CountOf(units, "c#unit#list#ascend_avail"), 1) << "the pending unit does not count";
    EXPECT_EQ(CountOf(units, "c#unit#list#ascend_avail#early"), 1);
    // The early badge also depends on how often the player has ascended units. At 4 it still
    // counts and at 5 it ends, while the plain ascend badge keeps its 1, so the limit must not
    // leak into that one.
    World::GetWSPlayEntity(fx.f(), "unit#ascend")->ReplaceWorldWSPlayCount(4);
    EXPECT_EQ(CountOf(units, "c#unit#list#ascend_avail#early"), 1);
    World::GetWSPlayEntity(fx.f(), "unit#ascend")->ReplaceWorldWSPlayCount(5);
    EXPECT_EQ(CountOf(units, "c#unit#list#ascend_avail#early"), 0) << "after five ascensions";
    EXPECT_EQ(CountOf(units, "c#unit#list#ascend_avail"), 1);
}

// Two ways of counting meet here. Cold gear adds up the stack sizes, 4 + 1 = 5 for the two new
// stacks, while new items count once per item whatever the amount held: "hid" has 3 and still
// gives 1.
TEST(CollectionCountersTest, StoredGearAndItemCounts) {
    BadgeFixture fx(Tables{{"Item", R"([{"id":"gp","category":"gachapiece","gpCount":3},
                                        {"id":"gp0","category":"gachapiece","gpCount":0},
                                        {"id":"mat","category":"material"},
                                        {"id":"mat2","category":"material"},
                                        {"id":"hid","category":"hidden"}])"}});
    auto stack = [&](const std::string& id, int32_t count, bool isNew) {
        WorldEntity* e = fx.Make();
        e->AddWorldArmoryColdGearID(id);
        e->AddWorldArmoryColdGearCount(count);
        e->AddWorldConfNewAdded(isNew);
    };
    stack("g1", 4, true);
    stack("g2", 1, true);
    stack("g3", 7, false);
    B::ContBadgeManagerGear gear(fx.env);
    EXPECT_EQ(CountOf(gear, "c#coldgear#new"), 5) << "only new stacks, by their counts";

    // GetItemEntity finds the entity by item id, so this helper uses Replace on it, unlike the
    // stack helper above, which adds components to a new entity.
    auto item = [&](const std::string& id, int32_t count, bool isNew) {
        WorldEntity* e = fx.f().GetItemEntity(id);
        e->ReplaceWorldInvenItemCount(count);
        e->ReplaceWorldConfNewAdded(isNew);
    };
    // Seven pieces at three per use give 7 / 3 = 2 with one left over. "gp0" has a gpCount of 0,
    // so its 9 pieces must add nothing and must not be used as a divisor.
    item("gp", 7, false);
    item("gp0", 9, false);
    item("mat", 1, true);
    item("mat2", 0, true);
    item("hid", 3, true);
    B::ContBadgeManagerItemInven inven(fx.env);
    EXPECT_EQ(CountOf(inven, "c#inven#usable#gachapiece"), 2) << "7 pieces of 3 make 2";
    EXPECT_EQ(CountOf(inven, "c#inven#new#material"), 1) << "a new item with none held does not count";
    EXPECT_EQ(CountOf(inven, "c#inven#new#hidden"), 1);
    EXPECT_EQ(CountOf(inven, "c#inven#new_item_in_inven"), 1) << "hidden items are not in the inventory";
}

// An opening badge needs its unlock id granted by the StageUnlock row and its name still absent
// from the set of opened places.
TEST(CollectionCountersTest, OpeningsCountWhileUnlockedAndNotYetOpened) {
    BadgeFixture fx(Tables{
        {"StageUnlock", BadgeFixture::UnlockRows(R"(["adventure_abyss","hall_open","village_library_open"])")},
        {"StoryBook", R"([{"id":"b1","category":"general"},{"id":"b2","category":"character"},
                          {"id":"b3","category":"general"}])"}});
    // The unlock row applies at zone 1, so without this call the openings expected below would
    // still be locked.
    fx.context.SetWorldMainDungeonZone(1);
    fx.context.SetWorldHeroVillageOpens({});
    B::ContBadgeManagerDungeon dungeon(fx.env);
    B::ContBadgeManagerVillage village(fx.env);
    B::ContBadgeManagerVillageLibrary library(fx.env);
    EXPECT_EQ(CountOf(dungeon, "c#dgn#open#adventure_abyss"), 1);
    EXPECT_EQ(CountOf(dungeon, "c#dgn#open#adventure_league"), 0) << "locked";
    EXPECT_EQ(CountOf(village, "c#village#open#hall"), 1);
    EXPECT_EQ(CountOf(village, "c#village#open#NULL_VAL"), 0);
    // Two books are ready to unlock, one general and one character. "b3" is general too but
    // already playing, so it must not raise the general count to 2.
    World::GetStoryBookEntity(fx.f(), "b1")->ReplaceWorldStoryBookState(GameEnums::StoryBookState::UNLOCKABLE);
    World::GetStoryBookEntity(fx.f(), "b2")->ReplaceWorldStoryBookState(GameEnums::StoryBookState::UNLOCKABLE);
    World::GetStoryBookEntity(fx.f(), "b3")->ReplaceWorldStoryBookState(GameEnums::StoryBookState::PLAYING);
    EXPECT_EQ(CountOf(library, "c#book#unlock#ready#general"), 0) << "library closed";

    // Opening the places works in opposite directions: the dungeon and hall badges drop to 0
    // because nothing is left to open, while the library's book counts start, 1 for general and 2
    // over both categories.
    fx.context.ReplaceWorldHeroVillageOpens({"adventure_abyss", "hall", "village_library"});
    EXPECT_EQ(CountOf(dungeon, "c#dgn#open#adventure_abyss"), 0);
    EXPECT_EQ(CountOf(village, "c#village#open#hall"), 0);
    EXPECT_EQ(CountOf(library, "c#book#unlock#ready#general"), 1);
    EXPECT_EQ(CountOf(library, "c#book#unlock#ready"), 2);
    EXPECT_EQ(CountOf(library, "c#book#unlock#ready#synergy"), 0);
}

// The unknown train name must raise an error even though no building is open in this fixture, so
// the closed station does not hide a bad id behind a 0. FAIL() leaves the test, so the last check
// is reached only after the exception was caught.
TEST(CollectionCountersTest, ATrainIdThatNamesNoTrainFails) {
    BadgeFixture fx;
    B::ContBadgeManagerGacha gacha(fx.env);
    try {
        CountOf(gacha, "c#gacha#item_avail#MAGIC_TRAIN");
        FAIL() << "no failure";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "cannot parse MAGIC_TRAIN to ETrainType");
    }
    EXPECT_EQ(CountOf(gacha, "c#gacha#item_avail_any"), 0) << "station closed";
}

// The level row asks for 10 points: ROYAL with exactly 10 qualifies and PORT with 9 does not. The
// ids that name a region ignore the building, whereas the total without a region stays 0 until the
// embassy is open. The skill count is 0 as its table has no rows.
TEST(CollectionCountersTest, EmbassyRegionsThatCanLevelAndTheBuildingGate) {
    BadgeFixture fx(Tables{{"EmbassyRegionLevel", R"([{"id":"ERL_ROYAL_1","region":"ROYAL","level":1,"point":10},
                                                      {"id":"ERL_PORT_1","region":"PORT","level":1,"point":10}])"}});
    World::GetEmbassyRegionEntity(fx.f(), GameEnums::Region::ROYAL)->ReplaceWorldEmbassyRegionGrowth(10, 0);
    World::GetEmbassyRegionEntity(fx.f(), GameEnums::Region::PORT)->ReplaceWorldEmbassyRegionGrowth(9, 0);
    B::ContBadgeManagerEmbassy embassy(fx.env);
    EXPECT_EQ(CountOf(embassy, "c#embassy#reg_lvup#avail#region#ROYAL"), 1);
    EXPECT_EQ(CountOf(embassy, "c#embassy#reg_lvup#avail#region#PORT"), 0);
    EXPECT_EQ(CountOf(embassy, "c#embassy#reg_lvup#avail#region#NULL_VAL"), 0);
    EXPECT_EQ(CountOf(embassy, "c#embassy#reg_lvup#avail"), 0) << "embassy closed";
    fx.context.SetWorldHeroVillageOpens({"embassy"});
    EXPECT_EQ(CountOf(embassy, "c#embassy#reg_lvup#avail"), 1);
    EXPECT_EQ(CountOf(embassy, "c#embassy#sk_lvup#avail"), 0);
}

}  // namespace
