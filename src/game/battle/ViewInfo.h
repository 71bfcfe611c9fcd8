#pragma once
// What the battle logic reads of a unit's view data: its art information (projectiles and
// melee hit effects) and its sound information. The unit views fill these; the logic only
// reads them, and every pick among several entries uses the client's shared random source
// (never a battle stream), so a battle replays the same with or without views.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Views {

/// A unit's art data as the attack factories use it.
struct UnitArtInfo {
    /// The unit's own projectile ("" for none) and its further projectiles.
    std::string Projectile;
    std::vector<std::string> Projectiles;
    /// Effect ids shown on a target hit by the unit's melee attack, and on a critical one.
    std::vector<std::string> NormalMeleeAtkHitEffects;
    std::vector<std::string> NormalMeleeAtkCriHitEffects;

    /// The projectile list: the single projectile (when set) followed by the further ones.
    std::vector<std::string> AllProjectiles() const;
    bool HasProjectile() const { return !Projectile.empty() || !Projectiles.empty(); }
    /// One projectile picked by `pickIndex(count)` (0 <= index < count), "" when there is none.
    std::string AnyProjectile(const std::function<std::int32_t(std::int32_t)>& pickIndex) const;
};

}  // namespace Views

namespace ZR::ContextBase::ViewInterface {

/// The sound ids a unit's view registered per sound event.
class IUnitSoundInfo {
public:
    virtual ~IUnitSoundInfo() = default;
    /// One of the sound ids of the event, "" when the event has none.
    virtual std::string GetSoundID(std::int32_t soundEvent) = 0;
};

}  // namespace ZR::ContextBase::ViewInterface
