#pragma once
// What the follow-fire missile mover reads of the presentation: the missile's own view (its
// speed and target anchor), the target's view (its ground point and hit location) and the
// attacker's view (its shot point and ground point). The unit views provide these when a
// battle is drawn; the battle serves the same values from data when it is not, so a battle
// runs the same with or without rendering.
#include <cstdint>
#include <string>

#include "game/contexts/battle/BattleFieldTypes.h"

namespace Battle::Systems {

class IFollowMissileView {
public:
    virtual ~IFollowMissileView() = default;
    /// The missile art's move speed: 6 when it has none or one of 0 or less.
    virtual float GetMissileMoveSpeed() = 0;
    /// The offset of the point the missile aims at on its target.
    virtual Vector2 GetMissileTargetAnchor() = 0;
    /// Blends the drawn height from the shot offset to the hit offset at the given rate.
    virtual void SetShotHitInterpolate(Vector2 shotOffset, Vector2 hitOffset, float rate) = 0;
    /// Where the missile is drawn now, in field coordinates: its ground point with the drawn
    /// height added.
    virtual Vector2 GetMissilePosition() const = 0;
};

class IBattleTargetView {
public:
    virtual ~IBattleTargetView() = default;
    virtual Vector2 GetTargetLoc(Vector2 anchor) = 0;
    virtual Vector2 GetTargetGroundPos() = 0;
};

class IBattleAttackerView {
public:
    virtual ~IBattleAttackerView() = default;
    virtual Vector2 GetShotPosition(const std::string& boneName) = 0;
    virtual Vector2 GetAttackerGroundPos() = 0;
};

/// The active views of a battle's entities, by entity id; null when an entity has none (or its
/// view is not active).
class IMissileViews {
public:
    virtual ~IMissileViews() = default;
    virtual IFollowMissileView* FollowMissileView(std::int32_t missileEid) = 0;
    virtual IBattleTargetView* TargetView(std::int32_t unitEid) = 0;
    virtual IBattleAttackerView* AttackerView(std::int32_t unitEid) = 0;
};

}  // namespace Battle::Systems
