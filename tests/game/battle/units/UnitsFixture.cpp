/*
 * Backs the unit-system tests by loading packaged assets into memory, assembling step environments
 * and dressing entities with the components that field systems read. A test usually places units,
 * takes a step context with its delta time and passes a system to the run helper. The cached step
 * context and the user team's deck entity live as long as one fixture, so calls within a test
 * build on each other.
 */
#include "UnitsFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/viewdata/FieldConfig.h"
#include "game/meta/AssetPackage.h"

namespace BattleTest {

// Each entry must start with the prefix and end with the suffix, because only their lengths are
// cut off: "Assets/Editor/Resources/A/B.asset" is stored as "A/B".
FieldConfigAssets::FieldConfigAssets() {
    std::ifstream in(std::filesystem::path(ZR_FIXTURES_DIR) / "assetpacks" / "BuiltInAB" / "battle", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Battle::RegisterFieldConfigAssets();
    Meta::AssetPackage package("battle", bytes.str());
    constexpr std::string_view prefix = "Assets/Editor/Resources/";
    constexpr std::string_view suffix = ".asset";
    for (const Meta::PackageEntry& e : Meta::ReadAssetPackage(bytes.str())) {
        const std::string path = e.name.substr(prefix.size(), e.name.size() - prefix.size() - suffix.size());
        resources.Put(path, package.LoadAsset(e.name));
    }
}

UnitsFixture::UnitsFixture() = default;
UnitsFixture::~UnitsFixture() = default;

Battle::Systems::StepContext UnitsFixture::StepEnv(const std::string& battleName) {
    // Works on a copy, so the name and the fixed draws set here stay out of the fixture's own env.
    Battle::Assembly::Env a = env;
    a.battleName = battleName;
    a.sharedFloat = [](float min, float) { return min; };
    a.sharedInt = [](std::int32_t min, std::int32_t) { return min; };
    return Assemble(WithHooks(std::move(a))).StepContext();
}

Battle::Systems::StepContext& UnitsFixture::Step(const std::string& battleName, float delta) {
    // Only the first call's battle name takes effect, since later calls return the cached context;
    // the delta below is applied on every call.
    if (!step_) {
        battle.ReplaceBattleName(battleName);
        env.battleName = battleName;
        battle.ReplaceBattleLogicService(&Service());
        step_ = std::make_unique<Battle::Systems::StepContext>(StepEnv(battleName));
    }
    manager.ReplaceBtlMgrDeltaTime(delta, delta);
    return *step_;
}

Battle::LogicService& UnitsFixture::Logic() { return Service(); }

Battle::Units::UnitsEnv UnitsFixture::Env(bool effectsOn) {
    Battle::Units::UnitsEnv e;
    // Captures the fixture itself, so the returned environment must not outlive it.
    e.assets = [this]() -> Meta::IEngineAssetService* { return &assets.service; };
    e.isShowBattleEffect = [effectsOn] { return effectsOn; };
    return e;
}

void UnitsFixture::Run(Ecs::ISystem& system) {
    // A system with both interfaces executes before it cleans up, and one with neither is left
    // untouched.
    if (auto* e = dynamic_cast<Ecs::IExecuteSystem*>(&system)) e->Execute();
    if (auto* c = dynamic_cast<Ecs::ICleanupSystem*>(&system)) c->Cleanup();
}

BattleManagerEntity& UnitsFixture::State() {
    if (manager.btlMgrStateEntity() == nullptr) manager.CreateEntity()->isBtlMgrState(true);
    return *manager.btlMgrStateEntity();
}

BattleEntity* UnitsFixture::FieldUnit(const UnitSetup& setup, float speed) {
    BattleEntity* u = MakeUnit(setup);
    u->AddSpeed(0.0f);
    u->ReplaceBattleFinalStatMoveSpeed(speed);
    u->AddBattleUnitMoveSpeedRate(1.0f);
    const auto* ai = gameData->Get<GameData::JsonObject::UnitAI>("AI_HIT");
    const auto* skillAI = gameData->Get<GameData::JsonObject::UnitAI>("AI_TIME");
    u->AddBattleUnitGDAI(ai, skillAI);
    // The selected AI starts as the normal one, AI_HIT, and AI_TIME is present only as the skill
    // AI.
    u->AddBattleUnitSelectedGDAI(ai);
    u->AddBattleUnitAggroEid(-1);
    u->ReplaceBattleFinalStatAtkRange(1.0f);
    u->ReplaceBattleFaceDir(setup.team == GameEnums::TeamType::User ? GameEnums::DirX::Right : GameEnums::DirX::Left);
    return u;
}

BattleEntity* UnitsFixture::InFieldUser(float x, std::int32_t worldEid) {
    if (inField_ == nullptr) {
        inField_ = battle.CreateEntity();
        inField_->AddBattleTeam(GameEnums::TeamType::User);
        inField_->AddBattleDeckInFieldUnits({});
    }
    // Extends a copy and puts it back through Replace, so ids keep call order: after 5 and then 7
    // the list is {5, 7}. Repeated ids are not filtered out.
    std::vector<std::int32_t> eids = inField_->battleDeckInFieldUnits().WorldEids;
    eids.push_back(worldEid);
    inField_->ReplaceBattleDeckInFieldUnits(eids);
    BattleEntity* u = FieldUnit({.team = GameEnums::TeamType::User, .x = x, .radius = 0.1f});
    u->AddBattleUnitWorldEid(worldEid);
    u->isBattleUnitCombatStateSlotPointMove(true);
    return u;
}

}  // namespace BattleTest
