#pragma once
// Handlers that bind a battle view to one Battle entity and apply that entity's position and
// facing events to the view. Binding appends the handler to the entity's listener list (twice
// when bound twice); unbinding only forgets the entity, so events of that entity still arrive
// until it is destroyed. A handler applies every event it is given, whatever its entity. The
// pooled view outlives its bindings: the entity's destruction drops its listener lists.
#include "contexts/BattleComponents.h"
#include "game/views/UnitViewParts.h"
#include "platform/engine/SceneObject.h"

class BattleEntity;

namespace Views {

// Depth per unit of height on the battle field: a view that follows a position stands at
// (x, y, y × 3).
inline constexpr float kYToZRate = 3.0f;

class PositionEventHandler : public Engine::Component, public IPositionListener {
public:
    PositionEventHandler() = default;
    PositionEventHandler(const PositionEventHandler& other) : Engine::Component(other), IPositionListener(other) {}

    virtual void SetEntity(BattleEntity& entity);
    virtual void UnsetEntity() { entity_ = nullptr; }
    BattleEntity* entity() const { return entity_; }
    void OnPosition(BattleEntity* entity, const ::Battle::Vector2& value) override;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PositionEventHandler>(); }

protected:
    void MoveTo(const ::Battle::Vector2& value);

private:
    BattleEntity* entity_ = nullptr;
};

class FaceDirEventHandler : public Engine::ComponentOf<FaceDirEventHandler>,
                            public IBattleFaceDirListener,
                            public Battle::IFaceDirEventHandler {
public:
    FaceDirEventHandler() = default;
    // A copy drives nothing until its view wires its own facing component.
    FaceDirEventHandler(const FaceDirEventHandler&)
        : Engine::ComponentOf<FaceDirEventHandler>(), IBattleFaceDirListener(), Battle::IFaceDirEventHandler() {}

    Battle::IFaceDir* faceDirComp = nullptr;
    void SetFaceDirComp(Battle::IFaceDir* faceDir) override { faceDirComp = faceDir; }

    void SetEntity(BattleEntity& entity) override;
    void UnsetEntity() override { entity_ = nullptr; }
    BattleEntity* entity() const { return entity_; }
    void OnBattleFaceDir(BattleEntity* entity, const GameEnums::DirX& value) override;

private:
    BattleEntity* entity_ = nullptr;
};

}  // namespace Views
