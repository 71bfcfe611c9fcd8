#pragma once
// The check of a server spawn plan against the enemy group formation: every unit of a group
// stands at its own offset of the formation (the boss counts in the last group), so a group
// of more units than the formation has places cannot be lined up.
#include <cstddef>

namespace ZR::Res {
struct BattleSpawn;
struct WaveSpawn;
}  // namespace ZR::Res

namespace Battle::Spawn {

/// Fails with a ZRException naming the wave and group when a group holds more units than
/// `positions`; nothing otherwise.
void CheckWaveFitsFormation(const ZR::Res::WaveSpawn& wave, std::size_t positions);
/// The same for every wave of a plan.
void CheckPlanFitsFormation(const ZR::Res::BattleSpawn& plan, std::size_t positions);

}  // namespace Battle::Spawn

#include <optional>
#include <string>

namespace GameData::JsonObject {
class IGameData;
}

namespace Battle::Spawn {

/// The bounds of a spawn plan a battle can fight: a start reply outside them is refused at the
/// start, before any battle entity exists, so the battle never runs on to its time limit.
struct PlanBounds {
    static constexpr std::size_t kMaxWaves = 50;
    static constexpr std::size_t kMaxGroupsInAWave = 20;
    static constexpr std::size_t kMaxEnemies = 1000;  // over all waves
    static constexpr int kMaxLevel = 10000;
    static constexpr int kMaxGearValue = 1000;  // gear grade and upgrade
    static constexpr double kMaxFactor = 1.0e6;  // attack and hit-point factors
    static constexpr float kMaxGap = 100.0f;     // unit and group gaps, in field units
};

/// Why the spawn plan of a start reply cannot be fought ("wave 2 group 0: the unit
/// NO_SUCH_UNIT has no unit row"), or nothing when it can: no waves, too many waves, groups or
/// enemies, a wave without a group, a group with more units than `positions` (the enemy
/// formation), unit or boss ids without a unit row, levels, rarities, gear values, factors or
/// gaps that do not fit. `data` may be empty: the ids and rarities are then not checked.
std::optional<std::string> WhyPlanCannotBeFought(const ZR::Res::BattleSpawn& plan,
                                                 const GameData::JsonObject::IGameData* data, std::size_t positions);

}  // namespace Battle::Spawn
