#pragma once
// Constants the battle takes from its views: the lengths of the units' normal-attack and skill
// animations by unit template path (read from the unit motion-length data asset), where a new
// unit is generated, the effect groups of active skills, the chain materials of the chain
// heroes and the effect ids of hero skins.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/base/res/EngineResourceHelper.h"
#include "game/contexts/battle/BattleFieldTypes.h"

class BattleContext;

namespace Views::ActiveSkill {
struct ActiveSkillEffectSO;
}
namespace Views::Effect {
class EditableEffectGroupData;
}

namespace Meta {

class IEngineAssetService;
class IRandomService;

// The battle-position values a unit's generation point is made of.
struct UnitGenPosConfig {
    float SpawnLocXUserRadius = 0.0f;
    float SpawnCenterY = 1.88f;
    float UnitSpawnYCorrection = 0.0f;
    float DistYPlayer = 1.0f;
    std::int32_t SlotCountInWorldStand = 5;
    float YOffsetRateInSlot = 0.1f;
};

class IViewConstantService {
public:
    using Vector2 = ::Battle::Vector2;
    using EffectGroupPtr = std::shared_ptr<Views::Effect::EditableEffectGroupData>;

    virtual ~IViewConstantService() = default;
    // Seconds; 10 when the path has no entry.
    virtual float GetNormalAtkMotionLengthByPrefabPath(const std::string& prefabPath) const = 0;
    virtual float GetSkillMotionLengthByPrefabPath(const std::string& prefabPath) const = 0;

    // The active-skill effect asset of that name; none when unknown.
    virtual const Views::ActiveSkill::ActiveSkillEffectSO* GetActiveSkillEffectSO(const std::string& key) const { return nullptr; }
    virtual bool HasActiveSkillEffectSO(const std::string& effectGroupID) const { return false; }
    // A copy of the entry (position zero, facing left, enabled); none for a disabled entry.
    // An unknown name or an index outside the list fails (ZRException).
    virtual EffectGroupPtr GenerateEffectGroupData(const std::string& effectGroupID, std::int32_t dataIdx) const;
    // The copies of every entry in order, an empty slot for a disabled one; an unknown name or
    // an empty list fails (ZRException).
    virtual std::vector<EffectGroupPtr> GenerateAllEffectGroupData(const std::string& effectGroupID) const;
    // The y of the battle's first unit spawner; fails (ZRException) without one.
    virtual float GetSpawnerYPos(BattleContext& battle) const;
    virtual Vector2 GetUnitGenPos(const std::string& battleName, std::int32_t ySlotIndex, Vector2 basePos) const;

    virtual std::optional<std::string> Young_GetHealPrefabPath(const std::string& battleName, const std::string& viewID) const {
        return std::nullopt;
    }
    virtual std::optional<std::string> Young_GetSkillMissilePrefabPath(const std::string& viewID) const { return std::nullopt; }
    virtual std::string Dadiduza_GetChainMaterialByID(const std::string& unitID) const { return {}; }
    virtual std::string Dovi_GetChainMaterialByID(const std::string& unitID) const { return {}; }
    virtual std::vector<std::optional<std::string>> Rir_Ude_GetLetterEffIDs(const std::string& viewID) const { return {}; }
    virtual std::vector<std::optional<std::string>> Rir_Ude_GetDebuffEffIDs(const std::string& viewID) const { return {}; }
    virtual std::vector<std::optional<std::string>> Zure_GetSkillMissilePrefabPath(const std::string& viewID) const { return {}; }

    // The generation point of a unit: x from the base point (plus a spread in the radius),
    // y from the row of the slot with a jitter inside the row. basePos.y is not used.
    static Vector2 UnitGenPos(const UnitGenPosConfig& p, std::int32_t ySlotIndex, Vector2 basePos,
                              const std::function<float(float min, float max)>& engineRandom,
                              const std::function<float(float min, float max)>& sharedRandom);
};

class EngineViewConstantService final : public IViewConstantService {
public:
    static constexpr float kDefaultMotionLength = 10.0f;
    // Where the motion-length data asset lives (folder-relative).
    static constexpr std::string_view kUnitMotionLengthPath = "SOs/UnitMotionLengthSO";

    // Turns each key list and its value list into a map; a key listed twice keeps its last
    // value, and keys without a value (a shorter value list) are left out.
    explicit EngineViewConstantService(const ZRGameBase::GameData::UnitMotionLengthSO& motionLengths);
    // Reads the data asset through the asset service at the first lookup that finds it: the
    // service is made before the packages holding the asset are loaded. Until then every
    // length is the default.
    explicit EngineViewConstantService(IEngineAssetService& assets) : assets_(&assets) {}

    float GetNormalAtkMotionLengthByPrefabPath(const std::string& prefabPath) const override;
    float GetSkillMotionLengthByPrefabPath(const std::string& prefabPath) const override;

    // The scene's content: active-skill effect assets (by name), chain materials (the key of a
    // material is its name without its first six characters, in upper case), the battle
    // positions, the skin effect lookup and the random sources. A name listed twice is refused.
    struct ViewContent {
        std::vector<std::shared_ptr<const Views::ActiveSkill::ActiveSkillEffectSO>> activeSkillEffects;
        std::vector<std::string> dadiduzaChainMaterials;
        std::vector<std::string> doviChainMaterials;
        std::function<UnitGenPosConfig(const std::string& battleName)> positions;
        // The effect id of a hero family's skin for an action (the skin asset's default view id
        // when the skin lacks it); none when neither has it.
        std::function<std::optional<std::string>(const std::string& family, const std::string& viewID, const std::string& actionID)>
            skinEffectID;
        IRandomService* battleRandom = nullptr;
        std::function<float(float min, float max)> engineRandom;
        std::function<float(float min, float max)> sharedRandom;
    };
    static constexpr std::string_view kDadiduzaFallback = "DADIDUZA_CLASSIC";
    static constexpr std::string_view kDoviFallback = "DOVI_CLASSIC_SUBUNIT";

    void SetViewContent(ViewContent content);

    const Views::ActiveSkill::ActiveSkillEffectSO* GetActiveSkillEffectSO(const std::string& key) const override;
    bool HasActiveSkillEffectSO(const std::string& effectGroupID) const override;
    Vector2 GetUnitGenPos(const std::string& battleName, std::int32_t ySlotIndex, Vector2 basePos) const override;
    std::optional<std::string> Young_GetHealPrefabPath(const std::string& battleName, const std::string& viewID) const override;
    std::optional<std::string> Young_GetSkillMissilePrefabPath(const std::string& viewID) const override;
    std::string Dadiduza_GetChainMaterialByID(const std::string& unitID) const override;
    std::string Dovi_GetChainMaterialByID(const std::string& unitID) const override;
    std::vector<std::optional<std::string>> Rir_Ude_GetLetterEffIDs(const std::string& viewID) const override;
    std::vector<std::optional<std::string>> Rir_Ude_GetDebuffEffIDs(const std::string& viewID) const override;
    std::vector<std::optional<std::string>> Zure_GetSkillMissilePrefabPath(const std::string& viewID) const override;

private:
    std::vector<std::optional<std::string>> SkinIDs(const std::string& family, const std::string& viewID,
                                                     std::initializer_list<const char*> actions) const;
    ViewContent content_;
    std::map<std::string, std::shared_ptr<const Views::ActiveSkill::ActiveSkillEffectSO>, std::less<>> activeSkillEffects_;
    std::map<std::string, std::string, std::less<>> dadiduzaMaterials_;
    std::map<std::string, std::string, std::less<>> doviMaterials_;

    void Read(const ZRGameBase::GameData::UnitMotionLengthSO& motionLengths) const;
    void ReadFromAssetsOnce() const;

    // Cleared once the data asset has been read.
    mutable IEngineAssetService* assets_ = nullptr;
    mutable std::unordered_map<std::string, float> atkMotionLengths_;
    mutable std::unordered_map<std::string, float> skillMotionLengths_;
};

}  // namespace Meta
