#pragma once
// Unit systems on hand-made units: the logic-service fixture with the logic service installed in
// the Battle context, a step environment of a chosen battle name, the fixture package's field
// configuration assets, and units that carry what the field systems read.
#include <memory>
#include <string>
#include <vector>

#include "../BattleFixture.h"
#include "game/battle/Assembly.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/BattleEnums.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/units/UnitsEnv.h"
#include "game/meta/AssetService.h"
#include "platform/ecs/Systems.h"

namespace BattleTest {

/// The fixture package "battle" as built-in resources under their resource paths.
class FieldConfigAssets {
public:
    FieldConfigAssets();
    Meta::MemoryResources resources;
    Meta::EngineResourcesService service{resources};
};

class UnitsFixture : public BattleFixture {
protected:
    UnitsFixture();
    ~UnitsFixture() override;

    /// The step environment of a battle name (also written as the context's battle name), with
    /// the battle time of a step; built once per test.
    Battle::Systems::StepContext& Step(const std::string& battleName = "TestBattle", float delta = 0.1f);
    /// A separate step environment of a battle name as the assembly builds it (for trees built
    /// per case): the fixture's contexts, game data, constants and stream, the shared draws at
    /// their lower end.
    Battle::Systems::StepContext StepEnv(const std::string& battleName);
    Battle::LogicService& Logic();
    /// The field environment over the fixture's assets.
    Battle::Units::UnitsEnv Env(bool effectsOn = true);
    /// One pass of a system or tree: execute, then cleanup.
    static void Run(Ecs::ISystem& system);
    /// The battle manager's state entity, made on first use.
    BattleManagerEntity& State();

    /// A unit on the field: speed 0, move speed `speed`, move-speed rate 1, the normal AI
    /// selected, no target.
    BattleEntity* FieldUnit(const UnitSetup& setup = {}, float speed = 2.0f);
    /// A user unit with a World unit id placed in the user team's in-field list.
    BattleEntity* InFieldUser(float x, std::int32_t worldEid);

    FieldConfigAssets assets;

private:
    std::unique_ptr<Battle::Systems::StepContext> step_;
    BattleEntity* inField_ = nullptr;
};

}  // namespace BattleTest
