#pragma once
// Battle::EntityManageService: wipes a battle between fights. Every entity of the battle
// context that lacks DontDestroyOnResetComponent is destroyed, in the order of the context's
// entity array; entities created while the wipe runs are not visited. The entities that hold
// the battle name, the listener-UI flag and the per-battle services carry that flag, so the
// battle keeps its name and services across a reset.
#include <vector>

#include "contexts/BattleContext.h"

namespace Battle {

class EntityManageService {
public:
    explicit EntityManageService(BattleContext& battleContext) : _currentBattleContexts(&battleContext) {}

    void ResetBattle();

    BattleContext& battleContext() const { return *_currentBattleContexts; }

private:
    BattleContext* _currentBattleContexts;
    std::vector<BattleEntity*> entities_;  // reused copy of the entity array
};

/// A plain holder of the two services of a battle, in this order.
struct Services {
    Services(class LogicService* logicServices, EntityManageService* entityManageService)
        : LogicService(logicServices), EntityManageService(entityManageService) {}
    class LogicService* LogicService;
    Battle::EntityManageService* EntityManageService;
};

}  // namespace Battle
