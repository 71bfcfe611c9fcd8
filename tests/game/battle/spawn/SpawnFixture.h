#pragma once
// Spawner systems on the logic-service fixture: a battle-entity factory that records what it is
// asked and makes plain units, spawners made as the entity service makes them, and the step
// environment of one battle name as the assembly builds it, whose systems are built and run one
// by one.
#include <memory>
#include <string>
#include <vector>

#include "../BattleFixture.h"
#include "game/battle/Assembly.h"
#include "game/battle/systems/BattleSystems.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/meta/EntityService.h"
#include "platform/ecs/Systems.h"

namespace BattleTest {

class SpawnFixture : public BattleFixture {
protected:
    struct Made {
        std::string kind;  // "user", "enemy"
        std::string unitID;
        Battle::Vector2 pos;
        bool isBoss;
        std::int32_t worldEid;
    };

    SpawnFixture();
    ~SpawnFixture() override;

    /// The step environment of a battle name (also the logic service's battle name).
    Battle::Systems::StepContext& Step(const std::string& battleName);
    /// A system built on the step, activated.
    Ecs::ISystem& Add(std::unique_ptr<Ecs::ISystem> system);
    /// Runs every added system once, in the order added, then the step's cleanup of destroyed entities.
    void Run(int times = 1);
    /// The whole step tree of a battle name over the fixture's contexts, activated.
    Battle::Systems::BattleSystems& Tree(const std::string& battleName);

    BattleEntity* Spawner(TeamType team, float x, float coolTime, bool isDefault = true);
    /// A spawn request for a new World unit of a game-data unit.
    Battle::UnitSpawnData Request(const char* gdUnit, bool isBoss = false, std::int64_t customHP = -1);
    std::vector<BattleEntity*> Units(TeamType team);

    /// The assembly of a battle name over the fixture's contexts and environment.
    Battle::Assembly::Env AssemblyEnv(const std::string& battleName);

    std::vector<Made> made;

private:
    class Factory;
    std::unique_ptr<Factory> factory_;
    std::unique_ptr<Battle::Assembly> stepAssembly_;
    std::unique_ptr<Battle::Systems::StepContext> step_;
    std::vector<std::unique_ptr<Ecs::ISystem>> systems_;
    std::unique_ptr<Battle::Assembly> assembly_;
    std::unique_ptr<Battle::Systems::BattleSystems> tree_;
};

}  // namespace BattleTest
