#pragma once
// The contexts root with a World tree over fakes: the fixture game data, a recording game
// server, a game clock, a real-time clock, a queue of chat messages and a recorder of the
// player-information queries. `Login(reply)` stores a login reply in the Start context as the
// login does; `Build()` makes a new World tree and runs its initialise step; `Frame()` runs one
// execute and one cleanup step; `Logout()` is the launcher's fall below WorldReady.
#include <nlohmann/json.hpp>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/backend/chat/TcpFormat.h"
#include "game/protocol/AccountReplies.h"
#include "game/protocol/Json.h"
#include "game/meta/GameDataQueries.h"
#include "game/root/Contexts.h"
#include "game/world/RelicHelperService.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldInstService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldSystems.h"
#include "game/world/AreaFixture.h"
#include "game/world/support/WorldRig.h"

namespace WorldTreeTest {

// The login reply the local game server serves.
inline ZR::Res::LoginRes FixtureLogin() {
    return ZR::Proto::FromJsonText<ZR::Res::LoginRes>(WorldTest::ReadFixture("server/player_login.json"));
}

// The game-data queries over the rig's holder.
class HolderQueries final : public Meta::GameDataQueries {
public:
    explicit HolderQueries(const GameData::JsonObject::IGameData& data) : data_(data) { BuildQueryCaches(data); }

protected:
    const GameData::JsonObject::IGameData& QueryData() const override { return data_; }

private:
    const GameData::JsonObject::IGameData& data_;
};

struct PlayerQuery {
    std::vector<std::string> ids;
    std::function<void(const ZR::Res::SocialGetPlayerINfos&)> onReply;
    std::function<void()> onFail;
};

struct TreeRig {
    TreeRig() : TreeRig(WorldAreaTest::FixtureHolder()) {}
    // Over other game data (the fixture's with rows of a test's own).
    explicit TreeRig(std::unique_ptr<GameData::JsonObject::GameDataSO> data) : holder(std::move(data)) {
        World::WorldPorts ports;
        ports.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(holder.get()); };
        ports.gameTime = [this] { return gameTime; };
        ports.server = [this] { return static_cast<World::IWorldServer*>(&server); };
        ports.gameLog = [this](const World::GameLogRecord::Record& r) { logs.push_back(r); };
        ports.queries = &gameDataQueries;
        facade = std::make_unique<World::WorldFacade>(contexts.world(), std::move(ports));
        World::UnitHelperPorts helperPorts;
        helperPorts.queries = &gameDataQueries;
        helper = std::make_unique<World::UnitHelperService>(*facade, std::move(helperPorts));
        worldInst = std::make_unique<World::WorldInstService>(*facade, World::WorldInstPortsFor(*helper));
        relicHelper = std::make_unique<World::RelicHelperService>(*facade);
        services = World::Services(worldInst.get(), helper.get(), relicHelper.get());
        contexts.start().ReplaceStartServerState(Start::ServerState::OK);
    }

    void Login(const ZR::Res::LoginRes& res) {
        contexts.start().ReplaceStartLoginState(Start::LoginState::LOGGED_IN, std::make_shared<ZR::Res::LoginRes>(res));
    }
    World::WorldSystems& Build() {
        World::WorldTreeEnv env;
        env.facade = facade.get();
        env.realtimeSinceStartup = [this] { return realtime; };
        env.queryPlayerInfos = [this](const std::vector<std::string>& ids, auto onReply, auto onFail) {
            queries.push_back({ids, std::move(onReply), std::move(onFail)});
        };
        env.receiveChatMessage = [this]() -> std::shared_ptr<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel> {
            if (chatFault) throw std::runtime_error(chatFault);
            if (chat.empty()) return nullptr;
            auto next = chat.front();
            chat.pop_front();
            return next;
        };
        tree.reset();
        tree = std::make_unique<World::WorldSystems>(contexts, services, env);
        tree->Initialize();
        return *tree;
    }
    void Frame() {
        tree->Execute();
        tree->Cleanup();
    }
    void Logout() {
        tree->DeactivateReactiveSystems();
        contexts.world().Reset();
    }
    void QueueChat(const std::string& guid, const std::string& userID) {
        Q407::Backend::Chat::TcpFormat::Message::ChatMessage message;
        message.guid = guid;
        message.userID = userID;
        chat.push_back(std::make_shared<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel>("world", message));
    }

    WorldContext& w() { return contexts.world(); }
    World::WorldFacade& f() { return *facade; }

    Contexts contexts;
    std::unique_ptr<GameData::JsonObject::GameDataSO> holder;
    HolderQueries gameDataQueries{*holder};
    WorldAreaTest::CallLog server;
    double gameTime = 1798000000.0;  // a year after the fixture's events started
    double realtime = 0;
    std::vector<World::GameLogRecord::Record> logs;
    std::vector<PlayerQuery> queries;
    std::deque<std::shared_ptr<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel>> chat;
    const char* chatFault = nullptr;  // set: reading the chat queue fails with it
    std::unique_ptr<World::WorldFacade> facade;
    std::unique_ptr<World::UnitHelperService> helper;
    std::unique_ptr<World::WorldInstService> worldInst;
    std::unique_ptr<World::RelicHelperService> relicHelper;
    World::Services services{nullptr, nullptr, nullptr};
    std::unique_ptr<World::WorldSystems> tree;
};

}  // namespace WorldTreeTest
