/*
 * Turns the services held by a ScreenEnv into the set of ports that starting and finishing a
 * battle works through. Plain values are filled in at once, while the function ports look up their
 * data each time they are called. Without a Contexts or a facade the ports give null, zero or
 * empty results.
 */
#include "game/ui/framework/BattleScreenEnv.h"

#include "contexts/WorldContext.h"
#include "game/battle/manager/BattleStartFinish.h"
#include "game/root/Contexts.h"
#include "game/world/StageGameLog.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"

namespace UI::BattleScreens {

const GameData::JsonObject::IGameData* ScreenEnv::GameData() const { return world != nullptr ? world->GameData() : nullptr; }

Battle::Manager::StartFinishPorts ScreenEnv::StartFinishPorts() const {
    Battle::Manager::StartFinishPorts ports;
    Contexts* c = contexts;
    World::WorldFacade* facade = world;
    // The lambdas copy the raw pointers and not `this`, so the ports may outlive the ScreenEnv but
    // not the Contexts or the facade.
    ports.manager = [c](std::string_view name) { return c != nullptr ? c->battleManager(name) : nullptr; };
    ports.battle = [c](std::string_view name) { return c != nullptr ? c->battle(name) : nullptr; };
    ports.world = c != nullptr ? &c->world() : nullptr;
    ports.gameData = GameData();
    ports.intConstant = [facade](std::string_view key) { return facade != nullptr ? facade->Constant<int32_t>(key) : 0; };
    ports.time = time;
    ports.account = [facade] {
        return facade != nullptr ? facade->LogAccountValues() : World::GameLogRecord::AccountValues{};
    };
    ports.party = [facade](GameEnums::PartyType type) {
        return facade != nullptr ? World::GameLogRecord::StagePartyOf(*facade, type)
                                 : ZR::GameLog::LogData::StageParty();
    };
    ports.nightmareDebuffs = [facade](int32_t stage) {
        std::vector<std::string> ids;
        if (facade == nullptr) return ids;
        // Null entries are skipped, and the ids keep the list's order and duplicates: effects A,
        // null, A give A, A.
        for (const auto* effect : World::GetAllPassiveEffectsOnStage(*facade, stage))
            if (effect != nullptr) ids.push_back(effect->effectID);
        return ids;
    };
    ports.gameLog = [facade](const World::GameLogRecord::Record& r) {
        if (facade != nullptr) facade->WriteLog(r);
    };
    return ports;
}

}  // namespace UI::BattleScreens
