/*
 * Implements the spawn records: a battle holds waves, a wave holds groups and perhaps a boss, and
 * groups and bosses turn their plain fields into shared, immutable unit infos. Those infos are
 * built on first request and then kept, so the fields should be final before anyone asks for them.
 * GetAllUnitInfos joins the groups' lists with the boss, and the ToString methods nest in the same
 * way for logging.
 */
#include "game/protocol/BattleSpawn.h"

#include "game/base/json/RecordFields.h"

#include <fmt/format.h>

#include "game/base/ZRException.h"

namespace ZR::Res {

namespace {

// The shortest text that reads back as the float, as the game prints its gaps ("1", "0.5").
std::string FloatText(float v) { return fmt::format("{}", v); }

}  // namespace

GroupSpawnBase::GroupSpawnBase(int32_t idx_, std::vector<std::string> units_, int32_t unitLevel_,
                               int32_t unit_rarity_, double unit_atkFactor_, double unit_hpFactor_,
                               int32_t unit_gearGrade_, int32_t unit_gearUpgrade_, float unitGap_)
    : idx(idx_), units(std::move(units_)), unitLevel(unitLevel_), unit_rarity(unit_rarity_),
      unit_atkFactor(unit_atkFactor_), unit_hpFactor(unit_hpFactor_), unit_gearGrade(unit_gearGrade_),
      unit_gearUpgrade(unit_gearUpgrade_), unitGap(unitGap_) {}

std::shared_ptr<const GroupSpawnBase::UnitInfoList> GroupSpawnBase::UnitInfos() const {
    // Only a missing list triggers a build; after a later change to the fields, PopulateUnitInfos
    // has to be called to bring the infos up to date.
    if (!_unitInfos) PopulateUnitInfos();
    return _unitInfos;
}

void GroupSpawnBase::PopulateUnitInfos() const {
    auto list = std::make_shared<UnitInfoList>();
    list->reserve(units.size());
    for (const auto& id : units) {
        // Each info takes the group's shared level, rarity, factors and gear; only the id differs.
        // An id listed twice gives two separate infos.
        list->push_back(std::make_shared<const UnitInfo>(id, unitLevel, unit_rarity, unit_atkFactor,
                                                         unit_hpFactor, unit_gearGrade, unit_gearUpgrade));
    }
    // Swaps in a new list instead of editing the old one, so whoever still holds the earlier
    // pointer sees no change.
    _unitInfos = std::move(list);
}

void GroupSpawnBase::SetEmpty() {
    units.clear();
    unitLevel = 1;
    unitGap = 1.0f;
}

std::string GroupSpawnBase::ToString() const {
    std::string ids;
    for (size_t i = 0; i < units.size(); ++i) {
        if (i > 0) ids += ",";
        ids += units[i];
    }
    return fmt::format("g{}_units(LV.{}, gap={})={}", idx, unitLevel, FloatText(unitGap), ids);
}

// Takes no boss gear values; both gear fields stay 0 until the caller sets them.
WaveSpawn::WaveSpawn(int32_t wave_, std::vector<GroupSpawnBase> groups_, float groupGap_, std::string boss_,
                     int32_t bossLevel_, int32_t boss_rarity_, double boss_atkFactor_, double boss_hpFactor_)
    : wave(wave_), groups(std::move(groups_)), groupGap(groupGap_), boss(std::move(boss_)),
      bossLevel(bossLevel_), boss_rarity(boss_rarity_), boss_atkFactor(boss_atkFactor_),
      boss_hpFactor(boss_hpFactor_) {}

WaveSpawn::UnitInfoPtr WaveSpawn::BossInfo() const {
    // A built info is returned whatever the boss fields say later. Without a boss nothing is
    // cached, so a name filled in afterwards is still picked up.
    if (_bossInfo) return _bossInfo;
    if (boss.empty()) return nullptr;
    _bossInfo = std::make_shared<const GroupSpawnBase::UnitInfo>(boss, bossLevel, boss_rarity, boss_atkFactor,
                                                                 boss_hpFactor, boss_gearGrade, boss_gearUpgrade);
    return _bossInfo;
}

const GroupSpawnBase& WaveSpawn::GetGroup(int32_t groupIdx) const {
    // The index is a position in the list; the group's own idx is not consulted. With 2 groups, 0
    // and 1 pass while -1 and 2 throw.
    if (groupIdx < 0 || static_cast<size_t>(groupIdx) >= groups.size()) {
        throw ZRException(fmt::format("Group index {} out of range in wave {} ({} groups)", groupIdx, wave,
                                      groups.size()));
    }
    return groups[static_cast<size_t>(groupIdx)];
}

std::vector<WaveSpawn::UnitInfoPtr> WaveSpawn::GetAllUnitInfos(bool bossFirst) const {
    std::vector<UnitInfoPtr> all;
    for (const auto& g : groups) {
        auto infos = g.UnitInfos();
        all.insert(all.end(), infos->begin(), infos->end());
    }
    // Groups [a, b] and [c] with boss z give z, a, b, c when bossFirst is set, otherwise a, b, c,
    // z. The entries are the cached objects, not copies.
    if (auto b = BossInfo()) {
        if (bossFirst)
            all.insert(all.begin(), b);
        else
            all.push_back(b);
    }
    return all;
}

std::string WaveSpawn::ToString() const {
    std::string text = fmt::format("[WAVE{}]: ", wave);
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) text += " || ";
        text += groups[i].ToString();
    }
    // A full line reads like "[WAVE2]: g0_units(LV.5, gap=1)=a,b |+| boss(LV.9)=z".
    if (BossInfo()) text += " |+| " + fmt::format("boss(LV.{})={}", bossLevel, boss);
    return text;
}

WaveSpawn WaveSpawn::CreateSingleGroupWave(int32_t wave, std::vector<std::string> units, int32_t unitLevel,
                                           int32_t unit_rarity, double unit_atkFactor, double unit_hpFactor,
                                           int32_t unit_gearGrade, int32_t unit_gearUpgrade, float unitGap,
                                           std::string boss, int32_t bossLevel, int32_t boss_rarity,
                                           double boss_atkFactor, double boss_hpFactor, int32_t boss_gearGrade,
                                           int32_t boss_gearUpgrade) {
    std::vector<GroupSpawnBase> groups;
    groups.emplace_back(0, std::move(units), unitLevel, unit_rarity, unit_atkFactor, unit_hpFactor,
                        unit_gearGrade, unit_gearUpgrade, unitGap);
    WaveSpawn w(wave, std::move(groups), 1.0f, std::move(boss), bossLevel, boss_rarity, boss_atkFactor,
                boss_hpFactor);
    // Must happen before the first BossInfo call, since the cached info copies the gear values.
    w.boss_gearGrade = boss_gearGrade;
    w.boss_gearUpgrade = boss_gearUpgrade;
    return w;
}

WaveSpawn WaveSpawn::CreateEmpty(int32_t wave) {
    // Rarity -1 means no override, factors of 1.0 leave the stats unscaled, and the empty boss
    // name makes BossInfo return none. The wave still has one group, with no units in it.
    return CreateSingleGroupWave(wave, {}, 1, -1, 1.0, 1.0, 0, 0, 0.0f, "", 1, -1, 1.0, 1.0, 0, 0);
}

const WaveSpawn& BattleSpawn::GetWaveSpawn(int32_t wave) const {
    // Wave numbers map to positions: with 3 waves, 1 gives element 0 and 3 gives element 2, while
    // 0 and 4 throw. The wave field of the element is not compared.
    if (wave < 1 || static_cast<size_t>(wave) > waveSpawns.size()) {
        throw ZRException(fmt::format("Wave {} out of range ({} waves)", wave, waveSpawns.size()));
    }
    return waveSpawns[static_cast<size_t>(wave - 1)];
}

std::string BattleSpawn::ToString() const {
    std::string text = fmt::format("--- BattleSpawn ({} waves)", waveSpawns.size());
    for (const auto& w : waveSpawns) text += w.ToString() + "\n";
    return text;
}

}  // namespace ZR::Res

// The JSON readers and writers of the records of BattleSpawn.h.
ZR_JSON_DEFINE(ZR::Res::GroupSpawnBase)
ZR_JSON_DEFINE(ZR::Res::WaveSpawn)
ZR_JSON_DEFINE(ZR::Res::BattleSpawn)
