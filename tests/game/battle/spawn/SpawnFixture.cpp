/*
 * Drives spawner systems one step at a time without a full battle. Tests set up env, fetch a step
 * context, add systems built on it and run them. The entity service is replaced by a factory that
 * makes simple battle units and logs each one in made, where tests compare it with what they asked
 * for. Shared random values are fixed to their lower bound, so results repeat. Changes to env must
 * come before the step context is first fetched, because the assembly works on a copy.
 */
#include "SpawnFixture.h"

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace BattleTest {

// Makes user and enemy units from World units. Any other kind throws, so a spawner that takes a
// wrong path fails the test at once.
class SpawnFixture::Factory final : public Meta::IEntityService {
public:
    explicit Factory(SpawnFixture& f) : f_(f) {}

    BattleEntity* CreateUserUnit(BattleContext&, const std::string& unitID, Vector2 pos, WorldEntity* w) override {
        return Make("user", unitID, pos, false, w, TeamType::User);
    }
    BattleEntity* CreateEnemyUnit(BattleContext&, const std::string& unitID, Vector2 pos, bool isBoss,
                                  WorldEntity* w) override {
        return Make("enemy", unitID, pos, isBoss, w, TeamType::Enemy);
    }
    BattleEntity* CreateTokenUnit(BattleContext&, const std::string&, Vector2, TeamType, int) override { return Refuse(); }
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
    static BattleEntity* Refuse() { throw ZRException("not made by the spawner tests"); }
    // Gives the unit the components that a spawner may replace or remove, with neutral values such
    // as rates of 1 and a Speed of 0. A null World entity is allowed: the row is then looked up by
    // unit id, no World id is attached and the log holds -1.
    BattleEntity* Make(const char* kind, const std::string& unitID, Vector2 pos, bool isBoss, WorldEntity* w, TeamType team) {
        BattleEntity* unit = f_.MakeUnit({.team = team, .x = pos.x, .combat = false});
        // The World unit's own row (the one the spawner read the unit id from).
        unit->ReplaceBattleGDUnit(w != nullptr && w->hasWorldGDUnit() ? w->worldGDUnit().GDUnit : f_.GD(unitID));
        // MakeUnit was given x only, so this sets y as well.
        unit->ReplacePosition(pos);
        unit->AddSpeed(0.0f);
        unit->AddBattleUnitHPRestore(1000.0f);
        unit->AddBattleUnitAtkSpeedRate(1.0f);
        unit->AddBattleUnitMoveSpeedRate(1.0f);
        unit->AddBattleUnitHealBonusPct(0.0f);
        if (isBoss) unit->isBattleBoss(true);
        if (w != nullptr) unit->AddBattleUnitWorldEid(w->id().Value);
        f_.made.push_back({kind, unitID, pos, isBoss, w != nullptr ? w->id().Value : -1});
        return unit;
    }
    SpawnFixture& f_;
};

SpawnFixture::SpawnFixture() : factory_(std::make_unique<Factory>(*this)) {
    contexts.world().CreateEntity();  // World ids from 1 on
    env.entityService = factory_.get();
    // Returns the lower bound, which lets tests state exact positions for values drawn from the
    // shared source.
    env.sharedFloat = [](float min, float) { return min; };
    manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle);
    manager.ReplaceBtlMgrDeltaTime(0.1f, 0.1f);
}

// Defaulted here, where Factory is a complete type, so that its owner can delete it.
SpawnFixture::~SpawnFixture() = default;

// Builds the context on the first call and returns the same one afterwards. A later call with
// another battle name changes nothing, and fields that a test writes on the context stay set for
// every system added after.
Battle::Systems::StepContext& SpawnFixture::Step(const std::string& battleName) {
    if (!step_) {
        env.battleName = battleName;
        battle.SetBattleLogicService(&Service());
        stepAssembly_ = std::make_unique<Battle::Assembly>(AssemblyEnv(battleName));
        step_ = std::make_unique<Battle::Systems::StepContext>(stepAssembly_->StepContext());
    }
    return *step_;
}

Ecs::ISystem& SpawnFixture::Add(std::unique_ptr<Ecs::ISystem> system) {
    // A reactive system collects changes only while active, so it is activated on being added.
    // Systems run in the order they were added.
    if (auto* reactive = dynamic_cast<Ecs::IReactiveSystem*>(system.get())) reactive->Activate();
    systems_.push_back(std::move(system));
    return *systems_.back();
}

// One pass executes the systems in order, then destroys the battle entities marked as destroyed,
// so later systems in the same pass still see them. Systems without an execute step are skipped.
// Manager entities are left alone.
void SpawnFixture::Run(int times) {
    for (int t = 0; t < times; ++t) {
        for (auto& s : systems_) {
            if (auto* e = dynamic_cast<Ecs::IExecuteSystem*>(s.get())) e->Execute();
        }
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleDestroyed()).GetEntities()) e->Destroy();
    }
}

// Keeps a shared float source that the test chose, but always replaces the shared int source. The
// hooks are applied last, on the finished copy.
Battle::Assembly::Env SpawnFixture::AssemblyEnv(const std::string& battleName) {
    Battle::Assembly::Env a = env;
    a.battleName = battleName;
    if (!a.sharedFloat) a.sharedFloat = [](float min, float) { return min; };
    a.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
    return WithHooks(std::move(a));
}

Battle::Systems::BattleSystems& SpawnFixture::Tree(const std::string& battleName) {
    env.battleName = battleName;
    // The old tree goes before the assembly it was built from is replaced. References from an
    // earlier call end here.
    tree_.reset();
    assembly_ = std::make_unique<Battle::Assembly>(AssemblyEnv(battleName));
    tree_ = assembly_->BattleTree();
    tree_->Activate();
    return *tree_;
}

// The spawn list starts empty and no timer is added, so the caller must add a timer and fill the
// list where its system needs them.
BattleEntity* SpawnFixture::Spawner(TeamType team, float x, float coolTime, bool isDefault) {
    BattleEntity* e = battle.CreateEntity();
    e->AddPosition(Battle::Vector2{x, 1.88f});
    e->AddBattleTeam(team);
    e->AddVisible(true);
    e->AddBattleUnitSpawner(coolTime);
    e->AddBattleUnitSpawnList({});
    e->isBattleDefaultSpawner(isDefault);
    return e;
}

// Each call creates a new World unit and passes on only its id.
Battle::UnitSpawnData SpawnFixture::Request(const char* gdUnit, bool isBoss, std::int64_t customHP) {
    return Battle::UnitSpawnData(MakeWorldUnit(gdUnit)->id().Value, isBoss, Battle::Vector2{0, 0}, customHP);
}

// Includes units built by hand as well as those from the factory. Every unit in the group must
// have a team, since it is read without a check.
std::vector<BattleEntity*> SpawnFixture::Units(TeamType team) {
    std::vector<BattleEntity*> result;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
        if (e->battleTeam().Value == team) result.push_back(e);
    }
    return result;
}

}  // namespace BattleTest
