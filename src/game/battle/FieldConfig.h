#pragma once
// The battle configuration the field rules read, as data assets looked up through the asset
// service: the position geometry of a battle, the formation of an enemy group, the defence
// slots of the user team, and the loot-drop configurations. Each lookup has the fallback its
// kind allows (a battle's own asset, the common asset, the values a new asset holds, or none).
// The package type names are "Views.Config.<class>" ("Views.Config.BattlePositionSO" and so on);
// the decoders are registered with the asset packages before the first lookup.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/BattleEnums.h"
#include "game/contexts/battle/BattleFieldTypes.h"

namespace Meta {
class IEngineAssetService;
}

namespace Battle {

/// Registers the decoders of the configuration types with the asset packages (once).
void RegisterFieldConfigAssets();

struct BattlePositionConfig {
    float SpawnCenterY = 1.88f;
    float UnitSpawnYCorrection = 0.0f;
    float DistYPlayer = 1.0f;
    float DistYEnemy = 0.7f;
    std::int32_t SlotCountInWorldStand = 5;
    std::int32_t CenterSlotIndex = 2;
    float MaxRangeForNear = 1.0f;
    float YOffsetRateInSlot = 0.1f;
    float SpawnLocXUser = 1.5f;
    float SpawnLocXEnemy = 14.5f;
    std::vector<float> SpawnLocXEnemyMore;
    float SpawnLocXUserRadius = 0.0f;
    float InciEsncEnemySpawnDelay = 4.0f;
    float UserSpawnCooltime = 0.1f;
    float InitialMoveSpeedBoost = 4.0f;

    /// "Battle/Config/BattlePosition_<battle name>", else "Battle/Config/BattlePosition", else
    /// the values above.
    static BattlePositionConfig ForBattleName(Meta::IEngineAssetService* assets, const std::string& battleName);
};

struct EnemyGroupPositionConfig {
    static constexpr std::size_t SLOT_SIZE = 9;
    std::vector<Vector2> SpawnPos = {{-2, 0}, {-2, 1}, {-2, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 0}, {0, 1}, {0, -1}};

    /// "Battle/Config/EnemyGroupPosition", else the values above.
    static EnemyGroupPositionConfig Get(Meta::IEngineAssetService* assets);
};

struct BattleDefensePositionConfig {
    static constexpr std::size_t SLOT_SIZE = 5;
    std::vector<float> DefUnitPosX = {4.5f, 5.0f, 5.5f, 6.0f, 6.5f};
    float EnemyThresholdX = 10.0f;
    float MeleeUnitMoveLimitX = 8.0f;

    /// "Battle/Config/BattleDefensePositionSO_<battle name>", or none.
    static std::shared_ptr<const BattleDefensePositionConfig> ForBattleName(Meta::IEngineAssetService* assets,
                                                                            const std::string& battleName);
};

/// A uniform float in [min, max) from the client's shared random source (never a battle stream).
using SharedRandomFloat = std::function<float(float min, float max)>;

/// The flight of one loot drop; each random getter is a new draw.
struct BattleDropMovementConfig {
    float DropAppearTime = 1.5f;
    float DropAppearHeightMin = 1.4f, DropAppearHeightMax = 1.6f;
    float DropAppearDistXMin = 0.5f, DropAppearDistXMax = 2.4f;
    float DropAppearDistYMin = 0.1f, DropAppearDistYMax = 0.4f;
    float DropStayTimeMin = 0.2f, DropStayTimeMax = 0.5f;

    float DropStayTime(const SharedRandomFloat& rand) const { return rand(DropStayTimeMin, DropStayTimeMax); }
};

struct BattleDropEffectConfig : BattleDropMovementConfig {
    bool TurnOnDropEffect = true;
    float DropPecentDamage = 50.0f;
    std::int32_t DropCountDamageMin = 1, DropCountDamageMax = 3;
    std::int32_t DropCountDeadMin = 2, DropCountDeadMax = 5;
    float DropRateGold = 100.0f, DropRateCrystal = 30.0f, DropRateEssence = 10.0f;
    float DropGapBetweenDrops = 0.1f;

    /// The next drop kind by the weights: gold for r < gold, crystal for r < gold + crystal,
    /// else essence, with r drawn in [0, sum); gold when every weight is 0.
    GameEnums::BattleDrop NextDrop(const SharedRandomFloat& rand) const;

    static bool HasStaticForBattleName(Meta::IEngineAssetService* assets, const std::string& battleName);
    /// The variant's asset, else the battle's own, else the common "Battle/Config/BattleDropEffect".
    static std::shared_ptr<const BattleDropEffectConfig> GetStaticForBattleName(Meta::IEngineAssetService* assets,
                                                                                const std::string& battleName,
                                                                                const std::optional<std::string>& variant);
};

struct BattleDropToBoxEffectConfig {
    float DropBoxEffectDelay = 0.3f;
    float DropRewardBoxEnterTime = 0.5f;

    /// "Battle/Config/BattleDropToBoxEffect", or none.
    static std::shared_ptr<const BattleDropToBoxEffectConfig> Get(Meta::IEngineAssetService* assets);
};

struct InciGoldVariantConfig {
    struct VarianRange {
        std::int32_t min = 0;
        std::int32_t max = 0;
        std::string variant;
    };
    std::vector<VarianRange> Variants;

    /// The variant of the first range holding the step (both ends included), or none.
    std::optional<std::string> VariantFor(std::int32_t step) const;
    /// "Battle/Config/InciGoldVariant", or none.
    static std::shared_ptr<const InciGoldVariantConfig> Get(Meta::IEngineAssetService* assets);
};

struct BattleDropCustomConfig : BattleDropMovementConfig {
    std::string EffectPrefabPathExt;

    /// The effect path without a ".prefab" ending.
    std::string EffectPrefabPath() const;
    /// "Battle/Config/DropCustom/<soPath>", or none.
    static std::shared_ptr<const BattleDropCustomConfig> GetStaticFromPath(Meta::IEngineAssetService* assets,
                                                                           const std::string& soPath);
};

}  // namespace Battle
