/*
 * Slides a figure into its place over real time. StartRush sets the start offset, the remaining
 * time and the running animation; Update then counts that time down and derives x from it until
 * the standing animation takes over. Only x is changed, so the height and depth set in the scene
 * stay.
 */
#include "game/ui/controls/HouseMaster.h"

#include <algorithm>

#include "game/ui/controls/FrameEnv.h"
#include "game/views/UnitSkin.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/Tweener.h"

namespace UI {

Engine::SkeletonAnimation* VillageMasterInHouse::Skeleton() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<Engine::SkeletonAnimation>() : nullptr;
}

void VillageMasterInHouse::Start() {
    Engine::SkeletonAnimation* s = Skeleton();
    if (s == nullptr || s->skeletonData == nullptr || s->skin.name.find("tailor") == std::string::npos) return;
    s->SetSkin(Views::UnitSkin::CreateSkin(*s->skeletonData, "tailor", "def", {"weapon:tailor_fashion_def"}));
}

void VillageMasterInHouse::StartRush() {
    Engine::SceneObject* o = gameObject();
    if (o == nullptr) return;
    Engine::Vector3 p = o->localPosition();
    p.x = INIT_OFF_X;
    o->SetLocalPosition(p);
    // 200 / 300 gives about 0.67 s. The 200 is the length of INIT_OFF_X, so change both together
    // to keep the speed.
    rushDuration_ = _rushTimeLeft = 200.0f / RUSH_IN_SPEED;
    _rushing = true;
    if (Engine::SkeletonAnimation* s = Skeleton()) s->SetAnimation(0, "run", true);
}

void VillageMasterInHouse::Update() {
    if (!_rushing || gameObject() == nullptr) return;
    _rushTimeLeft -= FrameEnv::Of(*this).UnscaledDeltaTime();
    Engine::Vector3 p = gameObject()->localPosition();
    // The last step usually overshoots the remaining time; the clamp makes x end at exactly 0.
    const float progress = rushDuration_ > 0 ? std::clamp(1.0f - _rushTimeLeft / rushDuration_, 0.0f, 1.0f) : 1.0f;
    // At half time OutQuad gives 0.75, so x is -200 * 0.25 = -50: the figure slows down as it
    // arrives.
    p.x = INIT_OFF_X * (1.0f - Engine::Eases::OutQuad(progress));
    gameObject()->SetLocalPosition(p);
    if (_rushTimeLeft > 0) return;
    _rushing = false;
    if (Engine::SkeletonAnimation* s = Skeleton()) s->SetAnimation(0, "stand_1", true);
}

VillageMasterInHouse* FindHouseMaster(Engine::SceneObject& root) { return root.GetComponentInChildren<VillageMasterInHouse>(true); }

}  // namespace UI
