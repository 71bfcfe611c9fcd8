#include "game/battle/manager/BattleGameLogs.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "game/backend/gamelog/GameLogBlocks.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/protocol/BaseTypes.h"

namespace Battle::Manager {

using World::GameLogRecord::Json;

namespace {

// The game block with the party's power, units and synergies after it (a party block that is
// not an object adds nothing).
Json Block(const AccountValues& account, const Json& party) {
    Json j = World::GameLogRecord::GameBlock(account);
    if (party.is_object())
        for (const auto& [key, value] : party.items()) j[key] = value;
    return j;
}

// The finish block: the start block with the grants, the unit damage, win and played time.
Json FinishBlock(const AccountValues& account, const Json& party, const Grants& addValuResults, int32_t win, int32_t pt,
                 const Stats& stats) {
    Json j = Block(account, party);
    j["damage_data"] = Json::array();
    for (const auto& s : stats) j["damage_data"].push_back(Json{{"char_uid", s.guid}, {"char_idx", s.unitID}, {"damage", s.deal}});
    j["reward_data"] = Json::array();
    for (const auto& result : addValuResults) {
        const bool valid = ZR::Proto::IsValidValu(result.valuObj);
        j["reward_data"].push_back(Json{{"type", valid ? result.valuObj->category : std::string()},
                                        {"idx", valid ? result.valuObj->GetTypeNameInCategory() : std::string()},
                                        {"amt", valid ? result.valuObj->GetCount() : 0}});
    }
    j["win"] = win;
    j["pt"] = pt;
    return j;
}

int32_t WaveOf(int32_t win, int32_t wave) { return win == 1 ? 0 : wave; }

void Rac(Json& j, const char* prefix, const RacRecord* row, bool assault) {
    const std::string p = prefix;
    j[p + "_region"] = row != nullptr ? row->region : std::string();
    j[p + "_debuff"] = row != nullptr ? (assault ? row->assaultEffGroupID : row->clashEffGroupID) : std::vector<std::string>{};
}

}  // namespace

namespace {

// The type of an incident room ("" for a room the game data lacks).
std::string IncidentRoomType(const GameData::JsonObject::IGameData* gameData, const std::string& roomId) {
    try {
        const auto* room = gameData != nullptr ? gameData->Get<GameData::JsonObject::RoomIncident>(roomId) : nullptr;
        if (room != nullptr) return room->type;
    } catch (const ZRException&) {
        // Game data without the room table types no room.
    }
    return {};
}

void AbyssFields(Json& j, Json grade, int32_t abyssNo, int32_t abyssFloor,
                 const std::vector<World::GameLogRecord::BuffLevel>& buffs) {
    j["abyss_grade"] = std::move(grade);
    j["abyss_floor"] = abyssFloor;
    Record bless{"", Json::object()};
    World::GameLogRecord::AddEffectData(bless, "bless_data", abyssNo, buffs);
    j["bless_data"] = std::move(bless.data["bless_data"]);
}

}  // namespace

GameEnums::PartyType IncidentPartyType(const GameData::JsonObject::IGameData* gameData, const std::string& roomId) {
    return static_cast<GameEnums::PartyType>(
        ZR::GameLog::LogData::StageData::GetPartyType(IncidentRoomType(gameData, roomId)));
}

int32_t IncidentDungeonCategory(const GameData::JsonObject::IGameData* gameData, const std::string& roomId) {
    return ZR::GameLog::LogData::StageData::GetDungeonCategory(IncidentRoomType(gameData, roomId));
}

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

Record stage_start(const AccountValues& account, const Json& party, int32_t stageId) {
    Json j = Block(account, party);
    j["stage_id"] = stageId;
    return {"stage_start", std::move(j)};
}

Record abyss_start(const AccountValues& account, const Json& party, const std::string& roomId, int32_t abyssNo,
                   int32_t abyssFloor, const std::vector<World::GameLogRecord::BuffLevel>& buffs) {
    Json j = Block(account, party);
    j["room_id"] = roomId;
    AbyssFields(j, abyssNo, abyssNo, abyssFloor, buffs);
    return {"abyss_start", std::move(j)};
}

Record attack_start(const AccountValues& account, const Json& party, const RacRecord* row) {
    Json j = Block(account, party);
    Rac(j, "attack", row, true);
    return {"attack_start", std::move(j)};
}

Record clash_start(const AccountValues& account, const Json& party, const RacRecord* row) {
    Json j = Block(account, party);
    Rac(j, "clash", row, false);
    return {"clash_start", std::move(j)};
}

Record nightmare_start(const AccountValues& account, const Json& party, int32_t stage, const std::string& stageId,
                       GameEnums::Region region, const std::vector<std::string>& debuffs) {
    Json j = Block(account, party);
    j["stage"] = stage;
    j["stage_id"] = stageId;
    j["stage_region"] = ZR::EnumToString(region);
    j["nightmare_debuff"] = debuffs;
    return {"nightmare_start", std::move(j)};
}

Record incident_start(const AccountValues& account, const Json& party, const std::string& roomId,
                      int32_t dungeonCategory, int32_t sweep) {
    Json j = Block(account, party);
    j["room_id"] = roomId;
    j["dungeon_category"] = dungeonCategory;
    j["sweep"] = sweep;
    return {"incident_start", std::move(j)};
}

Record stage_finish(const AccountValues& account, const Json& party, int32_t stageId, const Grants& addValuResults,
                    int32_t win, int32_t wave, int32_t pt, const Stats& stats) {
    Json j = FinishBlock(account, party, addValuResults, win, pt, stats);
    j["stage_id"] = stageId;
    j["wave"] = WaveOf(win, wave);
    return {"stage_finish", std::move(j)};
}

Record abyss_finish(const AccountValues& account, const Json& party, const std::string& roomId, int32_t abyssNo,
                    int32_t abyssFloor, const std::vector<World::GameLogRecord::BuffLevel>& buffs,
                    const Grants& addValuResults, int32_t win, int32_t pt, const Stats& stats) {
    Json j = FinishBlock(account, party, addValuResults, win, pt, stats);
    j["room_id"] = roomId;
    // The finish record writes the abyss number as text.
    AbyssFields(j, std::to_string(abyssNo), abyssNo, abyssFloor, buffs);
    return {"abyss_finish", std::move(j)};
}

Record attack_finish(const AccountValues& account, const Json& party, const RacRecord* row,
                     const Grants& addValuResults, int32_t win, int32_t wave, int32_t pt, const Stats& stats) {
    Json j = FinishBlock(account, party, addValuResults, win, pt, stats);
    Rac(j, "attack", row, true);
    j["wave"] = WaveOf(win, wave);
    return {"attack_finish", std::move(j)};
}

Record clash_finish(const AccountValues& account, const Json& party, const RacRecord* row, const Grants& addValuResults,
                    int32_t win, int32_t pt, const Stats& stats) {
    Json j = FinishBlock(account, party, addValuResults, win, pt, stats);
    Rac(j, "clash", row, false);
    return {"clash_finish", std::move(j)};
}

Record nightmare_finish(const AccountValues& account, const Json& party, int32_t stage, const std::string& stageId,
                        GameEnums::Region region, const std::vector<std::string>& debuffs, int32_t wave,
                        const Grants& addValuResults, int32_t win, int32_t pt, const Stats& stats) {
    Json j = FinishBlock(account, party, addValuResults, win, pt, stats);
    j["stage"] = stage;
    j["stage_id"] = stageId;
    j["stage_region"] = ZR::EnumToString(region);
    j["nightmare_debuff"] = debuffs;
    j["wave"] = WaveOf(win, wave);
    return {"nightmare_finish", std::move(j)};
}

Record incident_finish(const AccountValues& account, const Json& party, const std::string& roomId,
                       int32_t dungeonCategory, const Grants& addValuResults, int32_t win, int32_t sweep, int32_t pt,
                       int32_t result, int32_t countLeft, const Stats& stats) {
    Json j = FinishBlock(account, party, addValuResults, win, pt, stats);
    j["room_id"] = roomId;
    j["dungeon_category"] = dungeonCategory;
    j["sweep"] = sweep;
    j["cnt"] = countLeft;
    j["result"] = result;
    return {"incident_finish", std::move(j)};
}

}  // namespace Battle::Manager
