#include "game/battle/systems/StepContext.h"

#include "contexts/BattleEntityIndices.h"
#include "game/backend/config/Build.h"
#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"
#include "game/battle/LogicService.h"
#include "contexts/MetaContext.h"
#include "game/meta/GameDataService.h"
#include "game/views/activeskill/SkinViewEffectSO.h"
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
    Meta::IEngineAssetService* assets = contexts.meta().hasMetaAssetService() ? contexts.meta().AssetService() : nullptr;
    step.assets = assets;
    step.skinEffects = [assets](const std::string& family) -> std::shared_ptr<const Views::ActiveSkill::SkinViewEffectSO> {
        return assets != nullptr ? Views::ActiveSkill::SkinViewEffectSO::GetStatic(*assets, family) : nullptr;
    };
    return step;
}

}  // namespace Battle::Systems
