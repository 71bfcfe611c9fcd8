/*
 * Every function takes the game data as a parameter and keeps nothing between calls. Zone and room
 * lookups fetch the rows grouped under one table key and then pick by position or by scanning;
 * others fetch a single row by its id. Rows are not copied: callers get pointers or references to
 * the game data's own rows. Most misses come back as null, 0 or an empty list, while an area
 * without zones and a story book without chapters throw.
 */
#include "game/meta/StageQueries.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Meta::StageQueries {

// Picks by position and does not compare the rows' own stage field: with 10 rows, stage 1 gives
// rows[0], 10 gives rows[9], and 0 or 11 gives null.
const GD::FieldStage* GetFieldWaveInfoByZoneAndWave(const GD::IGameData& data, int32_t zone, int32_t stage) {
    const auto& rows = data.GetList<GD::FieldStage>(GameData::TableKey(zone));
    // The lower bound is needed for 0, which would pass the size comparison and then index with -1
    // turned into a huge unsigned number.
    if (stage < 1 || static_cast<std::size_t>(stage) > rows.size()) return nullptr;
    return rows[static_cast<std::size_t>(stage - 1)];
}

int32_t GetFinalStageForZone(const GD::IGameData& data, int32_t zone) {
    const auto& rows = data.GetList<GD::FieldStage>(GameData::TableKey(zone));
    // Reads the last row without searching for the highest number, so the result relies on the
    // zone's rows being in ascending stage order.
    return rows.empty() ? 0 : rows.back()->stage;
}

namespace {
// Never returns an empty vector, which is what lets both callers take front() or back() unchecked.
std::vector<const GD::FieldZoneV2*> ZonesOfArea(const GD::IGameData& data, int32_t area) {
    auto zones = data.GetList<GD::FieldZoneV2>([area](const GD::FieldZoneV2& z) { return z.area == area; });
    if (zones.empty()) throw ZRException("No field zone for area " + std::to_string(area));
    return zones;
}

// Keeps the list's order, so callers that take the first match get the earliest row. Row needs
// grade and level fields.
template <class Row>
std::vector<const Row*> RoomRows(const GD::IGameData& data, const std::string& roomID, int32_t grade, int32_t level) {
    std::vector<const Row*> rows;
    for (const Row* row : data.GetList<Row>(GameData::TableKey(roomID))) {
        if (row->grade == grade && row->level == level) rows.push_back(row);
    }
    return rows;
}
}  // namespace

const GD::FieldZoneV2& GetFirstFieldZoneForArea(const GD::IGameData& data, int32_t area) {
    // The temporary vector holds only pointers, so the referenced row outlives it.
    return *ZonesOfArea(data, area).front();
}

const GD::FieldZoneV2& GetLastFieldZoneForArea(const GD::IGameData& data, int32_t area) {
    return *ZonesOfArea(data, area).back();
}

const GD::RoomStage* GetRoomWaveInfo(const GD::IGameData& data, const std::string& roomID, int32_t grade,
                                     int32_t level, int32_t wave) {
    for (const GD::RoomStage* row : RoomRows<GD::RoomStage>(data, roomID, grade, level)) {
        if (row->stage == wave && row->randomIdx == 0) return row;
    }
    return nullptr;
}

int32_t GetTotalRoomWaves(const GD::IGameData& data, const std::string& roomID, int32_t grade, int32_t level) {
    int32_t count = 0;
    // Adds 1 for each row of random index 0, the same filter as GetRoomWaveInfo. Rows of (stage,
    // index) (1,0), (1,1) and (2,0) count as 2 waves.
    for (const GD::RoomStage* row : RoomRows<GD::RoomStage>(data, roomID, grade, level)) count += row->randomIdx == 0;
    return count;
}

const GD::RoomLevel* GetRoomLevel(const GD::IGameData& data, const std::string& roomID, int32_t grade, int32_t level) {
    const auto rows = RoomRows<GD::RoomLevel>(data, roomID, grade, level);
    // If several rows share the grade and level, the first one wins.
    return rows.empty() ? nullptr : rows.front();
}

std::vector<const GD::RoomLevel*> GetRoomLevelsForGrade(const GD::IGameData& data, const std::string& roomID,
                                                        int32_t grade) {
    std::vector<const GD::RoomLevel*> rows;
    for (const GD::RoomLevel* row : data.GetList<GD::RoomLevel>(GameData::TableKey(roomID))) {
        if (row->grade == grade) rows.push_back(row);
    }
    return rows;
}

float GetPowerCorrectionValueByUnitLevel(const GD::IGameData& data, int32_t level) {
    // The row is chosen in FindPowerCorrection, which the perk-level variant shares; the two
    // differ only in the table they read.
    const auto* row = GD::FindPowerCorrection(data.GetList<GD::PowerCorrectionByUnitLevel>(), level);
    return row ? row->value : 0.0f;
}

float GetPowerCorrectionValueByPerkLevel(const GD::IGameData& data, int32_t level) {
    const auto* row = GD::FindPowerCorrection(data.GetList<GD::PowerCorrectionByPerkLevel>(), level);
    return row ? row->value : 0.0f;
}

const GD::StoryChapter& GetStoryChapterForFieldArea(const GD::IGameData& data, int32_t area) {
    const GD::StoryBook* book = data.Get<GD::StoryBook>("SB_MAINSTREAM");
    if (!book || book->Chapters.empty()) throw ZRException("The story book SB_MAINSTREAM has no chapters");
    for (const GD::StoryChapter* chapter : book->Chapters) {
        // A chapter whose assessment has no row is skipped, so it can be returned only as the
        // fallback.
        const GD::Asmt* asmt = data.Get<GD::Asmt>(chapter->asmtID);
        if (!asmt) continue;
        const auto& cond = asmt->mission.cond;
        // Either condition kind compares its number with the area: for area 3, the first chapter
        // with rvInt 3 under one of the two wins.
        if ((cond.lv == "field#zone#unlock" || cond.lv == "field#area#unlock") && cond.rvInt == area) return *chapter;
    }
    return *book->Chapters.front();
}

const GD::LoginEventReward* GetLoginEventReward(const GD::IGameData& data, const std::string& eventID, int32_t day) {
    // Event and day are combined into one row id, so no scan over the event's days is needed.
    return data.Get<GD::LoginEventReward>(GD::LoginEventReward::RowID(eventID, day));
}

const GD::UnitActionValue* GetUnitActionValue(const GD::IGameData& data, const GD::Unit& unit) {
    // Keyed by family, not by unit id, so units of one family share a row.
    return data.Get<GD::UnitActionValue>(unit.family);
}

}  // namespace Meta::StageQueries
