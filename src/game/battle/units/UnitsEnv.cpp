/*
 * Builds the client's environment from capture-free lambdas, so each read asks the contexts and
 * options anew.
 */
#include "game/battle/units/UnitsEnv.h"

#include "contexts/MetaContext.h"
#include "game/base/GameConsts.h"
#include "game/root/Contexts.h"

namespace Battle::Units {

UnitsEnv UnitsEnv::Client() {
    UnitsEnv env;
    env.assets = []() -> Meta::IEngineAssetService* {
        MetaContext& meta = Contexts::Meta();
        // Checking first makes an unregistered service read as null instead of reaching
        // AssetService().
        return meta.hasMetaAssetService() ? meta.AssetService() : nullptr;
    };
    env.isShowBattleEffect = [] { return GameConsts::OptimizationValue::IsShowBattleEffect(); };
    return env;
}

}  // namespace Battle::Units
