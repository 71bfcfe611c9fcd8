/*
 * Ties a ward's game object to a battle entity and lets it go again. Awake looks up the
 * components, SetEntity links them and starts watching for the entity's destruction, and Reset
 * undoes this so the view can take another entity. The derived ward also stretches its animation
 * to the ward's duration.
 */
#include "game/views/battle/WardView.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/UnitViewServices.h"

namespace Views::Battle {

// A component that is not found stays null, and the later steps skip it.
void WardView::Awake() {
    if (gameObject() == nullptr) return;
    entityLinkerComp_ = gameObject()->GetComponent<EntityLinkerComp>();
    positionEventHandler_ = gameObject()->GetComponent<PositionEventHandler>();
    faceDirEventHandler_ = gameObject()->GetComponent<FaceDirEventHandler>();
}

void WardView::SetEntity(BattleEntity& entity) {
    auto& battle = static_cast<BattleContext&>(entity.context());
    const std::string battleName = battle.hasBattleName() ? battle.battleName().Value : std::string();
    if (entityLinkerComp_ != nullptr)
        entityLinkerComp_->Link(entity, battle, services_ != nullptr ? services_->BattleManagerFor(battleName) : nullptr);
    if (positionEventHandler_ != nullptr) positionEventHandler_->SetEntity(entity);
    if (faceDirEventHandler_ != nullptr) faceDirEventHandler_->SetEntity(entity);
    // Starting a watch drops the previous one, so only the latest entity can report its
    // destruction.
    destroyWatch_.Watch(entity, [this] { OnDestroyEntity(); });
}

void WardView::Reset() {
    // The watch ends first, so no destruction is reported for a ward that has been reset. The
    // destroyed handler itself is kept.
    destroyWatch_.Drop();
    if (entityLinkerComp_ != nullptr && entityLinkerComp_->IsLinked()) entityLinkerComp_->UnLink();
    if (positionEventHandler_ != nullptr) positionEventHandler_->UnsetEntity();
    if (faceDirEventHandler_ != nullptr) faceDirEventHandler_->UnsetEntity();
}

void WardView::SetEntityDestroyedHandler(DestroyedHandler handler) { destroyedHandler_ = std::move(handler); }

// Raising the event with nobody to hear it does nothing.
void WardView::OnDestroyEntity() {
    if (destroyedHandler_ && gameObject() != nullptr) destroyedHandler_(*gameObject());
}

void VuzuvozWardView::Start() {
    if (gameObject() != nullptr) skeletonAnimation_ = gameObject()->GetComponentInChildren<Engine::SkeletonAnimation>(true);
}

void VuzuvozWardView::SetEntity(BattleEntity& entity) {
    // The base call must come first: entity() reads the linker, which has no new entity until
    // then.
    WardView::SetEntity(entity);
    if (BattleEntity* linked = WardView::entity()) linked->AddBattleUnitVUZUVOZEventWardPlacedListener(this);
}

void VuzuvozWardView::Reset() {
    WardView::Reset();
    // Clears the last ward's time scale, so a reused view starts at normal speed.
    if (skeletonAnimation_ != nullptr) skeletonAnimation_->timeScale = 1.0f;
}

void VuzuvozWardView::OnBattleUnitVUZUVOZEventWardPlaced(BattleEntity*, float wardDuration) {
    // A ward always lasts a while; a duration of 0 or less would stop or reverse the animation.
    if (skeletonAnimation_ == nullptr || !(wardDuration > 0)) return;
    // A ward of 10 s plays the 3.33 s animation at a third of its speed, one of 2 s at about 1.67
    // times.
    skeletonAnimation_->timeScale = kPlacedSeconds / wardDuration;
}

}  // namespace Views::Battle
