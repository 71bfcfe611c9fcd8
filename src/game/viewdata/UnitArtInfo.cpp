/*
 * Turns a body's art settings into a skill motion name and a projectile choice. The AnyProjectile
 * overloads all draw from the one list that Projectiles() builds, and differ in where the index
 * comes from.
 */
#include "game/viewdata/UnitArtInfo.h"
#include "platform/engine/Random.h"

#include <stdexcept>

namespace Views {

std::string UnitArtInfo::GetSkillMotionName(bool skill2nd) const {
    const AttackMotionT kind = skill2nd ? SkillType_2nd : SkillType;
    const auto value = static_cast<std::int32_t>(kind);
    if ((value >= 0 && value <= 5) || kind == AttackMotionT::NOT_SET) return "UNUSED";
    // Kind 1003 gives 1003 - 999 = 4, so "skill_4".
    if (value >= 1000 && value <= 1005) return "skill_" + std::to_string(value - 999);
    if (kind == AttackMotionT::Custom) return CustomSkillMotion;
    throw std::out_of_range("UnitArtInfo skill motion type " + std::to_string(value));
}

const std::vector<std::string>& UnitArtInfo::Projectiles() const {
    // The flag, not an empty list, marks the work as done, so a body without projectiles is not
    // scanned again. Projectile and ProjectilesMore must be set before the first call, as later
    // changes are not picked up.
    if (!projectilesBuilt_) {
        projectilesBuilt_ = true;
        if (!Projectile.empty()) projectiles_.push_back(Projectile);
        for (const std::string& p : ProjectilesMore)
            if (!p.empty()) projectiles_.push_back(p);
    }
    return projectiles_;
}

std::string UnitArtInfo::AnyProjectile() const { return AnyProjectile(Engine::Random::General()); }

std::string UnitArtInfo::AnyProjectile(Engine::Random& random) const {
    const auto& list = Projectiles();
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

const std::string& UnitArtInfo::AnyProjectile(const std::function<std::int32_t(std::int32_t)>& pickIndex) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    const auto& list = Projectiles();
    if (list.empty()) return none;
    const std::int32_t index = pickIndex(static_cast<std::int32_t>(list.size()));
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return list.front();
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Views
