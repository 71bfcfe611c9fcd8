#include "game/views/cache/MissileViewRegistry.h"

namespace Views::Cache {

namespace {
// One row per missile view class; a row returns its new view once the class exists.
std::unique_ptr<Engine::Component> CurvedMissileView() { return nullptr; }
std::unique_ptr<Engine::Component> FollowMissileView() { return nullptr; }
std::unique_ptr<Engine::Component> DropMissileView() { return nullptr; }
std::unique_ptr<Engine::Component> DADIDUZAAnchorView() { return nullptr; }
std::unique_ptr<Engine::Component> FixedDestinationMissileView() { return nullptr; }
}  // namespace

std::unique_ptr<Engine::Component> MissileViewRegistry::Create(MissileType type) {
    switch (type) {
        case MissileType::CurveFireAttack:
        case MissileType::CurveFireHeal: return CurvedMissileView();
        case MissileType::FollowFireAttack: return FollowMissileView();
        case MissileType::DropFireAttack: return DropMissileView();
        case MissileType::DADIDUZAAnchorAttack: return DADIDUZAAnchorView();
        case MissileType::FixedDestinationMissile: return FixedDestinationMissileView();
        case MissileType::None: break;
    }
    return nullptr;
}

}  // namespace Views::Cache
