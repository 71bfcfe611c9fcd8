/*
 * Moves a battle's backdrop with the camera and ties it to a battle entity. SetEntity links the
 * background to that entity and watches for its destruction, and Reset undoes both. On every
 * update a layer asks the background above it for the camera's offset and size rate, then rebuilds
 * its own position and scale from the values it stored in Awake. The bazaar variant also listens
 * to the positions of the battle's spawners between SetEntity and Reset. Awake has to run before
 * SetEntity, because it finds or adds the link component that SetEntity uses.
 */
#include "game/views/battle/BattleBackgroundView.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/UnitViewServices.h"
#include "game/views/camera/BattleFieldCameraBase.h"
#include "platform/engine/Effects.h"

namespace Views::Battle {

namespace {

Engine::Vector3 LocalScaleOf(const Engine::SceneObject& object) {
    const auto* t = object.GetComponent<Engine::LocalTransform>();
    return t != nullptr ? t->localScale : Engine::Vector3{1, 1, 1};
}

}  // namespace

// ---- background ----

BattleBackgroundView::CameraSource& BattleBackgroundView::ActiveCameraSource() {
    // One source serves all backgrounds. As a function-local static it is built on first use, so
    // it can be installed before a background exists.
    static CameraSource source;
    return source;
}

void BattleBackgroundView::Awake() {
    if (gameObject() == nullptr) return;
    entityLinkerComp_ = gameObject()->GetComponent<EntityLinkerComp>();
    if (entityLinkerComp_ == nullptr) entityLinkerComp_ = &gameObject()->AddComponent<EntityLinkerComp>();
}

Camera::BattleFieldCameraBase* BattleBackgroundView::BattleFieldCamera() const {
    if (battleFieldCameraOverride_ != nullptr) return battleFieldCameraOverride_;
    const CameraSource& source = ActiveCameraSource();
    // Calling an empty std::function throws, so a source that was never installed is answered with
    // null.
    return source ? source() : nullptr;
}

::Battle::Vector2 BattleBackgroundView::CameraOffsetFromCenter() const {
    const Engine::Vector3 b = gameObject() != nullptr ? gameObject()->localPosition() : Engine::Vector3{};
    const Camera::BattleFieldCameraBase* camera = BattleFieldCamera();
    const Engine::Vector3 c = camera != nullptr ? camera->Position() : Engine::Vector3{};
    // If the background stands at x 2 and the camera 3 to the right of the field's centre, the
    // offset is 3. With no camera, c stays at the origin, so the result is then the negated centre
    // position and not zero.
    return {c.x - (b.x + Camera::BattleFieldCameraBase::BATTLE_FIELD_CENTER_X), c.y - (b.y + Camera::BattleFieldCameraBase::BATTLE_FIELD_CENTER_Y)};
}

float BattleBackgroundView::CameraSizeRate() const {
    Camera::BattleFieldCameraBase* camera = BattleFieldCamera();
    // A rate of 0 without a camera leaves the layers at the scale they were placed with.
    return camera != nullptr ? camera->GetCameraSizeRate() : 0.0f;
}

void BattleBackgroundView::SetEntity(BattleEntity& entity) {
    auto& battle = static_cast<BattleContext&>(entity.context());
    const std::string battleName = battle.hasBattleName() ? battle.battleName().Value : std::string();
    // The manager may be null here, and the link is made all the same.
    BattleManagerContext* manager = services_ != nullptr ? services_->BattleManagerFor(battleName) : nullptr;
    if (entityLinkerComp_ != nullptr) entityLinkerComp_->Link(entity, battle, manager);
    destroyWatch_.Watch(entity, [this] { EntityOnDestroyEntity(); });
    InitializeBattleView(battleName);
}

void BattleBackgroundView::Reset() {
    destroyWatch_.Drop();
    // The IsLinked test lets Reset run twice, or before a first binding, without unlinking
    // something that isn't linked.
    if (entityLinkerComp_ != nullptr && entityLinkerComp_->IsLinked()) entityLinkerComp_->UnLink();
}

void BattleBackgroundView::EntityOnDestroyEntity() {
    // Only reports the object. Unbinding is left to whoever set the handler, since nothing is
    // reset here.
    if (destroyedHandler_ && gameObject() != nullptr) destroyedHandler_(*gameObject());
}

// ---- parallax layer ----

void BattleBGLayer::Awake() {
    // The walk starts at the layer's own object and stops at the nearest background.
    for (Engine::SceneObject* o = gameObject(); o != nullptr && backgroundView_ == nullptr; o = o->parent())
        backgroundView_ = o->GetComponent<BattleBackgroundView>();
    if (gameObject() == nullptr) return;
    orgLocalPosition_ = {gameObject()->localPosition().x, gameObject()->localPosition().y};
    orgLocalScale_ = LocalScaleOf(*gameObject());
}

void BattleBGLayer::Update() {
    if (backgroundView_ == nullptr || gameObject() == nullptr) return;
    const ::Battle::Vector2 offset = backgroundView_->CameraOffsetFromCenter();
    // Computed from the stored position, so frames don't add up: placed at x 1 with a rate of 0.5
    // and an offset of 4, the layer stands at 3 however often this runs. The local z becomes 0
    // whatever it was at placement.
    gameObject()->SetLocalPosition({orgLocalPosition_.x + FollowRate.x * offset.x, orgLocalPosition_.y + FollowRate.y * offset.y, 0});
    const float grow = ScaleRate * backgroundView_->CameraSizeRate();
    auto* transform = gameObject()->GetComponent<Engine::LocalTransform>();
    if (transform == nullptr) transform = &gameObject()->AddComponent<Engine::LocalTransform>();
    // The growth is added and not multiplied: a ScaleRate of 0.2 at a size rate of 0.5 turns a
    // scale of 2 into 2.1.
    transform->localScale = {orgLocalScale_.x + grow, orgLocalScale_.y + grow, orgLocalScale_.z + grow};
}

// ---- bazaar ----

void BazaarBackgroundView::Awake() {
    BattleBackgroundView::Awake();
    if (gameObject() == nullptr) return;
    // Crowds without a set reference keep the pointer they already have, such as the one the copy
    // constructor took over.
    if (crowdLeftRef.set) crowdLeft = crowdLeftRef.Resolve(*gameObject());
    if (crowdRightRef.set) crowdRight = crowdRightRef.Resolve(*gameObject());
}

void BazaarBackgroundView::SetEntity(BattleEntity& entity) {
    BattleBackgroundView::SetEntity(entity);
    auto& battle = static_cast<BattleContext&>(entity.context());
    // The group is read once per binding, so a spawner that joins later isn't followed. Reset has
    // to come before another SetEntity, because this assignment overwrites the list that Reset
    // needs to take the listeners off.
    spawners_ = battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities();
    for (BattleEntity* spawner : spawners_) spawner->AddPositionListener(this);
}

void BazaarBackgroundView::Reset() {
    // A pooled background hears no spawner of the battle it left.
    for (BattleEntity* spawner : spawners_)
        if (spawner->isEnabled() && spawner->hasPositionListener()) spawner->RemovePositionListener(this, true);
    spawners_.clear();
    BattleBackgroundView::Reset();
}

void BazaarBackgroundView::OnPosition(BattleEntity* entity, const ::Battle::Vector2& value) {
    if (entity == nullptr || gameObject() == nullptr) return;
    // The world x of the spawner's x in the background's own space (its scale counts).
    const float scaleX = LocalScaleOf(*gameObject()).x;
    // With the background at world x 10 and scaled by 0.5, a spawner at x 4 gives 12. Only the
    // background's own scale enters, not that of its parents.
    const float w = gameObject()->position().x + scaleX * value.x;
    // A spawner without a team counts as not the user's and moves the right crowd.
    const bool userSide = entity->hasBattleTeam() && entity->battleTeam().Value == GameEnums::TeamType::User;
    Engine::SceneObject* crowd = userSide ? crowdLeft : crowdRight;
    if (crowd == nullptr) return;
    const Engine::Vector3 world = crowd->position();
    crowd->SetPosition({w, world.y, world.z});
    const Engine::Vector3 local = crowd->localPosition();
    // The world position has to be set first, because the local x corrected here is read back from
    // it. A local x of 2 under a scale of 0.5 becomes 4, and a zero scale skips the division. The
    // depth is derived anew from the local y.
    crowd->SetLocalPosition({scaleX != 0 ? local.x / scaleX : local.x, local.y, local.y * kYToZRate});
}

}  // namespace Views::Battle
