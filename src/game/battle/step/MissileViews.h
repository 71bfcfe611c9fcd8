#pragma once
// The missile views of a battle without rendering: the values the follow-fire missile mover
// reads of the presentation (`MissileViewPorts.h`), served from data, so a battle runs the same
// with or without rendering.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "contexts/BattleContext.h"
#include "game/viewdata/MissileViewPorts.h"

namespace Battle::Systems {

/// The views of a battle without rendering: every fired projectile has a view whose speed comes
/// from the projectile's speed table (6 when it is not listed or not positive) and whose anchor
/// is zero; every unit's ground point, shot point and hit location is its field position.
class HeadlessMissileViews final : public IMissileViews {
public:
    /// `projectileSpeeds`: the missile speed of each projectile asset name.
    HeadlessMissileViews(BattleContext& battle, std::map<std::string, float, std::less<>> projectileSpeeds);

    IFollowMissileView* FollowMissileView(std::int32_t missileEid) override;
    IBattleTargetView* TargetView(std::int32_t unitEid) override;
    IBattleAttackerView* AttackerView(std::int32_t unitEid) override;

private:
    class Missile;
    class Unit;
    BattleContext& battle_;
    std::map<std::string, float, std::less<>> speeds_;
    std::unique_ptr<Missile> missile_;
    std::unique_ptr<Unit> target_;
    std::unique_ptr<Unit> attacker_;

public:
    ~HeadlessMissileViews() override;
};

}  // namespace Battle::Systems
