#pragma once
// The consumers of the pause and restart requests of one battle manager.
//
// Pause requests (by a skill cut-in, by a tutorial step) and restart requests are one-step
// entities; a consumer flags a request destroyed and the manager's cleanup destroys it at the
// end of the step. Requests made outside Combat are dropped. Each pause system applies at most
// one change of the pause state per step (the tutorial system runs first); a request that
// cannot apply yet (a second pause while paused) waits on its entity.
#include <vector>

#include "game/battle/manager/ManagerEnv.h"
#include "platform/ecs/Systems.h"

namespace Battle::Manager {

/// The loop both pause systems share: requests in group order, dropped outside Combat; the first
/// request that applies ends the step's turn.
class PauseRequestSystem : public Ecs::IExecuteSystem {
public:
    void Execute() final;

protected:
    enum class Outcome { Applied, Dropped, Waits };
    PauseRequestSystem(ManagerEnv& env, Ecs::Group<BattleManagerEntity>& requests) : env_(env), requests_(requests) {}
    /// Applies the request (toggling the pause) or says why not; `paused` is the pause state.
    virtual Outcome Take(BattleManagerEntity& request, bool paused) = 0;

    ManagerEnv& env_;

private:
    Ecs::Group<BattleManagerEntity>& requests_;
    std::vector<BattleManagerEntity*> buffer_;
};

class PauseByBattleTutoSystem final : public PauseRequestSystem {
public:
    explicit PauseByBattleTutoSystem(ManagerEnv& env);

private:
    Outcome Take(BattleManagerEntity& request, bool paused) override;
};

class PauseBySkillSystem final : public PauseRequestSystem {
public:
    explicit PauseBySkillSystem(ManagerEnv& env);

private:
    Outcome Take(BattleManagerEntity& request, bool paused) override;
};

/// In Combat or Defeat, takes the first restart request: that state to Restart, now. In any
/// other state requests wait.
class RestartSystem final : public Ecs::IExecuteSystem {
public:
    explicit RestartSystem(ManagerEnv& env);
    void Execute() override;

private:
    ManagerEnv& env_;
    Ecs::Group<BattleManagerEntity>& requests_;
};

}  // namespace Battle::Manager
