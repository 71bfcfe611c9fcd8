#pragma once
// A World context with its indices, a facade over it and a small game-data holder built from
// table rows given as JSON text; the tables every holder set-up reads are there, empty unless
// given. The game time is a plain field.
#include <nlohmann/json.hpp>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"

namespace WorldAreaTest {

// A game server that records the sequenced calls and answers them when the test says so.
class CallLog final : public World::IWorldServer {
public:
    struct Call {
        std::string cmd;
        ZR::Proto::Json request;
        L2CBFunc good;
        L2CBFail fail;
    };
    int32_t CallSeqNoJson(const std::string& cmd, const ZR::Proto::Json& prmFunc, L2CBFunc cbGood,
                          L2CBFail cbFail) override {
        calls.push_back({cmd, prmFunc, std::move(cbGood), std::move(cbFail)});
        return static_cast<int32_t>(calls.size());
    }
    // Answers the oldest open call with the reply record's fields (JSON object text); fec
    // defaults to "OK".
    void Reply(const std::string& funcResFields = "{}", const std::string& fec = "OK") {
        Call call = std::move(calls.at(answered++));
        ZR::Proto::Json funcRes = ZR::Proto::Json::parse(funcResFields);
        if (!funcRes.contains("fec")) funcRes["fec"] = fec;
        ZR::Proto::Json whole = ZR::Proto::Json::object();
        whole["funcRes"] = funcRes;
        if (call.good) call.good(Q407::Backend::L3FuncRes(funcRes["fec"].get<std::string>(), whole.dump()));
    }
    std::size_t Open() const { return calls.size() - answered; }
    std::vector<Call> calls;
    std::size_t answered = 0;
};

using Tables = std::map<std::string, std::string>;

inline std::unique_ptr<GameData::JsonObject::GameDataSO> BuildHolder(Tables tables) {
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                             "VipLevel", "ValuPerNumber"}) {
        tables.try_emplace(name, "[]");
    }
    GameData::FileBundle bundle;
    for (const auto& [name, rows] : tables) bundle.files.push_back({name, R"({"table":"t","rows":)" + rows + "}"});
    auto holder = GameData::BuildGameData(bundle, {});
    holder->SetupTableCache();
    holder->CustomizeTable();
    if (tables.contains("StoryBook") && tables.contains("StoryChapter")) GameData::JsonObject::LinkStoryChapters(*holder);
    return holder;
}

// The fixture game data of tests/fixtures/gamedata, set up as a completed load leaves it.
inline std::unique_ptr<GameData::JsonObject::GameDataSO> FixtureHolder() {
    const auto files = GameData::PackFixtureDirectory(ZR_FIXTURES_DIR + "/gamedata");
    auto holder = GameData::LoadGameDataFiles(files.dataCli, files.dataTxt);
    holder->SetupTableCache();
    holder->CustomizeTable();
    GameData::JsonObject::LinkStoryChapters(*holder);
    return holder;
}

// The same with some of its table files changed first (`edit` is called on each file).
inline std::unique_ptr<GameData::JsonObject::GameDataSO> FixtureHolderEdited(const std::function<void(GameData::FileObj&)>& edit) {
    const std::filesystem::path dir = std::string(ZR_FIXTURES_DIR) + "/gamedata";
    GameData::FileBundle bundle = GameData::ReadFixtureBundle(dir);
    for (GameData::FileObj& file : bundle.files) edit(file);
    auto holder = GameData::BuildGameData(bundle, GameData::ReadFixtureTexts(dir));
    holder->SetupTableCache();
    holder->CustomizeTable();
    GameData::JsonObject::LinkStoryChapters(*holder);
    return holder;
}

// Tells the fixture to take a holder made elsewhere.
struct WithHolder {
    explicit WithHolder(std::unique_ptr<GameData::JsonObject::GameDataSO> h) : holder(std::move(h)) {}
    std::unique_ptr<GameData::JsonObject::GameDataSO> holder;
};

struct AreaFixture {
    explicit AreaFixture(Tables tables = {}, World::WorldPorts extra = {})
        : AreaFixture(WithHolder{BuildHolder(std::move(tables))}, std::move(extra)) {}
    explicit AreaFixture(WithHolder data, World::WorldPorts extra = {}) : holder(std::move(data.holder)) {
        RegisterWorldEntityIndices(context);
        World::WorldPorts ports = std::move(extra);
        ports.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(holder.get()); };
        ports.gameTime = [this] { return gameTime; };
        if (!ports.isTestBuild) ports.isTestBuild = [this] { return testBuild; };
        if (!ports.server) ports.server = [this] { return static_cast<World::IWorldServer*>(&server); };
        if (!ports.gameLog) ports.gameLog = [this](const World::GameLogRecord::Record& r) { logs.push_back(r); };
        facade = std::make_unique<World::WorldFacade>(context, std::move(ports));
    }

    WorldEntity* Make() { return context.CreateEntity(); }

    WorldContext context;
    std::unique_ptr<GameData::JsonObject::GameDataSO> holder;
    double gameTime = 0;
    bool testBuild = false;
    CallLog server;
    std::vector<World::GameLogRecord::Record> logs;
    std::unique_ptr<World::WorldFacade> facade;
    World::WorldFacade& f() { return *facade; }
};

}  // namespace WorldAreaTest
