/*
 * Fills a WorldPorts from the running services, mostly with lambdas that go back to the service on
 * each call, so game data or game time that changes later is still seen. contOpens and queries are
 * plain addresses taken once, here. The text and setting ports stay unset when their service is
 * null, so whoever uses them has to test them first.
 */
#include "game/world/ClientPorts.h"

#include <nlohmann/json.hpp>
#include "game/contexts/ContextRecords.h"

#include <memory>

#include "game/backend/config/Build.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/meta/GameDataService.h"
#include "game/meta/TextService.h"
#include "game/start/StartFacade.h"
#include "platform/engine/SettingsStore.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/world/WorldGameLog.h"

namespace World {

WorldPorts ClientPorts(Start::StartFacade& start, Meta::GameDataService& gameData, const Meta::TextService* texts,
                       const Engine::SettingsStore* settings) {
    WorldPorts ports;
    auto server = std::make_shared<GameServerPort>([&start] { return start.Server(); });
    // The lambda's captured shared pointer keeps the server port alive once this function returns;
    // the raw pointer it hands out owns nothing and lasts as long as some copy of the lambda.
    ports.server = [server]() -> IWorldServer* { return server.get(); };
    ports.gameData = [&gameData] { return gameData.GameData(); };
    ports.gameTime = [&start] { return start.GameTime(); };
    ports.gameLog = [](const GameLogRecord::Record& record) {
        ZR::GameLog::GameLog::LogText(record.name, record.data.dump(), false);
    };
    ports.isTestBuild = [] { return ZR::Build::IsTestBuild(); };
    ports.contOpens = &start.ContOpens();
    ports.replaceAccountAgrees = [&start](const ZR::Res::AccountAccess::Account::Agrees& agrees) {
        start.ReplaceStartAccountAgrees(std::make_shared<ContextRecord::AccountAccessAccountAgrees>(agrees));
    };
    if (texts != nullptr) ports.text = [texts](const std::string& textID) { return texts->Get(textID); };
    if (settings != nullptr) ports.settingInt = [settings](const std::string& key) { return settings->GetInt(key, 0); };
    ports.queries = &gameData;
    return ports;
}

}  // namespace World
