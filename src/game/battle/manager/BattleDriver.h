#pragma once
// Steps the battles: per battle name, its battle-manager tree and its Battle step tree. Every
// fixed step walks the names in the order they were added (the battle-name list's order) and,
// for each activated battle, runs the manager tree's execute and cleanup passes, then the
// Battle tree's. The Battle tree reads the manager's delta time, which is 0 while the battle is
// paused. A battle that is not activated is not stepped at all.
//
// Activation takes the trees one after the other, the manager tree first: each switches on its
// reactive systems, then runs its initialise pass; deactivation switches the reactive systems of both off. A failure in
// either tree stops that battle (reported through its fault handler); the others run on.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/manager/BattleManagerSystems.h"
#include "game/battle/systems/BattleSystems.h"

namespace Battle {
class Assembly;
}

namespace Battle::Manager {

class BattleDriver {
public:
    BattleDriver();
    ~BattleDriver();
    BattleDriver(const BattleDriver&) = delete;
    BattleDriver& operator=(const BattleDriver&) = delete;

    /// A battle's own rules around its step (`Battle::Assembly`): before the manager tree's
    /// step, and after the Battle tree's (only when it stepped).
    struct StepRules {
        std::function<void()> beforeStep, afterBattleStep;
    };
    /// Adds a battle, deactivated (no initialise pass runs until it is activated).
    void Add(std::string battleName, std::unique_ptr<BattleManagerSystems> manager,
             std::unique_ptr<Battle::Systems::BattleSystems> battle, StepRules rules = {});
    /// A driver of every battle name on the shared context root as the assembly builds it, each
    /// deactivated.
    static std::unique_ptr<BattleDriver> ForAllBattles();

    void Activate(std::string_view battleName);
    void Deactivate(std::string_view battleName);
    /// Activates or deactivates as a battle-status change asks; unknown names are ignored.
    void SetActive(std::string_view battleName, bool active);
    bool IsActivated(std::string_view battleName) const;

    /// One fixed step of every activated battle, in order.
    void Step();

    /// Called after each fixed step of the battle (once its trees ran, whether or not the
    /// Battle tree was stepped); an empty hook removes it. Unknown names are ignored.
    void SetAfterStep(std::string_view battleName, std::function<void()> hook);

    BattleManagerSystems* ManagerTree(std::string_view battleName);
    Battle::Systems::BattleSystems* BattleTree(std::string_view battleName);

private:
    struct Entry {
        std::string name;
        std::unique_ptr<BattleManagerSystems> manager;
        std::unique_ptr<Battle::Systems::BattleSystems> battle;
        bool activated = false;
        std::function<void()> afterStep;
        StepRules rules;
    };
    Entry* Find(std::string_view battleName);
    const Entry* Find(std::string_view battleName) const;

    std::vector<Entry> entries_;
    // The assemblies of `ForAllBattles`.
    std::vector<std::unique_ptr<Battle::Assembly>> assemblies_;
};

}  // namespace Battle::Manager
