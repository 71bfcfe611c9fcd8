/*
 * Holds plain records whose members start at defaults and change only when someone writes them.
 * GenerateEffectGroupData fills a new group member by member and leaves position, facing and the
 * enabled flag at their defaults. A member added to the group therefore has to be added to that
 * copy as well, or the copies keep its default.
 */
#pragma once
// The editor-made records behind skill effects: single effects and random groups of effects
// spread over a rectangle. The view-constant service copies group entries out of the active-skill
// effect assets; the copies share the assets' lists.
#include <cstdint>
#include <string>
#include <vector>

#include "game/viewdata/EffectData.h"

namespace Views::Effect {

enum class EffectGroupType : std::int32_t { Random = 0 };
enum class EffectPosBaseType : std::int32_t { Unit = 0, Portal = 1 };

struct EditableEffectData {
    ::Battle::Vector2 pos;
    EffectBehaviorType behaviorType = EffectBehaviorType::Fixed;
    EffectBehaviorData behaviorData;
    EffectFaceDirType faceDirType = EffectFaceDirType::FollowUnit;
    GameEnums::DirX faceDir = kFaceLeft;
    ::Battle::Vector2 revisedPos;
    bool layeredByYPos = false;
    std::string prefabID;
    float scale = 1.0f;
    // Starts negative, while the lifeTime of EffectData starts at 5.0.
    float lifeTime = -1.0f;
    bool startRandomFrame = false;
    SpineEffectControlData controlData;
};

class EditableEffectGroupData {
public:
    EffectGroupType groupType = EffectGroupType::Random;
    EffectBehaviorType behaviorType = EffectBehaviorType::Fixed;
    EffectBehaviorData behaviorData;
    EffectPosBaseType yPosBaseType = EffectPosBaseType::Unit;
    float width = 0.0f;
    float height = 0.0f;
    ::Battle::Vector2 revisedPos;
    bool layeredByYPos = false;
    EffectFaceDirType faceDirType = EffectFaceDirType::FollowUnit;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
    float minLifeTime = 5.0f;
    float maxLifeTime = 5.0f;
    bool startRandomFrame = false;
    // Held by value: copying a group copies these strings, so a change to the copy leaves the
    // source as it was.
    std::vector<std::string> prefabIDs;
    std::int32_t effCount = 0;
    SpineEffectControlData controlData;
    // When false, GenerateEffectGroupData returns null for this entry.
    bool enabled = true;

    const ::Battle::Vector2& Pos() const { return _pos; }
    void SetPos(::Battle::Vector2 pos) { _pos = pos; }
    GameEnums::DirX FaceDir() const { return _faceDir; }
    void SetFaceDir(GameEnums::DirX dir) { _faceDir = dir; }

private:
    ::Battle::Vector2 _pos;
    GameEnums::DirX _faceDir = kFaceLeft;
};

}  // namespace Views::Effect
