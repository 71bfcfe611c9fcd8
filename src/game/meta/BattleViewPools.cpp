/*
 * Maps each battle asset type to one complete placement: pool kind, way of making the pool id,
 * parent, world-position flag and binding call. It holds no state.
 */
#include "game/meta/BattleViewPools.h"

namespace Meta {

ViewPlacement ViewPlacement::For(Battle::AssetType assetType) {
    using Battle::AssetType;
    ViewPlacement p;
    switch (assetType) {
        case AssetType::Unit:
        case AssetType::SubUnit:
            p = {Pool::Unit, PoolId::UnitView, Parent::BattleField, true, Binding::UnitView};
            break;
        case AssetType::Projectile:
            p = {Pool::Missile, PoolId::MissileView, Parent::BattleField, true, Binding::MissileView};
            break;
        case AssetType::Background:
            p = {Pool::Background, PoolId::Path, Parent::Background, false, Binding::EntityView};
            break;
        // Any value without a case of its own is placed like Other, pooled by its path.
        case AssetType::Other:
        default:
            p = {Pool::Other, PoolId::Path, Parent::BattleField, false, Binding::EntityView};
            break;
    }
    return p;
}

}  // namespace Meta
