/*
 * Declares a view that borrows one entity between SetEntity and Reset and reaches its linker and
 * position components through pointers that stay null until Awake finds them.
 */
#pragma once
// The mark of the place a unit will return to: it follows its entity's position and pauses with
// its battle.
#include "game/views/BattleViewBase.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/IEntityView.h"
#include "game/views/battle/EntityDestroyWatch.h"

namespace Views {
class PositionEventHandler;
}

namespace Views::Battle::Units {

class ReturnPositionMarkView : public BattleViewBase, public IEntityView {
public:
    ReturnPositionMarkView() = default;
    // Copies the battle-view base only. The entity, component pointers, handler and watch start
    // empty, so a clone doesn't share its source's binding and needs its own Awake and SetEntity.
    ReturnPositionMarkView(const ReturnPositionMarkView& other) : BattleViewBase(other), IEntityView() {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ReturnPositionMarkView>(*this); }

    void Awake() override;
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void SetEntityDestroyedHandler(DestroyedHandler handler) override;
    void OnDestroyEntity();

    BattleEntity* entity() const { return entity_; }

private:
    BattleEntity* entity_ = nullptr;
    EntityLinkerComp* entityLinkerComp_ = nullptr;
    PositionEventHandler* positionEventHandler_ = nullptr;
    DestroyedHandler destroyedHandler_;
    EntityDestroyWatch destroyWatch_;
};

}  // namespace Views::Battle::Units
