#pragma once
// The tuning a missile's art template carries: flight speed and spin, whether the art turns
// along its flight, the point of the target it aims at, its hit and critical-hit effects, and
// the ids of its hit sounds. Picks among several entries use the engine's general random
// source (never a battle's stream).
#include <string>
#include <vector>

#include "game/contexts/battle/BattleFieldTypes.h"
#include "platform/engine/SceneObject.h"

namespace Views {

class MissileArtInfo : public Engine::ComponentOf<MissileArtInfo> {
public:
    // Field units per second of follow and anchor flights; 0 or less means the default.
    float MoveSpeed = 0;
    // Turns per second.
    float SpinSpeed = 0;
    bool ApplyAngle = false;
    bool HideWhenLifted = false;
    ::Battle::Vector2 TargetAnchor;
    std::string HitEff;
    std::vector<std::string> HitEffsMore;
    std::string CriEff;
    std::vector<std::string> CriEffsMore;

    // The first effect (when set) followed by every non-empty further one, built on each call.
    std::vector<std::string> HitEffs() const;
    bool HasHitEff() const { return !HitEffs().empty(); }
    // One of HitEffs, uniformly (one draw of the general random source when there is any),
    // picked in place: a hit lists nothing and copies nothing. Empty when there is none.
    const std::string& AnyHitEff() const;
    std::vector<std::string> CriEffs() const;
    bool HasCriEff() const { return !CriEffs().empty(); }
    const std::string& AnyCriEff() const;
};

class MissileSoundInfo : public Engine::ComponentOf<MissileSoundInfo> {
public:
    std::vector<std::string> HitSoundIDs;
    std::vector<std::string> HitBySkillSoundIDs;

    // One entry of the list, uniformly (entries are not filtered); empty for an empty list.
    const std::string& GetHitSoundID() const;
    const std::string& GetHitBySkillSoundID() const;
};

// The speed of a follow or anchor flight: the art's, or 6 without art or with none above 0.
inline float MissileMoveSpeedOf(const MissileArtInfo* art) { return art != nullptr && art->MoveSpeed > 0 ? art->MoveSpeed : 6.0f; }

}  // namespace Views
