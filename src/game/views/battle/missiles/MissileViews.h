#pragma once
// The four missile views of the battle field, one per missile kind:
//   CurvedMissileView            curve-fire attacks and heals: lifted on the thrower's bone, then
//                                an arc to a point of the target drawn from the battle's stream
//   DropMissileView              drop-fire attacks: rises out of sight, then falls on the target
//   FixedDestinationMissileView  a straight flight to a fixed point that curls away after its hit
//   FollowMissileView            follow-fire attacks: the battle logic moves a ground point, the
//                                view follows it and blends its art from shot to hit height; the
//                                follow mover reads it (speed, target anchor) and feeds it back
#include <cstdint>
#include <string>

#include "game/viewdata/MissileViewPorts.h"
#include "game/views/battle/missiles/MissileViewBase.h"
#include "game/views/components/FaceDirComp.h"
#include "game/views/helpers/ProjectileComps.h"

namespace Views::Battle::Missiles {

class CurvedMissileView : public MissileViewBase, public IBattleFiredMissileListener {
public:
    enum class StartPosType : std::int32_t { Unit = 0, CustomPos = 1 };
    enum class MissileState : std::int32_t { Lifted = 0, Flying = 1 };
    static constexpr const char* kCurvePath = "UnitInfo/missile_curve_default";

    CurvedMissileView() = default;
    CurvedMissileView(const CurvedMissileView& other) : MissileViewBase(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CurvedMissileView>(*this); }

    void Awake() override;
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void Update() override;
    void OnBattleFiredMissile(BattleEntity* entity) override;

    MissileState state() const { return state_; }
    StartPosType startPosType() const { return startPosType_; }
    std::int32_t targetEid() const { return targetEid_; }
    Vector2 lastTargetPos() const { return lastTargetPos_; }
    Vector2 randTargetVec() const { return randTargetVec_; }

protected:
    void AddEntityListeners(BattleEntity& entity) override;
    void RemoveEntityListeners(BattleEntity& entity) override;

private:
    void SwitchState(MissileState state);
    void PutOnThrowBone();
    void LoadProjectileCurve();

    Components::FaceDirComp* faceDirComp_ = nullptr;
    Helpers::CurvedProjectileComp* projectileComp_ = nullptr;
    std::int32_t targetEid_ = 0;
    Vector2 lastTargetPos_;
    Vector2 randTargetVec_;
    ::Battle::Systems::IBattleAttackerView* parentBattleUnitView_ = nullptr;
    std::string throwBoneName_;
    StartPosType startPosType_ = StartPosType::Unit;
    MissileState state_ = MissileState::Lifted;
    bool curveLoaded_ = false;
};

class DropMissileView : public MissileViewBase, public IBattleFiredMissileListener {
public:
    enum class MissileState : std::int32_t { Shooting = 0, Dropping = 1 };
    static constexpr const char* kCurvePath = "UnitInfo/missile_drop_default";

    DropMissileView() = default;
    DropMissileView(const DropMissileView& other) : MissileViewBase(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DropMissileView>(*this); }

    void Awake() override;
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void Update() override;
    void OnBattleFiredMissile(BattleEntity* entity) override;
    void UpdateMissileAngle(Vector2 direction) override;

    MissileState state() const { return state_; }
    float shootingTimeLeft() const { return shootingTimeLeft_; }
    Vector2 lastTargetPos() const { return lastTargetPos_; }

protected:
    void AddEntityListeners(BattleEntity& entity) override;
    void RemoveEntityListeners(BattleEntity& entity) override;
    bool CriticalApart() const override { return false; }

private:
    void SwitchState(MissileState state);
    void LoadProjectileCurve();

    Components::FaceDirComp* faceDirComp_ = nullptr;
    Helpers::CurvedProjectileComp* projectileComp_ = nullptr;
    std::int32_t targetEid_ = 0;
    Vector2 lastTargetPos_;
    float shootingTimeLeft_ = 0;
    float shootAltitude_ = 0;
    ::Battle::Systems::IBattleAttackerView* parentBattleUnitView_ = nullptr;
    std::string throwBoneName_;
    MissileState state_ = MissileState::Shooting;
    bool curveLoaded_ = false;
};

class FixedDestinationMissileView : public MissileViewBase,
                                    public IBattleFiredMissileListener,
                                    public IBattleUnitRIR_UDENormalAttackDeliverRemovedListener {
public:
    FixedDestinationMissileView() = default;
    FixedDestinationMissileView(const FixedDestinationMissileView& other) : MissileViewBase(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FixedDestinationMissileView>(*this); }

    void Awake() override;
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void Update() override;
    void SetEffectPath(const std::string&) override {}  // the bird's art is its template
    // Shows nothing: the bird's hits are the battle's own effects.
    void OnBattleMissileResult(BattleEntity*, bool, bool, bool) override {}
    void OnBattleFiredMissile(BattleEntity* entity) override;
    void OnBattleUnitRIR_UDENormalAttackDeliverRemoved(BattleEntity* entity) override;

    Vector2 speedVec() const { return speedVec_; }
    Vector2 accel() const { return accel_; }
    bool fired() const { return fired_; }

protected:
    void AddEntityListeners(BattleEntity& entity) override;
    void RemoveEntityListeners(BattleEntity& entity) override;

private:
    Components::FaceDirComp* faceDirComp_ = nullptr;
    Vector2 destPos_;
    float speed_ = 0;
    Vector2 speedVec_;
    Vector2 accel_;
    bool entitySet_ = false;
    bool fired_ = false;
    bool unitHit_ = false;
};

// What the follow-fire missile and DADIDUZA's anchor share: once it knows where it starts and
// where it goes, the root moves to its target point at a speed each step while the art slides
// from the shot offset to the hit offset (not capped at the hit offset: the art keeps sliding
// while the root has not arrived), facing its motion and spinning as its art says. The logic
// reads the art's move speed and target anchor and sets the offsets and their slide speed.
class SlidingArtMissileView : public MissileViewBase, public ::Battle::Systems::IFollowMissileView {
public:
    static constexpr const char* kArtChild = "MissileArtPrefab";

    void Awake() override;
    void SetEntity(BattleEntity& entity) override;
    void Reset() override;
    void Update() override;

    float GetMissileMoveSpeed() override { return MissileMoveSpeedOf(art_); }
    // The port asks without const; the view's own const answer stays callable too.
    using MissileViewBase::GetMissileTargetAnchor;
    Vector2 GetMissileTargetAnchor() override { return MissileViewBase::GetMissileTargetAnchor(); }
    void SetShotHitInterpolate(Vector2 shotPosDiff, Vector2 hitPosDiff, float shotHitRateSpeed) override;
    // The art's position in the battle field.
    Vector2 GetMissilePosition() const override;
    void UpdateMissileAngle(Vector2 direction) override;

    Engine::SceneObject* missileArtPrefab() const { return missileArtPrefab_; }
    float shotHitRate() const { return shotHitRate_; }

protected:
    SlidingArtMissileView() = default;
    SlidingArtMissileView(const SlidingArtMissileView& other) : MissileViewBase(other) {}

    /// The root's speed towards its target.
    virtual float RootSpeed() { return GetMissileMoveSpeed(); }
    /// Degrees turned on top of the art's facing of its motion.
    virtual float AngleOffset() const { return 0.0f; }
    /// Shows the art at the shot offset of a root placed at `root`.
    void ShowAtShot(Vector2 root);

    bool initialTargetPosSet_ = false;
    bool initialMissilePosSet_ = false;
    Vector2 targetPos_;
    Vector2 shotPosDiff_;
    Vector2 hitPosDiff_;
    float shotHitRate_ = 0;
    float shotHitRateSpeed_ = 0;
    Engine::SceneObject* missileArtPrefab_ = nullptr;
    Components::FaceDirComp* missileArtFaceDirComp_ = nullptr;
};

class FollowMissileView : public SlidingArtMissileView, public IBattleFollowFireAttackListener, public IPositionListener {
public:
    FollowMissileView() = default;
    FollowMissileView(const FollowMissileView& other) : SlidingArtMissileView(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FollowMissileView>(*this); }

    void OnBattleFollowFireAttack(BattleEntity* entity, bool targetHit, const ::Battle::EngineVector2& targetPos) override;
    void OnPosition(BattleEntity* entity, const Vector2& value) override;

protected:
    void AddEntityListeners(BattleEntity& entity) override;
    void RemoveEntityListeners(BattleEntity& entity) override;
    Vector2 HitPosition() const override { return GetMissilePosition(); }
};

// The battle's follow-fire and unit views as the follow mover reads them: the view bound to an
// entity id in the battle's entity-object lookup, and for an id that has no object there (a
// battle shown only in part, or a missile the view service has not bound yet) the fallback
// (the headless views), so a battle moves the same whether or not it is drawn.
class BoundMissileViews final : public ::Battle::Systems::IMissileViews {
public:
    BoundMissileViews(BattleContext& battle, std::shared_ptr<::Battle::Systems::IMissileViews> fallback)
        : battle_(battle), fallback_(std::move(fallback)) {}

    ::Battle::Systems::IFollowMissileView* FollowMissileView(std::int32_t missileEid) override;
    ::Battle::Systems::IBattleTargetView* TargetView(std::int32_t unitEid) override;
    ::Battle::Systems::IBattleAttackerView* AttackerView(std::int32_t unitEid) override;

private:
    Engine::SceneObject* ObjectOf(std::int32_t eid) const;
    BattleContext& battle_;
    std::shared_ptr<::Battle::Systems::IMissileViews> fallback_;
};

}  // namespace Views::Battle::Missiles
