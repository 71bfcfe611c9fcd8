/*
 * Pairs the columns of each table with the links and lists derived from them after loading. A
 * scaled spawn forms a tree: it points to its selects, a select to its waves, and a wave back to
 * its select. A caller picks a select by value and a wave by position, then asks the wave for its
 * units with the level deltas to apply. Room and field stages need no such choice and hold their
 * wave ready in both forms. The links are raw pointers to rows owned elsewhere and stay null or
 * empty until Customize has run.
 */
#pragma once
// Rooms and their fixed waves, the value-chosen ranged and scaled spawns, and the main field's
// areas, zones and stages. Waves are described by WaveSpawnDesc: the arguments of a one-group
// wave, which the battle turns into its spawn records, and the unit list such a wave yields.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/ValuFields.h"

namespace GameData::JsonObject {

// These three are used through pointers only, so this header does not need their full definitions;
// the source file includes them.
class Unit;
class RewardDrop;
class ScaledReward;

// One enemy to create.
struct SpawnUnitInfo {
    // The order of the members is part of the contract: GetAllUnitInfos fills this struct by
    // position.
    std::string UnitID;
    std::int32_t Level = 0;
    std::int32_t Rarity = -1;
    double ATKFactor = 1.0;
    double HPFactor = 1.0;
    std::int32_t GearGrade = 0;
    std::int32_t GearUpgrade = 0;
    // Compares all members, the two factors exactly, so values that differ by rounding alone are
    // not equal.
    bool operator==(const SpawnUnitInfo&) const = default;
};

// A wave of one spawn group and an optional boss (an empty boss id: none).
struct WaveSpawnDesc {
    // The unit_ fields hold one value for the whole group. A wave with several groups therefore
    // needs one description per group, which is how the scaled waves and field stages use it.
    std::int32_t wave = 0;
    // Ids may repeat. Filled from ToUnitIDs, this holds one entry per enemy; filled from
    // spawnCandis, it holds the candidates as listed.
    std::vector<std::string> units;
    std::int32_t unitLevel = 0;
    std::int32_t unit_rarity = -1;
    double unit_atkFactor = 1.0;
    double unit_hpFactor = 1.0;
    std::int32_t unit_gearGrade = 0;
    std::int32_t unit_gearUpgrade = 0;
    // Belongs to the wave and does not reach the unit list, as SpawnUnitInfo has no field for it.
    float unitGap = 1.0f;
    std::string boss;
    std::int32_t bossLevel = 0;
    std::int32_t boss_rarity = -1;
    double boss_atkFactor = 1.0;
    double boss_hpFactor = 1.0;
    std::int32_t boss_gearGrade = 0;
    std::int32_t boss_gearUpgrade = 0;

    // The id alone decides. The other boss fields may be set without a boss and are then ignored
    // by GetAllUnitInfos.
    bool HasBoss() const { return !boss.empty(); }
    // The group's units in list order, with the boss first or last.
    std::vector<SpawnUnitInfo> GetAllUnitInfos(bool bossFirst) const;
};

// ---- monster lists ----

struct MonIDAndCount {
    std::string id;
    std::int32_t cnt = 0;
    // A part of other rows rather than a table row, hence the field macro without a record base.
    ZR_JSON_FIELDS(MonIDAndCount, id, cnt)
};

struct ListMonIDAndCount {
    // Each id repeated cnt times, in list order (a count of 0 or less adds nothing).
    static std::vector<std::string> ToUnitIDs(const std::vector<MonIDAndCount>& monList);
};

// ---- value-chosen spawns ----

class RangedSpawnStep : public BaseWithStringID {
public:
    // Id of the RangedSpawn this step belongs to; a step whose tableID matches no spawn ends up in
    // no Steps list.
    std::string tableID;
    // Decides the order in which value ranges are tried, so for overlapping ranges the lower index
    // wins.
    std::int32_t index = 0;
    std::int64_t minVal = 0;
    std::int64_t maxVal = 0;
    std::int32_t maxMonCount = 0;
    double spawnCool = 0;
    std::int32_t unitLevel = 0;
    std::int32_t unit_rarity = 0;
    double unit_atkFactor = 0;
    double unit_hpFactor = 0;
    std::int32_t unit_gearGrade = 0;
    std::int32_t unit_gearUpgrade = 0;
    float waveExtraTime = 0;
    float stepInterval = 0;
    float spawn1UnitPct = 0;
    // Two separate pools, each with its own pick method. Listing an id twice in a pool doubles its
    // chance there.
    std::vector<std::string> spawn1UnitIDs;
    std::vector<std::string> spawn2UnitIDs;
    float incidentPortalDmgPct = 0;
    ZR_RECORD(RangedSpawnStep, tableID, index, minVal, maxVal, maxMonCount, spawnCool, unitLevel, unit_rarity,
              unit_atkFactor, unit_hpFactor, unit_gearGrade, unit_gearUpgrade, waveExtraTime, stepInterval,
              spawn1UnitPct, spawn1UnitIDs, spawn2UnitIDs, incidentPortalDmgPct)

    // One id of the list, uniformly from the shared generator; none for an empty list.
    std::optional<std::string> PickSpawn1Random() const;
    std::optional<std::string> PickSpawn2Random() const;
};

class RangedSpawn : public BaseWithStringID {
public:
    std::string spawnType;
    float waveInterval = 0;
    float waveDelay = 0;
    ZR_RECORD(RangedSpawn, spawnType, waveInterval, waveDelay)

    void Customize(IGameData& gameData) override;
    // The first step by index with minVal <= value and (maxVal 0 or value <= maxVal).
    const RangedSpawnStep* GetStepForValue(std::int64_t rangeValue) const;
    // The last step; a ranged spawn has at least one.
    const RangedSpawnStep* GetLastStep() const;

    // Sorted by index and not owned. GetStepForValue and GetLastStep both depend on that order.
    std::vector<const RangedSpawnStep*> Steps;
};

// Wave and select point to each other, so one of them has to be declared before it is defined.
class ScaledSpawnSelect;

class ScaledSpawnWave : public BaseWithStringID {
public:
    struct ScaledSpawnGroup {
        std::vector<MonIDAndCount> monList;
        // Added to the select's mobLv and the caller's mob delta to get the level of this group.
        std::int32_t lvDelta = 0;
        float gap = 0;
        std::int32_t rarity = 0;
        float atkFactor = 0;
        float hpFactor = 0;
        std::int32_t gearGrade = 0;
        std::int32_t gearUpgrade = 0;
        ZR_JSON_FIELDS(ScaledSpawnGroup, monList, lvDelta, gap, rarity, atkFactor, hpFactor, gearGrade, gearUpgrade)
    };

    // Ties the wave to its select in both directions: the select gathers waves by it, and the wave
    // looks its select up by it.
    std::string selectID;
    std::int32_t wave = 0;
    float spawnCool = 0;
    std::string bg;
    // Read by GetWaveSpawnInfoFor only, together with unitLvDelta. GetRealWaveSpawnListFor reads
    // spawnGroups instead, so the two queries can name different units.
    std::vector<std::string> spawnCandis;
    std::int32_t unitLvDelta = 0;
    std::string bossUnitID;
    std::int32_t bossLvDelta = 0;
    // A whole number here, while the groups' factors are float; it is converted to double for the
    // unit list.
    std::int32_t boss_atkFactor = 0;
    std::int32_t boss_hpFactor = 0;
    std::int32_t boss_rarity = 0;
    std::int32_t boss_gearGrade = 0;
    std::int32_t boss_gearUpgrade = 0;
    std::vector<ScaledSpawnGroup> spawnGroups;
    ZR_RECORD(ScaledSpawnWave, selectID, wave, spawnCool, bg, spawnCandis, unitLvDelta, bossUnitID, bossLvDelta,
              boss_atkFactor, boss_hpFactor, boss_rarity, boss_gearGrade, boss_gearUpgrade, spawnGroups)

    void Customize(IGameData& gameData) override;
    // Null before Customize, or when selectID names no row.
    const ScaledSpawnSelect* Select() const { return select_; }
    std::int32_t Wave() const { return wave; }
    const std::string& BG() const { return bg; }
    // The wave as one group of its candidates (the select value is not used).
    WaveSpawnDesc GetWaveSpawnInfoFor(std::int64_t selectValue, std::int32_t lvDeltaMob, std::int32_t lvDeltaBoss) const;
    // Every unit of the wave's groups with its final values, the boss last.
    std::vector<SpawnUnitInfo> GetRealWaveSpawnListFor(std::int32_t lvDeltaMob, std::int32_t lvDeltaBoss) const;

    // Power cache by (mob delta, boss delta), filled by the power queries.
    mutable std::map<std::pair<std::int32_t, std::int32_t>, std::int64_t> ScaledSpawnWavePower;

private:
    // Both wave queries throw a ZRException while this is null.
    const ScaledSpawnSelect* select_ = nullptr;
};

class ScaledSpawnSelect : public BaseWithStringID {
public:
    std::string tableID;
    std::int32_t index = 0;
    std::int64_t minVal = 0;
    std::int64_t maxVal = 0;
    // Base level for mobs and boss alike. The wave queries add their deltas to it and raise any
    // result below 1 to 1.
    std::int64_t mobLv = 0;
    std::int64_t power = 0;
    ZR_RECORD(ScaledSpawnSelect, tableID, index, minVal, maxVal, mobLv, power)

    void Customize(IGameData& gameData) override;
    std::int64_t Power() const { return power; }
    // The wave at a 1-based position of the waves sorted by number; none out of range.
    const ScaledSpawnWave* GetWave(std::int32_t wave) const;

    // Sorted by wave number. GetWave treats it as a dense list, so a gap in the numbers shifts the
    // later waves forward.
    std::vector<const ScaledSpawnWave*> Waves;
};

class ScaledSpawn : public BaseWithStringID {
public:
    std::string type;
    ZR_RECORD(ScaledSpawn, type)

    void Customize(IGameData& gameData) override;
    // Null when no select covers the value, so check the result before asking it for a wave.
    const ScaledSpawnSelect* GetSelectForValue(std::int64_t rangeValue) const;

    // In index order, which is the order GetSelectForValue tries them in.
    std::vector<const ScaledSpawnSelect*> Selects;
};

// The value-range choice shared by spawns and rewards: the first entry in order with
// minVal <= value and (maxVal 0 or value <= maxVal).
template <class Row>
const Row* ChooseByValue(const std::vector<const Row*>& sorted, std::int64_t value) {
    for (const Row* row : sorted) {
        // Both ends are inclusive. With ranges 1 to 10 and 11 to 0, value 10 takes the first, 11
        // and 5000 take the second, and 0 takes none. An open range placed early hides the later
        // ones for every value from its minVal up.
        if (row->minVal <= value && (row->maxVal == 0 || value <= row->maxVal)) return row;
    }
    // No range matched, or the list is empty. Rows of any type with minVal and maxVal can use this
    // template.
    return nullptr;
}

// ---- rooms ----

class Room : public BaseWithStringID {
public:
    std::string type;
    std::int32_t timeLimitSec = 0;
    std::string soundtrackID;
    std::string rewSpecialty;
    // Empty when the room has no scaled spawn; ScaledSpawnTable then returns null.
    std::string scaledSpawnTable;
    // The room only stores the two deltas. They take effect when a caller passes them to the wave
    // queries of ScaledSpawnWave.
    std::int32_t scaledSpawnLvDeltaMob = 0;
    std::int32_t scaledSpawnLvDeltaBoss = 0;
    std::string scaledRewardTable;
    ZR_RECORD(Room, type, timeLimitSec, soundtrackID, rewSpecialty, scaledSpawnTable, scaledSpawnLvDeltaMob,
              scaledSpawnLvDeltaBoss, scaledRewardTable)

    void Customize(IGameData& gameData) override;
    // The text id is built from the row id, so renaming a room's id also means renaming its text:
    // room "cave" reads "RMN_cave".
    std::string NameText() const { return GameData()->GetTextResolve("RMN_" + id); }
    const ScaledSpawn* ScaledSpawnTable() const { return scaledSpawn_; }
    // Null when scaledRewardTable is empty, and before Customize.
    const ScaledReward* ScaledRewardTable() const { return scaledReward_; }

private:
    const ScaledSpawn* scaledSpawn_ = nullptr;
    const ScaledReward* scaledReward_ = nullptr;
};

class RoomLevel : public BaseGen<RoomLevel> {
public:
    std::string roomID;
    std::int32_t grade = 0;
    std::int32_t level = 0;
    std::int32_t power = 0;
    std::int32_t limitPower = 0;
    ZR::Types::Valu::ValuList rewardsFixed;
    ZR_RECORD(RoomLevel, roomID, grade, level, power, limitPower, rewardsFixed)

    // Rows by roomID.
    void StaticSetupTableCache(DataTable<RoomLevel>& dt) const override;
    // A limit of 0 or less counts as none, which is also what a row left at its default gives.
    bool IsLimitPower() const { return limitPower > 0; }
};

class RoomStage : public BaseGen<RoomStage> {
public:
    std::string roomID;
    std::int32_t grade = 0;
    std::int32_t level = 0;
    std::int32_t stage = 0;
    std::int32_t randomIdx = 0;
    std::string bgs;
    std::int32_t unitLevel = 0;
    std::int32_t unit_rarity = 0;
    double unit_atkFactor = 0;
    double unit_hpFactor = 0;
    std::int32_t unit_gearGrade = 0;
    std::int32_t unit_gearUpgrade = 0;
    std::string boss;
    std::int32_t bossLevel = 0;
    std::int32_t boss_rarity = 0;
    double boss_atkFactor = 0;
    double boss_hpFactor = 0;
    std::int32_t boss_gearGrade = 0;
    std::int32_t boss_gearUpgrade = 0;
    float spawnCooltime = 0;
    // Kept in counted form as loaded; Customize expands it for both WaveSpawnInfo and
    // RealWaveUnitInfos.
    std::vector<MonIDAndCount> monList;
    ZR::Types::Valu::ValuList rewardDropCandiValuObjs;
    ZR_RECORD(RoomStage, roomID, grade, level, stage, randomIdx, bgs, unitLevel, unit_rarity, unit_atkFactor,
              unit_hpFactor, unit_gearGrade, unit_gearUpgrade, boss, bossLevel, boss_rarity, boss_atkFactor,
              boss_hpFactor, boss_gearGrade, boss_gearUpgrade, spawnCooltime, monList, rewardDropCandiValuObjs)

    void Customize(IGameData& gameData) override;
    // Rows by roomID.
    void StaticSetupTableCache(DataTable<RoomStage>& dt) const override;
    // Const because rows are handed out as const pointers; the power is a stored result, not a
    // column, and so is mutable.
    void UpdateRoomStagePower(std::int64_t power) const { RoomStagePower = power; }

    // Filled by Customize, with spawnCooltime as the gap between units.
    WaveSpawnDesc WaveSpawnInfo;
    std::vector<SpawnUnitInfo> RealWaveUnitInfos;
    // Stays 0 until UpdateRoomStagePower is called; Customize does not set it.
    mutable std::int64_t RoomStagePower = 0;
};

// Stage, StageBoss and Wave share a stage number but hold no pointers to one another, so a reader
// has to match them by that column.
class Stage : public Base {
public:
    std::int32_t stage = 0;
    std::string background;
    std::string gate;
    ZR_RECORD(Stage, stage, background, gate)
};

class StageBoss : public Base {
public:
    std::int32_t stage = 0;
    std::string boss;
    ZR_RECORD(StageBoss, stage, boss)
};

class Wave : public Base {
public:
    std::int32_t stage = 0;
    // Plain unit ids with no counts, unlike the monList of the newer-style rows, so several units
    // of one kind are written out one by one.
    std::vector<std::string> arrUnits;
    float delay = 0;
    ZR_RECORD(Wave, stage, arrUnits, delay)
};

// ---- the main field ----

class FieldArea : public Base {
public:
    std::int32_t area = 0;
    std::string region;
    ZR_RECORD(FieldArea, area, region)
    TableKey GetTableKey() const override { return TableKey(area); }

    void Customize(IGameData& gameData) override;
    std::string NameText() const { return GameData()->GetTextResolve("AREA_NAME_" + std::to_string(area)); }
    // Area 3 reads "AREA_SUB_NAME_3", and its main name "AREA_NAME_3".
    std::string SubNameText() const { return GameData()->GetTextResolve("AREA_SUB_NAME_" + std::to_string(area)); }

    // Parsed from the text column region by Customize. The member hides the enum's name inside the
    // class, so the type has to be qualified.
    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    // Number of zone rows whose area matches, counted by Customize.
    std::int32_t ZoneCount = 0;
};

class FieldZoneV2 : public Base {
public:
    std::int32_t area = 0;
    std::int32_t order = 0;
    // The table key, so it has to be unique over all areas; order is the place of the zone and is
    // not part of the key.
    std::int32_t zone = 0;
    std::int32_t power = 0;
    std::int32_t limitPower = 0;
    std::int64_t clearGold = 0;
    std::int64_t clearCrystal = 0;
    std::int64_t clearEssence = 0;
    std::int32_t clearHeroExp = 0;
    ZR::Types::Valu::ValuList clearRewValus;
    std::int32_t idleHeroExp = 0;
    std::string idleRewardDrop;
    ZR::Types::Valu::ValuList addedValuObjs;
    ZR_RECORD(FieldZoneV2, area, order, zone, power, limitPower, clearGold, clearCrystal, clearEssence, clearHeroExp,
              clearRewValus, idleHeroExp, idleRewardDrop, addedValuObjs)
    TableKey GetTableKey() const override { return TableKey(zone); }

    void Customize(IGameData& gameData) override;
    std::int32_t AreaNo() const { return area; }
    const FieldArea* Area() const { return area_; }
    // Turns the stored order into a number one higher: order 0 is wave 1.
    std::int32_t Wave() const { return order + 1; }
    bool IsLimitPower() const { return limitPower > 0; }
    const RewardDrop* IdleRewardDrop() const { return idleRewardDrop_; }
    // Returns the addedValuObjs column under another name; nothing is computed.
    const ZR::Types::Valu::ValuList& IdleRewValusDelta() const { return addedValuObjs; }
    std::string ToString() const;

    // The clear amounts and clearRewValus in one list. Read this for the full reward, as
    // clearRewValus alone lacks the gold, crystal, essence and experience columns.
    ZR::Types::Valu::ValuList ClearRewValusAll;

private:
    const FieldArea* area_ = nullptr;
    const RewardDrop* idleRewardDrop_ = nullptr;
};

class FieldStage : public BaseGen<FieldStage> {
public:
    struct StageSpawnGroup {
        std::vector<MonIDAndCount> monList;
        // The level itself, not a delta, unlike lvDelta in the groups of ScaledSpawnWave.
        std::int32_t level = 0;
        float gap = 0;
        std::int32_t rarity = 0;
        float atkFactor = 0;
        float hpFactor = 0;
        std::int32_t gearGrade = 0;
        std::int32_t gearUpgrade = 0;
        ZR_JSON_FIELDS(StageSpawnGroup, monList, level, gap, rarity, atkFactor, hpFactor, gearGrade, gearUpgrade)
    };

    // The table key of a stage. Error messages use it too, and zone serves just for the grouped
    // lists.
    std::string stageRowID;
    std::int32_t zone = 0;
    std::int32_t stage = 0;
    std::vector<std::string> arrBackgrounds;
    std::string boss;
    std::int32_t unitLevel = 0;
    std::int32_t bossLevel = 0;
    std::int32_t boss_rarity = 0;
    double boss_atkFactor = 0;
    double boss_hpFactor = 0;
    std::int32_t boss_gearGrade = 0;
    std::int32_t boss_gearUpgrade = 0;
    // Goes into WaveSpawnInfo, while spawnGroups goes into RealWaveUnitInfos; a change to one does
    // not show up in the other.
    std::vector<std::string> spawnCandis;
    std::vector<StageSpawnGroup> spawnGroups;
    std::int32_t power = 0;
    ZR_RECORD(FieldStage, stageRowID, zone, stage, arrBackgrounds, boss, unitLevel, bossLevel, boss_rarity,
              boss_atkFactor, boss_hpFactor, boss_gearGrade, boss_gearUpgrade, spawnCandis, spawnGroups, power)
    TableKey GetTableKey() const override { return TableKey(stageRowID); }

    void Customize(IGameData& gameData) override;
    // Rows by zone (an integer key).
    void StaticSetupTableCache(DataTable<FieldStage>& dt) const override;
    // Check this before GetBossType, which throws when the boss id leads to no unit.
    bool IsBoss() const { return !boss.empty(); }
    // The boss unit's monster type; asked of boss stages only.
    GameEnums::MonType GetBossType() const;
    void UpdateFieldStagePower(std::int64_t power) const { FieldStagePower = power; }

    WaveSpawnDesc WaveSpawnInfo;
    // The units of the groups in order with the boss last; empty when the stage has no spawn
    // groups.
    std::vector<SpawnUnitInfo> RealWaveUnitInfos;
    // Set through UpdateFieldStagePower and separate from the power column that is loaded with the
    // row.
    mutable std::int64_t FieldStagePower = 0;

private:
    // Filled on the first GetBossType call rather than in Customize, hence mutable. Customize does
    // not reset it.
    mutable const Unit* bossUnit_ = nullptr;
};

class ExitOnlyStage : public Base {
public:
    std::int32_t area = 0;
    std::int32_t wave = 0;
    std::int32_t zone = 0;
    ZR_RECORD(ExitOnlyStage, area, wave, zone)
};

// Keyed by area, so an area can have one row at most.
class IdleRewardMaxStackTime : public Base {
public:
    std::int32_t area = 0;
    std::int32_t maxStackCount = 0;
    ZR_RECORD(IdleRewardMaxStackTime, area, maxStackCount)
    TableKey GetTableKey() const override { return TableKey(area); }
};

// Has to run before these tables can be found through the registry; the nested group structs are
// not registered.
void RegisterSpawnRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
