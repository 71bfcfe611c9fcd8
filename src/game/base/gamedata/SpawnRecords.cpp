/*
 * Joins spawn, room and field rows to one another and expands waves into flat lists of enemies.
 * The Customize methods gather child rows by id and sort them, so that later lookups by value or
 * wave number can work on ready lists. Waves pass through a WaveSpawnDesc, which GetAllUnitInfos
 * turns into one SpawnUnitInfo per unit. Room and field stages do this once in Customize, while
 * scaled waves do it on each call because their levels depend on deltas the caller passes in. The
 * end of the file registers the tables and defines their JSON code.
 */
#include "game/base/gamedata/SpawnRecords.h"

#include "game/base/json/RecordFields.h"

#include <algorithm>

#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/UnitRecords.h"

namespace GameData::JsonObject {
namespace {

// Levels are summed in 64 bits, kept at least 1 and then taken as a 32-bit level.
std::int32_t LevelOf(std::int64_t mobLv, std::int32_t delta1, std::int32_t delta2) {
    // The clamp works on the 64-bit sum, before the value is narrowed. A base level of 5 with
    // deltas -10 and 2 sums to -3 and becomes 1.
    const std::int64_t level = std::max<std::int64_t>(1, mobLv + delta1 + delta2);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(level)));
}

std::optional<std::string> PickRandom(const std::vector<std::string>& ids) {
    // Returns before a count of 0 can reach the generator, so callers must handle an empty
    // optional.
    if (ids.empty()) return std::nullopt;
    // The shared generator, never a battle's stream.
    const auto count = static_cast<std::int32_t>(ids.size());
    // For three ids the valid indexes are 0 to 2, so this line depends on RandIntIn leaving out
    // its upper bound.
    return ids[static_cast<std::size_t>(Q407::Helper::Utils::RandIntIn(0, count))];
}

template <class Row, class Key>
void StableSortBy(std::vector<const Row*>& rows, Key key) {
    // Stable, so rows with equal keys keep the order in which they were gathered. That order
    // decides which one ChooseByValue finds first when their ranges overlap.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row* a, const Row* b) { return key(*a) < key(*b); });
}

}  // namespace

std::vector<SpawnUnitInfo> WaveSpawnDesc::GetAllUnitInfos(bool bossFirst) const {
    std::vector<SpawnUnitInfo> infos;
    for (const std::string& unit : units) {
        // Filled by position, so the order must match the members of SpawnUnitInfo. Swapping two
        // of the same type, such as the factors, would still compile. The wave number and unitGap
        // are not carried over.
        infos.push_back({unit, unitLevel, unit_rarity, unit_atkFactor, unit_hpFactor, unit_gearGrade, unit_gearUpgrade});
    }
    if (HasBoss()) {
        SpawnUnitInfo bossInfo{boss, bossLevel, boss_rarity, boss_atkFactor, boss_hpFactor, boss_gearGrade,
                               boss_gearUpgrade};
        if (bossFirst) {
            // Units a and b with boss c give c, a, b here and a, b, c in the other branch.
            infos.insert(infos.begin(), std::move(bossInfo));
        } else {
            infos.push_back(std::move(bossInfo));
        }
    }
    return infos;
}

std::vector<std::string> ListMonIDAndCount::ToUnitIDs(const std::vector<MonIDAndCount>& monList) {
    std::vector<std::string> ids;
    for (const MonIDAndCount& entry : monList) {
        // Entries (a, 2), (b, 0), (c, 1) give a, a, c. Equal ids in separate entries are not
        // merged.
        for (std::int32_t i = 0; i < entry.cnt; ++i) ids.push_back(entry.id);
    }
    return ids;
}

// ---- ranged spawns ----

std::optional<std::string> RangedSpawnStep::PickSpawn1Random() const { return PickRandom(spawn1UnitIDs); }
// Draws from the second list alone. Neither pick looks at spawn1UnitPct, so choosing between the
// two lists is not done here.
std::optional<std::string> RangedSpawnStep::PickSpawn2Random() const { return PickRandom(spawn2UnitIDs); }

void RangedSpawn::Customize(IGameData& gameData) {
    // Cleared first so that a second call does not list the steps twice.
    Steps.clear();
    // Scans the whole step table, so the step rows must be loaded before this runs. The Customize
    // methods in this file read plain columns of other rows, not members that another Customize
    // fills, so their order among themselves does not matter.
    for (const RangedSpawnStep* step : gameData.GetList<RangedSpawnStep>()) {
        if (step->tableID == id) Steps.push_back(step);
    }
    StableSortBy(Steps, [](const RangedSpawnStep& s) { return s.index; });
}

// Depends on Steps being sorted by Customize, and gives null when no range covers the value.
const RangedSpawnStep* RangedSpawn::GetStepForValue(std::int64_t rangeValue) const {
    return ChooseByValue(Steps, rangeValue);
}

// After the sort this is the step with the highest index, whatever its value range; an empty list
// gives null.
const RangedSpawnStep* RangedSpawn::GetLastStep() const { return Steps.empty() ? nullptr : Steps.back(); }

// ---- scaled spawns ----

void ScaledSpawn::Customize(IGameData& gameData) {
    // Same pattern as RangedSpawn::Customize: reset, gather by tableID, then sort so that the
    // lowest index is tried first.
    Selects.clear();
    for (const ScaledSpawnSelect* select : gameData.GetList<ScaledSpawnSelect>()) {
        if (select->tableID == id) Selects.push_back(select);
    }
    StableSortBy(Selects, [](const ScaledSpawnSelect& s) { return s.index; });
}

const ScaledSpawnSelect* ScaledSpawn::GetSelectForValue(std::int64_t rangeValue) const {
    return ChooseByValue(Selects, rangeValue);
}

void ScaledSpawnSelect::Customize(IGameData& gameData) {
    Waves.clear();
    for (const ScaledSpawnWave* wave : gameData.GetList<ScaledSpawnWave>()) {
        if (wave->selectID == id) Waves.push_back(wave);
    }
    // Sorted by wave number because GetWave takes a position in this list.
    StableSortBy(Waves, [](const ScaledSpawnWave& w) { return w.wave; });
}

const ScaledSpawnWave* ScaledSpawnSelect::GetWave(std::int32_t wave) const {
    // Widened before subtracting, so even the smallest 32-bit value cannot overflow; wave 1
    // becomes position 0.
    const std::int64_t n = static_cast<std::int64_t>(wave) - 1;
    if (n < 0 || n >= static_cast<std::int64_t>(Waves.size())) return nullptr;
    // Goes by position, not by the wave column: with waves numbered 1, 2 and 4, asking for 3
    // returns the row numbered 4.
    return Waves[static_cast<std::size_t>(n)];
}

// Back link from the wave to its select. The result is not checked here; the two queries below
// throw when it is null, since they need its mobLv.
void ScaledSpawnWave::Customize(IGameData& gameData) { select_ = gameData.Get<ScaledSpawnSelect>(selectID); }

WaveSpawnDesc ScaledSpawnWave::GetWaveSpawnInfoFor(std::int64_t, std::int32_t lvDeltaMob,
                                                   std::int32_t lvDeltaBoss) const {
    if (!select_) throw ZRException("ScaledSpawnWave " + id + ": ScaledSpawnSelect " + selectID + " not found");
    // Sets ids, levels and the gap only. Rarity, factors and gear keep the defaults of
    // WaveSpawnDesc; GetRealWaveSpawnListFor is the query that fills them from the row.
    WaveSpawnDesc desc;
    desc.wave = wave;
    desc.units = spawnCandis;
    // With mobLv 20, a mob delta of 3 and a unitLvDelta of -1 the units get level 22.
    desc.unitLevel = LevelOf(select_->mobLv, lvDeltaMob, unitLvDelta);
    desc.unitGap = spawnCool;
    desc.boss = bossUnitID;
    // Computed even without a boss, which does no harm because HasBoss looks at the id alone.
    desc.bossLevel = LevelOf(select_->mobLv, lvDeltaBoss, bossLvDelta);
    return desc;
}

std::vector<SpawnUnitInfo> ScaledSpawnWave::GetRealWaveSpawnListFor(std::int32_t lvDeltaMob,
                                                                    std::int32_t lvDeltaBoss) const {
    if (!select_) throw ZRException("ScaledSpawnWave " + id + ": ScaledSpawnSelect " + selectID + " not found");
    std::vector<SpawnUnitInfo> result;
    // An index loop, because the last group has to be recognised below.
    for (std::size_t g = 0; g < spawnGroups.size(); ++g) {
        const ScaledSpawnGroup& group = spawnGroups[g];
        WaveSpawnDesc desc;
        desc.wave = wave;
        desc.units = ListMonIDAndCount::ToUnitIDs(group.monList);
        // Uses the group's own delta; unitLvDelta applies to the candidate view only.
        desc.unitLevel = LevelOf(select_->mobLv, lvDeltaMob, group.lvDelta);
        desc.unit_rarity = group.rarity;
        desc.unit_atkFactor = group.atkFactor;
        desc.unit_hpFactor = group.hpFactor;
        desc.unit_gearGrade = group.gearGrade;
        desc.unit_gearUpgrade = group.gearUpgrade;
        desc.unitGap = spawnCool;
        // The boss goes with the last group, so it appears once and ends the list. A wave without
        // groups gives an empty list, even if it has a boss id.
        if (g + 1 == spawnGroups.size() && !bossUnitID.empty()) {
            desc.boss = bossUnitID;
            desc.bossLevel = LevelOf(select_->mobLv, lvDeltaBoss, bossLvDelta);
            desc.boss_rarity = boss_rarity;
            // The row stores this factor as a whole number, so the cast changes the type and not
            // the value.
            desc.boss_atkFactor = static_cast<double>(boss_atkFactor);
            desc.boss_hpFactor = static_cast<double>(boss_hpFactor);
            desc.boss_gearGrade = boss_gearGrade;
            desc.boss_gearUpgrade = boss_gearUpgrade;
        }
        auto infos = desc.GetAllUnitInfos(false);
        result.insert(result.end(), infos.begin(), infos.end());
    }
    return result;
}

// ---- rooms ----

void Room::Customize(IGameData& gameData) {
    // An empty table name means the room has none, so the lookup is skipped and the link is null.
    // Assigning null also drops a link from an earlier call.
    scaledSpawn_ = scaledSpawnTable.empty() ? nullptr : gameData.Get<ScaledSpawn>(scaledSpawnTable);
    scaledReward_ = scaledRewardTable.empty() ? nullptr : gameData.Get<ScaledReward>(scaledRewardTable);
}

void RoomLevel::StaticSetupTableCache(DataTable<RoomLevel>& dt) const {
    // Works on the whole table in dt and reads nothing from this row, so one call serves the
    // table. It only appends, so a second run over the same lists would double them.
    for (const RoomLevel* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->roomID)).push_back(row);
}

void RoomStage::StaticSetupTableCache(DataTable<RoomStage>& dt) const {
    // Groups the stages of a room in table order; nothing here sorts them by level or stage
    // number.
    for (const RoomStage* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->roomID)).push_back(row);
}

void RoomStage::Customize(IGameData&) {
    WaveSpawnDesc desc;
    desc.wave = stage;
    // Expands the counts into single ids, so the description holds one entry per monster.
    desc.units = ListMonIDAndCount::ToUnitIDs(monList);
    desc.unitLevel = unitLevel;
    desc.unit_rarity = unit_rarity;
    desc.unit_atkFactor = unit_atkFactor;
    desc.unit_hpFactor = unit_hpFactor;
    desc.unit_gearGrade = unit_gearGrade;
    desc.unit_gearUpgrade = unit_gearUpgrade;
    desc.unitGap = spawnCooltime;
    desc.boss = boss;
    desc.bossLevel = bossLevel;
    desc.boss_rarity = boss_rarity;
    desc.boss_atkFactor = boss_atkFactor;
    desc.boss_hpFactor = boss_hpFactor;
    desc.boss_gearGrade = boss_gearGrade;
    desc.boss_gearUpgrade = boss_gearUpgrade;
    // Copied before unitGap is changed, so the stored description keeps spawnCooltime as its gap.
    // It must be a copy, not a move, because desc is read again below.
    WaveSpawnInfo = desc;
    desc.unitGap = 1.0f;
    // Assigned rather than appended, so running Customize again replaces the list.
    RealWaveUnitInfos = desc.GetAllUnitInfos(false);
}

// ---- the main field ----

void FieldArea::Customize(IGameData& gameData) {
    // Reset first because the loop only adds; a second call would otherwise count the zones twice.
    ZoneCount = 0;
    for (const FieldZoneV2* zone : gameData.GetList<FieldZoneV2>()) {
        if (zone->area == area) ++ZoneCount;
    }
    // Text that names no region falls back to NULL_VAL.
    Region = ZR::ParseEnumOr<GameEnums::Region>(region, GameEnums::Region::NULL_VAL);
}

void FieldZoneV2::Customize(IGameData& gameData) {
    using ZR::Types::Valu::ValuObj;
    area_ = gameData.Get<FieldArea>(area);
    idleRewardDrop_ = gameData.Get<RewardDrop>(idleRewardDrop);
    ClearRewValusAll.clear();
    // Amounts of 0 or less add no entry. With 100 gold, no crystal, no essence, 20 hero experience
    // and one listed reward, the result is three entries: gold, experience, then the listed one.
    if (clearGold > 0) ClearRewValusAll.push_back(ValuObj::CreateValuCRN(CrnType::gold, clearGold));
    if (clearCrystal > 0) ClearRewValusAll.push_back(ValuObj::CreateValuCRN(CrnType::crystal, clearCrystal));
    if (clearEssence > 0) ClearRewValusAll.push_back(ValuObj::CreateValuCRN(CrnType::essence, clearEssence));
    if (clearHeroExp > 0) ClearRewValusAll.push_back(ValuObj::CreateValuHXP(clearHeroExp));
    ClearRewValusAll.insert(ClearRewValusAll.end(), clearRewValus.begin(), clearRewValus.end());
}

std::string FieldZoneV2::ToString() const {
    // Zone 12 of area 2 with order 1 gives "FieldZone_Z12_A2_O1".
    return "FieldZone_Z" + std::to_string(zone) + "_A" + std::to_string(area) + "_O" + std::to_string(order);
}

void FieldStage::StaticSetupTableCache(DataTable<FieldStage>& dt) const {
    for (const FieldStage* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->zone)).push_back(row);
}

void FieldStage::Customize(IGameData&) {
    // The stage is kept in two forms: this one lists the candidate ids at the stage's unitLevel,
    // the one further down lists the actual units of the spawn groups.
    WaveSpawnDesc candidates;
    candidates.wave = stage;
    candidates.units = spawnCandis;
    candidates.unitLevel = unitLevel;
    candidates.boss = boss;
    candidates.bossLevel = bossLevel;
    candidates.boss_rarity = boss_rarity;
    candidates.boss_atkFactor = boss_atkFactor;
    candidates.boss_hpFactor = boss_hpFactor;
    // Can be moved, since the loop below builds a fresh description for each group.
    WaveSpawnInfo = std::move(candidates);

    RealWaveUnitInfos.clear();
    for (std::size_t g = 0; g < spawnGroups.size(); ++g) {
        const StageSpawnGroup& group = spawnGroups[g];
        WaveSpawnDesc desc;
        desc.wave = stage;
        desc.units = ListMonIDAndCount::ToUnitIDs(group.monList);
        // A finished level, not a delta as in the groups of a scaled wave, so nothing is added or
        // clamped.
        desc.unitLevel = group.level;
        desc.unit_rarity = group.rarity;
        desc.unit_atkFactor = group.atkFactor;
        desc.unit_hpFactor = group.hpFactor;
        desc.unit_gearGrade = group.gearGrade;
        desc.unit_gearUpgrade = group.gearUpgrade;
        // As in scaled waves, the boss joins the last group only, so it is listed once and at the
        // end.
        if (g + 1 == spawnGroups.size() && !boss.empty()) {
            desc.boss = boss;
            desc.bossLevel = bossLevel;
            desc.boss_rarity = boss_rarity;
            // Passes through float before being stored as a double again: 1.5 stays the same,
            // while 1.1 becomes about 1.10000002. WaveSpawnInfo keeps the unrounded factor, so the
            // two need not compare equal.
            desc.boss_atkFactor = static_cast<float>(boss_atkFactor);
            desc.boss_hpFactor = static_cast<float>(boss_hpFactor);
        }
        auto infos = desc.GetAllUnitInfos(false);
        RealWaveUnitInfos.insert(RealWaveUnitInfos.end(), infos.begin(), infos.end());
    }
}

GameEnums::MonType FieldStage::GetBossType() const {
    // Looked up on the first call and then kept. A failed lookup leaves the pointer null, so the
    // next call tries again before throwing.
    if (!bossUnit_) bossUnit_ = GameData()->Get<Unit>(boss);
    if (!bossUnit_) throw ZRException("FieldStage " + stageRowID + ": boss unit " + boss + " not found");
    return bossUnit_->MonType();
}

// Lists the row classes that form tables. MonIDAndCount and the two spawn group structs live
// inside other rows, so they appear only among the JSON definitions below. A new table needs an
// entry in both places.
void RegisterSpawnRecords(RecordRegistry& registry) {
    registry.Register<RangedSpawn>();
    registry.Register<RangedSpawnStep>();
    registry.Register<ScaledSpawn>();
    registry.Register<ScaledSpawnSelect>();
    registry.Register<ScaledSpawnWave>();
    registry.Register<Room>();
    registry.Register<RoomLevel>();
    registry.Register<RoomStage>();
    registry.Register<Stage>();
    registry.Register<StageBoss>();
    registry.Register<Wave>();
    registry.Register<FieldArea>();
    registry.Register<FieldZoneV2>();
    registry.Register<FieldStage>();
    registry.Register<ExitOnlyStage>();
    registry.Register<IdleRewardMaxStackTime>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of SpawnRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::MonIDAndCount)
ZR_JSON_DEFINE(GameData::JsonObject::RangedSpawnStep)
ZR_JSON_DEFINE(GameData::JsonObject::RangedSpawn)
ZR_JSON_DEFINE(GameData::JsonObject::ScaledSpawnWave::ScaledSpawnGroup)
ZR_JSON_DEFINE(GameData::JsonObject::ScaledSpawnWave)
ZR_JSON_DEFINE(GameData::JsonObject::ScaledSpawnSelect)
ZR_JSON_DEFINE(GameData::JsonObject::ScaledSpawn)
ZR_JSON_DEFINE(GameData::JsonObject::Room)
ZR_JSON_DEFINE(GameData::JsonObject::RoomLevel)
ZR_JSON_DEFINE(GameData::JsonObject::RoomStage)
ZR_JSON_DEFINE(GameData::JsonObject::Stage)
ZR_JSON_DEFINE(GameData::JsonObject::StageBoss)
ZR_JSON_DEFINE(GameData::JsonObject::Wave)
ZR_JSON_DEFINE(GameData::JsonObject::FieldArea)
ZR_JSON_DEFINE(GameData::JsonObject::FieldZoneV2)
ZR_JSON_DEFINE(GameData::JsonObject::FieldStage::StageSpawnGroup)
ZR_JSON_DEFINE(GameData::JsonObject::FieldStage)
ZR_JSON_DEFINE(GameData::JsonObject::ExitOnlyStage)
ZR_JSON_DEFINE(GameData::JsonObject::IdleRewardMaxStackTime)
