#pragma once
// A game server for the World facade's tests: it records every sequenced call (command and
// request JSON) and answers from a script. Replies are held until Deliver(), as the real server
// answers later on the main thread: Deliver() answers the calls made so far, one at a time in
// call order. A command without a scripted reply is answered {"fec": "OK"}.
#include <nlohmann/json.hpp>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/Envelope.h"
#include "game/world/WorldServer.h"

namespace WorldTest {

using ZR::Proto::Json;

class ScriptedServer final : public World::IWorldServer {
public:
    struct Call {
        std::string cmd;
        Json request;
        int32_t seqNo = 0;
    };

    // The next call of cmd gets this function result (the reply's "funcRes" object).
    void Reply(const std::string& cmd, Json funcRes) { script_[cmd].push_back({std::move(funcRes), false}); }
    // The next call of cmd gets a function result with only this fec.
    void ReplyFec(const std::string& cmd, const std::string& fec) { Reply(cmd, Json{{"fec", fec}}); }
    // The next call of cmd fails at transport or call level: its failure callback runs.
    void Fail(const std::string& cmd) { script_[cmd].push_back({Json(), true}); }

    int32_t CallSeqNoJson(const std::string& cmd, const Json& prmFunc, L2CBFunc cbGood, L2CBFail cbFail) override {
        const int32_t seqNo = ++lastSeqNo_;
        calls.push_back({cmd, prmFunc, seqNo});
        Scripted answer{Json{{"fec", "OK"}}, false};
        if (auto it = script_.find(cmd); it != script_.end() && !it->second.empty()) {
            answer = std::move(it->second.front());
            it->second.pop_front();
        }
        pending_.push_back({std::move(answer), std::move(cbGood), std::move(cbFail)});
        return seqNo;
    }

    // Answers the calls made so far in call order; calls made by the handlers wait for the
    // next Deliver. Returns the number of replies delivered.
    int32_t Deliver() {
        std::deque<Pending> now;
        now.swap(pending_);
        int32_t delivered = 0;
        for (Pending& p : now) {
            ++delivered;
            if (p.answer.fail) {
                if (p.fail) p.fail();
                continue;
            }
            if (!p.good) continue;
            const std::string fec = p.answer.funcRes.value("fec", std::string());
            Json whole = Json::object();
            whole["funcRes"] = p.answer.funcRes;
            p.good(Q407::Backend::L3FuncRes(fec, whole.dump()));
        }
        return delivered;
    }

    std::vector<std::string> Commands() const {
        std::vector<std::string> cmds;
        for (const Call& c : calls) cmds.push_back(c.cmd);
        return cmds;
    }
    const Call& Last() const { return calls.back(); }
    std::size_t PendingCount() const { return pending_.size(); }

    std::vector<Call> calls;

private:
    struct Scripted {
        Json funcRes;
        bool fail = false;
    };
    struct Pending {
        Scripted answer;
        L2CBFunc good;
        L2CBFail fail;
    };
    std::map<std::string, std::deque<Scripted>> script_;
    std::deque<Pending> pending_;
    int32_t lastSeqNo_ = 0;
};

}  // namespace WorldTest
