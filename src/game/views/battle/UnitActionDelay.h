#pragma once
// The delays from the start of a unit's attack or skill motion to its hit event, from the
// body's art settings and timing asset. The unit view writes them on its entity when it binds;
// the battle logic times attacks and skills with them.
#include <utility>

#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"

namespace Views::Battle {

// Seconds until the hit of the normal attack, the first skill or (skill2nd) the second skill:
// the event time of the motion kind, 999 for NOT_SET, and for Custom the custom frame of the
// motion name (an "attack" frame first, else a "move" frame). Fails with ZRException for an
// empty custom motion name, a custom frame that is missing, or a kind outside the table.
float GetActionDelayFor(bool forSkill, const UnitArtInfo& unitArtInfo, const SpineInfo& unitSpineInfo, bool skill2nd);
float GetAttackActionDelayFor(const UnitArtInfo& unitArtInfo, const SpineInfo& unitSpineInfo);
// (first skill, second skill).
std::pair<float, float> GetSkillActionDelayFor(const UnitArtInfo& unitArtInfo, const SpineInfo& unitSpineInfo);

// A delay as the binding writes it: below 0.001 s it becomes 1 s (the second skill's delay is
// written unchanged and does not go through this).
float BoundPreDelay(float delay);

}  // namespace Views::Battle
