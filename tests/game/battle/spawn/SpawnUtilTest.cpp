// The rows of the field: the line-up of a party, the row of a position, the row of a joining
// unit, and where a unit of a row spawns.
#include <gmock/gmock.h>

#include "SpawnFixture.h"
#include "game/battle/spawn/SpawnUtil.h"

namespace BattleTest {
namespace {

using Battle::BattlePositionConfig;
using Battle::Spawn::SpawnUtil;
using ::testing::ElementsAreArray;
using Rank = SpawnUtil::Rank;

TEST(SpawnUtilRows, ThePartyLineUpByCount) {
    const BattlePositionConfig pos;  // 5 rows, centre 2, near up to range 1
    struct Case {
        const char* what;
        std::vector<Rank> ranks;  // in party order
        std::vector<std::int32_t> rows;
    };
    const Case cases[] = {
        {"one unit stands in the centre", {{3, 5.0f}}, {2}},
        {"two stand beside the centre, in sort order", {{5, 1.0f}, {1, 1.0f}}, {3, 1}},
        {"three take the bottom, centre and top whatever their ranges", {{2, 0.5f}, {0, 4.0f}, {1, 0.5f}}, {4, 0, 2}},
        {"five with three near: near on 0, 2, 4, far on 1, 3",
         {{0, 0.5f}, {1, 3.0f}, {2, 1.0f}, {3, 4.0f}, {4, 0.2f}},
         {0, 1, 2, 3, 4}},
        {"five with three near in a mixed order",
         {{0, 3.0f}, {1, 0.5f}, {2, 4.0f}, {3, 1.0f}, {4, 0.2f}},
         {1, 0, 3, 2, 4}},
        {"four all near: no near rows, 0 to 3 in sort order", {{3, 1}, {2, 1}, {1, 1}, {0, 1}}, {3, 2, 1, 0}},
        {"four with two near: near on 1 and 3, far on 0 and 2", {{0, 5}, {1, 0.5f}, {2, 5}, {3, 0.5f}}, {0, 1, 2, 3}},
        {"four with one near: near on the centre", {{0, 0.5f}, {1, 5}, {2, 5}, {3, 5}}, {2, 0, 1, 3}},
        {"six units hand out a row beyond the band", {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}, {0, 1, 2, 3, 4, 5}},
        {"equal yIndex: the shorter range first", {{1, 3.0f}, {1, 2.0f}}, {3, 1}},
        {"ranges closer than 0.001 tie and keep the party's order", {{1, 3.0004f}, {1, 3.0f}}, {1, 3}},
        {"no units", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(SpawnUtil::GetSpawnSlotsForRanks(pos, c.ranks), ElementsAreArray(c.rows));
    }
}

TEST(SpawnUtilRows, ThePositionRowIsTruncatedAndClamped) {
    BattlePositionConfig pos;  // band 0.88 .. 2.88, row height 0.4
    struct Case {
        float y;
        std::int32_t row;
    };
    for (const Case c : {Case{0.88f, 0}, Case{1.27f, 0}, Case{1.29f, 1}, Case{2.87f, 4}, Case{0.5f, 0}, Case{-1e30f, 0},
                         Case{3.5f, 4}, Case{1e30f, 4}}) {
        EXPECT_EQ(SpawnUtil::GetYSlotIndex(pos, c.y), c.row) << c.y;
    }
}

class SpawnUtilTest : public SpawnFixture {};

TEST_F(SpawnUtilTest, AJoiningUnitTakesTheHighestFreeRowBelowTheFirstNotLowerOccupant) {
    BattlePositionConfig pos;
    pos.SlotCountInWorldStand = 4;  // band 0.88 .. 2.88, row height 0.5
    // Rows 0 and 2 are held by units of yIndex 1 and 5.
    auto* tank = const_cast<GameData::JsonObject::Unit*>(GD(kTank));
    auto* mage = const_cast<GameData::JsonObject::Unit*>(GD(kMage));
    auto* monster = const_cast<GameData::JsonObject::Unit*>(GD(kMonster));
    tank->yIndex = 1;
    mage->yIndex = 5;
    monster->yIndex = 3;
    BattleEntity* low = MakeUnit({.gdUnit = kTank});
    low->ReplacePosition({0, 1.0f});
    BattleEntity* mid = MakeUnit({.gdUnit = kMage});
    mid->ReplacePosition({0, 2.0f});
    WorldEntity* joiner = MakeWorldUnit(kMonster);
    EXPECT_EQ(SpawnUtil::GetSpawnSlotToJoin(pos, {low, mid}, *joiner), 1);
    // A low-order joiner still walks up past the first free row to the first occupant's row.
    monster->yIndex = 0;
    EXPECT_EQ(SpawnUtil::GetSpawnSlotToJoin(pos, {low, mid}, *joiner), 1);
    // No occupant stops it: the highest free row.
    monster->yIndex = 9;
    EXPECT_EQ(SpawnUtil::GetSpawnSlotToJoin(pos, {low, mid}, *joiner), 3);
    std::vector<BattleEntity*> full{low, mid};
    for (float y : {1.5f, 2.5f}) {
        full.push_back(MakeUnit({.gdUnit = kTank}));
        full.back()->ReplacePosition({0, y});
    }
    EXPECT_EQ(SpawnUtil::GetSpawnSlotToJoin(pos, full, *joiner), -1) << "every row taken";
}

TEST_F(SpawnUtilTest, ARowPositionSpreadsBothAxesFromTheSharedSourceXFirst) {
    BattlePositionConfig pos;
    pos.UnitSpawnYCorrection = 0.5f;
    std::vector<std::pair<float, float>> asked;
    const Battle::SharedRandomFloat rand = [&asked](float min, float max) {
        asked.emplace_back(min, max);
        return max;  // the top of each range
    };
    // Row 3 of 5: 1.88 + 0.5 + 0.4 x 3 + 0.2 - 1 = 2.78, plus 0.1 x 0.4 x 0.5.
    Battle::Vector2 p = Battle::Spawn::GetUnitGenPos(pos, 3, {1.5f, 0}, rand);
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 2.78f + 0.02f);
    EXPECT_EQ(asked, (std::vector<std::pair<float, float>>{{-0.5f, 0.5f}})) << "no x draw without a radius";
    asked.clear();
    pos.SpawnLocXUserRadius = 0.25f;
    p = Battle::Spawn::GetUnitGenPos(pos, 0, {1.5f, 0}, rand);
    EXPECT_FLOAT_EQ(p.x, 1.75f);
    EXPECT_EQ(asked, (std::vector<std::pair<float, float>>{{-0.25f, 0.25f}, {-0.5f, 0.5f}}));
    EXPECT_TRUE(random.draws.empty()) << "the battle's stream is never drawn";
}

TEST_F(SpawnUtilTest, TheInitialUserListUsesTheFieldsOwnRowsAndPositions) {
    // No hooks: the logic service lines the party up itself.
    WorldEntity* a = MakeWorldUnit(kTank);
    WorldEntity* b = MakeWorldUnit(kMage);
    WorldEntity* c = MakeWorldUnit(kTank);
    MakeWorldParty("MainBattle", {a->id().Value, -1, b->id().Value, c->id().Value});
    Step("MainBattle");
    BattleEntity* spawner = Spawner(TeamType::User, 1.5f, 0.1f);
    Service().GenerateSpawnListForPlayableUnit(*spawner);
    const auto& list = spawner->battleUnitSpawnList().List;
    ASSERT_EQ(list.size(), 3u);
    // Three units stand on rows 0, 2 and 4 of the default band (row height 0.4, jitter at its bottom).
    const float rows[] = {0.88f + 0.2f - 0.02f, 1.68f + 0.2f - 0.02f, 2.48f + 0.2f - 0.02f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(list[i].GenPos.x, 1.5f);
        EXPECT_FLOAT_EQ(list[i].GenPos.y, rows[i]) << i;
    }
}

}  // namespace
}  // namespace BattleTest
