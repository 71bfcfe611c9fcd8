/*
 * Subscribes one object to a battle manager's state events and to the world's fade events, and
 * answers them with calls on the fade mask, the loading window and the cover flag. SetupBattle
 * leaves the old battle, stores the new name, resets the mask and subscribes again; ResetBattle
 * unsubscribes and clears the cover. The handlers read the battle mode from the stored name, and
 * RemoveListeners finds the entity to leave by it.
 */
#include "game/views/field/MainBattleMaskDirector.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleModes.h"

namespace Views::Field {

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

// Looks the manager up again by the stored name instead of keeping a pointer, so a context or UI
// entity that is gone just skips that half. The entity may not carry a given listener component,
// hence the check before every removal. The world's listener is handled apart, even when no battle
// was set up.
void MainBattleMaskDirector::RemoveListeners() {
    if (!battleName_.empty() && env_.battleManager) {
        BattleManagerContext* btlMgr = env_.battleManager(battleName_);
        if (BattleManagerEntity* ui = btlMgr != nullptr ? btlMgr->btlMgrListenerUIEntity() : nullptr) {
            if (ui->hasBtlMgrAnyStateReadyListener()) ui->RemoveBtlMgrAnyStateReadyListener(this, true);
            if (ui->hasBtlMgrAnyStateCombatListener()) ui->RemoveBtlMgrAnyStateCombatListener(this, true);
            if (ui->hasBtlMgrAnyStateVictoryListener()) ui->RemoveBtlMgrAnyStateVictoryListener(this, true);
            if (ui->hasBtlMgrAnyStateDefeatListener()) ui->RemoveBtlMgrAnyStateDefeatListener(this, true);
            if (ui->hasBtlMgrAnyStateRestartListener()) ui->RemoveBtlMgrAnyStateRestartListener(this, true);
            if (ui->hasBtlMgrAnyStateTeardownListener()) ui->RemoveBtlMgrAnyStateTeardownListener(this, true);
            if (ui->hasBtlMgrAnyPausedListener()) ui->RemoveBtlMgrAnyPausedListener(this, true);
            if (ui->hasBtlMgrAnyUnpausedListener()) ui->RemoveBtlMgrAnyUnpausedListener(this, true);
        }
    }
    if (env_.world != nullptr)
        if (WorldEntity* ui = env_.world->worldListenerUIEntity(); ui != nullptr && ui->hasWorldEventAnyFadeListener())
            ui->RemoveWorldEventAnyFadeListener(this, true);
}

void MainBattleMaskDirector::SetupBattle(const std::string& battleName) {
    // Has to run before battleName_ changes: with the new name the lookup would miss the old
    // battle's entity and leave this object registered there. It also keeps a second setup of the
    // same battle from registering twice.
    RemoveListeners();
    bgCover_ = false;
    battleName_ = battleName;
    if (env_.mask != nullptr) env_.mask->ResetFadeMask(IsBattleMode(battleName, BattleMode::Test));
    if (env_.battleManager) {
        BattleManagerContext* btlMgr = env_.battleManager(battleName);
        if (BattleManagerEntity* ui = btlMgr != nullptr ? btlMgr->btlMgrListenerUIEntity() : nullptr) {
            ui->AddBtlMgrAnyStateReadyListener(this);
            ui->AddBtlMgrAnyStateCombatListener(this);
            ui->AddBtlMgrAnyStateVictoryListener(this);
            ui->AddBtlMgrAnyStateDefeatListener(this);
            ui->AddBtlMgrAnyStateRestartListener(this);
            ui->AddBtlMgrAnyStateTeardownListener(this);
            ui->AddBtlMgrAnyPausedListener(this);
            ui->AddBtlMgrAnyUnpausedListener(this);
        }
    }
    if (env_.world != nullptr)
        if (WorldEntity* ui = env_.world->worldListenerUIEntity()) ui->AddWorldEventAnyFadeListener(this);
}

void MainBattleMaskDirector::ResetBattle() {
    RemoveListeners();
    bgCover_ = false;
}

void MainBattleMaskDirector::OnBtlMgrAnyStateReady(BattleManagerEntity*) {
    if (env_.ui != nullptr) env_.ui->CloseLoadingWindow("SmoothRestart");
}

void MainBattleMaskDirector::OnBtlMgrAnyStateCombat(BattleManagerEntity*) {
    // Test battles get no fade here or on restart; the mask was told of that mode when SetupBattle
    // reset it.
    if (!IsBattleMode(battleName_, BattleMode::Test) && env_.mask != nullptr) env_.mask->FadeIn();
}

void MainBattleMaskDirector::OnBtlMgrAnyStateVictory(BattleManagerEntity*) {
    if (env_.mask != nullptr) env_.mask->FadeOut(true);
}

void MainBattleMaskDirector::OnBtlMgrAnyStateDefeat(BattleManagerEntity*) {
    // An Eclipse battle skips the fade on defeat and asks for it at teardown instead. Victory has
    // no mode check, so an Eclipse battle that is won and then torn down asks twice.
    if (!IsBattleMode(battleName_, BattleMode::Eclipse) && env_.mask != nullptr) env_.mask->FadeOut(true);
}

void MainBattleMaskDirector::OnBtlMgrAnyStateRestart(BattleManagerEntity*) {
    if (!IsBattleMode(battleName_, BattleMode::Test) && env_.mask != nullptr) env_.mask->FadeOut(false);
}

void MainBattleMaskDirector::OnBtlMgrAnyStateTeardown(BattleManagerEntity*) {
    if (IsBattleMode(battleName_, BattleMode::Eclipse) && env_.mask != nullptr) env_.mask->FadeOut(true);
}

void MainBattleMaskDirector::OnBtlMgrAnyPaused(BattleManagerEntity*) { bgCover_ = true; }
void MainBattleMaskDirector::OnBtlMgrAnyUnpaused(BattleManagerEntity*) { bgCover_ = false; }

void MainBattleMaskDirector::OnWorldEventAnyFade(WorldEntity*, bool fadeOut, const std::string& battleName) {
    // The event names the battle it is meant for; a fade for a battle other than the followed one
    // is dropped.
    if (battleName != battleName_ || env_.mask == nullptr) return;
    if (fadeOut) {
        env_.mask->FadeOut(false);
    } else {
        env_.mask->FadeIn();
    }
}

}  // namespace Views::Field
