#include "game/battle/spawn/SpawnPlan.h"

#include <string>

#include "game/base/ZRException.h"
#include "game/protocol/BattleSpawn.h"

namespace Battle::Spawn {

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

void CheckPlanFitsFormation(const ZR::Res::BattleSpawn& plan, std::size_t positions) {
    for (const ZR::Res::WaveSpawn& wave : plan.waveSpawns) CheckWaveFitsFormation(wave, positions);
}

}  // namespace Battle::Spawn
