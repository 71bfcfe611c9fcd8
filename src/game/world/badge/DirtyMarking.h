#pragma once
// The dirty-marking group: systems that watch World components (and three that also listen to
// the Start context's content openings or account links) and mark the count badges that depend
// on them dirty. They never count anything themselves.
#include "game/contexts/Feature.h"
#include "game/world/badge/BadgeEngine.h"

namespace World::Badge {

// The 29 reactive markers, then the periodic countdown, in their fixed order.
class InitDirtySystem final : public Feature {
public:
    InitDirtySystem(Contexts& contexts, WorldFacade& f);
    explicit InitDirtySystem(const BadgeEnv& env);
};

// A one-second countdown over the frames' delta time; it marks no badge.
class ContDirtyPeriodicSystem final : public DirtySystemExecuteBase {
public:
    static constexpr float DIRTY_PERIOD = 1.0f;
    explicit ContDirtyPeriodicSystem(std::function<float()> deltaTime) : deltaTime_(std::move(deltaTime)) {}
    void Execute() override;
    float DelayLeft() const { return delayLeft_; }

private:
    std::function<float()> deltaTime_;
    float delayLeft_ = 0;
};

}  // namespace World::Badge
