#pragma once
// A portal: a breakable object on the field that units target. It follows its entity's
// position, facing, visibility and HP like a unit, aims attacks at its body box "box", breaks
// (its animators' trigger "break" and a crystal sound) when it dies, glows when hit and shows
// the hit effects and sounds of its battle events.
#include <vector>

#include "contexts/BattleComponents.h"
#include "game/viewdata/MissileViewPorts.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/IBattleTargetView.h"
#include "game/views/IEntityView.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/battle/EntityDestroyWatch.h"
#include "platform/engine/ParamAnimator.h"

namespace Views {
class PositionEventHandler;
class FaceDirEventHandler;
class HealthPointEventHandler;
namespace Refactor {
class VisibleEventHandler;
}
namespace Components {
class FaceDirComp;
class VisibleComp;
class HealthPointComp;
}  // namespace Components
}  // namespace Views

namespace Views::Battle {

class BattlePortalView : public BattleTargetableView,
                         public IEntityView,
                         public ::Battle::Systems::IBattleTargetView,
                         public ::Views::IBattleTargetView,
                         public IBattlePortalStateTransitionListener,
                         public IBattleEventGlowListener,
                         public IBattleEventUnitHitEffectListener,
                         public IBattleEventUnitSoundEffectListener {
public:
    using Vector2 = ::Battle::Vector2;
    static constexpr const char* kBodyContainer = "bodyCont";
    static constexpr const char* kBreakTrigger = "break";
    static constexpr const char* kBreakSound = "CMN_CRYSTAL_DESTORY";
    // The portal's states (the battle layer's enumeration): Combat 0, Dead 1.
    static constexpr std::int32_t kPortalStateCombat = 0;
    static constexpr std::int32_t kPortalStateDead = 1;

    BattlePortalView() = default;
    BattlePortalView(const BattlePortalView& other)
        : BattleTargetableView(other),
          IEntityView(),
          ::Battle::Systems::IBattleTargetView(),
          ::Views::IBattleTargetView() {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattlePortalView>(*this); }

    // The animators below the portal, each with a tint shader on its object.
    void Start() override;
    void CacheComponents();
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void SetEntityDestroyedHandler(DestroyedHandler handler) override { destroyedHandler_ = std::move(handler); }
    void Dispose() {}
    void EntityOnDestroyEntity();

    // Where attacks aim, from the body box (the portal's own place and no size without one); the
    // missile views aim at a portal through its centre, size and activity.
    Vector2 GetTargetLoc(Vector2 targetAnchor) override;
    Vector2 GetTargetCenter() override;
    Vector2 GetTargetFootPos() { return GetTargetLoc({0, 0}); }
    Vector2 GetTargetGroundPos() override;
    float GetTargetHeight() const override;
    float GetTargetWidth() const override;
    bool IsTargetActive() const override;

    void OnBattlePortalStateTransition(BattleEntity* entity, const GameEnums::PortalState& transitFrom,
                                       const GameEnums::PortalState& transitTo) override;
    void OnBattleEventGlow(BattleEntity* entity, const ::Battle::Event::GlowColor& damageColor, bool isCritical) override;
    void OnBattleEventUnitHitEffect(BattleEntity* entity, bool isCritical, bool showHitEffect, const ::Battle::UnitHitEffectType& hitEffectType,
                                    const std::string& hitEffectPrefabID) override;
    void OnBattleEventUnitSoundEffect(BattleEntity* entity, const std::string& soundID) override;

    const std::vector<Engine::ParamAnimator*>& bodyAnimators() const { return bodyAnimators_; }
    BattleEntity* entity() const { return entityLinkerComp_ != nullptr ? entityLinkerComp_->entity() : nullptr; }

private:
    Engine::Vector3 BoxSize() const;

    EntityLinkerComp* entityLinkerComp_ = nullptr;
    Components::FaceDirComp* faceDirComp_ = nullptr;
    Components::VisibleComp* visibleComp_ = nullptr;
    Components::HealthPointComp* healthPointComp_ = nullptr;
    PositionEventHandler* positionEventHandler_ = nullptr;
    FaceDirEventHandler* faceDirEventHandler_ = nullptr;
    Refactor::VisibleEventHandler* visibleEventHandler_ = nullptr;
    HealthPointEventHandler* healthPointEventHandler_ = nullptr;
    std::vector<Engine::ParamAnimator*> bodyAnimators_;
    DestroyedHandler destroyedHandler_;
    EntityDestroyWatch destroyWatch_;
};

}  // namespace Views::Battle
