#pragma once
// The wards heroes place on the field: a ward follows its entity's position and facing; the
// VUZUVOZ ward also plays its placement animation over the ward's whole duration.
#include "contexts/BattleComponents.h"
#include "game/views/BattleViewBase.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/IEntityView.h"
#include "game/views/battle/EntityDestroyWatch.h"
#include "platform/engine/Skeleton.h"

namespace Views {
class PositionEventHandler;
class FaceDirEventHandler;
}  // namespace Views

namespace Views::Battle {

class WardView : public BattleViewBase, public IEntityView {
public:
    WardView() = default;
    WardView(const WardView& other) : BattleViewBase(other), IEntityView() {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WardView>(*this); }

    void Awake() override;
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void SetEntityDestroyedHandler(DestroyedHandler handler) override;
    void OnDestroyEntity();

    BattleEntity* entity() const { return entityLinkerComp_ != nullptr ? entityLinkerComp_->entity() : nullptr; }

protected:
    EntityLinkerComp* entityLinkerComp_ = nullptr;
    PositionEventHandler* positionEventHandler_ = nullptr;
    FaceDirEventHandler* faceDirEventHandler_ = nullptr;
    DestroyedHandler destroyedHandler_;
    EntityDestroyWatch destroyWatch_;
};

class VuzuvozWardView : public WardView, public IBattleUnitVUZUVOZEventWardPlacedListener {
public:
    // Frames of the placement animation at 30 frames a second.
    static constexpr int PLACED_FRAME = 100;
    static constexpr float kPlacedSeconds = 3.3333333f;

    VuzuvozWardView() = default;
    VuzuvozWardView(const VuzuvozWardView& other) : WardView(other), IBattleUnitVUZUVOZEventWardPlacedListener() {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VuzuvozWardView>(*this); }

    void Start() override;
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    // The placement animation lasts the ward's duration.
    void OnBattleUnitVUZUVOZEventWardPlaced(BattleEntity* entity, float wardDuration) override;

private:
    Engine::SkeletonAnimation* skeletonAnimation_ = nullptr;
};

}  // namespace Views::Battle
