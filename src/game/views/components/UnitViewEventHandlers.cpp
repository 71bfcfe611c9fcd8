/*
 * Passes position and visibility changes of a battle entity on to its view; OnVisible does nothing
 * until a visibility component is wired or found by Awake.
 */
#include "game/views/components/UnitViewEventHandlers.h"

#include "contexts/BattleEntity.h"
#include "game/views/components/VisibleComp.h"

namespace Views::Refactor {

void UnitPositionEventHandler::OnPosition(BattleEntity* entity, const ::Battle::Vector2& value) {
    if (entity && entity->isBattleUnitStateDead()) return;
    MoveTo(value);
}

void VisibleEventHandler::Awake() {
    if (!visibleComp && gameObject()) visibleComp = gameObject()->GetComponent<Components::VisibleComp>();
}

void VisibleEventHandler::SetEntity(BattleEntity& entity) {
    // Kept only for the accessor: OnVisible acts on visibleComp, whatever entity is passed.
    entity_ = &entity;
    entity.AddVisibleListener(static_cast<IVisibleListener*>(this));
}

void VisibleEventHandler::OnVisible(BattleEntity* entity, bool value) {
    if (visibleComp) visibleComp->SetVisible(value);
}

}  // namespace Views::Refactor
