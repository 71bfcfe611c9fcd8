#pragma once
// Puts the headless animation stand-ins on the engine's clocks: skeletal animations of a scene
// advance on the fixed step (in step with the battle) unless set to unscaled time, tweens, particle effects and effect
// containers on the frame's game delta, and the unscaled tween runners (interface tweens) on
// the frame's real-time delta; controller animators and skeleton graphics on the clock they name
// (AnimatorController.h). A window backend draws the same objects after this.
#include "platform/engine/FrameLoop.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

#include <memory>
#include <vector>

namespace Engine {

class SkeletonAnimation;
class ParticleEffect;

class AnimationClock {
public:
    // Registers with the loop; the scene and runner must outlive the clock.
    AnimationClock(FrameLoop& loop, Scene& scene, TweenRunner& tweens = TweenRunner::Default(),
                   TweenRunner& unscaledTweens = TweenRunner::Unscaled());
    ~AnimationClock();
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

private:
    void FixedStep();
    void FrameStep();

    FrameLoop& loop_;
    Scene& scene_;
    TweenRunner& tweens_;
    TweenRunner& unscaledTweens_;
    FrameLoop::Id fixedId_ = 0;
    FrameLoop::Id frameId_ = 0;
    std::vector<SkeletonAnimation*> skeletons_;
    std::vector<std::weak_ptr<SceneObject>> owners_;
    std::vector<ParticleEffect*> particles_;
};

}  // namespace Engine
