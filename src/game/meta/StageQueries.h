#pragma once
// Game-data lookups about the main field (zones and stages), room battles, power corrections,
// the story chapter of a field area, login event rewards and unit action values. The power of
// an enemy line-up needs World units and is measured by the unit helper of the World layer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/gamedata/IGameData.h"

namespace GameData::JsonObject {
class FieldStage;
class FieldZoneV2;
class LoginEventReward;
class RoomLevel;
class RoomStage;
class StoryChapter;
class Unit;
class UnitActionValue;
}  // namespace GameData::JsonObject

namespace Meta::StageQueries {

namespace GD = GameData::JsonObject;

// Stage numbers count from 1 in the zone's row order; none below 1 or past the zone's stages.
const GD::FieldStage* GetFieldWaveInfoByZoneAndWave(const GD::IGameData& data, int32_t zone, int32_t stage);
// The stage of the zone's last row; 0 for a zone without stages.
int32_t GetFinalStageForZone(const GD::IGameData& data, int32_t zone);
// The first and last zone of an area; an area without zones fails with ZRException.
const GD::FieldZoneV2& GetFirstFieldZoneForArea(const GD::IGameData& data, int32_t area);
const GD::FieldZoneV2& GetLastFieldZoneForArea(const GD::IGameData& data, int32_t area);
// The wave's first row of random index 0; none when there is none.
const GD::RoomStage* GetRoomWaveInfo(const GD::IGameData& data, const std::string& roomID, int32_t grade,
                                     int32_t level, int32_t wave);
int32_t GetTotalRoomWaves(const GD::IGameData& data, const std::string& roomID, int32_t grade, int32_t level);
const GD::RoomLevel* GetRoomLevel(const GD::IGameData& data, const std::string& roomID, int32_t grade, int32_t level);
std::vector<const GD::RoomLevel*> GetRoomLevelsForGrade(const GD::IGameData& data, const std::string& roomID,
                                                        int32_t grade);
// The value of the first row whose level is at least the asked one, else of the last row; 0
// for an empty table.
float GetPowerCorrectionValueByUnitLevel(const GD::IGameData& data, int32_t level);
float GetPowerCorrectionValueByPerkLevel(const GD::IGameData& data, int32_t level);
// The first chapter of the main-stream story book whose assessment unlocks the area (by a zone or
// area unlock condition of that area), else the book's first chapter; a book without chapters
// fails with ZRException.
const GD::StoryChapter& GetStoryChapterForFieldArea(const GD::IGameData& data, int32_t area);
const GD::LoginEventReward* GetLoginEventReward(const GD::IGameData& data, const std::string& eventID, int32_t day);
const GD::UnitActionValue* GetUnitActionValue(const GD::IGameData& data, const GD::Unit& unit);

}  // namespace Meta::StageQueries
