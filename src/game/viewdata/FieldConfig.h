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
#include <string_view>
#include <vector>

#include "game/viewdata/BattleEnums.h"
#include "game/contexts/battle/BattleFieldTypes.h"

namespace Meta {
class IEngineAssetService;
}
namespace GameData::JsonObject {
class IGameData;
class Unit;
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
    /// The same, held where it is kept (never null): for the readers of every spawn, which copy
    /// nothing.
    static std::shared_ptr<const BattlePositionConfig> Of(Meta::IEngineAssetService* assets,
                                                          const std::string& battleName);
};

struct EnemyGroupPositionConfig {
    static constexpr std::size_t SLOT_SIZE = 9;
    std::vector<Vector2> SpawnPos = {{-2, 0}, {-2, 1}, {-2, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 0}, {0, 1}, {0, -1}};

    /// "Battle/Config/EnemyGroupPosition", else the values above; never null.
    static std::shared_ptr<const EnemyGroupPositionConfig> Get(Meta::IEngineAssetService* assets);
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
/// A uniform int in [min, max) from the same source.
using SharedRandomInt = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

/// What every configuration asset shares.
struct AssetSOBase {
    /// The path without a ".prefab" ending (unchanged without one).
    static std::string RemovePrefabExt(const std::string& path);
    /// The same, as a view into the path (no copy).
    static std::string_view WithoutPrefabExt(std::string_view path);
};

/// The flight of one loot drop; each random getter is a new draw.
struct BattleDropMovementConfig {
    float DropAppearTime = 1.5f;
    float DropAppearHeightMin = 1.4f, DropAppearHeightMax = 1.6f;
    float DropAppearDistXMin = 0.5f, DropAppearDistXMax = 2.4f;
    float DropAppearDistYMin = 0.1f, DropAppearDistYMax = 0.4f;
    float DropStayTimeMin = 0.2f, DropStayTimeMax = 0.5f;

    float DropAppearHeight(const SharedRandomFloat& rand) const { return rand(DropAppearHeightMin, DropAppearHeightMax); }
    float DropAppearDistX(const SharedRandomFloat& rand) const { return rand(DropAppearDistXMin, DropAppearDistXMax); }
    float DropAppearDistY(const SharedRandomFloat& rand) const { return rand(DropAppearDistYMin, DropAppearDistYMax); }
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
    /// Drops per damage burst and per death: min to max, both included.
    std::int32_t DropCountDamage(const SharedRandomInt& rand) const { return rand(DropCountDamageMin, DropCountDamageMax + 1); }
    std::int32_t DropCountDead(const SharedRandomInt& rand) const { return rand(DropCountDeadMin, DropCountDeadMax + 1); }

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

/// The idle battle's endless stream.
struct IdleBattleConfig {
    std::int32_t SpawnCount = 10;
    float SpawnGap = 1.5f;
    float MobLevelRate = 0.7f;
    float SpeedRate = 1.2f;

    /// "Battle/Config/IdleBattle", else the values above.
    static IdleBattleConfig Get(Meta::IEngineAssetService* assets);
};

/// The effect shown where a unit dies.
struct BattleDeadEffectConfig {
    struct MonAnimVariant {
        std::string monAnimSearch;
        std::string effectPathExt;
    };
    struct UnitIDVariant {
        std::string unitID;
        std::string effectPathExt;
    };
    std::string DeadEffectPathExtNormal = "Dead/gravestone_1";
    std::string DeadEffectPathExtBoss = "Dead/gravestone_3";
    std::string DeadEffectPathExtChar = "Dead/gravestone_1";
    std::string DeadEffectPathExtCharAirborne = "Dead/gravestone_1";
    std::vector<MonAnimVariant> MonAnimVariants;
    std::vector<UnitIDVariant> UnitIDVariants;

    // Views into the paths above (asked at every death: no copy).
    std::string_view DeadEffectPathNormal() const { return AssetSOBase::WithoutPrefabExt(DeadEffectPathExtNormal); }
    std::string_view DeadEffectPathBoss() const { return AssetSOBase::WithoutPrefabExt(DeadEffectPathExtBoss); }
    std::string_view DeadEffectPathChar() const { return AssetSOBase::WithoutPrefabExt(DeadEffectPathExtChar); }
    std::string_view DeadEffectPathCharAirborne() const {
        return AssetSOBase::WithoutPrefabExt(DeadEffectPathExtCharAirborne);
    }
    /// A unit-id variant first, then a variant whose search text is in the row's prefab path,
    /// then the boss or normal path for a boss or a monster-type body, else the hero paths.
    /// The path is a view into this configuration's own texts, without their ".prefab".
    std::string_view GetEffectPathFor(const GameData::JsonObject::Unit& dUnit, bool forBoss, bool airborne) const;

    /// "Battle/Config/BattleDeadEffect", or none.
    static std::shared_ptr<const BattleDeadEffectConfig> Get(Meta::IEngineAssetService* assets);
};

/// The battle camera's opening move.
struct BattleCameraIntroConfig {
    enum class ActionType : std::int32_t { Set = 0, Wait = 1, ChangeValue = 2 };
    struct CameraSequence {
        ActionType Action = ActionType::Set;
        float duration = 0.0f;
        float value = 0.0f;
    };
    std::vector<CameraSequence> xPosSequence;
    std::vector<CameraSequence> yPosSequence;
    std::vector<CameraSequence> zoomSequence;
    float totalLength = 0.0f;

    /// "Battle/Config/BattleCameraIntro_<battle name>", or none.
    static std::shared_ptr<const BattleCameraIntroConfig> ForBattleName(Meta::IEngineAssetService* assets,
                                                                        const std::string& battleName);
};

/// The fly-in of idle rewards to the currency bar.
struct TakeIdleRewardEffectConfig {
    struct ImageAmountStep {
        std::int32_t gold = 0;
        std::int32_t crystal = 0;
        std::int32_t essence = 0;
        std::int32_t heroExp = 0;
    };
    float ImageGroupGap = 0.4f;
    float ImageGap = 0.1f;
    float ImageMoveTime = 1.0f;
    float IconGap = 0.3f;
    float IconMoveTime = 1.0f;
    float CurveMovementWayPointAreaMinDepthRate = -1.1f;
    float CurveMovementWayPointAreaMaxDepthRate = 0.35f;
    float CurveMovementWayPointAreaWidthRate = 0.5f;
    float StartScale = 1.0f;
    float EndScale = 0.5f;
    std::vector<ImageAmountStep> ImageAmountSteps;

    /// Entry `step`, the last entry beyond the list, all counts 0 without entries; a negative
    /// step is refused (out of range).
    ImageAmountStep GetImageAmountStep(std::int32_t step) const;

    /// "UI/Const/TakeIdleRewardEffect", or none.
    static std::shared_ptr<const TakeIdleRewardEffectConfig> Get(Meta::IEngineAssetService* assets);
};

/// The same fly-in for mission and quest rewards.
struct TakeMissionQuestRewardEffectConfig {
    float ImageGroupGap = 0.4f;
    float ImageGap = 0.1f;
    float ImageMoveTime = 1.0f;
    float CurveMovementWayPointAreaMinDepthRate = -1.1f;
    float CurveMovementWayPointAreaMaxDepthRate = 0.35f;
    float CurveMovementWayPointAreaWidthRate = 0.5f;

    /// "UI/Const/TakeMissionQuestRewardEffectSO", or none.
    static std::shared_ptr<const TakeMissionQuestRewardEffectConfig> Get(Meta::IEngineAssetService* assets);
};

/// The body-effect names a developer can show on a unit, numbered from 0.
enum class EFF_IDS : std::int32_t {
    BUFF_TOTAL_ATK, BUFF_HP, BUFF_AD, BUFF_AP, BUFF_TOTAL_AMP, BUFF_AD_AMP, BUFF_AP_AMP, BUFF_TOTAL_HIT, BUFF_AD_HIT,
    BUFF_AP_HIT, BUFF_CRIR, BUFF_CRID, BUFF_TOTAL_IG_DEF, BUFF_AD_IG_DEF, BUFF_AP_IG_DEF, BUFF_TOTAL_PENE, BUFF_AD_PENE,
    BUFF_AP_PENE, BUFF_TOTAL_DEF, BUFF_AD_DEF, BUFF_AP_DEF, BUFF_TOTAL_RES, BUFF_AD_RES, BUFF_AP_RES, BUFF_TOTAL_DOD,
    BUFF_AD_DOD, BUFF_AP_DOD, BUFF_MSPD, BUFF_ADLY, BUFF_COOL, BUFF_HEAL_INC, DECREASE_CC_TIME, DEBUFF_TOTAL_ATK,
    DEBUFF_HP, DEBUFF_AD, DEBUFF_AP, DEBUFF_TOTAL_AMP, DEBUFF_AD_AMP, DEBUFF_AP_AMP, DEBUFF_TOTAL_HIT, DEBUFF_AD_HIT,
    DEBUFF_AP_HIT, DEBUFF_CRIR, DEBUFF_CRID, DEBUFF_TOTAL_IG_DEF, DEBUFF_AD_IG_DEF, DEBUFF_AP_IG_DEF, DEBUFF_TOTAL_PENE,
    DEBUFF_AD_PENE, DEBUFF_AP_PENE, DEBUFF_TOTAL_DEF, DEBUFF_AD_DEF, DEBUFF_AP_DEF, DEBUFF_TOTAL_RES, DEBUFF_AD_RES,
    DEBUFF_AP_RES, DEBUFF_TOTAL_DOD, DEBUFF_AD_DOD, DEBUFF_AP_DOD, DEBUFF_MSPD, DEBUFF_ADLY, DEBUFF_COOL,
    DEBUFF_HEAL_INC, DOT_BLEED, DOT_POISON, DOT_BURN, INCREASE_CC_TIME, DOT_HEAL_HP, DOT_HEAL_AD, DOT_HEAL_AP,
    ENDURANCE, SHIELD_HP, SHIELD_AD, SHIELD_AP, ACCUM_DMG, LAST_STAND, THORN, DISPEL_1, DISPEL_ALL, DISPEL_REPEAT,
    RECOVERY_1, RECOVERY_ALL, RECOVERY_REPEAT, REMOVE_DOT_BLEED, REMOVE_DOT_BLEED_REPEAT, REMOVE_DOT_POISON,
    REMOVE_DOT_POISON_REPEAT, REMOVE_DOT_BURN, REMOVE_DOT_BURN_REPEAT,
};
inline constexpr std::int32_t kEffIdCount = 89;
/// The name of a body effect ("BUFF_TOTAL_ATK" ...); empty outside the enumeration.
std::string_view EffIdName(EFF_IDS id);

/// A developer's test asset: a body effect and effect sets to put on a unit.
struct ActiveEffectTestConfig {
    EFF_IDS effID = EFF_IDS::BUFF_TOTAL_ATK;
    std::vector<std::string> testActiveEffectSetIDs;
    std::vector<std::string> EffectSetIDs;
    std::vector<std::string> testTriggerPassiveEffectIDs;
    std::vector<std::string> PassiveEffectIDs;

    /// The editor's fill of the two pick lists: one "<type>/<set id>" entry per effect set of the
    /// active-skill effect table (the type of its first row) and one "<type>/<effect id>" entry
    /// per trigger passive. Without game data (the game not running) it only says so.
    void LoadUnitData(const GameData::JsonObject::IGameData* gameData);

    /// "Battle/Config/ActiveEffectTest", or none.
    static std::shared_ptr<const ActiveEffectTestConfig> Get(Meta::IEngineAssetService* assets);
};

}  // namespace Battle
