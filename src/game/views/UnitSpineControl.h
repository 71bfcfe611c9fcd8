#pragma once
// Drives the animator of a unit body shown outside battle (the story player finds these
// controls by tag). "moving" and "running" are bools, "attack_type" an integer, every other
// name a trigger; resetting a trigger clears it without firing it.
#include <string>
#include <vector>

#include "platform/engine/ParamAnimator.h"
#include "platform/engine/SceneObject.h"

namespace Views {

class UnitSpineControl : public Engine::Behaviour {
public:
    std::vector<std::string> ControlTags;
    Engine::ParamAnimator* Animator = nullptr;

    // Switches off the animator's logged warnings.
    void Awake() override;

    void PreResetState();
    void StartMoving(int running);
    void StopMoving();
    void StartTired();
    void StopTired();
    void StartStun();
    void StopStun();
    void StartSmile();
    void StopSmile();
    void StartAngry();
    void StopAngry();
    void Attack();
    void StopAttack();
    void Skill1();
    void ActCheer();
    void ActTeleport();

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitSpineControl>(*this); }
};

}  // namespace Views
