/*
 * Ties a single listener object to two event sources, the battle manager's UI entity and the
 * world's UI entity, and keeps just the followed battle's name and the cover flag as its own
 * state. SetupBattle starts following a battle and may be called again to switch; ResetBattle ends
 * it. The entities are handed a plain pointer to this object, so the listeners have to be removed
 * before it is destroyed.
 */
#pragma once
// Covers and uncovers the battle field with the fade mask as the shown battle's manager moves
// through its states, and shows a background cover while that battle is paused. It follows one
// battle at a time.
#include <functional>
#include <string>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/views/FieldPorts.h"

class BattleManagerContext;
class WorldContext;

namespace Views::Field {

class MainBattleMaskDirector : public IBtlMgrAnyStateReadyListener,
                               public IBtlMgrAnyStateCombatListener,
                               public IBtlMgrAnyStateVictoryListener,
                               public IBtlMgrAnyStateDefeatListener,
                               public IBtlMgrAnyStateRestartListener,
                               public IBtlMgrAnyStateTeardownListener,
                               public IBtlMgrAnyPausedListener,
                               public IBtlMgrAnyUnpausedListener,
                               public IWorldEventAnyFadeListener {
public:
    struct Env {
        // The three pointers are borrowed and may be null; the part of the work that needs a
        // missing one is skipped.
        IFadeMask* mask = nullptr;
        IBattleUi* ui = nullptr;
        WorldContext* world = nullptr;
        // Asked anew at each setup and removal. It may be unset or return null, and the manager's
        // events are then not followed.
        std::function<BattleManagerContext*(const std::string& battleName)> battleManager;
    };
    explicit MainBattleMaskDirector(Env env) : env_(std::move(env)) {}

    void SetupBattle(const std::string& battleName);
    // Leaves battleName() as it was, so a later RemoveListeners still looks up the same battle.
    void ResetBattle();
    void SetBGCover(bool on) { bgCover_ = on; }
    bool bgCover() const { return bgCover_; }
    const std::string& battleName() const { return battleName_; }
    void RemoveListeners();

    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateVictory(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateDefeat(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateRestart(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateTeardown(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;
    void OnWorldEventAnyFade(WorldEntity* entity, bool fadeOut, const std::string& battleName) override;

private:
    Env env_;
    std::string battleName_;
    // Set by pause, cleared by unpause, setup and reset; SetBGCover overrides it until the next of
    // these.
    bool bgCover_ = false;
};

}  // namespace Views::Field
