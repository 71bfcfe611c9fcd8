#pragma once
// The unit view's position handler, which leaves a dead unit's view where it fell, and the
// visibility handler, which shows or hides the view's renderers and canvases.
#include "contexts/BattleComponents.h"
#include "game/views/ViewEventHandlers.h"

namespace Views::Components {
class VisibleComp;
}

namespace Views::Refactor {

class UnitPositionEventHandler : public PositionEventHandler, public Views::Battle::IUnitPositionEventHandler {
public:
    void SetEntity(BattleEntity& entity) override { PositionEventHandler::SetEntity(entity); }
    void UnsetEntity() override { PositionEventHandler::UnsetEntity(); }
    void OnPosition(BattleEntity* entity, const ::Battle::Vector2& value) override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitPositionEventHandler>(); }
};

class VisibleEventHandler : public Engine::Behaviour, public IVisibleListener, public Views::Battle::IVisibleEventHandler {
public:
    VisibleEventHandler() = default;
    VisibleEventHandler(const VisibleEventHandler& other) : Engine::Behaviour(other), IVisibleListener(), Views::Battle::IVisibleEventHandler() {}

    // Wired by the owning view; the visibility component of its own object when not wired.
    Components::VisibleComp* visibleComp = nullptr;
    void Awake() override;

    void SetEntity(BattleEntity& entity) override;
    void UnsetEntity() override { entity_ = nullptr; }
    BattleEntity* entity() const { return entity_; }
    void OnVisible(BattleEntity* entity, bool value) override;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VisibleEventHandler>(*this); }

private:
    BattleEntity* entity_ = nullptr;
};

}  // namespace Views::Refactor
