/*
 * Keeps a pair of system trees for each named battle and runs the activated ones step by step. A
 * pair is added switched off, is activated by name and then advances on each Step, the manager
 * tree deciding whether its battle tree moves too. Lookups go by name, and an unknown name is
 * ignored or answered with null or false.
 */
#include "game/battle/manager/BattleDriver.h"

#include <utility>

#include "game/base/GameConsts.h"
#include "game/battle/Assembly.h"

namespace Battle::Manager {

void BattleDriver::Add(std::string battleName, std::unique_ptr<BattleManagerSystems> manager,
                       std::unique_ptr<Battle::Systems::BattleSystems> battle, StepRules rules) {
    manager->Deactivate();
    battle->Deactivate();
    // The driver takes ownership of both trees, and the entry starts inactive with no after-step
    // hook. Growing the vector can move entries, so an Entry pointer from Find must not be kept
    // across an Add.
    entries_.push_back({std::move(battleName), std::move(manager), std::move(battle), false, {}, std::move(rules)});
}

BattleDriver::BattleDriver() = default;
BattleDriver::~BattleDriver() {
    // The trees go before the assemblies they draw through.
    entries_.clear();
}

std::unique_ptr<BattleDriver> BattleDriver::ForAllBattles() {
    auto driver = std::make_unique<BattleDriver>();
    for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
        // The assembly is stored in the driver before its trees are added, because the trees draw
        // through it and need it to live as long as they do.
        driver->assemblies_.push_back(std::make_unique<Battle::Assembly>(Battle::Assembly::SharedRootEnv(name)));
        driver->assemblies_.back()->AddTo(*driver);
    }
    return driver;
}

BattleDriver::Entry* BattleDriver::Find(std::string_view battleName) {
    // The first match wins, so a second entry added under the same name could not be reached by
    // name, though Step would still visit it.
    for (Entry& e : entries_) {
        if (e.name == battleName) return &e;
    }
    return nullptr;
}

const BattleDriver::Entry* BattleDriver::Find(std::string_view battleName) const {
    for (const Entry& e : entries_) {
        if (e.name == battleName) return &e;
    }
    return nullptr;
}

void BattleDriver::Activate(std::string_view battleName) {
    Entry* e = Find(battleName);
    if (e == nullptr) return;
    // Tree by tree, the manager's first: each switches its reactive systems on, then
    // initialises (so the Battle tree's reactive systems do not collect the manager's
    // initialise changes).
    e->manager->Activate();
    e->battle->Activate();
    e->activated = true;
}

void BattleDriver::Deactivate(std::string_view battleName) {
    Entry* e = Find(battleName);
    if (e == nullptr) return;
    e->manager->Deactivate();
    e->battle->Deactivate();
    e->activated = false;
}

void BattleDriver::SetActive(std::string_view battleName, bool active) {
    if (active) {
        Activate(battleName);
    } else {
        Deactivate(battleName);
    }
}

bool BattleDriver::IsActivated(std::string_view battleName) const {
    const Entry* e = Find(battleName);
    return e != nullptr && e->activated;
}

void BattleDriver::Step() {
    for (Entry& e : entries_) {
        // Checked when the loop reaches the entry, so a battle switched on or off by an earlier
        // entry's hook is already affected in this pass. Hooks must not add entries, since that
        // could invalidate the loop.
        if (!e.activated || e.manager->stopped() || e.battle->stopped()) continue;
        if (e.rules.beforeStep) e.rules.beforeStep();
        // When the manager tree returns false, the battle tree and afterBattleStep are skipped for
        // this step, but afterStep below still runs.
        if (e.manager->Step()) {
            e.battle->Step();
            if (e.rules.afterBattleStep) e.rules.afterBattleStep();
        }
        if (e.afterStep) e.afterStep();
    }
}

void BattleDriver::SetAfterStep(std::string_view battleName, std::function<void()> hook) {
    Entry* e = Find(battleName);
    // Replaces the earlier hook; an empty function removes it, as Step tests the hook before
    // calling it.
    if (e != nullptr) e->afterStep = std::move(hook);
}

BattleManagerSystems* BattleDriver::ManagerTree(std::string_view battleName) {
    Entry* e = Find(battleName);
    // The driver keeps ownership, so callers must not delete the tree or use it after the driver
    // is gone.
    return e != nullptr ? e->manager.get() : nullptr;
}

Battle::Systems::BattleSystems* BattleDriver::BattleTree(std::string_view battleName) {
    Entry* e = Find(battleName);
    return e != nullptr ? e->battle.get() : nullptr;
}

}  // namespace Battle::Manager
