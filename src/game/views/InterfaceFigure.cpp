/*
 * Prepares a unit figure for display in an interface picture and ties a shadow to it. Dress comes
 * after the figure is made, BindShadow once it stands in its slot, and UnbindShadow after it is
 * destroyed. The slot's BoundingBoxFollowerComp is the shared link: the shadow follows it, and
 * BoxToShadowScale measures it.
 */
#include "game/views/InterfaceFigure.h"

#include <cmath>

#include "game/viewdata/UnitArtInfo.h"
#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/SceneFind.h"
#include "game/views/UnitSkin.h"
#include "game/views/helpers/FieldHelpers.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"

namespace Views::InterfaceFigure {

void Dress(Engine::SceneObject& figure, const std::string& bodySkinID, const std::vector<std::string>& costumeSkins) {
    for (Engine::ControllerAnimator* animator : figure.GetComponentsInChildren<Engine::ControllerAnimator>(true))
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    for (Engine::Animator* animator : figure.GetComponentsInChildren<Engine::Animator>(true))
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    for (Engine::ParticleEffect* particles : figure.GetComponentsInChildren<Engine::ParticleEffect>(true))
        particles->useUnscaledTime = true;
    for (Engine::SkeletonAnimation* skeleton : figure.GetComponentsInChildren<Engine::SkeletonAnimation>(true)) {
        skeleton->alpha = 1.0f;
        skeleton->unscaledTime = true;
        // A skeleton without data or without a named skin keeps what it shows; the data is
        // dereferenced to build the skin, so the null test must come first.
        if (skeleton->skeletonData && !skeleton->skin.name.empty())
            skeleton->SetSkin(UnitSkin::CreateSkin(*skeleton->skeletonData, bodySkinID, kBodySuffix, costumeSkins));
        // A step of zero time poses the skeleton without advancing its animation. It comes after
        // SetSkin so that the pose is made with the new skin.
        skeleton->Update(0);
    }
}

float Altitude(const Engine::SceneObject& figure) {
    const auto* art = figure.GetComponentInChildren<UnitArtInfo>(true);
    return art != nullptr ? art->Altitude : 0.0f;
}

BoundingBoxFollowerComp* BindShadow(Engine::SceneObject& slot, const std::string& bodyContName, Engine::SceneObject* shadow,
                                    const Engine::SceneObject& figure) {
    // Tested before anything is added, so a failed bind leaves slot and shadow untouched.
    if (shadow == nullptr || FindChildDeep(slot, bodyContName) == nullptr) return nullptr;
    auto* follower = slot.GetComponent<BoundingBoxFollowerComp>();
    if (follower == nullptr) follower = &slot.AddComponent<BoundingBoxFollowerComp>();
    // Looks the skeleton up anew on each bind, also for a reused follower, so the figure must
    // already be below the container.
    follower->Initialize(bodyContName);
    auto* comp = shadow->GetComponent<Helpers::ShadowComp>();
    if (comp == nullptr) comp = &shadow->AddComponent<Helpers::ShadowComp>();
    shadow->SetActive(true);
    comp->Initialize(follower, Altitude(figure));
    comp->SetHidden(false);
    return follower;
}

void UnbindShadow(Engine::SceneObject& slot, const std::string& bodyContName, Engine::SceneObject* shadow) {
    if (auto* comp = shadow != nullptr ? shadow->GetComponent<Helpers::ShadowComp>() : nullptr) {
        comp->Initialize(nullptr, 0);
        comp->SetHidden(true);
    }
    // Runs even without a shadow. The follower holds a plain pointer to the skeleton, and this new
    // search replaces it; done before the figure is gone, it would find the same skeleton again.
    if (auto* follower = slot.GetComponent<BoundingBoxFollowerComp>()) follower->Initialize(bodyContName);
}

float BoxToShadowScale(const BoundingBoxFollowerComp& follower, const Engine::SceneObject* shadow) {
    const Engine::SceneObject* cont = shadow != nullptr ? FindChildDeep(*shadow, Helpers::ShadowComp::kContainer) : nullptr;
    const auto* box = cont != nullptr ? cont->GetComponentInChildren<Helpers::ShadowBox>(true) : nullptr;
    if (box == nullptr || !follower.HasBox()) return 1.0f;
    // Extents are half sizes, hence the doubling: an extent of 1.5 is a width of 3, and over a
    // shadow box 2 wide the scale is 1.5.
    const float figureWidth = 2 * follower.ExtentsWorld().x;
    const float scale = figureWidth / box->width;
    // A shadow box of width 0 gives infinity or NaN and an empty figure box gives 0; each falls
    // back to 1.
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

}  // namespace Views::InterfaceFigure
