/*
 * Builds the game-log records of battle starts and finishes. Each record builder wraps the
 * catalogue's typed data of its mode, together with the account values, through `FromCatalogue`
 * and hands the record back for the caller to log. The finish builders first fold rewards, win
 * flag, played time and unit statistics into one `StageResult`. The lookups over the game data
 * supply the room type, party type and abyss number these records need, and a missing table or row
 * gives a fallback value there instead of an error.
 */
#include "game/battle/manager/BattleGameLogs.h"

#include <utility>

#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/world/GameLogEntities.h"
#include "game/world/WorldRewardLogs.h"

namespace Battle::Manager {

namespace LD = ZR::GameLog::LogData;
namespace ckd = ZR::GameLog::LogData::commonKeyData;
using World::GameLogRecord::FromCatalogue;

namespace {

// Shared by the finish builders so that their result blocks agree. Damage entries follow the order
// of `stats`, and an empty `stats` leaves the list empty.
LD::StageResult ResultOf(const Grants& addValuResults, int32_t win, int32_t pt, const Stats& stats) {
    LD::StageResult result;
    result.rewards = World::GameLogRecord::GrantRewardData(addValuResults);
    result.win = win;
    result.pt = pt;
    for (const auto& s : stats) result.damages.push_back(World::GameLogRecord::CommonKeyDataUtil::GetDamageData(s));
    return result;
}

// A null row gives an empty region, so a finish whose row cannot be found still gets its record.
std::string RegionOf(const RacRecord* row) { return row != nullptr ? row->region : std::string(); }

// `assault` picks which of the row's two group lists is logged. The start and finish builders of
// one mode must pass the same flag, or their records would name different groups.
std::vector<std::string> EffectGroupsOf(const RacRecord* row, bool assault) {
    if (row == nullptr) return {};
    return assault ? row->assaultEffGroupID : row->clashEffGroupID;
}

}  // namespace

// Null game data, an unknown room and a `ZRException` from the lookup all end in the same empty
// string, so callers need no check of their own. Exceptions of other types still pass through.
std::string IncidentRoomType(const GameData::JsonObject::IGameData* gameData, const std::string& roomId) {
    try {
        const auto* room = gameData != nullptr ? gameData->Get<GameData::JsonObject::RoomIncident>(roomId) : nullptr;
        if (room != nullptr) return room->type;
    } catch (const ZRException&) {
        // Game data without the room table types no room.
    }
    return {};
}

// The cast takes the number from `GetPartyType` as a `GameEnums::PartyType`, so the two numberings
// have to stay equal. An unknown room goes through the same mapping with an empty type.
GameEnums::PartyType IncidentPartyType(const GameData::JsonObject::IGameData* gameData, const std::string& roomId) {
    return static_cast<GameEnums::PartyType>(LD::StageData::GetPartyType(IncidentRoomType(gameData, roomId)));
}

// Scans the whole abyss list, since the search is by room and not by the row's own key. With
// several rows for one room the first in list order wins, and null entries are skipped.
int32_t AbyssNumberOfRoom(const GameData::JsonObject::IGameData* gameData, const std::string& roomId) {
    try {
        if (gameData != nullptr)
            for (const auto* abyss : gameData->GetList<GameData::JsonObject::RoomAbyss>())
                if (abyss != nullptr && abyss->roomID == roomId) return abyss->abyssNo;
    } catch (const ZRException&) {
        // Game data without the abyss table knows no abyss.
    }
    return 0;
}

Record stage_start(const AccountValues& account, const Party& party, int32_t stageId) {
    return FromCatalogue(LD::stage_start(stageId, party), account);
}

// The abyss number is used twice, as a field of its own and to build the bless data from `buffs`.
// Start and finish should therefore get the same number for one battle.
Record abyss_start(const AccountValues& account, const Party& party, int32_t abyssNo, int32_t abyssFloor,
                   const std::vector<World::GameLogRecord::BuffLevel>& buffs) {
    return FromCatalogue(LD::abyss_start(abyssNo, abyssFloor, World::GameLogRecord::BlessDataOf(abyssNo, buffs), party),
                         account);
}

Record attack_start(const AccountValues& account, const Party& party, const RacRecord* row) {
    return FromCatalogue(LD::attack_start(RegionOf(row), EffectGroupsOf(row, true), party), account);
}

Record clash_start(const AccountValues& account, const Party& party, const RacRecord* row) {
    return FromCatalogue(LD::clash_start(RegionOf(row), EffectGroupsOf(row, false), party), account);
}

// The region is logged by its enum name, so renaming an enumerator changes what the log carries.
Record nightmare_start(const AccountValues& account, const Party& party, int32_t stage, const std::string& stageId,
                       GameEnums::Region region, const std::vector<std::string>& debuffs) {
    return FromCatalogue(LD::nightmare_start(stage, stageId, ZR::EnumToString(region), debuffs, party), account);
}

Record incident_start(const AccountValues& account, const Party& party, const std::string& roomType, int32_t sweep) {
    return FromCatalogue(LD::incident_start(roomType, sweep, party), account);
}

// `wave` travels beside the result block and not inside it, because only some modes log one.
Record stage_finish(const AccountValues& account, const Party& party, int32_t stageId, const Grants& addValuResults,
                    int32_t win, int32_t wave, int32_t pt, const Stats& stats) {
    return FromCatalogue(LD::stage_finish(stageId, party, ResultOf(addValuResults, win, pt, stats), wave), account);
}

Record abyss_finish(const AccountValues& account, const Party& party, int32_t abyssNo, int32_t abyssFloor,
                    const std::vector<World::GameLogRecord::BuffLevel>& buffs, const Grants& addValuResults,
                    int32_t win, int32_t pt, const Stats& stats) {
    return FromCatalogue(LD::abyss_finish(abyssNo, abyssFloor, World::GameLogRecord::BlessDataOf(abyssNo, buffs), party,
                                          ResultOf(addValuResults, win, pt, stats)),
                         account);
}

Record attack_finish(const AccountValues& account, const Party& party, const RacRecord* row,
                     const Grants& addValuResults, int32_t win, int32_t wave, int32_t pt, const Stats& stats) {
    return FromCatalogue(LD::attack_finish(RegionOf(row), EffectGroupsOf(row, true), party,
                                           ResultOf(addValuResults, win, pt, stats), wave),
                         account);
}

// There is no wave parameter here, unlike `attack_finish`; the clash record carries none.
Record clash_finish(const AccountValues& account, const Party& party, const RacRecord* row,
                    const Grants& addValuResults, int32_t win, int32_t pt, const Stats& stats) {
    return FromCatalogue(
        LD::clash_finish(RegionOf(row), EffectGroupsOf(row, false), party, ResultOf(addValuResults, win, pt, stats)),
        account);
}

Record nightmare_finish(const AccountValues& account, const Party& party, int32_t stage, const std::string& stageId,
                        GameEnums::Region region, const std::vector<std::string>& debuffs, int32_t wave,
                        const Grants& addValuResults, int32_t win, int32_t pt, const Stats& stats) {
    return FromCatalogue(LD::nightmare_finish(stage, stageId, ZR::EnumToString(region), debuffs, wave, party,
                                              ResultOf(addValuResults, win, pt, stats)),
                         account);
}

// `result` is a plain number the mode reports and is separate from the `StageResult` block that
// `ResultOf` builds from the rewards, win flag, time and statistics.
Record incident_finish(const AccountValues& account, const Party& party, const std::string& roomType,
                       const Grants& addValuResults, int32_t win, int32_t sweep, int32_t pt, int32_t result,
                       int32_t countLeft, const Stats& stats) {
    return FromCatalogue(
        LD::incident_finish(roomType, party, ResultOf(addValuResults, win, pt, stats), sweep, result, countLeft),
        account);
}

}  // namespace Battle::Manager
