/*
 * Checks how conditions read the account through text keys whose parts are joined by "#". The
 * fixture fills one World context with mostly distinct values, GetWSInt turns a key into one of
 * them, and CheckWSCond compares that number, plus a value to add, with the right side of a
 * condition. Keys that name nothing known give 0 and do not fail. Reading is not free of effects:
 * some keys create the record they ask for.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "AreaFixture.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEnums.h"

namespace {

using WorldAreaTest::AreaFixture;
using ZR::Types::WorldState::Cond;

// Builds a condition with an integer right side. The "i" in rvT is what makes CheckWSCond compare
// rvInt; the last part of the operator test shows that other types do not hold.
Cond IntCond(std::string lv, std::string op, int64_t rv) {
    Cond c;
    c.lv = std::move(lv);
    c.op = std::move(op);
    c.rvT = "i";
    c.rvInt = rv;
    return c;
}

struct ConditionsTest : ::testing::Test {
    // The rows that matter are few: zone 12 lies in area 2, abyss 3 has 40 levels, and the story
    // books are two of category main and one of side. The account stands at zone 12 and at abyss
    // 5, level 7, so abyss 3 is one it has already passed.
    AreaFixture fx{{{"FieldZoneV2", R"([{"area":2,"order":3,"zone":12}])"},
                    {"RoomAbyss", R"([{"abyssNo":3,"levelCount":40}])"},
                    {"FieldArea", "[]"},
                    {"RewardDrop", "[]"},
                    {"Room", "[]"},
                    {"RoomLevel", "[]"},
                    {"StoryBook", R"([{"id":"SB1","category":"main"},{"id":"SB2","category":"main"},{"id":"SB3","category":"side"}])"}}};
    void SetUp() override {
        auto& w = fx.context;
        w.SetWorldHeroGrowthLevel(10);
        w.SetWorldHeroShopVipPoint(700);
        w.SetWorldHeroShopVipLevel(3);
        w.SetWorldHeroShopInAppCount(4);
        w.SetWorldHeroShopInAppCent(1299);
        w.SetWorldHeroRecordConnDayCount(21);
        w.SetWorldMainDungeonZone(12);
        w.SetWorldInfiDgnAbyss(5, 7);
        auto* region = fx.Make();
        region->AddWorldHeroStatsRegion("ROYAL");
        auto values = std::make_shared<ContextRecord::HeroStatsRegionValues>();
        // Four different numbers, so that a key reading the wrong field of the region record gives
        // a wrong result.
        values->unitget = 3;
        values->relicget = 4;
        values->embreglvup = 5;
        values->embsklvup = 6;
        region->AddWorldHeroStatsRegionValues(values);
        auto* play = fx.Make();
        play->AddWorldWSPlayKey("field#try");
        play->AddWorldWSPlayCount(9);
        auto* high = fx.Make();
        high->AddWorldHeroHighKey("unit#level");
        high->AddWorldHeroHighValue(55);
        auto* gold = fx.Make();
        gold->AddWorldVaultCrnType(CrnType::gold);
        auto crn = std::make_shared<ZR::Res::VaultCrn>();
        // The three amounts agree with each other, 150 added less 50 spent leaving 100, and differ
        // so that each key part can be told apart.
        crn->now = 100;
        crn->added = 150;
        crn->spent = 50;
        gold->AddWorldVaultValue(crn);
        // One book for each state that matters to "hero#sbunlock": PLAYING and FINISHED count as
        // unlocked and UNLOCKABLE does not. Category main therefore gives 1 of its 2 books, and
        // side gives 1.
        for (auto [id, state] : {std::pair{"SB1", GameEnums::StoryBookState::PLAYING},
                                 std::pair{"SB2", GameEnums::StoryBookState::UNLOCKABLE},
                                 std::pair{"SB3", GameEnums::StoryBookState::FINISHED}}) {
            auto* book = fx.Make();
            book->AddWorldStoryBookID(id);
            book->AddWorldStoryBookState(state);
        }
    }
};

TEST_F(ConditionsTest, EveryKeyFormReadsItsAccountValue) {
    // For an abyss, the current one (5) gives its level 7, an earlier one (3) its full 40 levels,
    // and a later one (6) gives 0. Abyss 4 is earlier too but has no table row, so it gives 0, as
    // does "x", which is no number. The current zone 12 counts as entered but not cleared, hence
    // maxclear 11; areas follow the same way with 2 and 1. Key parts are case-sensitive, and a
    // surplus part such as "extra" is ignored.
    const std::pair<const char*, int64_t> table[] = {
        {"region#ROYAL#unitget", 3},       {"region#ROYAL#relicget", 4},    {"region#ROYAL#embreglvup", 5},
        {"region#ROYAL#embsklvup", 6},     {"region#ROYAL#unitget#extra", 3}, {"hero#level", 10},
        {"hero#shop#vip", 700},            {"hero#shop#inapp", 4},          {"hero#shop#cent", 1299},
        {"hero#sbunlock#main", 1},         {"hero#sbunlock#side", 1},       {"hero#record#connDayCount", 21},
        {"abyssNo#5#maxclear", 7},         {"abyssNo#3#maxclear", 40},      {"abyssNo#6#maxclear", 0},
        {"abyssNo#4#maxclear", 0},         {"abyssNo#x#maxclear", 0},       {"high#unit#level", 55},
        {"play#field#try", 9},             {"field#zone#unlock", 12},       {"field#zone#maxenter", 12},
        {"field#zone#maxclear", 11},       {"field#area#unlock", 2},        {"field#area#clear", 1},
        {"crn#gold#now", 100},             {"crn#gold#added", 150},         {"crn#gold#spent", 50},
        {"crn#Gold#now", 0},               {"crn#crystal#now", 0},          {"hero", 0},
        {"hero#shop", 0},                  {"field#zone", 0},               {"Hero#level", 0},
        {"nosuch#a#b", 0},                 {"infidgn#1#maxclear", 0},       {"unitlv#x#reach", 0},
        {"grade#Epic#unitget", 0},         {"family#F1#stageclear", 0},     {"unit#U1#get", 0},
    };
    for (const auto& [key, value] : table) EXPECT_EQ(World::GetWSInt(fx.f(), key), value) << key;
}

TEST_F(ConditionsTest, ReadingAMissingRecordCreatesItAtZero) {
    EXPECT_EQ(World::GetWSInt(fx.f(), "play#unit#levelup"), 0);
    // The record is stored under the key without its first part: "play#unit#levelup" is found as
    // "unit#levelup", and "high#a#b" further down as "a#b".
    const WorldEntity* play = ContextsExtensions::GetEntityWithWorldWSPlayKey(fx.context, "unit#levelup");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->worldWSPlayCount().Value, 0);
    EXPECT_EQ(World::GetWSInt(fx.f(), "high#a#b"), 0);
    EXPECT_NE(ContextsExtensions::GetEntityWithWorldHeroHighKey(fx.context, "a#b"), nullptr);
    EXPECT_EQ(World::GetWSInt(fx.f(), "grade#Epic#unitget"), 0);
    EXPECT_NE(ContextsExtensions::GetEntityWithWorldHeroStatsGrade(fx.context, "Epic"), nullptr);
}

// The operators must match exactly: "==" and an empty operator do not hold even though both sides
// are 10.
TEST_F(ConditionsTest, TheSixOperatorsAndOnlyIntegerConditionsHold) {
    struct Case {
        const char* op;
        int64_t rv;
        bool holds;
    };
    // The account level is 10.
    const Case cases[] = {{"<=", 10, true}, {"<=", 9, false}, {">=", 10, true}, {">=", 11, false},
                          {"!=", 9, true},  {"!=", 10, false}, {"<", 11, true},  {"<", 10, false},
                          {">", 9, true},   {">", 10, false},  {"=", 10, true},  {"=", 9, false},
                          {"==", 10, false}, {"", 10, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(World::CheckWSCond(fx.f(), IntCond("hero#level", c.op, c.rv), 0), c.holds) << c.op << c.rv;
    }
    // The last argument is added to the account's value before comparing: 10 + 1 reaches 11, where
    // 10 alone fails in the table above.
    EXPECT_TRUE(World::CheckWSCond(fx.f(), IntCond("hero#level", ">=", 11), 1)) << "the value to add counts";
    // A server counter at the 64-bit limit stays at the limit when the value to add counts.
    auto* top = fx.Make();
    top->AddWorldHeroHighKey("unit#max");
    top->AddWorldHeroHighValue(std::numeric_limits<int64_t>::max());
    const int64_t max = std::numeric_limits<int64_t>::max();
    // The sum is held at the maximum, so "=" with that maximum is true. The next check covers the
    // other outcome: a sum that wrapped would be negative and "< 0" would hold.
    EXPECT_TRUE(World::CheckWSCond(fx.f(), IntCond("high#unit#max", "=", max), 1));
    EXPECT_FALSE(World::CheckWSCond(fx.f(), IntCond("high#unit#max", "<", 0), 1));
    // The integer part stays at "= 10", which holds for this account, so a false result can come
    // only from the changed type.
    Cond boolean = IntCond("hero#level", "=", 10);
    boolean.rvT = "b";
    boolean.rvBool = true;
    EXPECT_FALSE(World::CheckWSCond(fx.f(), boolean, 0));
    boolean.rvT = "s";
    EXPECT_FALSE(World::CheckWSCond(fx.f(), boolean, 0));
    // The key has the integer value 10, yet the boolean and text readers return their empty
    // results for it and do not convert the number.
    EXPECT_FALSE(World::GetWSBool(fx.f(), "hero#level"));
    EXPECT_EQ(World::GetWSStr(fx.f(), "hero#level"), "");
}

}  // namespace
