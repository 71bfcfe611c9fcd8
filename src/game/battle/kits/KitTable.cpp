/*
 * Turns two fixed tables of names and maker functions into the heroes' attack-state and
 * active-skill systems. Build makes the system of an entry, or a PendingSystem bearing the entry's
 * name when it has no maker, so each entry yields exactly one system in table order.
 * MakeAttackStateSystems returns its systems paired with their names, while AddHeroKits hands its
 * systems straight to a Feature. KING_LANG's timers and their reactive systems are in neither
 * table; they come from the factory functions of his own kit.
 */
#include "game/battle/kits/KitTable.h"

#include <string>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/CARTERKit.h"
#include "game/battle/kits/D9Kit.h"
#include "game/battle/kits/DADIDUZAKit.h"
#include "game/battle/kits/DOVIKit.h"
#include "game/battle/kits/DOVISubUnit.h"
#include "game/battle/kits/HELENAKit.h"
#include "game/battle/kits/HILLKit.h"
#include "game/battle/kits/KING_LANGKit.h"
#include "game/battle/kits/LEONIDASROZUVKit.h"
#include "game/battle/kits/NKAHOKit.h"
#include "game/battle/kits/RIR_UDEKit.h"
#include "game/battle/kits/SALVADORYUSNAKit.h"
#include "game/battle/kits/SMIREKit.h"
#include "game/battle/kits/SmallKits.h"
#include "game/battle/kits/VUZUVOZKit.h"
#include "game/battle/kits/ZIRAZKit.h"
#include "game/battle/kits/ZIZUVADAZKit.h"
#include "game/battle/step/PendingSystem.h"

namespace Battle::Kits {
namespace {

using Maker = std::unique_ptr<Ecs::ISystem> (*)(Systems::StepContext&);
// A plain pair of a literal and a function pointer. It holds nothing of a battle, which is what
// allows the tables below to be static and shared by every call.
struct Entry {
    const char* name;
    // Being a bare function pointer it cannot carry state; whatever a system needs must come from
    // the StepContext it is called with.
    Maker make;  // none: a named slot
};

template <class T>
std::unique_ptr<Ecs::ISystem> Make(Systems::StepContext& s) {
    // T has to be constructible from a StepContext reference alone and convert to Ecs::ISystem; a
    // kit class that breaks this fails to compile at its table entry.
    return std::make_unique<T>(s);
}

std::unique_ptr<Ecs::ISystem> Build(const Entry& e, Systems::StepContext& s) {
    // The name plays no part when there is a maker. Giving an empty slot its system therefore
    // takes only a function in place of nullptr, and the slot keeps its name and position.
    if (e.make != nullptr) return e.make(s);
    return std::make_unique<Systems::PendingSystem>(e.name);
}

}  // namespace

// Each call builds a fresh set of systems bound to the given step, so two battles share the table
// but no system.
std::vector<NamedSystem> MakeAttackStateSystems(Systems::StepContext& step) {
    // Nothing ties a name to the class beside it, so a wrong pairing would still compile; check
    // both columns when adding a row. A unit may need several rows, as ZIZUVADAZ has one for
    // moving and one for attacking, and NKAHO has separate ones for the plants.
    static const Entry kEntries[] = {
        {"HELENACombatStateAttackSystem", &Make<HELENACombatStateAttackSystem>},
        {"ORGELCombatStateAttackSystem", &Make<ORGELCombatStateAttackSystem>},
        {"SALVADORCombatStateAttackSystem", &Make<SALVADORCombatStateAttackSystem>},
        {"D9CombatStateAttackSystem", &Make<D9CombatStateAttackSystem>},
        {"ZIRAZCombatStateAttackSystem", &Make<ZIRAZCombatStateAttackSystem>},
        {"ZIZUVADAZCombatStateMoveSystem", &Make<ZIZUVADAZCombatStateMoveSystem>},
        {"ZIZUVADAZCombatStateAttackSystem", nullptr},
        {"DADIDUZACombatStateAttackSystem", nullptr},
        {"SMIRECombatStateAttackSystem", &Make<SMIRECombatStateAttackSystem>},
        // CLING's variant serves no unit: the generic state serves CLING.
        {"CLINGCombatStateAttackSystem", nullptr},
        {"NKAHOCombatStateAttackSystem", &Make<NKAHOCombatStateAttackSystem>},
        {"NKAHOPlantGrabStateAttackSystem", &Make<NKAHOPlantGrabStateAttackSystem>},
        {"NKAHOPlantFireStateAttackSystem", &Make<NKAHOPlantFireStateAttackSystem>},
        {"NKAHOPlantSporeStateAttackSystem", &Make<NKAHOPlantSporeStateAttackSystem>},
        {"CARTERCombatStateAttackSystem", &Make<CARTERCombatStateAttackSystem>},
        {"KING_LANGCombatStateAttackSystem", &Make<KING_LANGCombatStateAttackSystem>},
        {"VUZUVOZCombatStateAttackSystem", &Make<VUZUVOZCombatStateAttackSystem>},
        {"RIR_UDECombatStateAttackSystem", &Make<RIR_UDECombatStateAttackSystem>},
        {"OJCombatStateAttackSystem", &Make<OJCombatStateAttackSystem>},
        {"INGELSCombatStateAttackSystem", &Make<INGELSCombatStateAttackSystem>},
        {"DOVICombatStateAttackSystem", &Make<DOVICombatStateAttackSystem>},
        {"SubUnitDOVICombatStateAttackSystem", &Make<SubUnitDOVICombatStateAttackSystem>},
        {"YUSNAGCombatStateAttackSystem", &Make<YUSNAGCombatStateAttackSystem>},
        {"HILLCombatStateAttackSystem", &Make<HILLCombatStateAttackSystem>},
        {"ZURECombatStateAttackSystem", &Make<ZURECombatStateAttackSystem>},
    };
    std::vector<NamedSystem> systems;
    // Empty slots are pushed as well, so the result has as many elements as the table and an
    // element's index equals its row.
    for (const Entry& e : kEntries) systems.push_back({e.name, Build(e, step)});
    return systems;
}

// The names are dropped here: they would reach a system only through an empty slot, and this table
// has none.
void AddHeroKits(Feature& feature, Systems::StepContext& step) {
    // The text and the class can differ, as in the row named for ROZUV, which builds
    // ActiveSkillSystem_YOUNG. Search for the class when looking for the code that runs.
    static const Entry kEntries[] = {
        {"ActiveSkillSystem_REDEDED", &Make<ActiveSkillSystem_REDEDED>},
        {"ActiveSkillSystem_ROZUV", &Make<ActiveSkillSystem_YOUNG>},
        {"ActiveSkillSystem_HELENA", &Make<ActiveSkillSystem_HELENA>},
        {"ActiveSkillSystem_ORGEL", &Make<ActiveSkillSystem_ORGEL>},
        {"ActiveSkillSystem_SALVADOR", &Make<ActiveSkillSystem_SALVADOR>},
        {"ActiveSkillSystem_D9", &Make<ActiveSkillSystem_D9>},
        {"ActiveSkillSystem_ZIRAZ", &Make<ActiveSkillSystem_ZIRAZ>},
        {"ActiveSkillSystem_ZIZUVADAZ", &Make<ActiveSkillSystem_ZIZUVADAZ>},
        {"ActiveSkillSystem_CLING", &Make<ActiveSkillSystem_CLING>},
        {"ActiveSkillSystem_HEIDI", &Make<ActiveSkillSystem_HEIDI>},
        {"ActiveSkillSystem_DADIDUZA", &Make<ActiveSkillSystem_DADIDUZA>},
        {"ActiveSkillSystem_SMIRE", &Make<ActiveSkillSystem_SMIRE>},
        {"ActiveSkillSystem_LEONIDAS", &Make<ActiveSkillSystem_LEONIDAS>},
        {"ActiveSkillSystem_NKAHO", &Make<ActiveSkillSystem_NKAHO>},
        {"ActiveSkillSystem_CARTER", &Make<ActiveSkillSystem_CARTER>},
        {"ActiveSkillSystem_KING_LANG", &Make<ActiveSkillSystem_KING_LANG>},
        {"ActiveSkillSystem_VUZUVOZ", &Make<ActiveSkillSystem_VUZUVOZ>},
        {"ActiveSkillSystem_RIR_UDE", &Make<ActiveSkillSystem_RIR_UDE>},
        {"ActiveSkillSystem_OJ", &Make<ActiveSkillSystem_OJ>},
        {"ActiveSkillSystem_INGELS", &Make<ActiveSkillSystem_INGELS>},
        {"ActiveSkillSystem_DOVI", &Make<ActiveSkillSystem_DOVI>},
        {"ActiveSkillSystem_YUSNA", &Make<ActiveSkillSystem_YUSNA>},
        {"ActiveSkillSystem_HILL", &Make<ActiveSkillSystem_HILL>},
        {"ActiveSkillSystem_KATE", &Make<ActiveSkillSystem_KATE>},
        {"ActiveSkillSystem_ZURE", &Make<ActiveSkillSystem_ZURE>},
    };
    // Systems are added in table order, so moving a row changes the order in which the feature
    // receives them. Ownership passes to the feature with each call.
    for (const Entry& e : kEntries) feature.Add(Build(e, step));
}

}  // namespace Battle::Kits
