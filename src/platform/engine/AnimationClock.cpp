#include "platform/engine/AnimationClock.h"

#include "platform/engine/AnimatorController.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/Tweener.h"

namespace Engine {

AnimationClock::AnimationClock(FrameLoop& loop, Scene& scene, TweenRunner& tweens, TweenRunner& unscaledTweens)
    : loop_(loop), scene_(scene), tweens_(tweens), unscaledTweens_(unscaledTweens) {
    fixedId_ = loop_.AddFixedUpdate([this] { FixedStep(); });
    frameId_ = loop_.AddUpdate([this] { FrameStep(); });
}

AnimationClock::~AnimationClock() {
    loop_.Remove(fixedId_);
    loop_.Remove(frameId_);
}

void AnimationClock::FixedStep() {
    // Each fixed step stands for one step of scaled game time.
    const float dt = loop_.FixedDeltaTime();
    // Collected first: an event handler may add or remove objects.
    std::vector<std::weak_ptr<SceneObject>> owners;
    std::vector<SkeletonAnimation*> skeletons;
    for (const auto& root : scene_.roots())
        for (SkeletonAnimation* s : root->GetComponentsInChildren<SkeletonAnimation>(false)) {
            if (dynamic_cast<SkeletonGraphic*>(s)) continue;  // interface graphics step per frame
            owners.push_back(s->gameObject()->Weak());
            skeletons.push_back(s);
        }
    for (std::size_t i = 0; i < skeletons.size(); ++i)
        if (!owners[i].expired()) skeletons[i]->Update(dt);
    StepPhysicsAnimators(scene_, dt);
}

void AnimationClock::FrameStep() {
    const float dt = loop_.GetClock().DeltaTime();
    tweens_.Step(dt);
    TweenerRunner::Default().Step(dt);
    const float real = loop_.GetClock().UnscaledDeltaTime();
    unscaledTweens_.Step(real);
    TweenerRunner::Unscaled().Step(real);
    StepInterfaceAnimations(scene_, dt, real);
    for (const auto& root : scene_.roots())
        for (ParticleEffect* p : root->GetComponentsInChildren<ParticleEffect>(false)) p->Update(dt);
}

}  // namespace Engine
