#pragma once
// What the unit systems of a battle read besides the step environment: the asset service that
// holds the field configuration (defence slots, loot-drop configuration) and the player's
// battle-effect option. The client's environment looks both up when they are needed, so a
// tree built before the services are registered still finds them.
#include <functional>

namespace Meta {
class IEngineAssetService;
}

namespace Battle::Units {

struct UnitsEnv {
    /// The asset service of the field configuration; none means no configuration assets.
    std::function<Meta::IEngineAssetService*()> assets;
    /// The player's battle-effect option (loot drops are shown only while it is on).
    std::function<bool()> isShowBattleEffect;

    Meta::IEngineAssetService* Assets() const { return assets ? assets() : nullptr; }
    bool IsShowBattleEffect() const { return isShowBattleEffect ? isShowBattleEffect() : true; }

    /// Over the shared context root's asset service and the stored battle-effect option.
    static UnitsEnv Client();
};

}  // namespace Battle::Units
