// The abyss's rules as tables: where the main screen sends the next challenge, the floor ladder
// around a floor, a floor's power limit, and what a won floor shows.
#include "game/ui/dungeon/AbyssRules.h"

#include <gtest/gtest.h>

namespace {

using namespace UI::Abyss;

TEST(AbyssRules, TheNextChallengeFollowsTheClearedFloor) {
    struct Case {
        int abyss, cleared, levelCount;
        bool hasNext;
        MenuPlan want;
    } cases[] = {
        {2, 0, 10, true, {2, 1, false, false}},
        {2, 7, 10, true, {2, 8, false, false}},
        {2, 10, 10, true, {3, 10, true, false}},   // the tower is done, another follows
        {2, 10, 10, false, {3, 10, true, true}},   // the last tower is done
        {1, 0, 0, false, {2, 0, true, true}},      // a tower without a row counts as done
    };
    for (const Case& c : cases) {
        const MenuPlan p = PlanMenu(c.abyss, c.cleared, c.levelCount, c.hasNext);
        EXPECT_EQ(p.abyssNumber, c.want.abyssNumber) << c.abyss << "/" << c.cleared;
        EXPECT_EQ(p.floorNumber, c.want.floorNumber) << c.abyss << "/" << c.cleared;
        EXPECT_EQ(p.lastFloorCleared, c.want.lastFloorCleared) << c.abyss << "/" << c.cleared;
        EXPECT_EQ(p.lastAbyssCleared, c.want.lastAbyssCleared) << c.abyss << "/" << c.cleared;
    }
}

TEST(AbyssRules, TheLadderShowsTwoFloorsEachSideAndOnlyRealFloorsLive) {
    const auto low = Ladder(1, 10, 5);
    ASSERT_EQ(low.size(), 5u);
    const int floors[] = {-1, 0, 1, 2, 3};
    const bool live[] = {false, false, true, true, true};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(low[i].floor, floors[i]);
        EXPECT_EQ(low[i].enabled, live[i]) << i;
    }
    const auto top = Ladder(10, 10, 5);
    EXPECT_TRUE(top[2].enabled);
    EXPECT_FALSE(top[3].enabled) << "floor 11 is above the top";
    EXPECT_FALSE(top[4].enabled);
    EXPECT_TRUE(Ladder(3, 10, 0).empty());
}

TEST(AbyssRules, APowerLimitRefusesOnlyALimitedFloorBelowIt) {
    EXPECT_EQ(PowerLimit(10000, 0.8f), 8000);
    EXPECT_EQ(PowerLimit(0, 2.0f), 0);
    struct Case {
        bool limited;
        std::int64_t power;
        bool testOff, allowed;
    } cases[] = {
        {true, 7999, false, false}, {true, 8000, false, true}, {false, 1, false, true}, {true, 7999, true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(PowerAllows(c.limited, c.power, 8000, c.testOff), c.allowed) << c.power << " " << c.limited;
}

TEST(AbyssRules, AWonFloorShowsAPickOnlyAtABuffIntervalBelowTheTop) {
    struct Case {
        bool finalWave;
        int floor, perBuff, levelCount;
        AfterVictory want;
    } cases[] = {
        {true, 5, 5, 20, AfterVictory::BuffPickThenResult},
        {true, 6, 5, 20, AfterVictory::Result},
        {true, 20, 5, 20, AfterVictory::Result},  // the top floor, though a multiple of 5
        {false, 5, 5, 20, AfterVictory::Nothing},
        {true, 5, 0, 20, AfterVictory::Result},   // no floors per buff: no pick is ever earned
    };
    for (const Case& c : cases) EXPECT_EQ(AfterVictoryOf(c.finalWave, c.floor, c.perBuff, c.levelCount), c.want) << c.floor;
}

}  // namespace
