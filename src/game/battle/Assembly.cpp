/*
 * Builds what one battle runs on from a single environment and applies two rules around its steps.
 * An `Env` goes into the constructor; `Shared` rebinds its constants and draws to the assembly,
 * and the manager, step and logic environments extend that copy. `AddTo` builds both trees and
 * gives them to a driver with callbacks into `BeforeStep` and `AfterBattleStep`. Those callbacks
 * and environments point back to the assembly, so it must stay alive while they are used.
 * `AssembledStreams` turns a seed for a registered battle's name into a `Seed` call on its
 * assembly.
 */
#include "game/battle/Assembly.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "game/backend/config/Build.h"
#include "game/base/BattleModes.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "game/battle/kits/AnchorViews.h"
#include "game/battle/kits/KitViewData.h"
#include "game/battle/manager/BattleDriver.h"
#include "game/battle/manager/BattleManagerSystems.h"
#include "game/battle/systems/BattleSystems.h"
#include "game/battle/step/MissileViews.h"
#include "game/meta/GameDataService.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/world/UnitHelperService.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle {

namespace GD = GameData::JsonObject;

namespace {

// The own draws of a battle are mixed from the start reply's seed, so that they do not repeat
// the stream the same seed seeds.
constexpr std::int32_t kOwnDrawsMix = 0x2545F491;

// Own draws need both functions to be absent. With just one set, the other kind of draw returns
// its `min`: given only `sharedInt`, `SharedFloat(2, 5)` is 2.
bool UsesOwnDraws(const Assembly::Env& env) { return !env.sharedFloat && !env.sharedInt; }

}  // namespace

Assembly::Env Assembly::SharedRootEnv(std::string_view battleName) {
    Contexts& contexts = Contexts::sharedInstance();
    MetaContext& meta = contexts.meta();
    Env env;
    env.battle = contexts.battle(battleName);
    env.manager = contexts.battleManager(battleName);
    env.world = &contexts.world();
    env.battleName = std::string(battleName);
    if (Contexts::IsGameDataReady()) env.gameData = Contexts::GameData().GameData();
    env.constant = [](std::string_view key) { return Contexts::GetConstant<float>(key); };
    // Asks for the time service on every call, so a service registered later is picked up, while
    // `env.time` below keeps the pointer found now.
    env.deltaTime = [&contexts] {
        MetaContext& m = contexts.meta();
        return m.hasMetaTimeService() && m.TimeService() != nullptr ? m.TimeService()->GetDeltaTime() : 0.0f;
    };
    if (meta.hasMetaTimeService()) env.time = meta.TimeService();
    env.random = meta.RandomService();
    if (meta.hasMetaEntityService()) env.entityService = meta.EntityService();
    if (meta.hasMetaAssetService()) env.assets = meta.AssetService();
    if (meta.hasMetaViewService()) env.views = meta.ViewService();
    if (contexts.world().hasWorldWorldInstService()) env.worldInst = contexts.world().worldWorldInstService().instance;
    if (contexts.world().hasWorldUnitHelperService()) env.unitHelper = contexts.world().worldUnitHelperService().instance;
    env.isTestBuild = ZR::Build::IsTestBuild();
    // Setting both shared functions makes an assembly over this environment draw from the engine's
    // generator; `Seed` then has no effect on its shared draws.
    env.sharedFloat = [](float min, float max) { return Q407::Helper::Utils::RandFloatIn(min, max); };
    env.sharedInt = [](std::int32_t min, std::int32_t max) { return Q407::Helper::Utils::RandIntIn(min, max); };
    return env;
}

// The initialisers read `env_`, not the moved-from parameter, and rely on the member order `env_`,
// `ownDraws_`, `draws_`. The engine's generator is advanced for a starting seed only when own
// draws are in use.
Assembly::Assembly(Env env)
    : env_(std::move(env)),
      ownDraws_(UsesOwnDraws(env_)),
      draws_(ownDraws_ ? Q407::Helper::Utils::RandIntIn(0, INT32_MAX) : 0) {
    // Checked once here, so later methods dereference the battle and manager contexts without
    // testing them.
    if (env_.battle == nullptr || env_.manager == nullptr || env_.world == nullptr)
        throw ZRException("The battle " + env_.battleName + " cannot be assembled without its contexts and the World");
}

Assembly::~Assembly() = default;

float Assembly::Constant(std::string_view key) const {
    if (env_.constant) return env_.constant(key);
    return env_.gameData != nullptr ? GD::GetConstant<float>(*env_.gameData, key) : 0.0f;
}

float Assembly::SharedFloat(float min, float max) {
    if (!ownDraws_) return env_.sharedFloat ? env_.sharedFloat(min, max) : min;
    // The engine's RandFloatIn on the battle's generator.
    return (max - min) * static_cast<float>(draws_.Sample()) + min;
}

std::int32_t Assembly::SharedInt(std::int32_t min, std::int32_t max) {
    if (!ownDraws_) return env_.sharedInt ? env_.sharedInt(min, max) : min;
    // The engine's RandIntIn on the battle's generator.
    if (max <= min) throw ZRException("RandIntIn needs max greater than min");
    return draws_.Next(min, max);
}

void Assembly::Seed(std::int32_t seed) {
    if (env_.random != nullptr) env_.random->SetSeed(env_.battleName, seed);
    // Restarts the own generator. XOR with a fixed value is reversible, so different seeds stay
    // different: seed 0 becomes 0x2545F491 and seed 1 becomes 0x2545F490.
    draws_ = Meta::SubtractiveRandom(seed ^ kOwnDrawsMix);
}

namespace {
// An environment that extends the battle's: `base` with the rest at its defaults.
template <class E>
E Extending(BattleEnv base) {
    E e;
    // Assigns only the `BattleEnv` part; the fields the derived environment adds keep their
    // default initialisers until the caller fills them.
    static_cast<BattleEnv&>(e) = std::move(base);
    return e;
}
}  // namespace

BattleEnv Assembly::Shared(std::shared_ptr<Assembly> keep) {
    // Copies just the `BattleEnv` part. The wrappers below replace functions in this copy alone;
    // `env_` keeps the caller's originals, which `Constant` and the draws call, so nothing calls
    // itself.
    BattleEnv e = env_;
    if (keep) {
        // Capturing `keep` by value shares ownership: the assembly lives as long as any copy of
        // these functions. The branch below captures a bare `this` and extends no lifetime.
        e.constant = [keep](std::string_view key) { return keep->Constant(key); };
        e.sharedFloat = [keep](float min, float max) { return keep->SharedFloat(min, max); };
        e.sharedInt = [keep](std::int32_t min, std::int32_t max) { return keep->SharedInt(min, max); };
    } else {
        e.constant = [this](std::string_view key) { return Constant(key); };
        e.sharedFloat = [this](float min, float max) { return SharedFloat(min, max); };
        e.sharedInt = [this](std::int32_t min, std::int32_t max) { return SharedInt(min, max); };
    }
    return e;
}

Manager::ManagerEnv Assembly::ManagerEnv() {
    auto m = Extending<Manager::ManagerEnv>(Shared());
    // The fallback copies the fixed step into the lambda, so it does not refer back to the
    // assembly.
    m.deltaTime = env_.deltaTime ? env_.deltaTime : [step = env_.fixedDeltaTime] { return step; };
    m.worldInst = env_.worldInst;
    m.unitHelper = env_.unitHelper;
    m.time = env_.time;
    m.playSFX = env_.playSFX;
    return m;
}

LogicServiceEnv Assembly::LogicEnv() {
    auto l = Extending<LogicServiceEnv>(Shared());
    l.views = env_.views;
    // The AI's power targets read the World's powers: a monster's for the Enemy team, a user
    // unit's in its party otherwise.
    if (World::UnitHelperService* helper = env_.unitHelper) {
        l.hooks.unitPower = [helper](WorldEntity& worldUnit, GameEnums::TeamType team, std::string_view partyID) {
            const std::string party(partyID);
            return team == GameEnums::TeamType::Enemy ? helper->CalcAndGetMonsterPowerV3(worldUnit, party)
                                                      : helper->CalcAndGetUnitPowerV3(worldUnit.id().Value, party);
        };
    }
    return l;
}

std::unique_ptr<LogicService> Assembly::MakeLogicService() {
    auto service = std::make_unique<LogicService>(LogicEnv());
    if (env_.onLogicService) env_.onLogicService(*service);
    return service;
}

Systems::StepContext Assembly::StepContext() {
    auto s = Extending<Systems::StepContext>(Shared());
    // Each call builds a fresh logic service through this assembly, including the `onLogicService`
    // hook.
    s.makeLogicService = [this] { return MakeLogicService(); };
    BattleContext& battle = *env_.battle;
    if (env_.missileViews)
        s.missileViews = env_.missileViews(battle, std::make_shared<Systems::HeadlessMissileViews>(battle, s.missileSpeeds));
    if (env_.anchorViews)
        s.anchorViews = env_.anchorViews(battle, std::make_shared<Kits::HeadlessAnchorViews>(battle, s.missileSpeeds));
    // Given kit views win over the asset service's; with neither, the step context keeps its own
    // default.
    if (env_.kitViews) {
        s.kitViews = env_.kitViews;
    } else if (env_.assets != nullptr) {
        s.kitViews = std::make_shared<Kits::AssetKitViewData>(*env_.assets);
    }
    s.monsterViews = env_.monsterViews;
    s.skillPlacement = env_.skillPlacement;
    s.dropEffectOnDamage = env_.dropEffectOnDamage;
    return s;
}

std::unique_ptr<Manager::BattleManagerSystems> Assembly::ManagerTree() {
    auto tree = std::make_unique<Manager::BattleManagerSystems>(ManagerEnv());
    if (env_.onManagerFault) tree->SetFaultHandler(env_.onManagerFault);
    return tree;
}

std::unique_ptr<Systems::BattleSystems> Assembly::BattleTree() {
    auto tree = std::make_unique<Systems::BattleSystems>(StepContext());
    if (env_.onBattleFault) tree->SetFaultHandler(env_.onBattleFault);
    return tree;
}

void Assembly::AddTo(Manager::BattleDriver& driver) {
    auto battleTree = BattleTree();
    // The address is taken before the tree is moved into the driver. Moving a `unique_ptr` leaves
    // the object where it is, so the pointer in the step rule stays valid while the driver keeps
    // the tree.
    Systems::BattleSystems* tree = battleTree.get();
    Manager::BattleDriver::StepRules rules;
    rules.beforeStep = [this] { BeforeStep(); };
    rules.afterBattleStep = [this, tree] { AfterBattleStep(*tree); };
    driver.Add(env_.battleName, ManagerTree(), std::move(battleTree), std::move(rules));
}

void Assembly::BeforeStep() {
    constexpr UnitWindUps windUps = HeadlessWindUps;
    for (BattleEntity* e : env_.battle->GetGroup(BattleMatcher::BattleUnit()).GetEntities(unitBuffer_)) {
        // The two components are tested separately, so a value already written is kept and only
        // the missing one gets its default.
        if (!e->hasBattleUnitPropertyPreAtkDelay()) e->AddBattleUnitPropertyPreAtkDelay(windUps.attack);
        if (!e->hasBattleUnitPropertyPreSkillDelay()) e->AddBattleUnitPropertyPreSkillDelay(windUps.skill, windUps.secondSkill);
    }
}

void Assembly::AfterBattleStep(Systems::BattleSystems& tree) {
    // Without game data no skill can be matched to a category, so all triggers are left alone
    // rather than treated as uncast.
    if (env_.gameData == nullptr) return;
    BattleContext& battle = *env_.battle;
    const auto& cast = tree.step().castSkillCategories;
    // Whether a skill system of the tree casts a skill stays so while the tree has the same
    // skill systems (they add their categories when built) over the same game data: each skill
    // is looked up once, not once a trigger and step.
    if (castOf_ != &tree || castCategories_ != cast.size()) {
        // Both caches go together, because the per-trigger answers are copies of the per-skill
        // ones.
        castBySkill_.clear();
        castByTrigger_.clear();
        castOf_ = &tree;
        castCategories_ = cast.size();
    }
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleActiveSkillTriggered()).GetEntities(triggerBuffer_)) {
        if (!e->isEnabled() || e->isBattleDestroyed()) continue;
        const auto& trigger = e->battleActiveSkillTriggered();
        // A trigger keeps its skill: the answer is kept per trigger entity (told apart by its
        // creation index), so a trigger waiting out its wind-up is not looked up in every step.
        const std::size_t object = e->objectIndex();
        // Grows the table to reach the index: object 7 in a table of 3 makes it 8 long. New slots
        // carry creation -1, meaning no answer yet.
        if (object >= castByTrigger_.size()) castByTrigger_.resize(object + 1);
        TriggerCast& memo = castByTrigger_[object];
        // An entity object can be reused for a later trigger with the same index; the differing
        // creation index then forces a new lookup instead of returning the former skill's answer.
        if (memo.creation != e->creationIndex()) {
            auto known = castBySkill_.find(trigger.SkillID);
            if (known == castBySkill_.end()) {
                const auto* row = env_.gameData->Get<GD::UnitActiveSkill>(std::string_view(trigger.SkillID));
                // A skill with no row in the game data is stored as not cast, so its triggers are
                // removed too.
                known = castBySkill_.emplace(trigger.SkillID, row != nullptr && cast.count(row->categoryID) != 0).first;
            }
            memo = TriggerCast{e->creationIndex(), known->second};
        }
        if (memo.cast) continue;
        const auto* row = env_.gameData->Get<GD::UnitActiveSkill>(std::string_view(trigger.SkillID));
        // `insert` reports true only the first time a skill is seen. This set is not cleared with
        // the caches, so a rebuilt tree does not repeat the warning.
        if (uncastTold_.insert(trigger.SkillID).second)
            ZR::Log::Warning("No skill system casts the skill " + trigger.SkillID +
                             (row != nullptr ? " (category " + row->categoryID + ")" : std::string()) +
                             ": its triggers do nothing");
        // Marking comes before the last use of `trigger`, so it must leave the component in place:
        // `OwnerEID` is still read below.
        e->isBattleDestroyed(true);
        BattleEntity* owner = ContextsExtensions::GetEntityWithId(battle, trigger.OwnerEID);
        const GD::Unit* gd = owner != nullptr && owner->hasBattleGDUnit() ? owner->battleGDUnit().GDUnit : nullptr;
        // The pause is lifted for an owner that is missing or has no unit data as well. It is not
        // lifted in Idle battles or for monsters of the anim type.
        if ((gd == nullptr || !gd->IsMonsterTypeAnim()) && !IsBattleMode(env_.battleName, BattleMode::Idle))
            env_.manager->CreateEntity()->AddBtlMgrProxyPauseBySkill(false, false, trigger.OwnerEID);
    }
}

void AssembledStreams::Add(Assembly& assembly) {
    // Removing first keeps an assembly from being listed twice; adding it again moves it to the
    // end.
    Remove(assembly);
    assemblies_.push_back(&assembly);
}

void AssembledStreams::Remove(const Assembly& assembly) {
    // Does nothing for an assembly that is not listed. The list holds plain pointers, so an
    // assembly must be removed before it is destroyed.
    assemblies_.erase(std::remove(assemblies_.begin(), assemblies_.end(), &assembly), assemblies_.end());
}

void AssembledStreams::SetSeed(std::string_view randomTypeKey, std::int32_t seed) {
    // An assembly built over this service seeds its stream through it again: that call goes
    // underneath.
    if (!seeding_) {
        for (Assembly* a : assemblies_) {
            // The first registered assembly with the name takes the seed; a later one with the
            // same name is not reached.
            if (a->battleName() != randomTypeKey) continue;
            // With this service as the assembly's `random`, `Seed(5)` calls back into `SetSeed`
            // with the flag up, skips the loop and seeds the underlying stream with 5; then the
            // own draws are seeded.
            seeding_ = true;
            try {
                a->Seed(seed);
            } catch (...) {
                // Clears the flag before rethrowing; left up, it would send later seeds past the
                // assemblies.
                seeding_ = false;
                throw;
            }
            seeding_ = false;
            return;
        }
    }
    streams_.SetSeed(randomTypeKey, seed);
}

}  // namespace Battle
