/*
 * Turns a motion kind from the art settings into the seconds until its hit event, read from the
 * body's timing data. The attack and skill wrappers both go through one lookup, so a new motion
 * kind needs handling in one place only.
 */
#include "game/views/battle/UnitActionDelay.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/base/ZRException.h"

namespace Views::Battle {

float GetActionDelayFor(bool forSkill, const UnitArtInfo& art, const SpineInfo& spine, bool skill2nd) {
    using T = UnitArtInfo::AttackMotionT;
    const T kind = forSkill ? (skill2nd ? art.SkillType_2nd : art.SkillType) : art.attackMotionType;
    const auto value = static_cast<std::int32_t>(kind);
    // The kinds count from 0 and 1000 while the event times count from 1: kind 2 reads attack
    // event 3, and kind 1003 reads skill event 4.
    if (value >= 0 && value <= 5) return spine.AttackEventTime(value + 1);
    if (value >= 1000 && value <= 1005) return spine.SkillEventTime(value - 999);
    if (kind == T::NOT_SET) return 999.0f;
    if (kind == T::Custom) {
        const std::string& motion = forSkill ? art.CustomSkillMotion : art.CustomAttackMotion;
        if (motion.empty())
            throw ZRException(std::string(forSkill ? "CustomSkillMotion" : "CustomAttackMotion") + " for " + art.name + " not defined.");
        const SpineInfo::CustomFrame* frame = spine.TryGet(SpineInfo::EventT::attack, motion);
        if (!frame) frame = spine.TryGet(SpineInfo::EventT::move, motion);
        if (!frame)
            throw std::logic_error("SpineInfo.CustomFrame for " + motion + " not defined. (in " + art.name + ")");
        return frame->EventTime();
    }
    // An unknown kind and a missing custom frame raise std::logic_error; only an empty motion name
    // raises ZRException.
    throw std::logic_error("UnitArtInfo.AttackT " + std::to_string(value));
}

float GetAttackActionDelayFor(const UnitArtInfo& art, const SpineInfo& spine) { return GetActionDelayFor(false, art, spine, false); }

std::pair<float, float> GetSkillActionDelayFor(const UnitArtInfo& art, const SpineInfo& spine) {
    return {GetActionDelayFor(true, art, spine, false), GetActionDelayFor(true, art, spine, true)};
}

// 0, 0.0005 and negative delays become 1; 0.001 and 999 pass unchanged.
float BoundPreDelay(float delay) { return delay < 0.001f ? 1.0f : delay; }

}  // namespace Views::Battle
