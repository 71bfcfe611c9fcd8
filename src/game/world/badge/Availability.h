#pragma once
// The per-unit availability flags that the unit badges count: a better stored gear per gear
// part, ascension now possible (recomputed lazily, a few units a frame) and the upper passive
// skill's level-up.
#include <cstdint>
#include <vector>

#include "game/world/badge/BadgeEngine.h"

namespace World::Badge {

// The player's units: every World entity with a unit row and a unit guid.
Ecs::Group<WorldEntity>& PlayerUnits(WorldContext& world);

// Marks the ascension state of every ascension base pending when a material or base unit
// changes, or the "Default" party (whose units cannot serve as materials) does.
class UnitAscendMaterialUpdateSystem final : public Ecs::ReactiveSystem<WorldEntity> {
public:
    UnitAscendMaterialUpdateSystem(Contexts& contexts, WorldFacade& f);
    explicit UnitAscendMaterialUpdateSystem(const BadgeEnv& env);

protected:
    bool Filter(WorldEntity* entity) override;
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override;

private:
    BadgeEnv env_;
};

// Recomputes pending ascension states, at most COUNT_PER_TICK units a frame.
class UnitAscendAvailStateUpdateSystem final : public Ecs::IExecuteSystem {
public:
    static constexpr int32_t COUNT_PER_TICK = 5;
    UnitAscendAvailStateUpdateSystem(Contexts& contexts, WorldFacade& f);
    explicit UnitAscendAvailStateUpdateSystem(const BadgeEnv& env);
    void Execute() override;

private:
    BadgeEnv env_;
    Ecs::Group<WorldEntity>* unitEs_ = nullptr;
    std::vector<WorldEntity*> units_;  // the members walked, kept from tick to tick
};

// Keeps each unit's upper-passive level-up flag; the item spent on those levels changing
// recomputes every player unit.
class UnitUpperPsvSkLevelUpAvailUpdateSystem final : public Ecs::ReactiveSystem<WorldEntity> {
public:
    UnitUpperPsvSkLevelUpAvailUpdateSystem(Contexts& contexts, WorldFacade& f);
    explicit UnitUpperPsvSkLevelUpAvailUpdateSystem(const BadgeEnv& env);

protected:
    bool Filter(WorldEntity* entity) override;
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override;

private:
    BadgeEnv env_;
};

// Keeps each unit's better-gear flags per part; a stored-gear stack change recomputes every
// user-owned unit.
class BetterGearUpdateSystem final : public Ecs::ReactiveSystem<WorldEntity> {
public:
    BetterGearUpdateSystem(Contexts& contexts, WorldFacade& f);
    explicit BetterGearUpdateSystem(const BadgeEnv& env);
    void UpdateBetterEquipState(WorldEntity& unitE, const std::vector<WorldEntity*>& coldGearEs);

protected:
    bool Filter(WorldEntity* entity) override;
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override;

private:
    BadgeEnv env_;
};

}  // namespace World::Badge
