#pragma once
// The view-constant service of the client: reads the units' motion lengths from their data
// asset and answers the rest from the battle scene's content (active-skill effect assets, chain
// materials, battle positions, skin effects).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/ViewConstantService.h"

class BattleEntity;

namespace Meta {

class IEngineAssetService;
class IRandomService;

// A copy of the entry `dataIdx` of the effect asset `effectGroupID` that `constants` holds
// (position zero, facing left, enabled); none for a disabled entry. An unknown name or an index
// outside the list fails (ZRException).
IViewConstantService::EffectGroupPtr GenerateEffectGroupData(const IViewConstantService& constants,
                                                             const std::string& effectGroupID, std::int32_t dataIdx);
// The copies of every entry in order, an empty slot for a disabled one; an unknown name or an
// empty list fails (ZRException).
std::vector<IViewConstantService::EffectGroupPtr> GenerateAllEffectGroupData(const IViewConstantService& constants,
                                                                             const std::string& effectGroupID);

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

    // Releases the effect requests an attack holds back: every entity its view extension names
    // that still lives in the attack's battle gets its effect data (same data and delay) or its
    // effect group again, activated. Nothing for an attack without the extension.
    static void ActivateAttackViewExtension(BattleEntity& attackEntity);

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
