#pragma once
// A battle step with the game-data rows of the D9, DOVI, ZIZUVADAZ and NKAHO kits, a small
// named fake of the units' timing assets (and the kits' fake skin-effect tables), and heroes made at known x.
#include <memory>
#include <string>

#include "../systems/StepFixture.h"
#include "game/viewdata/SpineInfo.h"
#include "KitFixture.h"
#include <stdexcept>

#include "game/meta/EntityService.h"

namespace BattleTest {

/// The timing asset every hero of these tests carries: D9's three dig frames (15, 12 and 10),
/// NKAHO's skill-motion attack events (12, 18, 24) and skill events 1 to 3 at 30, 45 and 60.
std::shared_ptr<const Views::SpineInfo> FakeKitSpineInfo();

/// A battle-entity factory that makes token units only: a bare unit of the row, team, spot and
/// parent (the real factory wants a World unit behind the parent).
class TokenOnlyEntityService final : public Meta::IEntityService {
public:
    explicit TokenOnlyEntityService(const GameData::JsonObject::IGameData& data) : data_(data) {}
    BattleEntity* CreateTokenUnit(BattleContext& battle, const std::string& unitID, Vector2 pos, TeamType team,
                                  int parentUnitEid) override;
    BattleEntity* CreateUserUnit(BattleContext&, const std::string&, Vector2, WorldEntity*) override { return Refuse(); }
    BattleEntity* CreateEnemyUnit(BattleContext&, const std::string&, Vector2, bool, WorldEntity*) override { return Refuse(); }
    BattleEntity* CreateSubUnit_DOVI(BattleContext&, const std::string&, Vector2, TeamType, int) override { return Refuse(); }
    BattleEntity* CreatePortalUnit(BattleContext&, const std::string&, Vector2, TeamType) override { return Refuse(); }
    BattleEntity* CreateEnemyUnitWithoutWorldInst(BattleContext&, Vector2, const std::string&, int, bool,
                                                  GameEnums::PartyType) override {
        return Refuse();
    }
    BattleEntity* CreateBackground(BattleContext&, const std::string&) override { return Refuse(); }
    BattleEntity* CreateSpawnPoint(BattleContext&, TeamType, Vector2, float, float, bool) override { return Refuse(); }
    BattleEntity* CreateUnitDropper(BattleContext&, TeamType) override { return Refuse(); }

private:
    static BattleEntity* Refuse() { throw std::logic_error("not made by this fake"); }
    const GameData::JsonObject::IGameData& data_;
};

class SequencedKitFixture : public StepFixture {
protected:
    SequencedKitFixture();

    /// A hero in combat: its family flag, current skill id, timing asset and aggro state.
    BattleEntity* MakeHero(const char* gdUnit, TeamType team, float x, float y = 0.0f);
    /// A hero standing in the Attack state, locked on the target: attack range 3, pre-attack delay
    /// 0.3, skill delay 1, cooldown 10 (not ready), the fixture's TIME AI.
    BattleEntity* MakeFighter(const char* gdUnit, TeamType team, float x, BattleEntity* target);
    /// A skill trigger of the unit whose wind-up has just run out.
    BattleEntity* FireTrigger(BattleEntity& owner, const BattleEntity& target);
    /// Every entity of a matcher, in group order.
    std::vector<BattleEntity*> All(const Ecs::Matcher& matcher);

    /// The step environment with the fake skin-effect tables ("family/view/key").
    Battle::Systems::StepContext KitEnv();
    /// The environment that systems built by a test keep (made on first use).
    Battle::Systems::StepContext& Env();
    /// The whole tree on that environment, built and activated on first use.
    Battle::Systems::BattleSystems& KitTree();
    void KitSteps(int n = 1);


    std::unique_ptr<TokenOnlyEntityService> entities;

private:
    std::unique_ptr<Battle::Systems::BattleSystems> kitTree_;
    std::unique_ptr<Battle::Systems::StepContext> env_;
};

}  // namespace BattleTest
