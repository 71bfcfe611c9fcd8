/*
 * Builds a unit's combined projectile list and picks one entry of it through an index function
 * that the caller supplies.
 */
#include "game/battle/ViewInfo.h"

namespace Views {

std::vector<std::string> UnitArtInfo::AllProjectiles() const {
    std::vector<std::string> all;
    if (!Projectile.empty()) all.push_back(Projectile);
    all.insert(all.end(), Projectiles.begin(), Projectiles.end());
    return all;
}

std::string UnitArtInfo::AnyProjectile(const std::function<std::int32_t(std::int32_t)>& pickIndex) const {
    const std::vector<std::string> all = AllProjectiles();
    if (all.empty()) return "";
    const std::int32_t index = pickIndex(static_cast<std::int32_t>(all.size()));
    // An index outside the list, such as 3 of 3 entries, falls back to the first.
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return all.front();
    return all[static_cast<std::size_t>(index)];
}

}  // namespace Views
