/*
 * Lets a test decide how each request is answered and then inspect what the client did. Reply
 * functions go to Script; the request handler logs the body, picks a reply under the lock and runs
 * it on a server thread. On the client side, RecordingApiServer collects alerts and Calls collects
 * callback results, both without a lock. An alert remains unanswered until the test invokes its
 * stored action.
 */
#pragma once
// A scripted game server on loopback: every POST under /api/ is logged and answered by the
// next scripted reply (the last one repeats), and recording doubles of the client's alerts.
#include <nlohmann/json.hpp>
#include "game/backend/support/Loopback.h"

#include "game/backend/ApiServer.h"

#include <deque>
#include <optional>

namespace zrtest {

using Reply = std::function<void(const httplib::Request&, httplib::Response&)>;

// The closure keeps its own body and copies it into each response, since the last reply of a
// script may run many times.
inline Reply JsonReply(std::string body) {
    return [body = std::move(body)](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    };
}
// The body says OK, so a client that judged by it rather than by the status would take this for a
// success.
inline Reply StatusReply(int status) {
    return [status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content("{\"cec\":\"OK\"}", "application/json");  // an error page's body is never read
    };
}
// Announces 1000 bytes but sends 9: the next call comes with offset 9 and returns false, which
// ends the transfer early.
inline Reply CutReply() {
    return [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;
            sink.write("{\"cec\":\"O", 9);
            return true;
        });
    };
}
// The sleep happens inside the handler, so the request counts as in flight in the log for the
// whole delay.
inline Reply SlowReply(int ms, std::string body) {
    return [ms, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        res.set_content(body, "application/json");
    };
}
inline const std::string kOK = R"({"cec":"OK","aec":"OK","funcRes":{"fec":"OK"}})";

class ScriptedServer {
public:
    ScriptedServer() {
        server_.raw().Post(R"(/api/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            log.Begin(req.path, req.body);
            Reply reply;
            {
                std::lock_guard<std::mutex> lock(m_);
                // Popping stops at one entry: a script of A, B answers A, B, B and so on. With an
                // empty script the response is left untouched.
                if (replies_.size() > 1) {
                    reply = replies_.front();
                    replies_.pop_front();
                } else if (!replies_.empty()) {
                    reply = replies_.front();
                }
            }
            // Runs after the lock is released, so a slow reply does not hold up other requests or
            // a call to Script.
            if (reply) reply(req, res);
            log.End();
        });
    }
    // Replaces the script; the last reply repeats.
    void Script(std::vector<Reply> replies) {
        std::lock_guard<std::mutex> lock(m_);
        replies_.assign(replies.begin(), replies.end());
    }
    std::string BaseURL() const { return server_.Url("/api/{0}"); }
    std::string Url(const std::string& cmd) const { return server_.Url("/api/" + cmd); }

    RequestLog log;

private:
    LoopbackServer server_;
    std::mutex m_;
    std::deque<Reply> replies_;
};

struct Alert {
    int level = 1;
    std::string type, code, msg;
    double value1 = 0;
    std::function<void()> answer;
};

// An ApiServer whose alerts are recorded; the tests answer them by hand.
class RecordingApiServer : public Q407::Backend::ApiServer {
public:
    using ApiServer::ApiServer;

    void OpenL1ErrorAlert(const std::string& errType, const std::string& errCode, const std::string& errMsg,
                          UserAction onUserAction, double value1) override {
        alerts.push_back({1, errType, errCode, errMsg, value1, std::move(onUserAction)});
    }
    std::optional<std::string> GetLanguageCode() override { return language; }
    void OpenL2ErrorAlert(const std::string& errType, const std::optional<std::string>& errCode,
                          const std::optional<std::string>& errMsg, UserAction onUserAction) override {
        alerts.push_back({2, errType, errCode.value_or("<none>"), errMsg.value_or("<none>"), 0, std::move(onUserAction)});
    }
    // Replaces the base handling with a count, so the reply's content is not processed here.
    void OnL1Success(bool, const Q407::Backend::ParsedReply&) override { ++l1Successes; }

    std::vector<Alert> alerts;
    std::optional<std::string> language = "en";
    int l1Successes = 0;
};

// A request record of the tests.
struct Ping {
    int i = 0;
};
// Has to stand in the namespace of Ping, where the JSON library finds it by argument-dependent
// lookup.
inline void to_json(nlohmann::ordered_json& j, const Ping& p) { j = nlohmann::ordered_json{{"i", p.i}}; }

// Callbacks that count and keep the order in which they ran.
struct Calls {
    std::vector<std::string> order;
    std::optional<Q407::Backend::L3FuncRes> lastGood;
    // The callbacks capture `this`, so the Calls object must outlive them and stay where it is.
    Q407::Backend::ApiServer::L2CBFunc Good(std::string name) {
        return [this, name](const Q407::Backend::L3FuncRes& r) {
            order.push_back(name + ":good");
            lastGood = r;
        };
    }
    Q407::Backend::ApiServer::L2CBFail Fail(std::string name) {
        return [this, name] { order.push_back(name + ":fail"); };
    }
};

}  // namespace zrtest
