// The world map's arithmetic and orders as tables: the pinch's zoom range, the in-view margin,
// the finder's edge point (including a landmark straight above or level with the centre), the
// scroll position of a map point, the area flags' states, the friends' order and which gate
// an opening shows.
#include <gtest/gtest.h>

#include "game/ui/framework/ExpeditionPorts.h"
#include "game/ui/worldmap/WorldMapRules.h"

namespace {

using namespace UI::WorldMap;
using Engine::Vector2;

TEST(WorldMapRules, PinchKeepsTheZoomBetweenHalfAndOne) {
    struct Case {
        float scale, delta, rate, expected;
    } cases[] = {
        {0.8f, 50, 0.002f, 0.9f},    // apart: zoom in
        {0.8f, -50, 0.002f, 0.7f},   // together: zoom out
        {0.9f, 500, 0.002f, 1.0f},   // held at 1
        {0.6f, -500, 0.002f, 0.5f},  // held at 0.5
        {0.3f, 0, 0.002f, 0.5f},     // a scale outside the range comes back into it
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PinchZoom(c.scale, c.delta, c.rate), c.expected) << c.scale << " " << c.delta;
}

TEST(WorldMapRules, InViewCountsATenthOfTheViewBeyondItsEdges) {
    const Vector2 view{1000, 500};
    struct Case {
        float scale;
        Vector2 point;
        bool in;
    } cases[] = {
        {1, {0, 0}, true},
        {1, {520, 0}, true},     // outside the view, within the margin (50 on each side)
        {1, {551, 0}, false},    // beyond the margin
        {1, {0, 274}, true},     // vertically: 250 + 25
        {1, {0, 276}, false},
        {0.5f, {1000, 0}, true},  // zoomed out the view covers twice the map: 1000 + 50
        {0.5f, {1051, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsInView(view, c.scale, {0, 0}, c.point), c.in) << c.point.x << "," << c.point.y;
}

TEST(WorldMapRules, EdgePointWhereTheLineFromTheCentreLeavesTheView) {
    const Vector2 view{1000, 500}, centre{100, 50};
    struct Case {
        Vector2 point, expected;
    } cases[] = {
        {{100, 900}, {100, 300}},   // straight above (dx = 0): middle of the upper edge
        {{100, -900}, {100, -200}}, // straight below
        {{900, 50}, {600, 50}},     // level to the right (dy = 0): middle of the right edge
        {{-900, 50}, {-400, 50}},   // level to the left
        {{2100, 1050}, {600, 300}}, // through the corner
        {{1100, 250}, {600, 150}},  // right edge, slope 0.2
        {{-900, -150}, {-400, -50}}, // left edge, below
        {{300, 850}, {162.5f, 300}},  // upper edge, slope 4
        {{100, 50}, {100, 50}},     // the centre itself
    };
    for (const Case& c : cases) {
        const Vector2 at = EdgePoint(view, 1, centre, c.point);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3) << c.point.x << "," << c.point.y;
    }
    // Zoomed out the view's edges lie twice as far in map units.
    const Vector2 far = EdgePoint(view, 0.5f, {0, 0}, {0, 5000});
    EXPECT_NEAR(far.y, 500, 1e-3);
}

TEST(WorldMapRules, ScrollPositionOfAPointClampsToTheScrollableRange) {
    const Vector2 content{2400, 1400}, view{1280, 496};
    const Vector2 centre = NormalizedPositionOf({0, 0}, content, view, 1);
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.y, 0.5f);
    const Vector2 right = NormalizedPositionOf({560, -452}, content, view, 1);
    EXPECT_FLOAT_EQ(right.x, 1.0f);
    EXPECT_FLOAT_EQ(right.y, 0.0f);
    const Vector2 beyond = NormalizedPositionOf({5000, 5000}, content, view, 1);
    EXPECT_FLOAT_EQ(beyond.x, 1.0f);
    EXPECT_FLOAT_EQ(beyond.y, 1.0f);
    // A content no wider than the view (zoomed out far enough) has nowhere to scroll.
    EXPECT_FLOAT_EQ(NormalizedPositionOf({300, 0}, {1000, 1400}, view, 0.5f).x, 0.5f);
    EXPECT_FLOAT_EQ(ViewCentre({1, 0.5f}, {560, 452}, 1).x, 560);
    EXPECT_FLOAT_EQ(ViewCentre({1, 0.5f}, {560, 452}, 0.5f).x, 1120);
}

TEST(WorldMapRules, FlagStatesFollowTheCurrentArea) {
    EXPECT_EQ(FlagStateOf(1, 2), FlagState::Cleared);
    EXPECT_EQ(FlagStateOf(2, 2), FlagState::Attacking);
    EXPECT_EQ(FlagStateOf(3, 2), FlagState::Peaceful);
    EXPECT_STREQ(FlagTrigger(FlagState::Cleared), "Clear");
    EXPECT_STREQ(FlagTrigger(FlagState::Attacking), "Attack");
    EXPECT_STREQ(FlagTrigger(FlagState::Peaceful), "MakePeace");
}

TEST(WorldMapRules, FriendsFurthestWaveFirstThenLevelThenName) {
    const std::vector<FriendKey> friends = {
        {"mira", 30, 2},
        {"ash", 30, 2},   // same wave and level as mira: by name
        {"zed", 10, 5},   // furthest ahead whatever the level
        {"bo", 40, 2},    // higher level on the same wave
        {"ash", 30, 2},   // a tie keeps its place
    };
    EXPECT_EQ(FriendOrder(friends), (std::vector<std::size_t>{2, 3, 1, 4, 0}));
}

TEST(WorldMapRules, OneGatePerRegionForActiveOpeningsInInstanceOrder) {
    const std::vector<std::string> gates = {"ROYAL", "UNDERDOG", "BAZ"};
    // Two regions open at once show two gates; an ended opening, one without a record and one of
    // a region without a gate show nothing.
    EXPECT_EQ(AssignGates(gates, {{"rac_b", "UNDERDOG", true}, {"rac_a", "ROYAL", true}, {"rac_c", "BAZ", false},
                                  {"rac_d", "", true}, {"rac_e", "PORT", true}}),
              (std::vector<std::string>{"rac_a", "rac_b", ""}));
    // Two active openings of one region: the later instance id (ordinal order) holds the gate.
    EXPECT_EQ(AssignGates(gates, {{"rac_z", "ROYAL", true}, {"rac_Y", "ROYAL", true}}), (std::vector<std::string>{"rac_z", "", ""}));
}

TEST(WorldMapRules, DungeonKindsRingAndBattleNames) {
    using UI::EExpectaionType;
    EXPECT_EQ(UI::NextExpectationType(EExpectaionType::ECLIPSE), EExpectaionType::DUNGEON);
    EXPECT_EQ(UI::PrevExpectationType(EExpectaionType::DUNGEON), EExpectaionType::ECLIPSE);
    EXPECT_EQ(UI::NextExpectationType(EExpectaionType::ABYSS), EExpectaionType::ASSAULT);
    EXPECT_EQ(UI::ExpectationTypeOfBattle("IncidentCrystalBattle"), EExpectaionType::DUNGEON);
    EXPECT_EQ(UI::ExpectationTypeOfBattle("AbyssBattle"), EExpectaionType::ABYSS);
    EXPECT_EQ(UI::ExpectationTypeOfBattle("MainBattle"), EExpectaionType::NONE);
}

}  // namespace
