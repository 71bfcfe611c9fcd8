#pragma once
// A player of the local game server over HTTP, as the server tests drive it: a new account and
// its player, a login, and calls with the session and sequence numbers the envelope wants.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

#include "FakeGameServer.h"

namespace zrtest {

struct ServerPlayer {
    using json = nlohmann::json;

    explicit ServerPlayer(zrtools::FakeGameServer& server) : http("127.0.0.1", server.Port()) {
        http.set_read_timeout(60, 0);
        const json account = Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        const json made =
            Call("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}, {"serverID", "s1"}})["funcRes"];
        guid = made["account"]["players"][0]["guid"];
        accKey = made["account"]["players"][0]["accKey"];
        accountGuid = account["guid"];
        passKey = account["passKey"];
        Login();
    }
    // Logs in again (a new session) and answers the account as the login reply gives it, without
    // its "meta" section (the session's keys, which change with every login).
    json Login() {
        sesKey.clear();
        seqNo = 0;
        json loginRes = Call("player/login", {{"guid", guid}, {"accKey", accKey}})["funcRes"].value("loginRes", json::object());
        sesKey = loginRes.contains("meta") ? loginRes["meta"].value("sesKey", std::string()) : "";
        loginRes.erase("meta");
        return loginRes;
    }
    json Call(const std::string& cmd, const json& prm) {
        json body = {{"prmFunc", prm}};
        if (!sesKey.empty()) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            body["prmSeqNo"] = {{"seqNo", ++seqNo}};
        }
        auto res = http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
        EXPECT_TRUE(res && res->status == 200) << cmd;
        return res && res->status == 200 ? json::parse(res->body) : json();
    }
    // The function result of a call.
    json Func(const std::string& cmd, const json& prm) { return Call(cmd, prm)["funcRes"]; }

    httplib::Client http;
    std::string guid, accKey, sesKey;
    // The account the player belongs to and its key (for "account/access").
    std::string accountGuid, passKey;
    int seqNo = 0;
};

}  // namespace zrtest
