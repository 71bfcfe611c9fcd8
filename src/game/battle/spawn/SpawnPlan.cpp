/*
 * Checks a server's spawn plan before it is used, in two ways that share the formation rule. The
 * Check functions throw as soon as a group is too large for the formation, while
 * WhyPlanCannotBeFought walks the waves, their groups, the units and then the boss, and returns a
 * sentence for the first thing that does not fit. Unit and boss go through the same helper, whose
 * text the caller prefixes with the place. The plan is read and not changed.
 */
#include "game/battle/spawn/SpawnPlan.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/BattleSpawn.h"

namespace Battle::Spawn {

// The boss is added to the count of the last group, the one it enters with. With 9 positions a
// last group of 9 plus a boss makes 10 and is refused, while the same 9 units in an earlier group
// pass.
void CheckWaveFitsFormation(const ZR::Res::WaveSpawn& wave, std::size_t positions) {
    const std::size_t groups = wave.Groups().size();
    for (std::size_t g = 0; g < groups; ++g) {
        std::size_t units = static_cast<std::size_t>(wave.Groups()[g].UnitCount());
        const bool withBoss = g + 1 == groups && wave.IsBossValid();
        if (withBoss) ++units;
        if (units > positions) {
            throw ZRException("The spawn plan is refused: wave " + std::to_string(wave.Wave()) + " group " +
                              std::to_string(g) + " holds " + std::to_string(units) + " units" +
                              (withBoss ? " with its boss" : "") + ", but an enemy group has only " +
                              std::to_string(positions) + " spawn positions");
        }
    }
}

// Stops at the first wave that throws. A plan without waves passes here, since emptiness is judged
// by WhyPlanCannotBeFought.
void CheckPlanFitsFormation(const ZR::Res::BattleSpawn& plan, std::size_t positions) {
    for (const ZR::Res::WaveSpawn& wave : plan.waveSpawns) CheckWaveFitsFormation(wave, positions);
}

}  // namespace Battle::Spawn

namespace Battle::Spawn {

namespace {

namespace GD = GameData::JsonObject;

// Whether the game data holds the row; game data without the whole table holds none.
template <class Row, class Key>
bool HasRow(const GD::IGameData& data, const Key& key) {
    // A lookup that throws any standard exception counts as a missing row, so the caller gets a
    // refusal text and the exception does not escape the check.
    try {
        return data.Get<Row>(key) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

// Returns the first reason found, without saying where the unit stands. The empty id is tested
// before it is used as a key. Null data skips the two row lookups, but the number ranges still
// apply.
std::optional<std::string> WhyUnitCannotBeMade(const std::string& unitID, int32_t level, int32_t rarity,
                                               double atkFactor, double hpFactor, int32_t gearGrade,
                                               int32_t gearUpgrade, const GD::IGameData* data) {
    if (unitID.empty()) return "an enemy has an empty unit id";
    if (data != nullptr && !HasRow<GD::Unit>(*data, unitID)) return "the unit " + unitID + " has no unit row";
    if (level < 1 || level > PlanBounds::kMaxLevel)
        return "the unit " + unitID + " has the level " + std::to_string(level) + " (1 to " +
               std::to_string(PlanBounds::kMaxLevel) + ")";
    // A negative rarity keeps the unit row's own; any other needs its stat-bonus row.
    if (rarity >= 0 && data != nullptr && !HasRow<GD::UnitStatBonusLevel>(*data, rarity))
        return "the unit " + unitID + " has the rarity " + std::to_string(rarity) + ", which has no stat-bonus row";
    // The finite test has to be there: NaN compares false with everything, so the two range
    // comparisons alone would let it through. A factor of 0 is accepted.
    for (const auto& [name, value] : {std::pair{"attack", atkFactor}, std::pair{"hit-point", hpFactor}}) {
        if (!std::isfinite(value) || value < 0.0 || value > PlanBounds::kMaxFactor)
            return "the unit " + unitID + " has the " + name + " factor " + fmt::format("{:g}", value) + " (0 to " +
                   fmt::format("{:g}", PlanBounds::kMaxFactor) + ")";
    }
    // Unlike the level, which starts at 1, both gear values may be 0.
    for (const auto& [name, value] : {std::pair{"gear grade", gearGrade}, std::pair{"gear upgrade", gearUpgrade}}) {
        if (value < 0 || value > PlanBounds::kMaxGearValue)
            return "the unit " + unitID + " has the " + name + " " + std::to_string(value) + " (0 to " +
                   std::to_string(PlanBounds::kMaxGearValue) + ")";
    }
    return std::nullopt;
}

// Phrased as what must hold, so NaN, infinities and negative gaps fail, while 0 and kMaxGap itself
// fit.
bool GapFits(float gap) { return std::isfinite(gap) && gap >= 0.0f && gap <= PlanBounds::kMaxGap; }

}  // namespace

// Counts are tested before contents, so an oversized plan is turned away before its rows are
// looked up. Text is built for the first failure and the rest of the plan is then not examined.
std::optional<std::string> WhyPlanCannotBeFought(const ZR::Res::BattleSpawn& plan, const GD::IGameData* data,
                                                 std::size_t positions) {
    const auto& waves = plan.waveSpawns;
    if (waves.empty()) return std::string("the spawn plan has no waves");
    if (waves.size() > PlanBounds::kMaxWaves)
        return "the spawn plan has " + std::to_string(waves.size()) + " waves (at most " +
               std::to_string(PlanBounds::kMaxWaves) + ")";
    std::size_t enemies = 0;
    for (std::size_t w = 0; w < waves.size(); ++w) {
        const ZR::Res::WaveSpawn& wave = waves[w];
        const std::string where = "wave " + std::to_string(w + 1);
        // Waves must be numbered from 1 in list order. A third entry carrying the number 4 is
        // refused as "wave 3 is numbered 4".
        if (wave.wave != static_cast<int32_t>(w + 1))
            return where + " is numbered " + std::to_string(wave.wave);
        const auto& groups = wave.groups;
        if (groups.empty()) return where + " has no group";
        if (groups.size() > PlanBounds::kMaxGroupsInAWave)
            return where + " has " + std::to_string(groups.size()) + " groups (at most " +
                   std::to_string(PlanBounds::kMaxGroupsInAWave) + ")";
        if (!GapFits(wave.groupGap)) return where + " has the group gap " + fmt::format("{:g}", wave.groupGap);
        // An empty boss id means the wave has no boss, so the boss checks below are skipped and it
        // is no error.
        const bool boss = !wave.boss.empty();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const ZR::Res::GroupSpawnBase& group = groups[g];
            const std::string at = where + " group " + std::to_string(g);
            if (!GapFits(group.unitGap)) return at + " has the unit gap " + fmt::format("{:g}", group.unitGap);
            // The same boss-in-the-last-group rule as in CheckWaveFitsFormation, here ending in a
            // text and not an exception.
            const std::size_t units = group.units.size() + (boss && g + 1 == groups.size() ? 1 : 0);
            if (units > positions)
                return at + " holds " + std::to_string(units) + " units, but an enemy group has only " +
                       std::to_string(positions) + " spawn positions";
            // The sum runs over all waves and leaves bosses out. It is compared before this
            // group's units are looked up, which bounds the lookups at kMaxEnemies plus one boss a
            // wave.
            enemies += group.units.size();
            if (enemies > PlanBounds::kMaxEnemies)
                return "the spawn plan has more than " + std::to_string(PlanBounds::kMaxEnemies) + " enemies";
            for (const std::string& unitID : group.units) {
                if (auto why = WhyUnitCannotBeMade(unitID, group.unitLevel, group.unit_rarity, group.unit_atkFactor,
                                                   group.unit_hpFactor, group.unit_gearGrade, group.unit_gearUpgrade, data))
                    return at + ": " + *why;
            }
        }
        if (boss) {
            // The boss has its own level, rarity, factors and gear in the wave and takes nothing
            // from the group it enters with.
            if (auto why = WhyUnitCannotBeMade(wave.boss, wave.bossLevel, wave.boss_rarity, wave.boss_atkFactor,
                                               wave.boss_hpFactor, wave.boss_gearGrade, wave.boss_gearUpgrade, data))
                return where + " boss: " + *why;
        }
    }
    return std::nullopt;
}

}  // namespace Battle::Spawn
