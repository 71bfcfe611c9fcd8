/*
 * Checks which relic sets, synergies and nightmare curses are in force for the account. Each
 * source is worked out from entities in the context joined to table records: relics placed in a
 * region name one active set, units add up to synergy counts that unlock tiers, and the stage
 * number picks the curses. The tests place entities step by step and ask again after each change,
 * so the results must follow the current entities.
 */
#include <gtest/gtest.h>

#include "AreaFixture.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldRelics.h"

namespace {

using WorldAreaTest::AreaFixture;

// Three relics of one name in ROYAL (grades 4, 2, 2 for RA, RB, RC), one of another name.
AreaFixture RelicFixture() {
    // The three CROWN relics have different set IDs on purpose, so the result reveals which relic
    // was picked. ORB has the lowest grade of all, which makes it a good intruder: a choice by
    // grade alone would take it.
    return AreaFixture(WorldAreaTest::Tables{{"Relic", R"([
        {"id":"A_RA","region":"ROYAL","nameID":"CROWN","grade":4,"part":"RA","setID":"SET_A_RA"},
        {"id":"A_RB","region":"ROYAL","nameID":"CROWN","grade":2,"part":"RB","setID":"SET_A_RB"},
        {"id":"A_RC","region":"ROYAL","nameID":"CROWN","grade":2,"part":"RC","setID":"SET_A_RC"},
        {"id":"B_RC","region":"ROYAL","nameID":"ORB","grade":1,"part":"RC","setID":"SET_B"},
        {"id":"P_RA","region":"PORT","nameID":"SAIL","grade":3,"part":"RA","setID":"SET_P"},
        {"id":"P_RB","region":"PORT","nameID":"SAIL","grade":3,"part":"RB","setID":"SET_P"},
        {"id":"P_RC","region":"PORT","nameID":"SAIL","grade":3,"part":"RC","setID":"SET_P"}])"}});
}

// Makes a relic the account owns. Its region, part, name and grade come from the table record, so
// the ID alone decides which place it fills; the guid just has to differ between relics.
WorldEntity* Place(AreaFixture& fx, const std::string& relicID, const std::string& guid) {
    WorldEntity* e = fx.Make();
    e->AddWorldRelicGuid(guid);
    e->isWorldUserOwned(true);
    e->AddWorldGDRelic(fx.holder->Get<GameData::JsonObject::Relic>(relicID));
    return e;
}

TEST(EffectSourcesTest, TheLowestGradeOfThreeRelicsOfOneNameNamesTheActiveSet) {
    AreaFixture fx = RelicFixture();
    Place(fx, "A_RA", "g1");
    Place(fx, "A_RB", "g2");
    EXPECT_EQ(World::GetActiveRelicSetID(fx.f(), GameEnums::Region::ROYAL), "") << "two parts only";
    Place(fx, "A_RC", "g3");
    EXPECT_EQ(World::GetActiveRelicSetID(fx.f(), GameEnums::Region::ROYAL), "SET_A_RB")
        << "grades 4, 2, 2: the first of the equal lowest grades, in part order";
    // Placed as RC, RA, RB to show that the order of creation does not matter. PORT is filled
    // after ROYAL and also comes after it in the result.
    Place(fx, "P_RC", "p3");
    Place(fx, "P_RA", "p1");
    Place(fx, "P_RB", "p2");
    EXPECT_EQ(World::GetAllActiveRelicSetID(fx.f()), (std::vector<std::string>{"SET_A_RB", "SET_P"}))
        << "regions in value order";
}

// All three parts are filled here, so the missing set is due to the different name alone. The
// region is then left out of the full list and does not appear as an empty text.
TEST(EffectSourcesTest, ARelicOfAnotherNameLeavesTheRegionWithoutASet) {
    AreaFixture fx = RelicFixture();
    Place(fx, "A_RA", "g1");
    Place(fx, "A_RB", "g2");
    Place(fx, "B_RC", "g3");
    EXPECT_EQ(World::GetActiveRelicSetID(fx.f(), GameEnums::Region::ROYAL), "");
    EXPECT_TRUE(World::GetAllActiveRelicSetID(fx.f()).empty());
}

// Stored relics are stacks with a count, apart from the placed ones. A stack is better when its
// count is above 0 and its grade is higher than that of the relic placed in the same region and
// part, or when that place is empty.
TEST(EffectSourcesTest, ABetterStoredRelicIsOfHigherGradeAndHeld) {
    AreaFixture fx = RelicFixture();
    EXPECT_FALSE(World::HasBetterColdRelicFor(fx.f(), GameEnums::Region::PORT, GameEnums::RelicPart::RA));
    // A stack needs its ID text, its count and its table record. The entity is returned so that
    // the test can change the count later.
    auto stack = [&](const char* id, int32_t count) {
        WorldEntity* e = fx.Make();
        e->AddWorldDepotColdRelicID(std::string("CR#") + id);
        e->AddWorldDepotColdRelicCount(count);
        e->AddWorldDepotColdRelicIDObj(std::make_shared<ZR::Types::ColdRelicID>(ZR::Types::ColdRelicID{id}), fx.holder->Get<GameData::JsonObject::Relic>(id));
        return e;
    };
    WorldEntity* same = stack("P_RA", 1);
    EXPECT_TRUE(World::HasBetterColdRelicFor(fx.f(), GameEnums::Region::PORT, GameEnums::RelicPart::RA))
        << "any held relic betters an empty place";
    Place(fx, "P_RA", "p1");
    EXPECT_FALSE(World::HasBetterColdRelicFor(fx.f(), GameEnums::Region::PORT, GameEnums::RelicPart::RA)) << "equal grade";
    same->ReplaceWorldDepotColdRelicCount(0);
    // ROYAL has nothing placed, so a single A_RA would count as better; the count of 0 is what
    // rules it out.
    stack("A_RA", 0);
    EXPECT_FALSE(World::HasBetterColdRelicFor(fx.f(), GameEnums::Region::ROYAL, GameEnums::RelicPart::RA)) << "count 0";
    // PORT has a relic in RA, but a lookup by the empty part RB gives a null pointer, which
    // callers must expect.
    EXPECT_EQ(World::GetUserRelicIn(fx.f(), GameEnums::Region::PORT, GameEnums::RelicPart::RB), nullptr);
}

TEST(EffectSourcesTest, SynergiesCountTheMembersAmongTheGivenUnits) {
    AreaFixture fx(WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()});
    auto unit = [&](const char* unitID, const std::string& guid) {
        WorldEntity* e = fx.Make();
        e->AddWorldUnitGuid(guid);
        e->AddWorldGDUnit(fx.holder->Get<GameData::JsonObject::Unit>(unitID));
        return e;
    };
    WorldEntity* k1 = unit("KNIGHT_R1", "u1");
    WorldEntity* k3 = unit("KNIGHT_R3", "u2");
    WorldEntity* archer = unit("ARCHER_R1", "u3");
    // The archer belongs to no counted synergy here, so two units give a count of 1.
    EXPECT_EQ(World::GetSynergyCountsFromWorldUnitEs(fx.f(), {k1, archer}), (World::SynergyCounts{{"SYN_ROYAL", 1}}));
    // Guids come as they stand in a team, with gaps: the empty one and the unknown "nobody" are
    // passed over. The two knights make 2 and the archer adds nothing.
    const auto counts = World::GetSynergyCountsFromUnitGuids(fx.f(), {"u1", "", "u2", "nobody", "u3"});
    EXPECT_EQ(counts, (World::SynergyCounts{{"SYN_ROYAL", 2}}));
    const auto active = World::GetSynergyEffectsActiveFor(fx.f(), counts);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front()->id, "SYN_ROYAL_2");
    // A count of 1 is below the first tier, so the synergy gives no effect at all.
    EXPECT_TRUE(World::GetSynergyEffectsActiveFor(fx.f(), {{"SYN_ROYAL", 1}}).empty());
    (void)k3;
}

// Both synergies have a count of 5, which reaches tiers 2 and 4 but not 6. The overlapping one
// gives both reached tiers and the other just its tier 4. The results follow the tables, with OV
// first, although the counts name NO first.
TEST(EffectSourcesTest, OverlappingTiersAddUpAndOthersTakeTheHighestReached) {
    AreaFixture fx({{"Synergy", R"([{"id":"OV","overlap":true},{"id":"NO","overlap":false}])"},
                    {"SynergyEffect", R"([{"id":"OV2","synergyID":"OV","count":2},{"id":"OV4","synergyID":"OV","count":4},
                                          {"id":"OV6","synergyID":"OV","count":6},{"id":"NO2","synergyID":"NO","count":2},
                                          {"id":"NO4","synergyID":"NO","count":4},{"id":"NO6","synergyID":"NO","count":6}])"}});
    std::vector<std::string> ids;
    for (const auto* e : World::GetSynergyEffectsActiveFor(fx.f(), {{"NO", 5}, {"OV", 5}})) ids.push_back(e->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"OV2", "OV4", "NO4"}));
}

TEST(EffectSourcesTest, NightmareStagesCarryTheCursesOfTheGroupsBeforeTheirOwn) {
    AreaFixture fx(WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()});
    const auto* set = fx.holder->GetList<GameData::JsonObject::NightmareSet>().front();
    auto record = std::make_shared<ContextRecord::RoomMgrNightmare>();
    record->setID = set->id;
    fx.context.SetWorldNightmareNightmare(record);
    // Read from the data so that the stages below stay on the border between groups when the
    // constant changes. With 10 rooms in a group they would be stages 10 and 11.
    const int32_t perGroup = GameData::JsonObject::GetConstant<int32_t>(*fx.holder, "NIGHTMARE_ROOM_COUNT_PER_GROUP");
    ASSERT_GT(perGroup, 0);
    ASSERT_FALSE(set->Groups.empty());
    // The last stage of the first group has no group before it and so no curses; one stage further
    // the first group's effects apply.
    EXPECT_TRUE(World::GetAllPassiveEffectsOnStage(fx.f(), perGroup).empty());
    EXPECT_EQ(World::GetAllPassiveEffectsOnStage(fx.f(), perGroup + 1), set->Groups.front()->Effects);
}

}  // namespace
