#pragma once
// A deck over the step fixture: slot lists, deck units, a spawner and a dropper per team, the
// battle manager's state, fixed field rows, a recording warp effect and a small unit factory.
#include <memory>
#include <vector>

#include "../systems/StepFixture.h"
#include "game/battle/deck/DeckField.h"
#include "game/meta/EntityService.h"

namespace BattleTest {

/// Makes units the way the battle's factory would, with only what the drop reads and writes:
/// full HP 1000, attack range `atkRange` (2), skill cooltime 5, attack delay 1 and a move-speed boost.
class DropUnitFactory final : public Meta::IEntityService {
public:
    explicit DropUnitFactory(BattleContext& battle) : battle_(battle) {}
    BattleEntity* CreateUserUnit(BattleContext&, const std::string& unitID, Battle::Vector2 pos, WorldEntity* wiUnitE) override {
        return Make(GameEnums::TeamType::User, unitID, pos, wiUnitE);
    }
    BattleEntity* CreateEnemyUnit(BattleContext&, const std::string& unitID, Battle::Vector2 pos, bool,
                                  WorldEntity* wiUnitE) override {
        return Make(GameEnums::TeamType::Enemy, unitID, pos, wiUnitE);
    }
    BattleEntity* CreateTokenUnit(BattleContext&, const std::string&, Battle::Vector2, GameEnums::TeamType, int) override;
    BattleEntity* CreateSubUnit_DOVI(BattleContext&, const std::string&, Battle::Vector2, GameEnums::TeamType, int) override;
    BattleEntity* CreatePortalUnit(BattleContext&, const std::string&, Battle::Vector2, GameEnums::TeamType) override;
    BattleEntity* CreateEnemyUnitWithoutWorldInst(BattleContext&, Battle::Vector2, const std::string&, int, bool,
                                                  GameEnums::PartyType) override;
    BattleEntity* CreateBackground(BattleContext&, const std::string&) override;
    BattleEntity* CreateSpawnPoint(BattleContext&, GameEnums::TeamType, Battle::Vector2, float, float, bool) override;
    BattleEntity* CreateUnitDropper(BattleContext&, GameEnums::TeamType) override;

    std::vector<std::string> made;
    float atkRange = 2.0f;

private:
    BattleEntity* Make(GameEnums::TeamType team, const std::string& unitID, Battle::Vector2 pos, WorldEntity* wiUnitE);
    BattleContext& battle_;
};

class DeckFixture : public StepFixture {
protected:
    DeckFixture();

    /// The step environment of the deck systems (a battle name other than the essence incident).
    Battle::Systems::StepContext& Step() { return step_; }
    /// Rows: a joining unit gets `joinRow`, a y lies in row floor(y), a row's unit appears at
    /// (base x, 10 + row); warp effects are recorded.
    Battle::Deck::FieldGeometry Geometry();

    /// The two slot lists of a team.
    void MakeLists(GameEnums::TeamType team, std::vector<std::int32_t> field, std::vector<std::int32_t> bench);
    /// A World unit of a game-data unit and its deck unit (on the bench when `onBench`).
    std::int32_t MakeDeckUnit(const char* gdUnit, std::int64_t hp, std::int64_t maxHP = 1000, bool onBench = true);
    BattleEntity* Deck(std::int32_t worldEid);
    /// A Battle unit on the field for a World unit.
    BattleEntity* FieldUnit(std::int32_t worldEid, const UnitSetup& setup);
    BattleEntity* MakeSpawner(GameEnums::TeamType team, float x);
    BattleEntity* MakeDropper(GameEnums::TeamType team);
    void SetCombat(bool combat);
    void SetPaused(bool paused);

    std::vector<std::int32_t> FieldList(GameEnums::TeamType team = GameEnums::TeamType::User);
    std::vector<std::int32_t> BenchList(GameEnums::TeamType team = GameEnums::TeamType::User);
    std::int32_t Entered(GameEnums::TeamType team = GameEnums::TeamType::User);
    std::vector<std::string> Sounds();
    /// Runs a system's execute pass, then destroys what the step flagged destroyed.
    void Run(Ecs::IExecuteSystem& system);

    std::int32_t joinRow = 2;
    std::vector<Battle::Vector2> warps;
    DropUnitFactory factory{battle};

private:
    Battle::Systems::StepContext step_;
};

}  // namespace BattleTest
