#pragma once
// DADIDUZA's anchor and its chain.
//
// DADIDUZAAnchorView draws the anchor entity: each leg the anchor logic plans (out to the target,
// back to the hero) arrives as a shot-hit interpolation; the view then moves its root from the
// leg's start to its end at the leg's speed and slides its art from the start offset to the end
// offset. The logic reads it back: its art's target anchor and move speed when it plans the
// outbound leg, the return speed it stores on the view, and the root's local position, which a
// unit grabbed by the anchor rides on.
//
// ChainView is the line the hero's unit view stretches from the hero's "chain_eff" bone to the
// anchor's chain bone.
#include <string>

#include "game/viewdata/AnchorViewPorts.h"
#include "game/viewdata/MissileViewPorts.h"
#include "game/views/battle/missiles/MissileViews.h"
#include "platform/engine/BoneFollower.h"
#include "platform/engine/LineRenderer.h"

namespace Views::Battle::Missiles {

// The anchor is a sliding-art missile whose legs come as interpolations (root speed of the leg,
// not the art's), turned head first on its way back.
class DADIDUZAAnchorView : public SlidingArtMissileView,
                           public ::Battle::Kits::IDADIDUZAAnchorView,
                           public IBattleDADIDUZAAnchorAttackStateListener,
                           public IBattleDADIDUZAAnchorShotHitInterpolateListener {
public:
    static constexpr const char* kChainBone = "chain_eff";

    DADIDUZAAnchorView() = default;
    DADIDUZAAnchorView(const DADIDUZAAnchorView& other) : SlidingArtMissileView(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DADIDUZAAnchorView>(*this); }

    void Awake() override;
    void Reset() override;

    // Read by the anchor logic (its port asks what the follow mover's does).
    float GetMissileMoveSpeed() override { return SlidingArtMissileView::GetMissileMoveSpeed(); }
    using SlidingArtMissileView::GetMissileTargetAnchor;
    Vector2 GetMissileTargetAnchor() override { return SlidingArtMissileView::GetMissileTargetAnchor(); }
    // Stored by the anchor logic when the return starts, read back later.
    float ReturnSpeed() const override { return returnSpeed_; }
    void SetReturnSpeed(float speed) override { returnSpeed_ = speed; }
    // The root's local position (a grabbed unit rides on it).
    Vector2 GetLocalPosition() const;

    // The far end of the chain.
    Engine::BoneFollower* chainBoneFollower() const { return chainBoneFollower_; }
    bool returning() const { return returning_; }

    void OnBattleMissileResult(BattleEntity* entity, bool isCritical, bool isHitShield, bool isSkill) override;
    void OnBattleDADIDUZAAnchorAttackState(BattleEntity* entity, const ::Battle::DADIDUZAAnchorAttackState& state) override;
    void OnBattleDADIDUZAAnchorShotHitInterpolate(BattleEntity* entity, const ::Battle::EngineVector2& shotPos,
                                                  const ::Battle::EngineVector2& hitPos, const ::Battle::EngineVector2& shotPosDiff,
                                                  const ::Battle::EngineVector2& hitPosDiff, float missileSpeed,
                                                  float shotHitRateSpeed) override;

protected:
    void AddEntityListeners(BattleEntity& entity) override;
    void RemoveEntityListeners(BattleEntity& entity) override;
    float RootSpeed() override { return missileSpeed_; }
    float AngleOffset() const override { return returning_ ? 180.0f : 0.0f; }

private:
    Engine::BoneFollower* chainBoneFollower_ = nullptr;
    bool returning_ = false;
    float missileSpeed_ = 0;
    float returnSpeed_ = 0;
};

// The battle's anchor views as DADIDUZA's anchor logic reads them: the view bound to the anchor's
// id in the entity-object lookup, and for an id without an object there the fallback (the
// headless views).
class BoundAnchorViews final : public ::Battle::Kits::IAnchorViews {
public:
    BoundAnchorViews(BattleContext& battle, std::shared_ptr<::Battle::Kits::IAnchorViews> fallback)
        : battle_(battle), fallback_(std::move(fallback)) {}
    ::Battle::Kits::IDADIDUZAAnchorView* AnchorView(std::int32_t anchorEid) override;

private:
    BattleContext& battle_;
    std::shared_ptr<::Battle::Kits::IAnchorViews> fallback_;
};

class ChainView : public BattleViewBase {
public:
    static constexpr const char* kMainTexture = "_MainTex";

    ChainView() = default;
    ChainView(const ChainView& other) : BattleViewBase(other), lineMaterial(other.lineMaterial) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ChainView>(*this); }

    // Authored; not used by the code.
    std::string lineMaterial;

    // Takes the line on its own object, gives it the material and sets the main texture's
    // scale of its material instance to (5, 1).
    void Initialize(const std::string& material);
    Engine::LineRenderer* LineRenderer() const { return lineRenderer_; }

private:
    Engine::LineRenderer* lineRenderer_ = nullptr;
};

}  // namespace Views::Battle::Missiles
