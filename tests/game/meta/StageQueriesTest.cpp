// Field, room, power-correction and login-reward lookups.
#include <gtest/gtest.h>

#include "QueryFixture.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/meta/GameDataQueries.h"
#include "game/meta/StageQueries.h"

namespace {

namespace SQ = Meta::StageQueries;

// Zone 1 has stages 1 to 3, so waves 0 and 4 miss on either side and give null.
TEST(StageQueries, FieldStagesAndZonesOfAnArea) {
    QueryHolder<Meta::GameDataQueries> q(Tables{{"FieldStage", R"([
 {"stageRowID":"1_1","zone":1,"stage":1},{"stageRowID":"1_2","zone":1,"stage":2},{"stageRowID":"1_3","zone":1,"stage":3}])"},
                                          {"FieldZoneV2", R"([{"area":1,"zone":1},{"area":1,"zone":2},{"area":2,"zone":3}])"}});
    const auto& data = *q.holder;
    ASSERT_NE(SQ::GetFieldWaveInfoByZoneAndWave(data, 1, 3), nullptr);
    EXPECT_EQ(SQ::GetFieldWaveInfoByZoneAndWave(data, 1, 3)->stageRowID, "1_3");
    EXPECT_EQ(SQ::GetFieldWaveInfoByZoneAndWave(data, 1, 4), nullptr);
    EXPECT_EQ(SQ::GetFieldWaveInfoByZoneAndWave(data, 1, 0), nullptr);
    EXPECT_EQ(SQ::GetFinalStageForZone(data, 1), 3);
    // An unknown zone gives 0 here, while an unknown area throws below: the area lookups return
    // the zone row itself and not a pointer that could be null.
    EXPECT_EQ(SQ::GetFinalStageForZone(data, 9), 0);
    EXPECT_EQ(SQ::GetFirstFieldZoneForArea(data, 1).zone, 1);
    EXPECT_EQ(SQ::GetLastFieldZoneForArea(data, 1).zone, 2);
    EXPECT_THROW(SQ::GetFirstFieldZoneForArea(data, 5), ZRException);
}

// Level 1 has three rows, but stage 1 appears twice, with randomIdx 0 and 1. Only the two rows
// with index 0 count, so the total is 2 and wave 3 does not exist. The level 2 row must not be
// added in.
TEST(StageQueries, RoomWavesCountRandomIndexZeroOnly) {
    QueryHolder<Meta::GameDataQueries> q(Tables{{"RoomStage", R"([
 {"roomID":"R","grade":1,"level":1,"stage":1,"randomIdx":0},{"roomID":"R","grade":1,"level":1,"stage":1,"randomIdx":1},
 {"roomID":"R","grade":1,"level":1,"stage":2,"randomIdx":0},{"roomID":"R","grade":1,"level":2,"stage":1,"randomIdx":0}])"},
                                          {"RoomLevel", R"([{"roomID":"R","grade":1,"level":1},{"roomID":"R","grade":1,"level":2},
                                                            {"roomID":"R","grade":2,"level":1}])"}});
    const auto& data = *q.holder;
    EXPECT_EQ(SQ::GetTotalRoomWaves(data, "R", 1, 1), 2);
    ASSERT_NE(SQ::GetRoomWaveInfo(data, "R", 1, 1, 2), nullptr);
    EXPECT_EQ(SQ::GetRoomWaveInfo(data, "R", 1, 1, 3), nullptr);
    // Two of the three levels belong to grade 1; the grade 2 row is left out.
    EXPECT_EQ(SQ::GetRoomLevelsForGrade(data, "R", 1).size(), 2u);
    EXPECT_EQ(SQ::GetRoomLevel(data, "R", 3, 1), nullptr);
}

// Level 15 falls between rows 10 and 20 and takes 1.2 from row 20, with no interpolation. Level 35
// is above the last row and keeps that row's 1.3, and level 5 already matches the first row.
TEST(StageQueries, PowerCorrectionTakesTheFirstRowAtOrAboveTheLevel) {
    QueryHolder<Meta::GameDataQueries> q(Tables{{"PowerCorrectionByUnitLevel", R"([{"level":10,"value":1.1},{"level":20,"value":1.2},{"level":30,"value":1.3}])"},
                                          {"PowerCorrectionByPerkLevel", "[]"}});
    const auto& data = *q.holder;
    EXPECT_FLOAT_EQ(SQ::GetPowerCorrectionValueByUnitLevel(data, 15), 1.2f);
    EXPECT_FLOAT_EQ(SQ::GetPowerCorrectionValueByUnitLevel(data, 35), 1.3f);
    EXPECT_FLOAT_EQ(SQ::GetPowerCorrectionValueByUnitLevel(data, 5), 1.1f);
    // With an empty table there is no last row to fall back on, and the result is 0.
    EXPECT_FLOAT_EQ(SQ::GetPowerCorrectionValueByPerkLevel(data, 5), 0.0f);
}

}  // namespace
