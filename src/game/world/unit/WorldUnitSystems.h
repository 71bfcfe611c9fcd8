#pragma once
// The unit chain: the reactive World systems that turn a changed raw fact of the account (a body
// level, a level sync, a unit type, worn gear, a party's slots, a displayed relic, an embassy
// skill level, the abyss buffs) into rebuilt passive-effect instances, recomputed interface
// stats, the per-family power representatives and the account power, all within one World
// step. The group holds its twenty systems in a fixed order; each sees what the ones before it
// changed in the same step.
//
// Built with the unit helper (it gives the World context and the facade):
//   tree.Add<World::Unit::WorldUnitSystems>(unitHelper);
#include "game/contexts/Feature.h"

namespace World {
class UnitHelperService;
}

namespace World::Unit {

class WorldUnitSystems final : public Feature {
public:
    explicit WorldUnitSystems(UnitHelperService& helper);
};

}  // namespace World::Unit
