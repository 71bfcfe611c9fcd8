#pragma once
// The console windows' calls answered by the local game server: a player of the server (whose
// account starts as the fixture account the rig's World is built from) sends each call the
// World made, in call order, and the server's reply goes back to the call as the game-server
// client would hand it over. Session calls of the test tools wait the same way.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "FakeGameServer.h"
#include "game/backend/Reply.h"
#include "game/debug/TestTools.h"
#include "game/world/AreaFixture.h"

namespace ContTestLocal {

using json = nlohmann::json;

class LocalServerLink {
public:
    // `tables`: rows joining the server's game data ({"table": ..., "rows": [...]} each);
    // `loginPatch`: a merge patch over the server's fixture account (the client's stays as it is).
    explicit LocalServerLink(const std::vector<json>& tables = {}, const json& loginPatch = nullptr) {
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = std::string(ZR_FIXTURES_DIR) + "/gamedata";
        o.repliesDir = std::string(ZR_FIXTURES_DIR) + "/server";
        // The shop pages' refresh periods, as the rig's World knows them.
        o.extraTables.push_back(std::string(ZR_FIXTURES_DIR) + "/contopen/ShopPageRefresh.json");
        dir_ = std::filesystem::temp_directory_path() / ("zr-conttest-link-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const auto file = dir_ / ("table" + std::to_string(i) + ".json");
            std::ofstream(file) << tables[i].dump();
            o.extraTables.push_back(file);
        }
        if (!loginPatch.is_null()) {
            o.loginPatch = dir_ / "login_patch.json";
            std::ofstream(o.loginPatch) << loginPatch.dump();
        }
        server = std::make_unique<zrtools::FakeGameServer>(o);
        const json account = Post("account/create", {{"countryCode", "KR"}}, false)["funcRes"]["account"];
        const json made =
            Post("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}},
                 false)["funcRes"];
        guid = made["account"]["players"][0]["guid"];
        const std::string accKey = made["account"]["players"][0]["accKey"];
        sesKey =
            Post("player/login", {{"guid", guid}, {"accKey", accKey}}, false)["funcRes"]["loginRes"]["meta"]["sesKey"];
    }

    ~LocalServerLink() {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    LocalServerLink(const LocalServerLink&) = delete;
    LocalServerLink& operator=(const LocalServerLink&) = delete;

    // The whole reply of a call of the player (a sequenced one with `seq`).
    json Post(const std::string& cmd, const json& prm, bool session = true, bool seq = true) {
        json body = {{"prmFunc", prm}};
        if (session) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            if (seq) body["prmSeqNo"] = {{"seqNo", ++seqNo}};
        }
        const std::string text = server->AnswerPost("/api/" + cmd, body.dump());
        EXPECT_FALSE(text.empty()) << cmd;
        return text.empty() ? json() : json::parse(text);
    }

    // Answers the open calls of the World's server, and the session calls waiting, in order;
    // calls their handlers make wait for the next round. The commands answered, in order.
    std::vector<std::string> Answer(WorldAreaTest::CallLog& log) {
        std::vector<std::string> cmds;
        const std::size_t open = log.calls.size();
        while (log.answered < open) {
            WorldAreaTest::CallLog::Call& call = log.calls[log.answered++];
            cmds.push_back(call.cmd);
            Deliver(Post(call.cmd, json::parse(call.request.dump())), call.good);
        }
        std::deque<Session> now;
        now.swap(sessions_);
        for (Session& s : now) {
            cmds.push_back(s.cmd);
            Deliver(Post(s.cmd, json::parse(s.prm), true, false), s.good);
        }
        return cmds;
    }

    // The test tools' session-call port, answered by Answer.
    void BindSessionCalls(Debug::ToolsEnv& tools) {
        tools.callSession = [this](const std::string& cmd, const std::string& prm,
                                   std::function<void(const Q407::Backend::L3FuncRes&)> good, std::function<void()>) {
            sessions_.push_back({cmd, prm, std::move(good)});
            return true;
        };
    }

    std::unique_ptr<zrtools::FakeGameServer> server;
    std::string guid, sesKey;
    int seqNo = 0;

private:
    struct Session {
        std::string cmd, prm;
        std::function<void(const Q407::Backend::L3FuncRes&)> good;
    };
    static void Deliver(const json& whole, const std::function<void(const Q407::Backend::L3FuncRes&)>& good) {
        ASSERT_TRUE(whole.contains("funcRes")) << whole.dump();
        if (good) good(Q407::Backend::L3FuncRes(whole["funcRes"].value("fec", std::string()), whole.dump()));
    }
    std::deque<Session> sessions_;
    std::filesystem::path dir_;
};

}  // namespace ContTestLocal
