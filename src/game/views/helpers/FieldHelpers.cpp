/*
 * Small components that fit scene objects to the battle field: a shadow sized and placed from a
 * bounding box, a depth derived from height, a draw order derived from depth, and a renderer
 * switched on with its object. ShadowComp needs Initialize before its updates do anything; it then
 * sizes the shadow once and moves it on every LateUpdate. WorldRendererComp classifies its
 * renderer in OnEnable, and Update combines that class with the row on the field.
 */
#include "game/views/helpers/FieldHelpers.h"

#include <typeinfo>

#include "game/meta/AssetService.h"
#include "game/views/SceneFind.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Renderers.h"
#include "platform/engine/Skeleton.h"

namespace Views::Helpers {

// ---------------------------------------------------------------- shadow

void ShadowComp::Initialize(Battle::IBoundingBoxFollower* box, float altitude) {
    box_ = box;
    altitude_ = altitude;
    // Lets Update fit the shadow again, as the new box may have another width.
    sizeSet_ = false;
    // A zero scale means the authored scale has not been read yet. It is read once, because Update
    // overwrites the container's scale and reading it again would multiply one fit onto another.
    if (orgLocalScale_ == Engine::Vector3{0, 0, 0} && gameObject() != nullptr) {
        shadowCont_ = FindChildDeep(*gameObject(), kContainer);
        if (shadowCont_ != nullptr) orgLocalScale_ = TransformOf(*shadowCont_).localScale;
    }
}

void ShadowComp::Update() {
    // Waits over as many updates as it takes for the box to exist, then fits once per Initialize.
    if (sizeSet_ || box_ == nullptr || !box_->HasBox() || shadowCont_ == nullptr) return;
    const float a = 2 * box_->ExtentsWorld().x;
    const ShadowBox* sprite = shadowCont_->GetComponentInChildren<ShadowBox>(true);
    const float b = sprite != nullptr ? sprite->width : 0.0f;
    if (b == 0) return;
    // With a half width of 0.6, a is 1.2; a shadow 2.4 wide gives the factor 0.5. Height uses the
    // same width ratio, so the shadow keeps its authored proportions.
    TransformOf(*shadowCont_).localScale = {orgLocalScale_.x * a / b, orgLocalScale_.y * a / b, orgLocalScale_.z};
    sizeSet_ = true;
}

void ShadowComp::LateUpdate() {
    if (box_ == nullptr || !box_->HasBox() || shadowCont_ == nullptr) return;
    const Engine::Vector3 p = box_->FollowerWorld();
    // A negative yDiff_ lowers the shadow further and keeps the follower's depth; otherwise it is
    // ignored and depth is 0. For a follower at (2, 5, 3) and altitude 1, yDiff_ -0.5 gives (2,
    // 3.5, 3) and yDiff_ 0 gives (2, 4, 0).
    if (yDiff_ < 0) {
        shadowCont_->SetPosition({p.x, p.y + yDiff_ - altitude_, p.z});
    } else {
        shadowCont_->SetPosition({p.x, p.y - altitude_, 0});
    }
}

void ShadowComp::SetHidden(bool hidden) {
    if (shadowCont_ != nullptr) shadowCont_->SetActive(!hidden);
}

void ShadowComp::ShowBossMark(bool show) {
    // The mark is created on the first show and afterwards just switched on and off. Hiding it
    // before that loads nothing, and a failed load is tried again on the next show.
    if (show && bossMark_ == nullptr && shadowCont_ != nullptr && assets_ != nullptr) {
        if (auto prefab = assets_->LoadAssetPrefab(kBossMarkFolder, kBossMark)) bossMark_ = &prefab->CreateInst(*shadowCont_, false);
    }
    if (bossMark_ != nullptr) bossMark_->SetActive(show);
}

// The colour is the tint of the sprite renderer in the container (the first, at any depth).
Color ShadowComp::SpriteColor() const {
    const auto* sprite =
        shadowCont_ != nullptr ? shadowCont_->GetComponentInChildren<Engine::SpriteRenderer>(true) : nullptr;
    // White stands in when there is no container or sprite; SetSpriteColor does nothing in that
    // case.
    return sprite != nullptr ? Color{sprite->color.r, sprite->color.g, sprite->color.b, sprite->color.a} : kWhite;
}

void ShadowComp::SetSpriteColor(Color color) {
    if (auto* sprite =
            shadowCont_ != nullptr ? shadowCont_->GetComponentInChildren<Engine::SpriteRenderer>(true) : nullptr)
        sprite->color = {color.r, color.g, color.b, color.a};
}

// ---------------------------------------------------------------- depth from height

void CopyY2ZPositionComp::Update() {
    if (gameObject() == nullptr) return;
    const auto p = gameObject()->localPosition();
    // Replaces the local z on every update, so a depth set by other code does not last.
    gameObject()->SetLocalPosition({p.x, p.y, p.y * Y_TO_Z_RATE});
}

// ---------------------------------------------------------------- sorting on the field

WorldRendererComp::SortType WorldRendererComp::ParticleSortType(const std::string& materialName) {
    if (materialName == "ParticleAdditive") return SortType::ParticleAdditive;
    if (materialName == "ParticleAlpha") return SortType::ParticleAlpha;
    if (materialName == "ParticleMultiply") return SortType::ParticleMultiply;
    return SortType::Other;
}

void WorldRendererComp::OnEnable() {
    // The class is settled once a renderer is found; a material changed later is not noticed, even
    // after disabling and enabling again.
    if (renderer_ != nullptr || gameObject() == nullptr) return;
    renderer_ = gameObject()->GetComponent<Engine::Renderer>();
    slotAdjust_ = 0;
    // Tested before the mesh case, so an object with a skeleton sorts as one whatever renderer it
    // carries.
    if (gameObject()->GetComponent<Engine::SkeletonAnimation>() != nullptr || dynamic_cast<Engine::LineRenderer*>(renderer_) != nullptr) {
        sortType_ = SortType::Skeleton;
    } else if (auto* mesh = dynamic_cast<Engine::MeshRenderer*>(renderer_)) {
        // A particle-like renderer: by its material, nothing without one or while off; a sorting
        // fudge of 1 or more draws it one row further back.
        const bool sorted = mesh->enabled && !mesh->sharedMaterial.empty();
        sortType_ = sorted ? ParticleSortType(mesh->sharedMaterial) : SortType::Other;
        const auto* particles = dynamic_cast<Engine::ParticleSystemRenderer*>(mesh);
        if (sorted && particles != nullptr && particles->sortingFudge >= 1) slotAdjust_ = 1;
    } else if (renderer_ != nullptr && typeid(*renderer_) == typeid(Engine::SpriteRenderer)) {
        // The exact type is required: a renderer derived from SpriteRenderer falls through to
        // Other.
        sortType_ = SortType::Sprite;
    } else {
        sortType_ = SortType::Other;
    }
}

void WorldRendererComp::Update() {
    if (gameObject() == nullptr) return;
    if (field_ == nullptr)
        for (Engine::SceneObject* p = gameObject()->parent(); p != nullptr; p = p->parent())
            if (p->name() == fieldName_) {
                // The nearest ancestor with the field's name is kept; until one is found the
                // search repeats on every update.
                field_ = p;
                break;
            }
    // Renderers on another sorting layer keep the order they were given.
    if (field_ == nullptr || renderer_ == nullptr || renderer_->sortingLayerName != kSortingLayer || !rowOf_) return;
    const float z = (gameObject()->position() - field_->position()).z;
    // Rows are 3 units of depth apart, measured from the field: 7.5 behind its origin passes 2.5
    // to rowOf_, which turns it into a row.
    const std::int32_t order = SortingOrder(sortType_, rowOf_(z / 3.0f), slotAdjust_);
    if (renderer_->sortingOrder != order) renderer_->sortingOrder = order;
}

// ---------------------------------------------------------------- renderer on enable

void TurnOnRendererOnEnable::OnEnable() {
    if (gameObject() == nullptr) return;
    if (auto* r = gameObject()->GetComponent<Engine::Renderer>()) r->enabled = true;
}

}  // namespace Views::Helpers
