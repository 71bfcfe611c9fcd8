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
