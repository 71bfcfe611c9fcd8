/*
 * Builds the battle manager's system tree on first use, after the field's services, and keeps it
 * for later steps. A test can also bypass the tree by writing the state flags and unit counts
 * straight to the manager entities.
 */
#include "ManagerFixture.h"

namespace BattleTest {

using GameEnums::BattleState;
using GameEnums::TeamType;

Battle::Assembly::Env ManagerFixture::ManagerAssemblyEnv(const std::string& wiring) {
    Battle::Assembly::Env a = StepAssemblyEnv(wiring);
    a.deltaTime = [this] { return dt; };
    return a;
}

Battle::Manager::ManagerEnv ManagerFixture::Env(const std::string& wiring) {
    return Assemble(ManagerAssemblyEnv(wiring)).ManagerEnv();
}

Battle::Manager::BattleManagerSystems& ManagerFixture::Manager(const std::string& wiring) {
    // The wiring matters only on the call that builds the tree; later calls return the existing
    // one.
    if (!tree) {
        Tree();  // the field's services
        tree = std::make_unique<Battle::Manager::BattleManagerSystems>(Env(wiring));
        // Set before Activate so that a fault reported during activation also fails the test.
        tree->SetFaultHandler([](const std::string& message) { ADD_FAILURE() << message; });
        tree->Activate();
    }
    return *tree;
}

void ManagerFixture::Run(int n) {
    auto& t = Manager();
    for (int i = 0; i < n; ++i) ASSERT_TRUE(t.Step());
}

void ManagerFixture::Enter(BattleState s) {
    BattleManagerEntity& state = State();
    for (BattleState each : {BattleState::Prepare, BattleState::Ready, BattleState::Story, BattleState::Combat,
                             BattleState::Defeat, BattleState::Victory, BattleState::Teardown, BattleState::Restart,
                             BattleState::Continue}) {
        Battle::Manager::SetStateFlag(state, each, each == s);
    }
    // A transition left pending from the earlier state could otherwise move the manager out of s.
    if (state.hasBtlMgrStateTransition()) state.RemoveBtlMgrStateTransition();
}

void ManagerFixture::Counts(int user, int enemy) {
    manager.ReplaceBtlMgrUnitEnteredCount({{TeamType::User, user}, {TeamType::Enemy, enemy}});
}

}  // namespace BattleTest
