#pragma once
// Where a skill's effect stands on the field when it follows the skin's art: the first effect
// group of a skin's active-skill effects either stands at the caster's feet or on the battle's
// spawner line (its y-base type is not 0). The field presentation answers this when a battle is
// drawn; `HeadlessSkillPlacementViews` answers it from data when it is not, so a battle runs the
// same with or without rendering. The hero kits (ZIRAZ, RIR_UDE) and the monsters' dust-cloud
// skill place their hits and effects through it.
#include <set>
#include <string>
#include <utility>

#include "contexts/BattleEntity.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Battle::Kits {

class ISkillPlacementViews {
public:
    virtual ~ISkillPlacementViews() = default;
    /// The first effect group of the skin's active-skill effects stands on the spawner line.
    virtual bool OnSpawnerLine(const std::string& viewID) const = 0;
    /// The y of the battle's spawner line.
    virtual float SpawnerYPos(const std::string& battleName) const = 0;
};

/// The placement of a battle without rendering: the skins listed stand on a spawner line at a
/// fixed y; every other skin stands at the caster's feet.
class HeadlessSkillPlacementViews final : public ISkillPlacementViews {
public:
    HeadlessSkillPlacementViews() = default;
    HeadlessSkillPlacementViews(std::set<std::string, std::less<>> spawnerLineViews, float spawnerY)
        : spawnerLineViews_(std::move(spawnerLineViews)), spawnerY_(spawnerY) {}

    bool OnSpawnerLine(const std::string& viewID) const override { return spawnerLineViews_.count(viewID) != 0; }
    float SpawnerYPos(const std::string&) const override { return spawnerY_; }

private:
    std::set<std::string, std::less<>> spawnerLineViews_;
    float spawnerY_ = 0.0f;
};

/// The point of a skill effect of the owner: its x, and the spawner line's y when its skin's
/// effect group stands there, else its own y. Without placement views, the owner's position.
inline Vector2 SkillEffectPoint(const ISkillPlacementViews* views, const std::string& battleName,
                                const BattleEntity& owner) {
    Vector2 point = owner.position().Value;
    if (views == nullptr || !owner.hasBattleGDUnit() || owner.battleGDUnit().GDUnit == nullptr) return point;
    if (views->OnSpawnerLine(owner.battleGDUnit().GDUnit->viewID)) point.y = views->SpawnerYPos(battleName);
    return point;
}

}  // namespace Battle::Kits
