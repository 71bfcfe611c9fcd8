/*
 * Applies an entity's position and facing events to the bound view: one handler moves its own
 * object, the other passes the direction to the wired facing part.
 */
#include "game/views/ViewEventHandlers.h"

#include "contexts/BattleEntity.h"

namespace Views {

void PositionEventHandler::SetEntity(BattleEntity& entity) {
    entity_ = &entity;
    entity.AddPositionListener(static_cast<IPositionListener*>(this));
}

void PositionEventHandler::OnPosition(BattleEntity* entity, const ::Battle::Vector2& value) { MoveTo(value); }

void PositionEventHandler::MoveTo(const ::Battle::Vector2& value) {
    // A height of 2 gives a depth of 2 × 3 = 6.
    if (Engine::SceneObject* go = gameObject()) go->SetLocalPosition({value.x, value.y, value.y * kYToZRate});
}

void FaceDirEventHandler::SetEntity(BattleEntity& entity) {
    entity_ = &entity;
    entity.AddBattleFaceDirListener(static_cast<IBattleFaceDirListener*>(this));
}

void FaceDirEventHandler::OnBattleFaceDir(BattleEntity* entity, const GameEnums::DirX& value) {
    // Until a facing part is wired, events are dropped.
    if (faceDirComp) faceDirComp->SetFaceDir(value);
}

}  // namespace Views
