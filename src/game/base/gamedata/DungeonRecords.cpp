/*
 * Turns the ids held by dungeon, nightmare and arena rows into direct pointers to rows of other
 * tables, and groups the arena reward rows by id. The Customize methods do the lookups through the
 * holder, so the tables they refer to must be loaded first. Accessors such as GetRoom read just
 * what Customize stored. The pointers are not owned here and hold only as long as the tables they
 * point into.
 */
#include "game/base/gamedata/DungeonRecords.h"

#include "game/base/ZRException.h"
#include "game/base/json/RecordFields.h"

#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/Records.h"

namespace GameData::JsonObject {

void RoomAbyss::Customize(IGameData& gameData) {
    room_ = gameData.Get<JsonObject::Room>(roomID);
    // Keeps the address of the holder's list, not a copy, so the list must stay in place while
    // this row is used.
    roomLevels_ = &gameData.GetList<RoomLevel>(TableKey(roomID));
}

std::string AbyssBuff::GetAbyssBuffID(std::int32_t abyssNo, std::string_view specialty, std::int32_t buffLevel) {
    // Number 3, specialty "X" and level 2 give "ABYSS_BUFF_3_X_2".
    return "ABYSS_BUFF_" + std::to_string(abyssNo) + "_" + std::string(specialty) + "_" + std::to_string(buffLevel);
}

RoomEffGroupSide RoomEffGroupSide::Resolve(const IGameData& gameData, const std::vector<std::string>& groupIDs) {
    RoomEffGroupSide side;
    for (const std::string& groupID : groupIDs) {
        const RoomEffGroup* group = gameData.Get<RoomEffGroup>(groupID);
        // A group that is not found still takes its place as null, so groups[i] belongs to
        // groupIDs[i] and readers must check for null. The effects are one flat list: ids A (two
        // effects), B (not found) and C (one effect) give three groups and three effects.
        side.groups.push_back(group);
        if (!group) continue;
        for (const std::string& effectID : group->effectIDs) side.effects.push_back(gameData.GetPE(effectID));
    }
    return side;
}

void RoomAssaultClash::Customize(IGameData& gameData) {
    Region = ZR::ParseEnumOr<GameEnums::Region>(region, GameEnums::Region::NULL_VAL);
    AssaultRoom = gameData.Get<Room>(assaultRoomID);
    ClashRoom = gameData.Get<Room>(clashRoomID);
    auto assault = RoomEffGroupSide::Resolve(gameData, assaultEffGroupID);
    auto clash = RoomEffGroupSide::Resolve(gameData, clashEffGroupID);
    // Move assignment replaces the earlier lists, so customising the row again does not double
    // them.
    AssaultEffGroups = std::move(assault.groups);
    AssaultEffects = std::move(assault.effects);
    ClashEffGroups = std::move(clash.groups);
    ClashEffects = std::move(clash.effects);
}

void RoomIncident::Customize(IGameData& gameData) {
    ListAddCostVPN = &gameData.GetList<ValuPerNumber>(TableKey(addCostVPN));
    RewardTable = gameData.Get<RangedReward>(rewardTable);
    // An empty id means no spawn table and is never looked up; the reward table above is looked up
    // whatever its id.
    SpawnTable = spawnTable.empty() ? nullptr : gameData.Get<RangedSpawn>(spawnTable);
}

void NightmareGroup::Customize(IGameData& gameData) {
    Region = ZR::ParseEnumOr<GameEnums::Region>(region, GameEnums::Region::NULL_VAL);
    // The loop appends, so without this a second Customize would list each room twice.
    Rooms.clear();
    for (const std::string& roomID : roomIDs) Rooms.push_back(gameData.Get<Room>(roomID));
    auto side = RoomEffGroupSide::Resolve(gameData, roomEffGroupID);
    RoomEffGroups = std::move(side.groups);
    Effects = std::move(side.effects);
}

const Room* NightmareGroup::GetRoom(std::int32_t roomNo) const {
    // Room numbers start at 1: with three rooms, 1 to 3 give Rooms[0] to Rooms[2], while 0 and 4
    // throw. Before Customize has run the list is empty and every number throws. The size is cast
    // to signed so that a negative number compares as negative.
    if (roomNo < 1 || roomNo > static_cast<std::int32_t>(Rooms.size())) {
        throw ZRException("NightmareGroup " + id + ": room " + std::to_string(roomNo) + " out of range");
    }
    return Rooms[static_cast<std::size_t>(roomNo - 1)];
}

void NightmareSet::Customize(IGameData& gameData) {
    // Groups holds the resolved rows and groups the ids they come from; the two differ only in
    // case.
    Groups.clear();
    for (const std::string& groupID : groups) Groups.push_back(gameData.Get<NightmareGroup>(groupID));
}

const NightmareGroup* NightmareSet::GetGroup(std::int32_t groupNo) const {
    // Counted from 1 as in NightmareGroup::GetRoom, and likewise dependent on Customize.
    if (groupNo < 1 || groupNo > static_cast<std::int32_t>(Groups.size())) {
        throw ZRException("NightmareSet " + id + ": group " + std::to_string(groupNo) + " out of range");
    }
    return Groups[static_cast<std::size_t>(groupNo - 1)];
}

void NightmareStageClear::Customize(IGameData& gameData) {
    // An empty id gives null without a lookup, so each of the four pointers may be null and must
    // be checked before use.
    auto rewardOf = [&](const std::string& rid) { return rid.empty() ? nullptr : gameData.Get<ScaledReward>(rid); };
    auto bonusOf = [&](const std::string& bid) { return bid.empty() ? nullptr : gameData.Get<ScaledRewardBonus>(bid); };
    DropScaledRewardTable = rewardOf(dropScaledRewardTable);
    WeeklyScaledRewardTable = rewardOf(weeklyScaledRewardTable);
    DropScaledRewardBonus = bonusOf(dropScaledRewardBonus);
    WeeklyScaledRewardBonus = bonusOf(weeklyScaledRewardBonus);
}

float MonsterGearStat::GetGearGradeStat(std::int32_t grade) const {
    // Grades between two columns take the lower one, with no interpolation: grade 5 reads grade_4,
    // and grade 10 or above reads grade_10.
    if (grade <= 0) return 0;
    if (grade == 1) return grade_1;
    if (grade <= 3) return grade_2;
    if (grade <= 5) return grade_4;
    if (grade <= 7) return grade_6;
    if (grade <= 9) return grade_8;
    return grade_10;
}

void ArenaRankReward::StaticSetupTableCache(DataTable<ArenaRankReward>& dt) const {
    // The table calls this on its first row alone, so the loop covers the whole table and not just
    // this row. Rows that share an id form one list in file order. The lists are appended to and
    // never cleared here: a second run would repeat the rows, and test rows must be removed
    // beforehand, since ClearTestData leaves sub-lists as they are.
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->id)).push_back(row);
}

void ArenaTierReward::StaticSetupTableCache(DataTable<ArenaTierReward>& dt) const {
    // Grouped as for ArenaRankReward, with the same need to run once and after the test rows are
    // gone.
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->id)).push_back(row);
}

void RegisterDungeonRecords(RecordRegistry& registry) {
    // The loader finds a table file's type through the registry; a file of an unregistered type is
    // skipped, or refused when rejectUnknownRecordTypes is set.
    registry.Register<RoomAbyss>();
    registry.Register<AbyssBuff>();
    registry.Register<RoomEffGroup>();
    registry.Register<RoomAssaultClash>();
    registry.Register<RoomIncident>();
    registry.Register<RoomIncidentType>();
    registry.Register<NightmareSet>();
    registry.Register<NightmareGroup>();
    registry.Register<NightmareGroupLevelScale>();
    registry.Register<NightmareStageClear>();
    registry.Register<MonsterGearStat>();
    registry.Register<MonsterGearUpgrade>();
    registry.Register<ArenaTier>();
    registry.Register<ArenaRankReward>();
    registry.Register<ArenaTierReward>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of DungeonRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::RoomAbyss)
ZR_JSON_DEFINE(GameData::JsonObject::AbyssBuff)
ZR_JSON_DEFINE(GameData::JsonObject::RoomEffGroup)
ZR_JSON_DEFINE(GameData::JsonObject::RoomAssaultClash)
ZR_JSON_DEFINE(GameData::JsonObject::RoomIncident)
ZR_JSON_DEFINE(GameData::JsonObject::RoomIncidentType)
ZR_JSON_DEFINE(GameData::JsonObject::NightmareGroup)
ZR_JSON_DEFINE(GameData::JsonObject::NightmareSet)
ZR_JSON_DEFINE(GameData::JsonObject::NightmareGroupLevelScale)
ZR_JSON_DEFINE(GameData::JsonObject::NightmareStageClear)
ZR_JSON_DEFINE(GameData::JsonObject::MonsterGearStat)
ZR_JSON_DEFINE(GameData::JsonObject::MonsterGearUpgrade)
ZR_JSON_DEFINE(GameData::JsonObject::ArenaTier)
ZR_JSON_DEFINE(GameData::JsonObject::ArenaRankReward)
ZR_JSON_DEFINE(GameData::JsonObject::ArenaTierReward)
