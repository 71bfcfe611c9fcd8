#include "game/debug/DebugTemplateTypes.h"

#include "game/debug/battle/DebugTools.h"
#include "game/meta/ComponentRegistry.h"

namespace Debug {

void RegisterDebugTemplateTypes() {
    // Neither tool has authored fields: the attack-area marks are set up on the test battle and
    // the dragger gets its ports from the scene that holds it.
    Meta::RegisterComponent<Views::Battle::DebugBattleAtkEffectiveArea>(
        "DebugBattleAtkEffectiveArea", [](Meta::ComponentFields&, Views::Battle::DebugBattleAtkEffectiveArea&) {},
        [](const Views::Battle::DebugBattleAtkEffectiveArea&, nlohmann::json&) {});
    Meta::RegisterComponent<Views::Battle::DebugUnitDragger>(
        "DebugUnitDragger", [](Meta::ComponentFields&, Views::Battle::DebugUnitDragger&) {},
        [](const Views::Battle::DebugUnitDragger&, nlohmann::json&) {});
}

}  // namespace Debug
