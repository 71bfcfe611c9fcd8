#pragma once
// One visual effect to show on the field: where it stands, how it moves and faces, what it
// shows and for how long. The battle logic, skills and deck systems make these; the effect
// controller shows them after Initialize has settled facing and position.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/contexts/battle/BattleFieldTypes.h"

class BattleEntity;

namespace Views::Effect {

enum class EffectBehaviorType : std::int32_t { Fixed = 0, DirectMissile = 1, CurvedMissile = 2 };
enum class EffectFaceDirType : std::int32_t { FollowUnit = 0, Random = 1, ForceLeft = 2, ForceRight = 3 };

/// Facing values of GameEnums::DirX (Left 0, Right 1), usable where only its declaration is seen.
inline constexpr auto kFaceLeft = static_cast<GameEnums::DirX>(0);
inline constexpr auto kFaceRight = static_cast<GameEnums::DirX>(1);

struct EffectBehaviorData {
    float speed = 5.0f;
    GameEnums::DirX _direction = kFaceLeft;
};

/// Times of 0 or less are not used.
struct SpineEffectControlData {
    float fadeOutStartTime = -1.0f;
    float ghostingDisableStartTime = -1.0f;
};

class EffectData {
public:
    ::Battle::Vector2 pos;
    EffectBehaviorType behaviorType = EffectBehaviorType::Fixed;
    EffectBehaviorData behaviorData;
    EffectFaceDirType faceDirType = EffectFaceDirType::FollowUnit;
    GameEnums::DirX faceDir = kFaceLeft;
    /// Offset added to pos, given for a right-facing effect.
    ::Battle::Vector2 revisedPos;
    bool layeredByYPos = false;
    std::string prefabID;
    float scale = 1.0f;
    float lifeTime = 5.0f;
    bool startRandomFrame = false;
    SpineEffectControlData controlData;
    BattleEntity* battleEntity = nullptr;

    EffectData() = default;
    /// An effect at the field position of the named bone of the unit's view, when the unit has
    /// a view object; at (0, 0) otherwise.
    EffectData(const BattleEntity& unitE, const std::string& boneName);

    /// Where a unit's bone stands on the field: none while the unit has no view object.
    using BonePositionLookup = std::function<std::optional<::Battle::Vector2>(const BattleEntity& unit, const std::string& boneName)>;
    /// The lookup of the battle views the bone constructor reads (the client's battle field
    /// installs it while it lives); none: every bone effect stands at (0, 0).
    static void SetBonePositionLookup(BonePositionLookup lookup);
    /// Where the named bone of the entity's view object (a unit view, or the simple effect view
    /// an effect shows for the entity) stands on the field; none without such an object.
    static std::optional<::Battle::Vector2> BonePosition(const BattleEntity& entity, const std::string& boneName);

    /// Settles facing by faceDirType (a left-facing effect mirrors revisedPos.x), then adds
    /// revisedPos to pos. Random facing is one draw in [0, 1) of the shared source: below 0.5
    /// faces Left. A faceDirType outside the enumeration is refused (out of range).
    /// The one-argument form draws from the process-wide generator: battle code uses it, since
    /// many effects exist only when the battle has its views, and a draw from the battle's own
    /// shared draws would then move its spawn spread and loot scatter.
    void Initialize(const std::string& battleName);
    void Initialize(const std::string& battleName, const std::function<float(float min, float max)>& sharedFloat);
};

}  // namespace Views::Effect
