/*
 * Makes a fresh view component for a missile kind: Create picks the kind in a switch, calls the
 * one-line maker of the matching class and hands ownership of the result to the caller.
 */
#include "game/views/cache/MissileViewRegistry.h"

#include "game/views/battle/missiles/AnchorViews.h"
#include "game/views/battle/missiles/MissileViews.h"

namespace Views::Cache {

namespace {
// One row per missile view class; a row returns its new view once the class exists.
std::unique_ptr<Engine::Component> CurvedMissileView() { return std::make_unique<Battle::Missiles::CurvedMissileView>(); }
std::unique_ptr<Engine::Component> FollowMissileView() { return std::make_unique<Battle::Missiles::FollowMissileView>(); }
std::unique_ptr<Engine::Component> DropMissileView() { return std::make_unique<Battle::Missiles::DropMissileView>(); }
std::unique_ptr<Engine::Component> DADIDUZAAnchorView() { return std::make_unique<Battle::Missiles::DADIDUZAAnchorView>(); }
std::unique_ptr<Engine::Component> FixedDestinationMissileView() { return std::make_unique<Battle::Missiles::FixedDestinationMissileView>(); }
}  // namespace

std::unique_ptr<Engine::Component> MissileViewRegistry::Create(MissileType type) {
    switch (type) {
        case MissileType::CurveFireAttack:
        // Both curved kinds share one view class, so a change to it affects attacks and heals
        // alike.
        case MissileType::CurveFireHeal: return CurvedMissileView();
        case MissileType::FollowFireAttack: return FollowMissileView();
        case MissileType::DropFireAttack: return DropMissileView();
        case MissileType::DADIDUZAAnchorAttack: return DADIDUZAAnchorView();
        case MissileType::FixedDestinationMissile: return FixedDestinationMissileView();
        // None leaves the switch and reaches the null return, as does a value outside the
        // enumeration, so callers must test the result.
        case MissileType::None: break;
    }
    return nullptr;
}

}  // namespace Views::Cache
