#pragma once
// The keeper figure inside a building screen (the alchemist house, the library, the temple): when
// its screen is shown it runs in from the left to its place, on real time, then stands.
#include <memory>

#include "platform/engine/SceneObject.h"

namespace Engine {
class SkeletonAnimation;
}

namespace UI {

class VillageMasterInHouse : public Engine::Behaviour {
public:
    static constexpr float RUSH_IN_SPEED = 300.0f;
    static constexpr float INIT_OFF_X = -200.0f;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VillageMasterInHouse>(*this); }

    // A keeper whose body starts in a tailor's skin wears the tailor's body and tools.
    void Start() override;
    // Puts the figure at INIT_OFF_X and slides it to x 0 in 200 / RUSH_IN_SPEED seconds, running;
    // it stands once there.
    void StartRush();
    void Update() override;
    bool Rushing() const { return _rushing; }

private:
    Engine::SkeletonAnimation* Skeleton() const;
    bool _rushing = false;
    float rushDuration_ = 0;
    float _rushTimeLeft = 0;
};

// The first keeper figure among the object's children (its whole tree), or none.
VillageMasterInHouse* FindHouseMaster(Engine::SceneObject& root);

}  // namespace UI
