#pragma once
// The game-log records of entry battles: one start record when a mode's start reply is taken
// and one finish record for an OK finish reply, each the catalogue's record of its mode over the
// battle's party. `win` is 1 or 0, `pt` the whole seconds played, `wave` 0 on a win, and every
// unit statistic is one `damage_data` entry.
#include <cstdint>
#include <string>
#include <vector>

#include "game/backend/gamelog/GameLogBlocks.h"
#include "game/base/GameEnums.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/Requests.h"
#include "game/world/WorldGameLog.h"

namespace GameData::JsonObject {
class RoomAssaultClash;
class IGameData;
}

namespace Battle::Manager {

using World::GameLogRecord::AccountValues;
using World::GameLogRecord::Record;
using Stats = std::vector<ZR::Param::BattleUnitStat>;
using Grants = std::vector<ZR::Res::AddValuResult>;
using RacRecord = GameData::JsonObject::RoomAssaultClash;
using Party = ZR::GameLog::LogData::StageParty;

// The type of an incident room ("" for a room the game data lacks).
std::string IncidentRoomType(const GameData::JsonObject::IGameData* gameData, const std::string& roomId);
// The party type an incident room's records carry: by the room's type, "SLIME_CRYSTAL" the slime
// party, "DEF_ESSENCE" the defence party, any other (or a room the game data lacks) the damage
// party.
GameEnums::PartyType IncidentPartyType(const GameData::JsonObject::IGameData* gameData, const std::string& roomId);
// The abyss number of the abyss whose room is `roomId` (0 when the game data has none).
int32_t AbyssNumberOfRoom(const GameData::JsonObject::IGameData* gameData, const std::string& roomId);

// `party` is the battle's party (World::GameLogRecord::StagePartyOf).
Record stage_start(const AccountValues& account, const Party& party, int32_t stageId);
// The abyss records carry the abyss number (`abyss_grade`) and one `bless_data` entry per buff.
Record abyss_start(const AccountValues& account, const Party& party, int32_t abyssNo, int32_t abyssFloor,
                   const std::vector<World::GameLogRecord::BuffLevel>& buffs);
/// `row` (may be null) gives the region and the effect groups.
Record attack_start(const AccountValues& account, const Party& party, const RacRecord* row);
Record clash_start(const AccountValues& account, const Party& party, const RacRecord* row);
// `debuffs`: the effect ids of the passive effects on the stage.
Record nightmare_start(const AccountValues& account, const Party& party, int32_t stage, const std::string& stageId,
                       GameEnums::Region region, const std::vector<std::string>& debuffs);
// `roomType`: the incident room's type (IncidentRoomType), which gives the dungeon category.
Record incident_start(const AccountValues& account, const Party& party, const std::string& roomType, int32_t sweep);

Record stage_finish(const AccountValues& account, const Party& party, int32_t stageId, const Grants& addValuResults,
                    int32_t win, int32_t wave, int32_t pt, const Stats& stats);
Record abyss_finish(const AccountValues& account, const Party& party, int32_t abyssNo, int32_t abyssFloor,
                    const std::vector<World::GameLogRecord::BuffLevel>& buffs, const Grants& addValuResults,
                    int32_t win, int32_t pt, const Stats& stats);
Record attack_finish(const AccountValues& account, const Party& party, const RacRecord* row,
                     const Grants& addValuResults, int32_t win, int32_t wave, int32_t pt, const Stats& stats);
Record clash_finish(const AccountValues& account, const Party& party, const RacRecord* row,
                    const Grants& addValuResults, int32_t win, int32_t pt, const Stats& stats);
Record nightmare_finish(const AccountValues& account, const Party& party, int32_t stage, const std::string& stageId,
                        GameEnums::Region region, const std::vector<std::string>& debuffs, int32_t wave,
                        const Grants& addValuResults, int32_t win, int32_t pt, const Stats& stats);
Record incident_finish(const AccountValues& account, const Party& party, const std::string& roomType,
                       const Grants& addValuResults, int32_t win, int32_t sweep, int32_t pt, int32_t result,
                       int32_t countLeft, const Stats& stats);

}  // namespace Battle::Manager
