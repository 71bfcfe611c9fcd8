#pragma once
// The assembly of one battle: the one code that turns the battle's contexts, its name, the game
// data, the time, its random stream and the view ports it is given into its battle-manager
// tree, its Battle step tree and the logic service every activation of the Battle tree
// installs. The client, the tests and the benchmarks build their battles here, so they fight
// the same battle; what differs between them are the overrides of `Env` (a recording stream,
// views that are ready at once, fixed shared draws).
//
// Besides the trees it holds the battle's own rules around a step that are not systems of
// either tree:
// - before the manager tree steps, a unit no view has bound yet gets the attack and skill
//   wind-ups a unit view without art or timing data writes (`HeadlessWindUps`), so a unit
//   fights the same whether it is drawn or not;
// - after the Battle tree stepped, the trigger of a skill whose category no skill system of
//   the tree casts is taken as a skill that does nothing: it goes, and the cut-in pause it
//   asked for is lifted (one warning per skill).
//
// And both of the battle's generators: its random stream (the random service's stream of the
// battle name) and its own draws of the shared kind (spawn spread, loot scatter, some skills'
// picks). `Seed` seeds both at once; `AssembledStreams` is a random service whose `SetSeed` of
// an assembled battle's name does that, so the start call that seeds the battle's stream from its
// start reply seeds the battle whole. Until seeded, the own draws start from the engine's
// generator.
//
// An assembly outlives the trees it built (they draw through it).
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/base/meta/RandomService.h"
#include "game/battle/manager/ManagerEnv.h"
#include "game/battle/step/StepContext.h"

namespace Meta {
class IViewService;
}
namespace Battle {
struct LogicServiceEnv;
}
namespace Battle::Manager {
class BattleDriver;
class BattleManagerSystems;
}  // namespace Battle::Manager
namespace Battle::Systems {
class BattleSystems;
}

namespace Battle {

/// What a unit view without art or timing data writes into its unit when it binds: the attack
/// wind-up, the skill wind-up and the second skill's (its kind unset).
struct UnitWindUps {
    float attack = 1.0f, skill = 1.0f, secondSkill = 999.0f;
};

class Assembly {
public:
    static constexpr UnitWindUps HeadlessWindUps{};

    /// The battle's environment as given: `constant` defaults to the game data's (0 without game
    /// data), the shared draws to the battle's own generator (`Seed`; tests fix them); the
    /// environments the trees and the logic service read are this one with those defaults
    /// bound (`Shared`).
    struct Env : BattleEnv {
        /// The game time of one step; default: `fixedDeltaTime` (inside a fixed step the game
        /// time is the fixed step itself; the time rate decides how many steps a frame runs).
        std::function<float()> deltaTime;
        float fixedDeltaTime = 0.02f;
        /// The shared game time rate (pause, a battle's speed-up).
        Meta::ITimeService* time = nullptr;
        /// The view service whose preload the battle waits for.
        Meta::IViewService* views = nullptr;
        World::IWorldInstService* worldInst = nullptr;
        World::UnitHelperService* unitHelper = nullptr;
        /// View ports. The missile and anchor views are made from the headless ones the
        /// battle falls back to (default: those alone); the others default to none, the kits'
        /// view data to the asset service's when there is one.
        std::function<std::shared_ptr<Systems::IMissileViews>(BattleContext&, std::shared_ptr<Systems::IMissileViews> headless)>
            missileViews;
        std::function<std::shared_ptr<Kits::IAnchorViews>(BattleContext&, std::shared_ptr<Kits::IAnchorViews> headless)>
            anchorViews;
        std::shared_ptr<const Kits::IKitViewData> kitViews;
        std::shared_ptr<const Monsters::IMonsterSkillViews> monsterViews;
        std::shared_ptr<const Kits::ISkillPlacementViews> skillPlacement;
        /// Presentation hooks: the loot-drop effect of a hit on an enemy, and the manager's
        /// one-shot interface sounds. None: no drops on damage, silent.
        std::function<void(BattleEntity& target)> dropEffectOnDamage;
        std::function<void(const std::string& soundID)> playSFX;
        /// Called with every logic service made, before it is installed (tests set its hooks).
        std::function<void(LogicService&)> onLogicService;
        /// A failure that stopped the manager tree or the Battle tree; default: a warning.
        std::function<void(const std::string& message)> onManagerFault, onBattleFault;
    };

    /// The environment of a battle name over the shared context root: its meta services, the
    /// World's services, the build information, the time service's delta time, and the
    /// engine's generator for the shared draws.
    static Env SharedRootEnv(std::string_view battleName);

    explicit Assembly(Env env);
    ~Assembly();
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;

    const std::string& battleName() const { return env_.battleName; }
    const Env& env() const { return env_; }

    /// The battle's environment with its defaults bound to this assembly (its constants and
    /// shared draws), or to `keep` when given (for an environment that outlives this call).
    BattleEnv Shared(std::shared_ptr<Assembly> keep = nullptr);
    /// The environments the trees and the logic service are built from (a rig may adjust one
    /// before it builds a tree of its own from it): `Shared` and what each alone reads.
    Manager::ManagerEnv ManagerEnv();
    Systems::StepContext StepContext();
    LogicServiceEnv LogicEnv();
    std::unique_ptr<LogicService> MakeLogicService();

    std::unique_ptr<Manager::BattleManagerSystems> ManagerTree();
    std::unique_ptr<Systems::BattleSystems> BattleTree();
    /// Adds both trees to the driver (deactivated) with the rules around their steps.
    void AddTo(Manager::BattleDriver& driver);

    /// Before the manager tree's step: the headless wind-ups of units no view has bound.
    void BeforeStep();
    /// After the Battle tree's step: the triggers of skills no skill system of the tree casts.
    void AfterBattleStep(Systems::BattleSystems& tree);

    /// Seeds both generators from a start reply's seed: the battle's stream with it, the own
    /// draws with it mixed (so they do not repeat the stream).
    void Seed(std::int32_t seed);

    /// The battle's draws of the shared kind as its rules make them.
    float SharedFloat(float min, float max);
    std::int32_t SharedInt(std::int32_t min, std::int32_t max);
    /// The game-data Constant of a key as the battle reads it.
    float Constant(std::string_view key) const;

private:
    Env env_;
    bool ownDraws_ = true;
    Meta::SubtractiveRandom draws_;
    std::vector<BattleEntity*> unitBuffer_, triggerBuffer_;
    std::set<std::string, std::less<>> uncastTold_;
    // Whether some skill system of the tree `castOf_` (with `castCategories_` categories) casts
    // a skill, by skill id.
    std::unordered_map<std::string, bool> castBySkill_;
    // The same answer for a trigger entity, by its entity object's number.
    struct TriggerCast {
        int creation = -1;
        bool cast = false;
    };
    std::vector<TriggerCast> castByTrigger_;
    const Systems::BattleSystems* castOf_ = nullptr;
    std::size_t castCategories_ = 0;
};

/// A random service over another whose `SetSeed` of an assembled battle's name seeds that
/// battle whole (`Assembly::Seed`); every other call goes to the service underneath.
class AssembledStreams final : public Meta::IRandomService {
public:
    explicit AssembledStreams(Meta::IRandomService& streams) : streams_(streams) {}
    /// The assembly seeds through this service from now on (it must outlive its use here).
    void Add(Assembly& assembly);
    void Remove(const Assembly& assembly);

    void SetSeed(std::string_view randomTypeKey, std::int32_t seed) override;
    bool Bool(std::string_view key, float chance) override { return streams_.Bool(key, chance); }
    std::int32_t Int(std::string_view key) override { return streams_.Int(key); }
    std::int32_t Int(std::string_view key, std::int32_t maxValue) override { return streams_.Int(key, maxValue); }
    std::int32_t Int(std::string_view key, std::int32_t minValue, std::int32_t maxValue) override {
        return streams_.Int(key, minValue, maxValue);
    }
    float Float(std::string_view key) override { return streams_.Float(key); }
    float Float(std::string_view key, float minValue, float maxValue) override {
        return streams_.Float(key, minValue, maxValue);
    }

private:
    Meta::IRandomService& streams_;
    std::vector<Assembly*> assemblies_;
    bool seeding_ = false;
};

}  // namespace Battle
