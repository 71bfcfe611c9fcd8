/*
 * Binds a portal's object to its battle entity, answers where attacks should aim, and turns battle
 * events into animation, glow, effects and sound. Start gathers the animators that the break and
 * glow events later drive. SetEntity looks up the components beside the view, registers it for the
 * events, links the entity, passes it on to the handlers and prepares the box follower. The aiming
 * methods and the hit effect measure that box, and fall back to the object's own origin while
 * there is none.
 */
#include "game/views/battle/BattlePortalView.h"

#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/base/encoding/Utils.h"
#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/HealthPointEventHandler.h"
#include "game/views/ViewEventHandlers.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/battle/UnitGlow.h"
#include "game/views/UnitViewServices.h"
#include "game/views/components/BattleUnitUI.h"
#include "game/views/components/FaceDirComp.h"
#include "game/views/components/TintShader.h"
#include "game/views/components/VisibleComp.h"
#include "game/views/components/UnitViewEventHandlers.h"

namespace Views::Battle {

namespace {

std::string BattleNameOf(BattleEntity& entity) {
    auto& battle = static_cast<BattleContext&>(entity.context());
    // A battle without a name yields an empty string, which is then used for the manager lookup
    // like any other name.
    return battle.hasBattleName() ? battle.battleName().Value : std::string();
}

}  // namespace

void BattlePortalView::Start() {
    if (gameObject() == nullptr) return;
    // The list is taken once. Before Start it is empty, so break and glow events touch no
    // animator, and animators added afterwards aren't included.
    bodyAnimators_ = gameObject()->GetComponentsInChildren<Engine::ParamAnimator>(false);
    for (Engine::ParamAnimator* animator : bodyAnimators_) {
        Engine::SceneObject* owner = animator->gameObject();
        // The glow event skips animators whose object has no tint shader, so each one gets its
        // shader here. An existing shader is kept.
        if (owner != nullptr && owner->GetComponent<Components::TintShader>() == nullptr) owner->AddComponent<Components::TintShader>();
    }
}

// Runs again on each binding, so the pointers match what the object carries at that moment. A
// component that isn't there leaves a null pointer, which is why the users of these fields test
// them first.
void BattlePortalView::CacheComponents() {
    if (gameObject() == nullptr) return;
    entityLinkerComp_ = gameObject()->GetComponent<EntityLinkerComp>();
    faceDirComp_ = gameObject()->GetComponent<Components::FaceDirComp>();
    visibleComp_ = gameObject()->GetComponent<Components::VisibleComp>();
    healthPointComp_ = gameObject()->GetComponent<Components::HealthPointComp>();
    positionEventHandler_ = gameObject()->GetComponent<PositionEventHandler>();
    faceDirEventHandler_ = gameObject()->GetComponent<FaceDirEventHandler>();
    visibleEventHandler_ = gameObject()->GetComponent<Refactor::VisibleEventHandler>();
    healthPointEventHandler_ = gameObject()->GetComponent<HealthPointEventHandler>();
}

void BattlePortalView::SetEntity(BattleEntity& entity) {
    CacheComponents();
    entity.AddBattlePortalStateTransitionListener(this);
    entity.AddBattleEventGlowListener(this);
    entity.AddBattleEventUnitHitEffectListener(this);
    entity.AddBattleEventUnitSoundEffectListener(this);
    auto& battle = static_cast<BattleContext&>(entity.context());
    const std::string battleName = BattleNameOf(entity);
    battleName_ = battleName;
    if (entityLinkerComp_ != nullptr)
        entityLinkerComp_->Link(entity, battle, services_ != nullptr ? services_->BattleManagerFor(battleName) : nullptr);
    destroyWatch_.Watch(entity, [this] { EntityOnDestroyEntity(); });
    // The HP handler is bound only if the entity already has its final HP stat at this point, so
    // that stat has to be in place before the view is bound.
    if (entity.hasBattleFinalStatHP() && healthPointEventHandler_ != nullptr) healthPointEventHandler_->SetEntity(entity);
    // The handlers get the component they drive before they get the entity, so whatever their
    // SetEntity applies at once already has a target.
    if (faceDirEventHandler_ != nullptr) faceDirEventHandler_->SetFaceDirComp(faceDirComp_);
    if (visibleEventHandler_ != nullptr) visibleEventHandler_->visibleComp = visibleComp_;
    if (positionEventHandler_ != nullptr) positionEventHandler_->SetEntity(entity);
    if (faceDirEventHandler_ != nullptr) faceDirEventHandler_->SetEntity(entity);
    if (visibleEventHandler_ != nullptr) visibleEventHandler_->SetEntity(entity);
    // One follower per portal object, initialised again for every binding.
    auto* box = gameObject() != nullptr ? gameObject()->GetComponent<::Views::BoundingBoxFollowerComp>() : nullptr;
    if (box == nullptr && gameObject() != nullptr) box = &gameObject()->AddComponent<::Views::BoundingBoxFollowerComp>();
    if (box != nullptr) box->Initialize(kBodyContainer);
    // Stays null only when the view has no object. The aiming methods then return the ground
    // position and a zero size.
    boundingBoxFollowerComp_ = box;
}

// The cached components, the box follower and the destroyed handler stay in place. The next
// SetEntity looks the components and the follower up again, while the handler lasts until it is
// replaced.
void BattlePortalView::Reset() {
    destroyWatch_.Drop();
    if (entityLinkerComp_ != nullptr && entityLinkerComp_->IsLinked()) entityLinkerComp_->UnLink();
}

void BattlePortalView::EntityOnDestroyEntity() {
    if (destroyedHandler_ && gameObject() != nullptr) destroyedHandler_(*gameObject());
}

// ---- target geometry ----

Engine::Vector3 BattlePortalView::BoxSize() const {
    if (boundingBoxFollowerComp_ == nullptr) return {};
    const Engine::Vector3 e = boundingBoxFollowerComp_->ExtentsWorld();
    // Extents reach from the centre to the faces, so they are doubled: extents of 0.5 by 1 make a
    // box of 1 by 2.
    return {2 * e.x, 2 * e.y, 2 * e.z};
}

BattlePortalView::Vector2 BattlePortalView::GetTargetLoc(Vector2 anchor) {
    if (boundingBoxFollowerComp_ == nullptr || gameObject() == nullptr) return GetTargetGroundPos();
    const Engine::SceneObject* parent = gameObject()->parent();
    // The centre is taken in the parent's space to match GetTargetGroundPos, which returns a local
    // position. Without a parent the world centre serves the same purpose.
    const Engine::Vector3 c = parent != nullptr ? boundingBoxFollowerComp_->CenterIn(*parent) : boundingBoxFollowerComp_->CenterWorld();
    const Engine::Vector3 size = BoxSize();
    // The anchor counts in box sizes from the centre, so 0.5 reaches an edge. With the centre at
    // (3, 2) and a box of 1 by 2, the anchor (0.5, -0.5) gives (3.5, 1), the lower right corner.
    return {c.x + anchor.x * size.x, c.y + anchor.y * size.y};
}

BattlePortalView::Vector2 BattlePortalView::GetTargetCenter() { return GetTargetLoc({0, 0}); }

// This is the object's origin and not the lower edge of the box. It is also the fallback of
// GetTargetLoc, so it mustn't call back into that method.
BattlePortalView::Vector2 BattlePortalView::GetTargetGroundPos() {
    if (gameObject() == nullptr) return {};
    const Engine::Vector3& p = gameObject()->localPosition();
    return {p.x, p.y};
}

float BattlePortalView::GetTargetHeight() const { return BoxSize().y; }
float BattlePortalView::GetTargetWidth() const { return BoxSize().x; }
// A disabled view, or an inactive object anywhere above the portal, makes it no target.
bool BattlePortalView::IsTargetActive() const { return enabled && gameObject() != nullptr && gameObject()->activeInHierarchy(); }

// ---- battle events ----

void BattlePortalView::OnBattlePortalStateTransition(BattleEntity*, const GameEnums::PortalState&, const GameEnums::PortalState& transitTo) {
    // The state is compared by its number, and every transition that doesn't end in Dead is
    // ignored. The state it came from plays no part.
    if (static_cast<std::int32_t>(transitTo) != kPortalStateDead) return;
    for (Engine::ParamAnimator* animator : bodyAnimators_) animator->SetTrigger(kBreakTrigger);
    if (services_ != nullptr) services_->PlayPlainSFX(kBreakSound, false);
}

void BattlePortalView::OnBattleEventGlow(BattleEntity*, const ::Battle::Event::GlowColor& damageColor, bool isCritical) {
    std::shared_ptr<const GlowColors> colors;
    // Loaded once per event and shared by all animators. The shared pointer keeps the colours
    // alive through the loop, and it stays null when there are no services or assets, so
    // GlowDamage is then handed a null pointer.
    if (services_ != nullptr && services_->Assets() != nullptr) colors = LoadDamageGlowColors(*services_->Assets());
    // FireRed is the one colour with a name of its own here. Any other value uses the default
    // entry.
    const char* name = damageColor == ::Battle::Event::GlowColor::FireRed ? "FireRed" : "Default";
    for (Engine::ParamAnimator* animator : bodyAnimators_) {
        Engine::SceneObject* owner = animator->gameObject();
        auto* tint = owner != nullptr ? owner->GetComponent<Components::TintShader>() : nullptr;
        if (tint != nullptr) GlowDamage(*tint, isCritical, colors.get(), name);
    }
}

void BattlePortalView::OnBattleEventUnitHitEffect(BattleEntity* entity, bool, bool showHitEffect, const ::Battle::UnitHitEffectType&,
                                                  const std::string& hitEffectPrefabID) {
    if (!showHitEffect || entity == nullptr || gameObject() == nullptr || services_ == nullptr) return;
    // Without a box both the extents and the centre are zero, which puts the effect on the
    // portal's origin.
    const Engine::Vector3 e = boundingBoxFollowerComp_ != nullptr ? boundingBoxFollowerComp_->ExtentsWorld() : Engine::Vector3{};
    // A portal with no facing component is treated like one that doesn't face right.
    const float s = faceDirComp_ != nullptr && faceDirComp_->FaceDir() == GameEnums::DirX::Right ? 1.0f : -1.0f;
    const float a = ::Q407::Helper::Utils::RandFloatIn(0.9f, 1.1f);
    const float b = ::Q407::Helper::Utils::RandFloatIn(-0.2f, 0.2f);
    const Engine::Vector3 centre = boundingBoxFollowerComp_ != nullptr ? boundingBoxFollowerComp_->CenterIn(*gameObject()) : Engine::Vector3{};
    SimpleEffectRequest request;
    request.effectID = hitEffectPrefabID;
    // The request holds a pointer to the name, so it is given the member, which outlives this
    // call, and not a temporary string.
    request.battleName = &battleName_;
    request.parent = gameObject();
    // The effect lands near the side edge, with some scatter so that repeated hits don't overlap
    // exactly. For a centre at 0 and extents of 0.5 by 1, facing right gives an x between 0.45 and
    // 0.55 and a y between -0.2 and 0.2.
    request.localPosition = {centre.x + e.x * s * a, centre.y + e.y * b, centre.z};
    request.faceDir = GameEnums::DirX::Left;
    request.scale = 1.0f;
    request.lifeTime = 5.0f;
    request.layerByY = false;
    services_->ShowSimpleEffect(request);
}

void BattlePortalView::OnBattleEventUnitSoundEffect(BattleEntity*, const std::string& soundID) {
    if (services_ == nullptr || entityLinkerComp_ == nullptr || entityLinkerComp_->battleContext() == nullptr) return;
    BattleContext* battle = entityLinkerComp_->battleContext();
    // The name comes from the linked battle and not from the stored battleName_, so a portal
    // without a linked battle makes no sound here.
    services_->PlaySFX(battle->hasBattleName() ? battle->battleName().Value : std::string(), soundID);
}

}  // namespace Views::Battle
