/*
 * Declares the dungeon and arena records and the links between them. ZR_RECORD names the fields
 * that come from a table row; the pointer and enum members left out of it hold what is worked out
 * from those fields. Where a record overrides Customize, that hook receives the game data through
 * which ids can be looked up, and the linked members start null, empty or NULL_VAL until it has
 * run. The links are plain const pointers to records held elsewhere, so a record here does not
 * free them. Records not keyed by a string id override GetTableKey to name their key.
 */
#pragma once
// The dungeon modes built on rooms (abyss towers and buffs, assault and clash pairs, curses,
// incidents, nightmare sets), the monster gear tables and the arena's tiers and rewards.
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/ValuFields.h"

namespace GameData::JsonObject {

// A forward declaration is enough because this header only handles pointers to the type.
class ValuPerNumber;

// One abyss tower, keyed by its number. The room and its levels are private and read through
// getters, so code outside the class cannot relink them.
class RoomAbyss : public Base {
public:
    std::int32_t abyssNo = 0;
    std::string roomID;
    std::int32_t levelCount = 0;
    ZR_RECORD(RoomAbyss, abyssNo, roomID, levelCount)
    TableKey GetTableKey() const override { return TableKey(abyssNo); }

    void Customize(IGameData& gameData) override;
    // The text id is built from the number instead of being stored in the row: abyssNo 3 gives
    // ABYSS_TOWER_NAME_3.
    std::string GetAbyssNameTextID() const { return "ABYSS_TOWER_NAME_" + std::to_string(abyssNo); }
    // Inside this class the bare name Room means this method, so the record type has to be written
    // JsonObject::Room, here and on the member below.
    const JsonObject::Room* Room() const { return room_; }
    // Dereferences the link without a check, so it may only be called once roomLevels_ is set.
    // Room() can be called earlier and then returns null.
    const std::vector<const RoomLevel*>& RoomLevels() const { return *roomLevels_; }

private:
    const JsonObject::Room* room_ = nullptr;
    // Points at a list kept elsewhere and does not copy it, so that list has to outlive this
    // record's use.
    const std::vector<const RoomLevel*>* roomLevels_ = nullptr;
};

class AbyssBuff : public BaseWithStringID {
public:
    std::int32_t abyssNo = 0;
    std::string specialty;
    std::int32_t buffLevel = 0;
    std::vector<std::string> effectIDs;
    ZR_RECORD(AbyssBuff, abyssNo, specialty, buffLevel, effectIDs)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    // Static, so a caller can form the id from tower, specialty and level and look the row up
    // without having one in hand.
    static std::string GetAbyssBuffID(std::int32_t abyssNo, std::string_view specialty, std::int32_t buffLevel);
    // Filled by Customize from effectIDs. It is not in ZR_RECORD, so it is not part of the row's
    // data.
    std::vector<const PassiveEffect*> Effects;
};

class RoomEffGroup : public BaseWithStringID {
public:
    bool isGoodEffect = false;
    std::string iconImageID;
    std::string nameTextID;
    std::vector<std::string> effectIDs;
    ZR_RECORD(RoomEffGroup, isGoodEffect, iconImageID, nameTextID, effectIDs)

    void Customize(IGameData& gameData) override { Effects = ResolvePassiveEffects(gameData, effectIDs); }
    std::vector<const PassiveEffect*> Effects;
};

// Groups of curses and their effects, read from the groups' own id lists.
struct RoomEffGroupSide {
    std::vector<const RoomEffGroup*> groups;
    std::vector<const PassiveEffect*> effects;
    static RoomEffGroupSide Resolve(const IGameData& gameData, const std::vector<std::string>& groupIDs);
};

// A pair of rooms, one for assault and one for clash, each with its own effect groups. Text ids
// start in lower case and the linked forms in upper case, so region is the row's text and Region
// the enum value.
class RoomAssaultClash : public BaseWithStringID {
public:
    std::string region;
    std::string assaultRoomID;
    std::string clashRoomID;
    std::vector<std::string> assaultEffGroupID;
    std::vector<std::string> clashEffGroupID;
    ZR_RECORD(RoomAssaultClash, region, assaultRoomID, clashRoomID, assaultEffGroupID, clashEffGroupID)

    void Customize(IGameData& gameData) override;

    // The type is qualified because the member takes the same name as the enum.
    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    const Room* AssaultRoom = nullptr;
    const Room* ClashRoom = nullptr;
    std::vector<const RoomEffGroup*> AssaultEffGroups, ClashEffGroups;
    std::vector<const PassiveEffect*> AssaultEffects, ClashEffects;
};

class RoomIncident : public BaseWithStringID {
public:
    std::string type;
    std::string rewardTable;
    std::string spawnTable;
    std::string addCostVPN;
    std::int32_t maxAddCount = 0;
    ZR_RECORD(RoomIncident, type, rewardTable, spawnTable, addCostVPN, maxAddCount)

    void Customize(IGameData& gameData) override;

    const RangedReward* RewardTable = nullptr;
    const RangedSpawn* SpawnTable = nullptr;
    // A pointer to a whole list of rows, not to one row. It starts null, so check it before
    // walking the list.
    const std::vector<const ValuPerNumber*>* ListAddCostVPN = nullptr;
};

class RoomIncidentType : public Base {
public:
    std::string type;
    ZR_RECORD(RoomIncidentType, type)
    TableKey GetTableKey() const override { return TableKey(type); }
};

class NightmareGroup : public BaseWithStringID {
public:
    std::string region;
    std::vector<std::string> roomIDs;
    std::vector<std::string> roomEffGroupID;
    std::string curseIconImageID;
    std::string curseNameTextID;
    std::string family;
    ZR_RECORD(NightmareGroup, region, roomIDs, roomEffGroupID, curseIconImageID, curseNameTextID, family)

    void Customize(IGameData& gameData) override;
    // roomNo from 1 to the number of rooms.
    const Room* GetRoom(std::int32_t roomNo) const;

    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    std::vector<const Room*> Rooms;
    std::vector<const RoomEffGroup*> RoomEffGroups;
    std::vector<const PassiveEffect*> Effects;
};

class NightmareSet : public BaseWithStringID {
public:
    std::vector<std::string> groups;
    ZR_RECORD(NightmareSet, groups)

    void Customize(IGameData& gameData) override;
    // groupNo from 1 to the number of groups.
    const NightmareGroup* GetGroup(std::int32_t groupNo) const;

    std::vector<const NightmareGroup*> Groups;
};

// Level and power changes for a group, keyed by the group's number and not by a NightmareGroup id.
class NightmareGroupLevelScale : public Base {
public:
    std::int32_t groupNo = 0;
    std::int32_t unitLvDelta = 0;
    std::int32_t bossLvDelta = 0;
    // 64 bits wide, unlike the level deltas, so a value above 2,147,483,647 still fits.
    std::int64_t powerAdd = 0;
    ZR_RECORD(NightmareGroupLevelScale, groupNo, unitLvDelta, bossLvDelta, powerAdd)
    TableKey GetTableKey() const override { return TableKey(groupNo); }
    std::int64_t PowerAdd() const { return powerAdd; }
};

// Rewards for clearing a stage, keyed by the stage number. The four text fields match the four
// pointers below: a reward table and a bonus for drops, and the same two for the weekly reward.
class NightmareStageClear : public Base {
public:
    std::int32_t stage = 0;
    std::int32_t skipStage = 0;
    std::string dropScaledRewardTable, weeklyScaledRewardTable;
    std::string dropScaledRewardBonus, weeklyScaledRewardBonus;
    ZR_RECORD(NightmareStageClear, stage, skipStage, dropScaledRewardTable, weeklyScaledRewardTable,
              dropScaledRewardBonus, weeklyScaledRewardBonus)
    TableKey GetTableKey() const override { return TableKey(stage); }

    void Customize(IGameData& gameData) override;
    std::int32_t SkipStageBase() const { return skipStage; }

    const ScaledReward* DropScaledRewardTable = nullptr;
    const ScaledRewardBonus* DropScaledRewardBonus = nullptr;
    const ScaledReward* WeeklyScaledRewardTable = nullptr;
    const ScaledRewardBonus* WeeklyScaledRewardBonus = nullptr;
};

// Monster gear values for one stat, keyed by the stat's text, so a table has one key per stat
// whatever its applyType. Columns exist for grades 1, 2, 4, 6, 8 and 10; there is none for 3, 5, 7
// or 9.
class MonsterGearStat : public BaseGen<MonsterGearStat> {
public:
    std::string stat;
    std::string applyType;
    float grade_1 = 0, grade_2 = 0, grade_4 = 0, grade_6 = 0, grade_8 = 0, grade_10 = 0;
    ZR_RECORD(MonsterGearStat, stat, applyType, grade_1, grade_2, grade_4, grade_6, grade_8, grade_10)
    TableKey GetTableKey() const override { return TableKey(stat); }

    // The enum is parsed from the text on request and not in a Customize hook, with stat_ as the
    // place to keep the result.
    GameEnums::StatTypeEnum StatType() const { return CachedParse(stat_, stat, GameEnums::StatTypeEnum::NULL_VAL); }
    GameEnums::StatApplyTypeEnum ApplyType() const {
        return CachedParse(applyType_, applyType, GameEnums::StatApplyTypeEnum::NULL_VAL);
    }
    float GetGearGradeStat(std::int32_t grade) const;

private:
    // Mutable so that the const getters above can store into them. NULL_VAL is the starting value,
    // and also the value the getters hand to CachedParse.
    mutable GameEnums::StatTypeEnum stat_ = GameEnums::StatTypeEnum::NULL_VAL;
    mutable GameEnums::StatApplyTypeEnum applyType_ = GameEnums::StatApplyTypeEnum::NULL_VAL;
};

class MonsterGearUpgrade : public BaseGen<MonsterGearStat> {
public:
    std::int32_t upgrade = 0;
    float value = 0;
    ZR_RECORD(MonsterGearUpgrade, upgrade, value)
    TableKey GetTableKey() const override { return TableKey(upgrade); }
};

class ArenaTier : public BaseWithStringID {
public:
    std::int32_t index = 0;
    std::string nameTextKey;
    std::string iconPrefabPath;
    std::int32_t minPoint = 0;
    std::int32_t resignPoint = 0;
    ZR::Types::Valu::ValuList rewardValus;
    ZR_RECORD(ArenaTier, index, nameTextKey, iconPrefabPath, minPoint, resignPoint, rewardValus)
};

// The class passes itself as the template argument, so that the cache hook receives a DataTable of
// its own row type. An id alone does not pick out one row here; read the list for the id.
class ArenaRankReward : public BaseGenWithStringID<ArenaRankReward> {
public:
    std::int32_t rank = 0;
    ZR::Types::Valu::ValuList arrValus;
    ZR_RECORD(ArenaRankReward, rank, arrValus)
    // Rows by id (several rows share one).
    void StaticSetupTableCache(DataTable<ArenaRankReward>& dt) const override;
};

// Built like ArenaRankReward, but the row names a tier as text where that one holds a rank number.
class ArenaTierReward : public BaseGenWithStringID<ArenaTierReward> {
public:
    std::string tier;
    ZR::Types::Valu::ValuList arrValus;
    ZR_RECORD(ArenaTierReward, tier, arrValus)
    // Rows by id (several rows share one).
    void StaticSetupTableCache(DataTable<ArenaTierReward>& dt) const override;
};

void RegisterDungeonRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
