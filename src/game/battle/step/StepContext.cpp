#include "game/battle/step/StepContext.h"

#include <memory>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/ZRException.h"
#include "game/battle/Assembly.h"
#include "game/battle/LogicService.h"
#include "game/battle/step/EntityIdTable.h"
#include "game/battle/step/LogicServiceHolders.h"

namespace Battle::Systems {

float StepContext::Delta() const {
    return manager != nullptr && manager->hasBtlMgrDeltaTime() ? manager->btlMgrDeltaTime().Value : 0.0f;
}

float StepContext::UntouchedDelta() const {
    return manager != nullptr && manager->hasBtlMgrDeltaTime() ? manager->btlMgrDeltaTime().UntouchedValue : 0.0f;
}

bool StepContext::ManagerInCombat() const {
    if (manager == nullptr) return false;
    const BattleManagerEntity* state = manager->btlMgrStateEntity();
    return state != nullptr && state->isBtlMgrStateCombat();
}

bool StepContext::ReadyToDeactivate() const { return battle->isReadyToDeactivate(); }

LogicService& StepContext::LogicBeyondHold() const {
    if (logicOf != battle) {
        // A context keeps its indices for its life.
        logicHold = &LogicServiceHolders::Of(*battle).hold();
        logicOf = battle;
    }
    LogicService* logic = battle->LogicService();
    if (logic == nullptr) throw ZRException("The battle " + battleName + " has no logic service");
    return *logic;
}

BattleEntity* StepContext::EntityOutsideTable(std::int32_t eid) const {
    if (idIndexOf != battle) {
        // A context keeps its indices for its life, and an index its table.
        idIndex = &EntityIdTable::Of(*battle);
        idKeys = &idIndex->denseKeys();
        idIndexOf = battle;
    }
    return idIndex->GetEntity(eid);
}

StepContext StepContext::FromContexts(std::string_view battleName) {
    // The battle as the assembly builds it over the shared root; the step's functions keep the
    // assembly they go through alive.
    auto assembly = std::make_shared<Assembly>(Assembly::SharedRootEnv(battleName));
    StepContext step = assembly->StepContext();
    static_cast<BattleEnv&>(step) = assembly->Shared(assembly);
    step.makeLogicService = [assembly] { return assembly->MakeLogicService(); };
    return step;
}

}  // namespace Battle::Systems
