// Lookups of the field geometry assets with their fallbacks.
#include "game/battle/FieldConfig.h"

#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"

namespace Battle {

BattlePositionConfig BattlePositionConfig::ForBattleName(Meta::IEngineAssetService* assets, const std::string& battleName) {
    if (assets != nullptr) {
        using Asset = Meta::DataAsset<BattlePositionConfig>;
        if (auto own = assets->GetStaticSO<Asset>("Battle/Config/BattlePosition_" + battleName)) return own->value;
        if (auto common = assets->GetStaticSO<Asset>("Battle/Config/BattlePosition")) return common->value;
    }
    return {};
}

EnemyGroupPositionConfig EnemyGroupPositionConfig::Get(Meta::IEngineAssetService* assets) {
    if (assets != nullptr) {
        if (auto a = assets->GetStaticSO<Meta::DataAsset<EnemyGroupPositionConfig>>("Battle/Config/EnemyGroupPosition")) {
            return a->value;
        }
    }
    return {};
}

}  // namespace Battle
