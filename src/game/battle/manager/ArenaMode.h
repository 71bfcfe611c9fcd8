#pragma once
// The arena battle ("ArenaBattle"): the player's arena party against another player's defence
// party, without waves or restart. Both parties enter from their spawners (six on the field, the
// rest on the bench), the two crowds at the field's ends walk toward each other after a delay,
// and elimination or the time limit ends the battle; "arena/finishBattle" reports it 3 s later.
//
// The finish reply is recorded like the other entry battles' (also one that is refused or a call
// that could not be completed), so the teardown hands the reply to the arena screens and the
// field back to the idle battle.
#include <cstdint>

#include "game/battle/manager/StateSystems.h"

namespace Battle::Manager {

/// On the change of the entry battle id: the arena's one background.
class ArenaBattleBackgroundSettingSystem final : public BattleBackgroundSettingSystem {
public:
    static constexpr const char* kBackgroundID = "BG_008";
    explicit ArenaBattleBackgroundSettingSystem(ManagerEnv& env);

protected:
    bool Filter(BattleManagerEntity* e) override;
    void ExecuteEntities(std::vector<BattleManagerEntity*>& entities) override;
};

/// Ready enter: from Boot only, the battle (spawners, droppers, both decks and line-ups, the
/// counts, the time limit), the preload of both parties and the crowd's start timer.
class ArenaBattleStateReadyTransitionOnEnterSystem final : public BattleStateReadyTransitionOnEnterSystem {
public:
    static constexpr const char* PARTY_ID = "Arena";
    explicit ArenaBattleStateReadyTransitionOnEnterSystem(ManagerEnv& env) : BattleStateReadyTransitionOnEnterSystem(env) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
    void PrepareBattle();
    void CreateUnitSpawners(float userSpawnCooltime, float enemySpawnCooltime, float userSpawnSpeedBoost,
                            float enemySpawnSpeedBoost);
};

/// Victory and Defeat: the battle unpaused, then to Teardown after 3 s.
class ArenaBattleStateEndSystem final : public BattleStateSystemBase {
public:
    static constexpr float kDelay = 3.0f;
    ArenaBattleStateEndSystem(ManagerEnv& env, GameEnums::BattleState state) : BattleStateSystemBase(env, state), end_(state) {}

protected:
    void Process(BattleManagerEntity& state) override;

private:
    GameEnums::BattleState end_;
};

/// Victory enter: the flag, and the spawners stop.
class ArenaBattleStateVictoryTransitionOnEnterSystem final : public BattleStateTransitionSystem {
public:
    explicit ArenaBattleStateVictoryTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Victory, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// Victory and Defeat exits: the flag cleared, the field reset, the finish call.
class ArenaBattleStateExitSystem final : public BattleStateTransitionSystem {
public:
    ArenaBattleStateExitSystem(ManagerEnv& env, GameEnums::BattleState state)
        : BattleStateTransitionSystem(env, state, Side::Exit) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// A deck unit's HP from its interface HP: rounded to the nearest integer, halves to even.
int64_t ArenaDeckHP(double interfaceHP);

}  // namespace Battle::Manager
