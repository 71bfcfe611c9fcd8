// The arena screens' rules: the tier popup's branches, the points to the next tier, the refresh's
// free boundary and its cool-time text, the rank icons and the lobby's separation lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/base/gamedata/DungeonRecords.h"
#include "game/ui/arena/ArenaRules.h"

namespace {

using namespace UI::Arena;

// Runs the tier-change rule over a table of old index, new index, new tier and rank, then checks
// the season face, which takes no input.
TEST(ArenaRules, TheTierPopupShowsItsBranch) {
    struct Case {
        const char* name;
        std::int32_t oldIndex, newIndex;
        std::string newTier;
        std::int32_t rank;
        TierTitle title;
        const char* body;
        bool up, down, rankPanel, pointPanel;
    };
    // The new tier picks the panel: "legend" shows the rank, the others their points. Rank matters
    // within legend only for the title and body: from index 2 to 3, rank 1 gives RankFirst, while
    // rank 3 gives the plain TierUp.
    const Case cases[] = {
        {"legend at rank 1", 2, 3, "legend", 1, TierTitle::RankFirst, "PVP_TIER_NO1_BODY", true, false, true, false},
        {"legend at rank 3", 2, 3, "legend", 3, TierTitle::TierUp, "PVP_TIER_UP_BODY", true, false, true, false},
        {"up", 1, 2, "AT_SILVER", 40, TierTitle::TierUp, "PVP_TIER_UP_BODY", true, false, false, true},
        {"down", 2, 1, "AT_BRONZE", 40, TierTitle::TierDown, "PVP_TIER_DOWN_BODY", false, true, false, true},
        // Equal indices are no rise: the down face.
        {"same index", 1, 1, "AT_BRONZE", 40, TierTitle::TierDown, "PVP_TIER_DOWN_BODY", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TierPopupFace f = TierChangeFace(c.oldIndex, c.newIndex, c.newTier, c.rank);
        EXPECT_EQ(f.title, c.title);
        EXPECT_EQ(f.bodyTextID, c.body);
        EXPECT_EQ(f.tierUpEffects, c.up);
        EXPECT_EQ(f.tierDownEffects, c.down);
        EXPECT_EQ(f.rankPanel, c.rankPanel);
        EXPECT_EQ(f.pointPanel, c.pointPanel);
    }
    // A new season borrows the tier-up effects but has neither a rank nor points to show.
    const TierPopupFace season = NewSeasonFace();
    EXPECT_EQ(season.title, TierTitle::NewSeason);
    EXPECT_EQ(season.bodyTextID, "PVP_NEW_SEASON_BODY");
    EXPECT_TRUE(season.tierUpEffects);
    EXPECT_FALSE(season.rankPanel || season.pointPanel);
}

// The rule finds the player's row by id, takes its index plus one, and subtracts the player's
// points from that tier's minimum.
TEST(ArenaRules, TheNextTierIsTheFirstRowOfTheNextIndexInTableOrder) {
    auto tier = [](const char* id, std::int32_t index, std::int32_t min) {
        auto t = std::make_unique<GameData::JsonObject::ArenaTier>();
        t->id = id;
        t->index = index;
        t->minPoint = min;
        return t;
    };
    // `rows` owns the tiers and `table` only borrows them, so `rows` has to live as long as the
    // table is used.
    std::vector<std::unique_ptr<GameData::JsonObject::ArenaTier>> rows;
    // The top tier stands first, so a rule that simply took the following row would give wrong
    // results.
    rows.push_back(tier("silver", 2, 1000));
    rows.push_back(tier("bronze3", 0, 0));
    rows.push_back(tier("bronze", 1, 500));
    rows.push_back(tier("bronze-b", 1, 700));  // a second row of index 1: the first in table order counts
    std::vector<const GameData::JsonObject::ArenaTier*> table;
    for (const auto& r : rows) table.push_back(r.get());
    EXPECT_EQ(PointsToNextTier(table, "bronze3", 0), 500) << "a player without a record";
    // The first row of index 1 is "bronze" with 500, so 500 - 120 = 380; "bronze-b" would have
    // given 580.
    EXPECT_EQ(PointsToNextTier(table, "bronze3", 120), 380);
    // From index 1 the next is "silver" with 1000: 1000 - 650 = 350.
    EXPECT_EQ(PointsToNextTier(table, "bronze", 650), 350);
    EXPECT_EQ(PointsToNextTier(table, "silver", 5000), std::nullopt) << "the top tier leaves the text";
    // An id that is not in the table gives no value, just like the top tier, rather than a number.
    EXPECT_EQ(PointsToNextTier(table, "unknown", 0), std::nullopt);
}

// With the last refresh at 1000 and a cool time of 60, the boundary is 1060. The free check
// includes it, while the remaining time ends only past it.
TEST(ArenaRules, TheRefreshIsFreeFromTheCoolTimeOnAndItsTextHidesAFrameLater) {
    const double last = 1000;
    const std::int32_t cool = 60;
    EXPECT_FALSE(IsFreeRefresh(1059.9, last, cool));
    EXPECT_TRUE(IsFreeRefresh(1060, last, cool)) << "the boundary is free";
    EXPECT_EQ(RefreshCoolLeft(1030, last, cool), 30.0);
    EXPECT_EQ(RefreshCoolLeft(1060, last, cool), 0.0) << "the text still shows a zero time at the boundary";
    // No value means the text is hidden, which is different from the 0.0 at the boundary, where it
    // is still shown.
    EXPECT_EQ(RefreshCoolLeft(1060.016, last, cool), std::nullopt);
}

TEST(ArenaRules, RanksOneToThreeHaveTheirOwnIcons) {
    EXPECT_EQ(RankIconTemplate(1), "Arena/RankIcon/Rank1");
    EXPECT_EQ(RankIconTemplate(2), "Arena/RankIcon/Rank2");
    EXPECT_EQ(RankIconTemplate(3), "Arena/RankIcon/Rank3");
    // Zero and negative ranks fall back to the default icon as well. The rank is added to the
    // message because the loop has no trace of its own.
    for (std::int32_t r : {4, 0, -1}) EXPECT_EQ(RankIconTemplate(r), "Arena/RankIcon/RankDefault") << r;
}

TEST(ArenaRules, TheSeparationLinesOfBothSides) {
    // The position in the list is the place: 0 to 5 are the field, 6 and up the bench, and -1
    // marks an empty place.
    const std::vector<std::int32_t> sixField{1, 2, 3, 4, 5, 6};
    // Place 6 is empty and place 7 is taken, which is where the two sides differ.
    const std::vector<std::int32_t> benchAfterGap{1, 2, 3, 4, 5, 6, -1, 8};
    // Place 6 is taken although most of the field is empty, so both sides draw the line: gaps in
    // the field do not count.
    const std::vector<std::int32_t> benchAtSix{1, -1, -1, -1, -1, -1, 7};
    EXPECT_FALSE(UserSeparationLineShown(sixField));
    EXPECT_FALSE(OpponentSeparationLineShown(sixField));
    EXPECT_TRUE(UserSeparationLineShown(benchAfterGap)) << "any bench place holds a unit";
    EXPECT_FALSE(OpponentSeparationLineShown(benchAfterGap)) << "the opponent side checks place 6 only";
    EXPECT_TRUE(UserSeparationLineShown(benchAtSix));
    EXPECT_TRUE(OpponentSeparationLineShown(benchAtSix));
}

// The fight part includes its start and excludes its end: with a start of 1000 and a length of
// 100, 1099 is still a fight and 1100 is the break.
TEST(ArenaRules, TheLoopFightsUntilItsFightTimeThenBreaks) {
    EXPECT_TRUE(InFightPart(1000 + 99, 1000, 100));
    EXPECT_FALSE(InFightPart(1000 + 100, 1000, 100)) << "the fight time's end begins the break";
    EXPECT_FALSE(InFightPart(5000, 1000, 0)) << "a loop without a fight time is all break";
}

}  // namespace
