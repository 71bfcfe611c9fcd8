#pragma once
// Constants the battle takes from its views: the lengths of the units' normal-attack and skill
// animations by unit template path, where a new unit is generated, the effect groups of active
// skills, the chain materials of the chain heroes and the effect ids of hero skins. The service
// that reads them from the view assets is game/viewdata/EngineViewConstantService.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/contexts/battle/BattleFieldTypes.h"

class BattleContext;

namespace Views::ActiveSkill {
struct ActiveSkillEffectSO;
}
namespace Views::Effect {
class EditableEffectGroupData;
}

namespace Meta {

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

}  // namespace Meta
