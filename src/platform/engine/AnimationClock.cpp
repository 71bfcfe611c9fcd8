#include "platform/engine/AnimationClock.h"

#include "platform/engine/AnimatorController.h"
#include "platform/engine/ComponentKinds.h"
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
    // Collected first: an event handler may add or remove objects. The lists keep their room
    // from step to step.
    std::vector<SkeletonAnimation*>& skeletons = skeletons_;
    std::vector<std::weak_ptr<SceneObject>>& owners = owners_;
    skeletons.clear();
    owners.clear();
    for (Component* c : scene_.Live(ComponentKind::SkeletonAnimation)) {
        auto* s = static_cast<SkeletonAnimation*>(c);
        // Interface graphics and skeletons on unscaled time step per frame.
        if (s->unscaledTime || s->Is(ComponentKind::SkeletonGraphic)) continue;
        skeletons.push_back(s);
        owners.push_back(s->gameObject()->Weak());
    }
    for (std::size_t i = 0; i < skeletons.size(); ++i)
        if (!owners[i].expired()) skeletons[i]->Update(dt);
    skeletons.clear();
    owners.clear();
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
    std::vector<ParticleEffect*>& particles = particles_;
    particles.clear();
    for (Component* c : scene_.Live(ComponentKind::ParticleEffect))
        particles.push_back(static_cast<ParticleEffect*>(c));
    for (ParticleEffect* p : particles) p->Update(p->useUnscaledTime ? real : dt);
    particles.clear();
}

}  // namespace Engine
