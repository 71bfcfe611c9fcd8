#include "game/views/EntityLinkerComp.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "game/contexts/root/EntityObjectLookup.h"

namespace Views {

void EntityLinkerComp::Link(BattleEntity& entity, BattleContext& battle, BattleManagerContext* battleManager) {
    if (IsLinked()) UnLink();  // a rebind leaves no entry of the earlier entity behind
    entity_ = &entity;
    battle_ = &battle;
    battleManager_ = battleManager;
    // Views that act on another unit (skill targets) find its object by entity id.
    if (entity.hasId() && battle.hasBattleObjectLookupService()) {
        linkedId_ = entity.id().Value;
        battle.ObjLookup()->SetLookup(*linkedId_, gameObject());
    }
}

void EntityLinkerComp::UnLink() {
    if (linkedId_ && battle_ != nullptr && battle_->hasBattleObjectLookupService()) {
        EntityObjectLookup* lookup = battle_->ObjLookup();
        // Only this view's own entry: a newer view may have taken the id since.
        if (lookup->GetGameObject(*linkedId_) == gameObject()) lookup->RemoveLookup(*linkedId_);
    }
    linkedId_.reset();
    entity_ = nullptr;
    battle_ = nullptr;
    battleManager_ = nullptr;
}

bool EntityLinkerComp::IsValidBattleState() const {
    if (entity_ == nullptr || battle_ == nullptr) return false;
    if (battle_->isReadyToDeactivate()) return false;
    // A view linked without a battle manager (made without view services, as the headless tools
    // make them) still follows its battle: requiring the manager would leave it deaf to every
    // event, while its battle's own flag still stops it at the teardown.
    return battleManager_ == nullptr || !battleManager_->isReadyToDeactivate();
}

}  // namespace Views
