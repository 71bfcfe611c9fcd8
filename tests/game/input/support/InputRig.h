/*
 * Gives the input tests one object that owns the contexts, the fakes and the system tree, and
 * joins them through port lambdas. A test creates units and parties, fills a command entity, runs
 * a frame and then reads what the systems changed or what the recording ports collected. The ports
 * read the rig's members at the moment of the call, so a value such as the clock or the party
 * power can be changed between frames. Server replies are a separate step, which lets a test look
 * at the state between a request and its answer.
 */
#pragma once
// The input tree over a root of contexts whose World context has a facade on fakes: the
// scripted game server, a recording world-instance service, a game-log recorder and a game
// clock. Frame() runs the tree's execute and clean-up steps; the server answers on Deliver().
#include <nlohmann/json.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/input/InputSystems.h"
#include "game/root/Contexts.h"
#include "game/world/support/WorldRig.h"

namespace InputTest {

using WorldTest::Json;

using Tables = std::map<std::string, std::string>;

// The port lambdas hold a pointer to this object, so a rig has to stay where it was constructed; a
// moved one would leave them pointing at the old place.
struct InputRig {
    // The argument maps a table name to its rows as JSON text, for example "UnitLevel" to an array
    // of level rows. The facade is built in the initialiser list, the tree only in the body, when
    // all the members its ports use exist.
    explicit InputRig(std::map<std::string, std::string> inlineRows = {})
        : data({"world1/gamedata"}, std::move(inlineRows)), worldInst(contexts.world()), facade(contexts.world(), WorldPorts()) {
        // Registered before the tree is made, so the systems find the service from their first
        // step on.
        contexts.world().SetWorldWorldInstService(&worldInst);
        tree = std::make_unique<ZRInput::InputSystems>(contexts, Ports());
        tree->Initialize();
    }

    World::WorldPorts WorldPorts() {
        World::WorldPorts ports;
        ports.server = [this] { return &server; };
        ports.gameData = [this]() -> const GameData::JsonObject::IGameData* { return data.holder.get(); };
        ports.gameTime = [this] { return gameTime; };
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { logs.push_back(r); };
        ports.isTestBuild = [this] { return testBuild; };
        return ports;
    }

    ZRInput::InputPorts Ports() {
        ZRInput::InputPorts ports;
        ports.world = [this] { return &facade; };
        // The same power for each party, whichever entity is asked about.
        ports.partyPower = [this](WorldEntity&) { return partyPower; };
        ports.restartIdleBattle = [this] { ++idleRestarts; };
        ports.goHashForNow = [] { return std::optional<std::string>("GOHASH"); };
        // Hands out the member as it is, so a test can empty the optional to have no open arena
        // loop.
        ports.arenaLoopOpenIDForNow = [this] { return arenaLoopOpenID; };
        // Flattens a call into one text that is easy to compare: "tutorial progress" and
        // "tutorial0" with once set become "tutorial progress|tutorial0|once".
        ports.logEvent = [this](const std::string& c, const std::string& i, bool once) {
            events.push_back(c + "|" + i + (once ? "|once" : ""));
        };
        ports.showRefusal = [this](const std::string& cmd, const std::string& code) { refusals.push_back(cmd + " " + code); };
        ports.isTestBuild = [this] { return testBuild; };
        ports.clearStoredAccount = [this] { ++accountResets; };
        return ports;
    }

    // Clean-up follows straight after execute, so a test that needs the state between the two
    // calls the tree's execute step directly.
    void Frame() {
        tree->Execute();
        tree->Cleanup();
    }
    // Returns a blank Input entity; the caller adds the command component to it before the next
    // frame.
    InputEntity* Command() { return contexts.input().CreateEntity(); }

    // A unit of the account: a World entity with an id, a guid, a body level and its unit row.
    WorldEntity* Unit(const std::string& guid, const std::string& typeID = "UNIT_A", int32_t level = 1) {
        auto row = std::make_unique<GameData::JsonObject::Unit>();
        row->id = typeID;
        WorldEntity* e = contexts.world().CreateEntity();
        // The id is added only if the context has not given the entity one already. Party slots
        // refer to units by this number.
        if (!e->hasId()) e->AddId(e->creationIndex());
        e->isWorldUnit(true);
        e->AddWorldUnitGuid(guid);
        e->AddWorldUnitBodyLevel(level);
        // The component gets a bare pointer, so the row must outlive it. Moving the unique_ptr
        // into unitRows below leaves the row at the same address, and the rig keeps it from then
        // on.
        e->AddWorldGDUnit(row.get());
        unitRows.push_back(std::move(row));
        return e;
    }
    // Slots are entity ids in party order, -1 for an empty one; the number of slots is whatever
    // the test passes.
    WorldEntity* Party(const std::string& partyID, std::vector<int32_t> slots) {
        WorldEntity* e = contexts.world().CreateEntity();
        e->AddWorldPartyID(partyID);
        e->AddWorldPartyUnitEids(std::move(slots));
        e->AddWorldPartyInitState(true);
        return e;
    }
    // The main battle's manager state entity.
    BattleManagerEntity* MainBattleState() {
        BattleManagerContext& manager = *contexts.battleManager("MainBattle");
        // Setting the flag comes first, since the state entity fetched on the next line is the one
        // that carries it.
        manager.isBtlMgrState(true);
        return manager.btlMgrStateEntity();
    }

    std::vector<std::string> LogNames() const {
        std::vector<std::string> names;
        for (const auto& r : logs) names.push_back(r.name);
        return names;
    }

    // Gathers the World entities that carry a server response at this moment. The pointers still
    // belong to the context.
    std::vector<WorldEntity*> ServerResps() {
        std::vector<WorldEntity*> out;
        for (WorldEntity* e : contexts.world().GetEntities()) {
            if (e->hasWorldProxyServerResp()) out.push_back(e);
        }
        return out;
    }

    WorldTest::FixtureData data;
    Contexts contexts;
    WorldTest::ScriptedServer server;
    WorldTest::RecordingWorldInst worldInst;
    std::vector<World::GameLogRecord::Record> logs;
    // In seconds. Nothing in the rig advances it; the tests add to it to let time pass.
    double gameTime = 1'700'000'000.0;
    bool testBuild = true;
    // Declared after the data, contexts, server, log, clock and build flag that its ports reach,
    // so these are constructed before it and destroyed after it.
    World::WorldFacade facade;
    int64_t partyPower = 1234;
    int32_t idleRestarts = 0;
    int32_t accountResets = 0;
    std::optional<std::string> arenaLoopOpenID = "ArenaLoop@s1#3";
    std::vector<std::string> events;
    std::vector<std::string> refusals;
    std::vector<std::unique_ptr<GameData::JsonObject::Unit>> unitRows;
    // Declared last and therefore destroyed first, while the facade, the contexts and the
    // recorders its ports refer to still exist.
    std::unique_ptr<ZRInput::InputSystems> tree;
};

}  // namespace InputTest
