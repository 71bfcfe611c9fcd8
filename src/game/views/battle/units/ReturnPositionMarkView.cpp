/*
 * Ties a scene object to one battle entity at a time. Awake caches the sibling components,
 * SetEntity connects them, the destroy watch and the pause listeners to the entity, and Reset
 * takes those connections down again. When the watched entity is destroyed, the handler set from
 * outside receives the scene object.
 */
#include "game/views/battle/units/ReturnPositionMarkView.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/UnitViewServices.h"

namespace Views::Battle::Units {

void ReturnPositionMarkView::Awake() {
    if (gameObject() == nullptr) return;
    entityLinkerComp_ = gameObject()->GetComponent<EntityLinkerComp>();
    positionEventHandler_ = gameObject()->GetComponent<PositionEventHandler>();
}

void ReturnPositionMarkView::SetEntity(BattleEntity& entity) {
    entity_ = &entity;
    destroyWatch_.Watch(entity, [this] { OnDestroyEntity(); });
    auto& battle = static_cast<BattleContext&>(entity.context());
    // A battle without a name goes on as the empty string, both for the manager lookup and for the
    // base view.
    const std::string battleName = battle.hasBattleName() ? battle.battleName().Value : std::string();
    if (entityLinkerComp_ != nullptr)
        entityLinkerComp_->Link(entity, battle, services_ != nullptr ? services_->BattleManagerFor(battleName) : nullptr);
    if (positionEventHandler_ != nullptr) positionEventHandler_->SetEntity(entity);
    InitializeBattleView(battleName);
    RegisterPauseListeners();
}

// The destroyed handler is kept, so it also serves the next binding. The IsLinked check lets a
// reset run on a view that was never bound.
void ReturnPositionMarkView::Reset() {
    UnregisterPauseListeners();
    destroyWatch_.Drop();
    if (entityLinkerComp_ != nullptr && entityLinkerComp_->IsLinked()) entityLinkerComp_->UnLink();
    if (positionEventHandler_ != nullptr) positionEventHandler_->UnsetEntity();
    entity_ = nullptr;
}

void ReturnPositionMarkView::SetEntityDestroyedHandler(DestroyedHandler handler) { destroyedHandler_ = std::move(handler); }

void ReturnPositionMarkView::OnDestroyEntity() {
    if (destroyedHandler_ && gameObject() != nullptr) destroyedHandler_(*gameObject());
}

}  // namespace Views::Battle::Units
