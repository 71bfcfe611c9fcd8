#pragma once
// The loot drops of a battle and two small reward presentations.
//
// A drop view plays a fixed show once bound to a drop entity: after its show delay the drop
// pops out of the dead unit, hops sideways in an arc (one phase per frame: show delay, hop,
// stay, announcement), and an ordinary drop then turns into its warp effect and announces
// itself to the interface's chest box. The drop entity's own timer ends it; the view changes
// nothing in the battle. Its countdowns run on battle time and its ground tween pauses with
// the battle.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/viewdata/FieldConfig.h"
#include "game/views/BattleViewBase.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/IEntityView.h"
#include "game/views/components/VisibleComp.h"
#include "game/views/helpers/ProjectileComps.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIControls.h"

class BattleEntity;
class BattleContext;

namespace Views::Drops {

using ::Battle::Vector2;

// What drop views reach outside their object; the client fills it from the battle's drop
// configuration, the asset service and the interface event bus.
class IDropViewServices {
public:
    virtual ~IDropViewServices() = default;
    // The battle's drop-effect configuration; none when the battle has none.
    virtual std::shared_ptr<const ::Battle::BattleDropMovementConfig> BattleDropEffectSO(BattleContext& battle) { return nullptr; }
    // The custom drop configuration at a package-index path; none when there is none.
    virtual std::shared_ptr<const ::Battle::BattleDropMovementConfig> LoadCustomDropSO(const std::string& path) { return nullptr; }
    // "Battle/Config/BattleDropToBoxEffect", or none.
    virtual std::shared_ptr<const ::Battle::BattleDropToBoxEffectConfig> DropToBoxEffectSO() { return nullptr; }
    // The interface event bus: the chest box plays the drop's flight.
    virtual void DropItemToChestBox(GameEnums::BattleDrop dropType) {}
};

class DropMovementViewBase : public BattleViewBase, public IEntityView {
public:
    static constexpr const char* kCustomDropFolder = "Battle/Config/DropCustom/";
    using DestroyedHandler = std::function<void(DropMovementViewBase& sender, Engine::SceneObject* gameObject)>;

    DropMovementViewBase() = default;
    DropMovementViewBase(const DropMovementViewBase& other) : BattleViewBase(other), dropServices_(other.dropServices_), runner_(other.runner_) {}
    // A view destroyed while bound (its field torn down with drops still out) leaves no
    // listener in its battle and no running ground tween behind.
    ~DropMovementViewBase() override;

    void SetDropServices(IDropViewServices* services) { dropServices_ = services; }
    // The clock of the ground tween (the engine's default runner unless set).
    void SetRunner(Engine::TweenRunner* runner) { runner_ = runner; }

    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void SetEntityDestroyedHandler(IEntityView::DestroyedHandler handler) override { poolHandler_ = std::move(handler); }
    void Dispose();
    void Update() override;
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;

    std::uint64_t SubscribeEntityDestroyed(DestroyedHandler handler);
    void UnsubscribeEntityDestroyed(std::uint64_t token);

    float showDelay() const { return showDelay_; }
    float appearDelay() const { return appearDelay_; }
    float stopDelay() const { return stopDelay_; }
    float boxEffDelay() const { return boxEffDelay_; }
    bool moveLeft() const { return moveLeft_; }
    Vector2 destFootPos() const { return destFootPos_; }
    const Engine::TweenHandle& tweener() const { return tweener_; }
    bool IsShown() const { return visible_ == nullptr || visible_->Visible(); }

protected:
    virtual std::shared_ptr<const ::Battle::BattleDropMovementConfig> GetMovementSO() = 0;
    virtual void OnStopDelahFinished() = 0;
    virtual void OnFinishedMovement() = 0;
    void ShowDrop();

    BattleEntity* entity_ = nullptr;
    BattleContext* battle_ = nullptr;
    IDropViewServices* dropServices_ = nullptr;
    EntityLinkerComp* entityLinkerComp_ = nullptr;
    Components::VisibleComp* visibleComp() const { return visible_; }
    float boxEffDelay_ = 0;

private:
    Engine::TweenRunner& Runner() const { return runner_ != nullptr ? *runner_ : Engine::TweenRunner::Default(); }

    Engine::TweenRunner* runner_ = nullptr;
    Components::VisibleComp* visible_ = nullptr;
    Helpers::CurvedProjectileComp* curvedPrjtComp_ = nullptr;
    std::shared_ptr<const ::Battle::BattleDropMovementConfig> movement_;
    float showDelay_ = 0;
    float appearDelay_ = 0;
    float stopDelay_ = 0;
    Vector2 startFootPos_;
    Vector2 destFootPos_;
    Vector2 startCurvePos_;
    Vector2 destCurvePos_;
    float appearHeight_ = 0;
    bool moveLeft_ = false;
    Engine::TweenHandle tweener_;
    std::uint64_t destroyToken_ = 0;
    std::uint64_t nextToken_ = 1;
    std::map<std::uint64_t, DestroyedHandler> destroyed_;
    IEntityView::DestroyedHandler poolHandler_;
};

// A gold, crystal or essence drop.
class DropItemView : public DropMovementViewBase {
public:
    DropItemView() = default;
    DropItemView(const DropItemView& other) : DropMovementViewBase(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DropItemView>(*this); }

    // Authored; either may be absent.
    Engine::SceneObject* BodyObject = nullptr;
    Engine::SceneObject* IdleWarpEffect = nullptr;

    void SetEntity(BattleEntity& entity) override;
    void Reset() override;

protected:
    std::shared_ptr<const ::Battle::BattleDropMovementConfig> GetMovementSO() override;
    void OnStopDelahFinished() override;
    void OnFinishedMovement() override;
};

// A drop whose look and motion come from a custom drop asset; it never announces itself.
class DropCustomView : public DropMovementViewBase {
public:
    DropCustomView() = default;
    DropCustomView(const DropCustomView& other) : DropMovementViewBase(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DropCustomView>(*this); }

protected:
    std::shared_ptr<const ::Battle::BattleDropMovementConfig> GetMovementSO() override;
    void OnStopDelahFinished() override {}
    void OnFinishedMovement() override {}
};

// A reward text with an icon that swells, rises, fades and then destroys its own object. Its
// tweens run on unscaled time: give it the client's unscaled runner.
class RewardEarnView : public BattleViewBase {
public:
    RewardEarnView() = default;
    RewardEarnView(const RewardEarnView& other)
        : BattleViewBase(other),
          MoveTime(other.MoveTime),
          MoveSpeed(other.MoveSpeed),
          FadeTime(other.FadeTime),
          UpScaleTime(other.UpScaleTime),
          UpScaleRate(other.UpScaleRate),
          DownScaleTime(other.DownScaleTime),
          runner_(other.runner_) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RewardEarnView>(*this); }

    float MoveTime = 1;
    float MoveSpeed = 1;
    float FadeTime = 0.5f;
    float UpScaleTime = 0;
    float UpScaleRate = 1.5f;
    float DownScaleTime = 0.5f;
    float TotalTime() const { return MoveTime + FadeTime; }

    void SetRunner(Engine::TweenRunner* runner) { runner_ = runner; }
    // The real-time step of a frame (the engine clock's unscaled delta).
    void SetUnscaledDeltaSource(std::function<float()> source) { unscaledDelta_ = std::move(source); }
    // Destroys the view's object at the end of its life (the scene's destroy); without one the
    // object is switched off.
    void SetDestroyer(std::function<void(Engine::SceneObject&)> destroyer) { destroyer_ = std::move(destroyer); }

    void Awake() override;
    void SetText(const std::string& value);
    void StartMoving();
    void Update() override;

    bool startedMoving() const { return startedMoving_; }
    float lifeTimeLeft() const { return lifeTimeLeft_; }

private:
    Engine::TweenRunner& Runner() const { return runner_ != nullptr ? *runner_ : Engine::TweenRunner::Default(); }

    Engine::TweenRunner* runner_ = nullptr;
    std::function<float()> unscaledDelta_;
    std::function<void(Engine::SceneObject&)> destroyer_;
    bool startedMoving_ = false;
    float lifeTimeLeft_ = 0;
    Engine::Image* imageIcon_ = nullptr;
    Engine::Text* textValue_ = nullptr;
};

// Relays the end of its animation as an event.
class UnitDisassemblyEffect : public Engine::ComponentOf<UnitDisassemblyEffect> {
public:
    std::function<void(UnitDisassemblyEffect& sender)> MoveUnitPieceFinishedEvent;
    void OnMoveRelicPieceFinishedEvent() {
        if (MoveUnitPieceFinishedEvent) MoveUnitPieceFinishedEvent(*this);
    }
};

}  // namespace Views::Drops
