/*
 * Empties a battle by walking a private copy of its entity array, so destroying entries cannot
 * disturb the loop.
 */
#include "game/battle/EntityManageService.h"

#include "contexts/BattleEntity.h"

namespace Battle {

void EntityManageService::ResetBattle() {
    _currentBattleContexts->GetEntities(entities_);
    for (BattleEntity* e : entities_) {
        if (!e->isEnabled() || e->isDontDestroyOnReset()) continue;
        e->Destroy();
    }
    entities_.clear();
}

}  // namespace Battle
