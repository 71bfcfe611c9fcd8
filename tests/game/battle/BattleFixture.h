#pragma once
// A battle for logic-service tests: its own context root with ids, a small game data of units,
// Constant values by key, a recording random stream and units built component by component.
// Its logic services are made by the battle's assembly from the fixture's environment, as the
// client's are: a test changes `env` (and `hooks`) before it asks for one.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RecordingRandom.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/Assembly.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/root/Contexts.h"

namespace BattleTest {

using GameEnums::TeamType;

/// Game-data unit ids of the fixture: two heroes, a monster and a boss.
inline constexpr const char* kTank = "TANK";        // TNK, ROYAL, hero
inline constexpr const char* kMage = "MAGE";        // SPT, PORT, hero, AP attacker
inline constexpr const char* kMonster = "MONSTER";  // FLEX, BAZ, M_NORMAL
inline constexpr const char* kBoss = "BOSS";        // FLEX, BAZ, M_BOSS

struct UnitSetup {
    TeamType team = TeamType::User;
    float x = 0;
    float radius = 0.5f;
    std::int64_t hp = 1000;
    std::int64_t maxHP = 1000;
    const char* gdUnit = kTank;
    bool combat = true;
};

class BattleFixture : public ::testing::Test {
protected:
    BattleFixture();
    /// The fixture's game data with further rows per table name (a JSON list's items, without
    /// the brackets), appended to the fixture's rows of that table or making a new table.
    explicit BattleFixture(const std::map<std::string, std::string>& extraRows);
    ~BattleFixture() override;

    /// The service, built on first use from the environment set so far.
    Battle::LogicService& Service();
    /// Another logic service, of an environment of its own (the fixture's with some changes).
    std::unique_ptr<Battle::LogicService> MakeService(Battle::Assembly::Env e);
    /// `e` as the fixture's assemblies take it: every logic service made installs `hooks`.
    Battle::Assembly::Env WithHooks(Battle::Assembly::Env e);
    /// An assembly of an environment that lives as long as the fixture.
    Battle::Assembly& Assemble(Battle::Assembly::Env e);
    const GameData::JsonObject::Unit* GD(const std::string& id) const;

    /// A unit with every base and final stat at 0 (final HP = maxHP), team, position, facing
    /// Right, radius, current HP, the combat flag, game-data unit and empty shield lists.
    BattleEntity* MakeUnit(const UnitSetup& setup = {});
    /// An attack entity with a snapshot of `attacker` (taken field by field), no flags.
    BattleEntity* MakeAttack(BattleEntity& attacker);
    /// A passive-effect instance owned by the unit id.
    BattleEntity* MakePassive(std::int32_t ownerEid);
    /// A World unit of a game-data unit.
    WorldEntity* MakeWorldUnit(const char* gdUnit);
    /// A World passive-effect instance of a record, owned by a World unit id (-1: account-wide).
    WorldEntity* MakeWorldPassive(std::int32_t ownerEid, GameEnums::PassiveEffectParentType parent, const std::string& effectID);
    /// A World party of World unit ids.
    WorldEntity* MakeWorldParty(const std::string& partyID, std::vector<std::int32_t> unitEids, bool enemy = false);

    Contexts contexts;
    BattleContext& battle;
    BattleManagerContext& manager;
    RecordingRandom random;
    std::map<std::string, float> constants;
    std::unique_ptr<GameData::JsonObject::GameDataSO> gameData;
    /// The battle as the assembly is given it: the fixture's contexts, game data, constants and
    /// stream, shared picks of 0 and no shared float source (the assembly's draws then give the
    /// lower end).
    Battle::Assembly::Env env;
    /// The logic service's hooks, copied into each service when it is made.
    Battle::LogicServiceHooks hooks;

private:
    std::vector<std::unique_ptr<Battle::Assembly>> assemblies_;
    std::unique_ptr<Battle::LogicService> service_;
};

}  // namespace BattleTest
