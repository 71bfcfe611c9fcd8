#pragma once
// A worker figure roaming the village hub: it idles for a while, then walks a short way left or
// right, kept between its two bounds (the local x it turns back at), on real time. The miner and
// the carpenter wear their own skins and bounds and hammer now and then while idling; any other
// figure keeps its authored skin and roams between -200 and 200.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/SceneObject.h"

namespace Engine {
struct SkeletonGraphic;
}

namespace UI::Village {

class VillageMaster : public Engine::Behaviour {
public:
    enum class RoamingState { Idle = 0, Walking = 1, Hammering = 2 };
    static constexpr float ROAM_SPEED = 50.0f;

    // The figure's skin and bounds by its object's name.
    struct Figure {
        std::string bodySkin, suffix, extraSkin;  // empty body: the authored skin stays
        float leftBound = -200, rightBound = 200;
    };
    static Figure FigureOf(const std::string& objectName);

    // A uniform draw in [0, 1); every figure shares it. Tests replace it to fix the draws.
    using RandomFn = std::function<float()>;
    static void SetRandom(RandomFn random);

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VillageMaster>(*this); }

    void Start() override;
    void Update() override;

    RoamingState State() const { return _roamingState; }
    bool Roaming() const { return _roamingEnabled; }
    float TimeLeft() const { return _roamTimeLeft; }
    float LeftBound() const { return _roamLeftBound; }
    float RightBound() const { return _roamRightBound; }

private:
    Engine::SkeletonGraphic* Skeleton() const;
    void ApplyFigure();
    void NextRoam();
    void Walk();
    void PlayQueued();

    bool started_ = false;
    bool _roamingEnabled = false;
    RoamingState _roamingState = RoamingState::Idle;
    float _roamTimeLeft = 0;
    float _roamLeftBound = -200, _roamRightBound = 200;
    bool hammers_ = false;
    // Blows still to play after the current one; -1: none queued.
    int queuedBlows_ = -1;
    // The running walk: from x to x + distance over its duration.
    bool walking_ = false;
    float walkFrom_ = 0, walkDistance_ = 0, walkDuration_ = 0, walkElapsed_ = 0;
};

}  // namespace UI::Village
