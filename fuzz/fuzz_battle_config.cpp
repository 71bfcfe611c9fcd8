// Feeds arbitrary bytes to the decoders of the battle configuration data assets: the first byte
// picks the asset type, the rest is its JSON document. A document is decoded or refused with a
// ZRException or a JSON error (as the package reader takes them); a decoded configuration's
// draws of drop counts and idle spawns stay within what the battle can hold.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "game/base/ZRException.h"
#include "game/viewdata/FieldConfig.h"
#include "game/meta/AssetPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kTypes[] = {
        "Views.Config.BattlePositionSO",       "Views.Config.EnemyGroupPositionSO",
        "Views.Config.BattleDefensePositionSO", "Views.Config.BattleDropEffectSO",
        "Views.Config.BattleDropToBoxEffectSO", "Views.Config.InciGoldVariantSO",
        "Views.Config.BattleDropCustomSO",     "Views.Config.IdleBattleSO",
        "Views.Config.BattleDeadEffectSO",     "Views.Config.BattleCameraIntroSO",
        "Views.Config.TakeIdleRewardEffectSO", "Views.Config.TakeMissionQuestRewardEffectSO",
        "Views.Config.ActiveEffectTestSO",
    };
    if (size == 0) return 0;
    Battle::RegisterFieldConfigAssets();
    const std::string type = kTypes[data[0] % std::size(kTypes)];
    const nlohmann::json doc = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    Meta::AssetPtr asset;
    try {
        asset = Meta::DecodeDataAsset(type, "fuzz", doc);
    } catch (const ZRException&) {
        return 0;
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    if (const auto* drop = dynamic_cast<const Meta::DataAsset<Battle::BattleDropEffectConfig>*>(asset.get())) {
        const auto lowest = [](std::int32_t lo, std::int32_t) { return lo; };
        const auto highest = [](std::int32_t, std::int32_t hiExclusive) { return hiExclusive - 1; };
        if (drop->value.DropCountDamage(highest) > 100 || drop->value.DropCountDead(highest) > 100) __builtin_trap();
        (void)drop->value.DropCountDead(lowest);
    }
    if (const auto* idle = dynamic_cast<const Meta::DataAsset<Battle::IdleBattleConfig>*>(asset.get())) {
        if (idle->value.SpawnCount > 100 || !(idle->value.SpeedRate <= 100.0f)) __builtin_trap();
    }
    return 0;
}
