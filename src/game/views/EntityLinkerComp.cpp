#include "game/views/EntityLinkerComp.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"

namespace Views {

void EntityLinkerComp::Link(BattleEntity& entity, BattleContext& battle, BattleManagerContext* battleManager) {
    entity_ = &entity;
    battle_ = &battle;
    battleManager_ = battleManager;
}

void EntityLinkerComp::UnLink() {
    entity_ = nullptr;
    battle_ = nullptr;
    battleManager_ = nullptr;
}

bool EntityLinkerComp::IsValidBattleState() const {
    if (entity_ == nullptr || battle_ == nullptr) return false;
    if (battle_->isReadyToDeactivate()) return false;
    return battleManager_ == nullptr || !battleManager_->isReadyToDeactivate();
}

}  // namespace Views
