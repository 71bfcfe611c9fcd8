/*
 * Turns collected input commands into entities and state changes in the battle, battle manager and
 * world contexts. Join, retreat and swap look up the battle by name and leave a request on a new
 * entity there, without changing any unit themselves. Give-up and defeat confirmation first check
 * the manager's state entity and act only in the matching state, by replacing its transition
 * component. The constructors pair a matcher, which collects the commands, with an InputEntity
 * member function, which filters them again before ExecuteEntities runs.
 */
#include "game/input/BattleCommandSystems.h"

#include <string>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/viewdata/BattleEnums.h"
#include "game/root/Contexts.h"

namespace ZRInput {

using GameEnums::BattleDefeatType;
using GameEnums::BattleState;
using GameEnums::TeamType;

namespace {

// Serves both as the key for the manager lookup and as the battle name carried by the world events
// below.
constexpr const char* MainBattle = "MainBattle";

// The battle context of a command's battle name; a name that names no battle is the creator's
// fault and drops the command with a warning.
BattleContext* BattleOf(Contexts& contexts, const std::string& battleName, const char* command) {
    BattleContext* battle = contexts.battle(battleName);
    if (battle == nullptr) ZR::Log::Warning(std::string(command) + " names no battle: " + battleName);
    return battle;
}

// Same contract as BattleOf, for the manager context: the warning is already logged when this
// returns null, so callers only have to stop.
BattleManagerContext* BattleManagerOf(Contexts& contexts, const std::string& battleName, const char* command) {
    BattleManagerContext* manager = contexts.battleManager(battleName);
    if (manager == nullptr) ZR::Log::Warning(std::string(command) + " names no battle: " + battleName);
    return manager;
}

}  // namespace

BattleJoinSystem::BattleJoinSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputBattleJoin(), &InputEntity::hasZRInputBattleJoin) {}

void BattleJoinSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    for (InputEntity* e : entities) {
        const auto& cmd = e->zRInputBattleJoin();
        // An unknown name skips just this command; the loop goes on with the rest.
        if (BattleContext* battle = BattleOf(_contexts, cmd.BattleName, "BattleJoin")) {
            // Each request gets its own entity, so several joins in one step do not overwrite each
            // other. The team is fixed to the user's side, as in retreat and swap.
            battle->CreateEntity()->AddBattleProxyJoinUnit(cmd.WorldUnitEid, cmd.SlotIdx, TeamType::User);
        }
    }
}

BattleRetreatSystem::BattleRetreatSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputBattleRetreat(),
                    &InputEntity::hasZRInputBattleRetreat) {}

void BattleRetreatSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    for (InputEntity* e : entities) {
        const auto& cmd = e->zRInputBattleRetreat();
        if (BattleContext* battle = BattleOf(_contexts, cmd.BattleName, "BattleRetreat")) {
            // Carries both the slot the unit leaves from and DstSlotIdx, in that order; neither is
            // checked here.
            battle->CreateEntity()->AddBattleProxyRetreatUnit(cmd.WorldUnitEid, cmd.SlotIdx, cmd.DstSlotIdx,
                                                               TeamType::User);
        }
    }
}

BattleSwapSystem::BattleSwapSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputBattleSwap(), &InputEntity::hasZRInputBattleSwap) {}

void BattleSwapSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    for (InputEntity* e : entities) {
        const auto& cmd = e->zRInputBattleSwap();
        if (BattleContext* battle = BattleOf(_contexts, cmd.BattleName, "BattleSwap")) {
            // Here the team comes first, and the two units are named by entity id alone, without
            // slots.
            battle->CreateEntity()->AddBattleProxySwapUnit(TeamType::User, cmd.SrcWorldUnitEid, cmd.DstWorldUnitEid);
        }
    }
}

EntryBattleGiveUpSystem::EntryBattleGiveUpSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputEntryBattleGiveUp(),
                    &InputEntity::hasZRInputEntryBattleGiveUp) {}

void EntryBattleGiveUpSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // front() requires a non-empty list. Only this command's battle is considered: if a second
    // command names another battle, that one is ignored.
    const std::string battleName = entities.front()->zRInputEntryBattleGiveUp().BattleName;
    BattleManagerContext* manager = BattleManagerOf(_contexts, battleName, "EntryBattleGiveUp");
    if (manager == nullptr) return;
    BattleManagerEntity* state = manager->btlMgrStateEntity();
    // Outside combat the command has no effect, so a give-up arriving after the battle has ended
    // cannot overwrite the outcome.
    if (state == nullptr || !state->isBtlMgrStateCombat()) return;
    // The transition and its reason sit on the single state entity, so Replace overwrites earlier
    // values. The defeat notice goes on a new entity and therefore carries the battle name itself.
    state->ReplaceBtlMgrStateTransition(BattleState::Combat, BattleState::Defeat, 0.0f);
    state->ReplaceBtlMgrTransitToDefeat(BattleDefeatType::GiveUp);
    manager->CreateEntity()->ReplaceBtlMgrProxyBattleDefeated(battleName, BattleDefeatType::GiveUp);
}

// This command holds no data, so the filter is an "is" flag rather than a "has" test, and
// ExecuteEntities ignores the list.
MainBattleDefeatConfirmSystem::MainBattleDefeatConfirmSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputMainBattleDefeatConfirm(),
                    &InputEntity::isZRInputMainBattleDefeatConfirm) {}

void MainBattleDefeatConfirmSystem::ExecuteEntities(std::vector<InputEntity*>&) {
    BattleManagerEntity* state = _contexts.battleManager(MainBattle)->btlMgrStateEntity();
    // A confirmation that comes when the battle is not in defeat is dropped without a log line.
    if (state == nullptr || !state->isBtlMgrStateDefeat()) return;
    state->ReplaceBtlMgrStateTransition(BattleState::Defeat, BattleState::Ready, ReadyDelay);
    // Requested in the same step as the delayed transition, so the fade is under way before the
    // ready state is due.
    _contexts.world().CreateEntity()->AddWorldEventFade(true, MainBattle);
}

MainBattleResumeSystem::MainBattleResumeSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputMainBattleResume(),
                    &InputEntity::isZRInputMainBattleResume) {}

void MainBattleResumeSystem::ExecuteEntities(std::vector<InputEntity*>&) {
    // One event is created however many resume commands were collected, since the list is not
    // looped over.
    _contexts.world().CreateEntity()->AddWorldBattleStatusChangedEvent(MainBattle, true);
}

PreloadUnitFinishedSystem::PreloadUnitFinishedSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputPreloadUnitFinished(),
                    &InputEntity::hasZRInputPreloadUnitFinished) {}

void PreloadUnitFinishedSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    for (InputEntity* e : entities) {
        BattleManagerContext* manager =
            BattleManagerOf(_contexts, e->zRInputPreloadUnitFinished().BattleName, "PreloadUnitFinished");
        // The state entity must exist before it is used below. This returns instead of continuing:
        // with reports for A, B and C where B has no state entity, only A is marked. An unknown
        // battle name ends the loop in the same way.
        if (manager == nullptr || !manager->isBtlMgrState()) return;
        // Setting a flag, so two reports for the same battle leave the same result as one.
        manager->btlMgrStateEntity()->isBtlMgrPreloadUnitFinished(true);
    }
}

}  // namespace ZRInput
