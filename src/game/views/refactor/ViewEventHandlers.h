#pragma once
// The unit view's position handler, which leaves a dead unit's view where it fell, and the
// visibility handler, which shows or hides the view's renderers and canvases.
#include "contexts/BattleComponents.h"
#include "game/views/ViewEventHandlers.h"

namespace Views::Components {
class VisibleComp;
}

namespace Views::Refactor {

class UnitPositionEventHandler : public PositionEventHandler {
public:
    void OnPosition(BattleEntity* entity, const Battle::Vector2& value) override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitPositionEventHandler>(); }
};

class VisibleEventHandler : public Engine::ComponentOf<VisibleEventHandler>, public IVisibleListener {
public:
    VisibleEventHandler() = default;
    VisibleEventHandler(const VisibleEventHandler&) : Engine::ComponentOf<VisibleEventHandler>(), IVisibleListener() {}
    ~VisibleEventHandler() override;

    Components::VisibleComp* visibleComp = nullptr;

    void SetEntity(BattleEntity& entity);
    void UnsetEntity() { entity_ = nullptr; }
    BattleEntity* entity() const { return entity_; }
    void OnVisible(BattleEntity* entity, bool value) override;

private:
    BattleEntity* entity_ = nullptr;
};

}  // namespace Views::Refactor
