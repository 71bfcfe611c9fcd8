#pragma once
// Where the battle's views are shown: how the view of an asset is pooled, placed and bound, and
// the per-battle object pools that show it.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/contexts/battle/BattleFieldTypes.h"

class BattleEntity;

namespace Meta {

// Where the view of an asset comes from and where it goes.
struct ViewPlacement {
    // The pool kinds of the per-battle pools.
    enum class Pool : int32_t { Unit = 0, Missile = 1, BodyEffect = 2, SimpleEffect = 3, MissileEffect = 4, UI = 5,
                                Background = 6, Other = 7 };
    // How the pool id is made: the unit-view id of (entity, path, optional id), the missile-view
    // id of (entity, path), or the path itself.
    enum class PoolId : int32_t { UnitView, MissileView, Path };
    enum class Parent : int32_t { BattleField, Background };
    // Unit views and missile views are bound with their own calls (a missile view also gets
    // the effect path); every other view through the plain entity-view binding.
    enum class Binding : int32_t { UnitView, MissileView, EntityView };

    Pool pool = Pool::Other;
    PoolId poolId = PoolId::Path;
    Parent parent = Parent::BattleField;
    bool worldPositionStays = false;
    Binding binding = Binding::EntityView;

    static ViewPlacement For(Battle::AssetType assetType);
    bool operator==(const ViewPlacement&) const = default;
};

// The per-battle object pools of the battle presentation.
class IBattleViewPools {
public:
    virtual ~IBattleViewPools() = default;
    // Takes a view from the pool of the battle, places and binds it.
    virtual void ShowView(const std::string& battleName, const ViewPlacement& placement, BattleEntity* entity,
                          const std::string& path, const std::string& optionalID) = 0;
    // Preloads unit views; reports completion itself.
    virtual void PreloadUnits(const std::unordered_map<std::string, int32_t>& unitIDCounts, const std::string& battleName) = 0;
};

}  // namespace Meta
