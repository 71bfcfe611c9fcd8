#include "game/battle/systems/StepContext.h"

#include "contexts/BattleEntityIndices.h"
#include "game/backend/config/Build.h"
#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitViewData.h"
#include "contexts/MetaContext.h"
#include "game/meta/GameDataService.h"
#include "game/root/Contexts.h"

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

LogicService& StepContext::Logic() const {
    LogicService* logic = battle->LogicService();
    if (logic == nullptr) throw ZRException("The battle " + battleName + " has no logic service");
    return *logic;
}

BattleEntity* StepContext::Entity(std::int32_t eid) const { return ContextsExtensions::GetEntityWithId(*battle, eid); }

StepContext StepContext::FromContexts(std::string_view battleName) {
    Contexts& contexts = Contexts::sharedInstance();
    StepContext step;
    step.battle = contexts.battle(battleName);
    step.manager = contexts.battleManager(battleName);
    step.world = &contexts.world();
    step.battleName = std::string(battleName);
    step.makeLogicService = [name = step.battleName] { return std::make_unique<LogicService>(name); };
    step.isTestBuild = ZR::Build::IsTestBuild();
    step.sharedFloat = [](float min, float max) { return Q407::Helper::Utils::RandFloatIn(min, max); };
    step.sharedInt = [](std::int32_t min, std::int32_t max) { return Q407::Helper::Utils::RandIntIn(min, max); };
    step.constant = [](std::string_view key) { return Contexts::GetConstant<float>(key); };
    step.gameData = Contexts::GameData().GameData();
    step.random = contexts.meta().RandomService();
    step.entityService = contexts.meta().hasMetaEntityService() ? contexts.meta().EntityService() : nullptr;
    if (contexts.meta().hasMetaAssetService()) {
        step.assets = contexts.meta().AssetService();
        step.kitViews = std::make_shared<Kits::AssetKitViewData>(*contexts.meta().AssetService());
    }
    return step;
}

}  // namespace Battle::Systems
