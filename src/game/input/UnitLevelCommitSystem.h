#pragma once
// Commits bursts of unit level-ups. The unit screen raises a unit's level and spends its costs
// locally at each press, and keeps one old-level marker per unit (a World entity with the
// unit's guid, the level before the burst and the game time of the last press). Once a marker
// has been left alone for COMMIT_DELAY seconds of game time, this system sends one
// "unit/levelUp" call from the marker's old level to the unit's level with the summed costs of
// the levels between, and flags the marker destroyed; the next press starts a new marker.
//
// A refused commit puts the unit back to its old level and gives the spent costs back.
#include <memory>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/input/InputPorts.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Systems.h"

class Contexts;

namespace ZRInput {

class UnitLevelCommitSystem final : public Ecs::IExecuteSystem {
public:
    // Kept beside its one reader: the old-level marker's component is generated from the
    // component list, which declares fields only. 0.5 is the same value as float and as double.
    static constexpr double COMMIT_DELAY = 0.5;
    static constexpr const char* HolyBranchItemID = "HOLY_BRANCH";

    UnitLevelCommitSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);
    void Execute() override;

private:
    UnitLevelCost CostOf(World::WorldFacade& f, int32_t level) const;

    Contexts& _contexts;
    std::shared_ptr<const InputPorts> _ports;
    Ecs::Group<WorldEntity>& _entities;
    std::vector<WorldEntity*> _buffer;
};

}  // namespace ZRInput
