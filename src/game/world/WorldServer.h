#pragma once
// The game server as the World facade calls it: sequenced calls only. The facade sends through
// the typed-call path (ZR::Proto::Call), which needs CallSeqNoAPI and the two callback types;
// this port gives it those over one virtual operation, so that tests can put a scripted server
// in place of the game-server client.
#include <cstdint>
#include <functional>
#include <string>

#include "game/backend/Reply.h"
#include "game/protocol/Json.h"

namespace ZR::Backend {
class ZRGameServerBase;
}

namespace World {

class IWorldServer {
public:
    // The game-server client's callback types (Q407::Backend::ApiServer's).
    using L2CBFunc = std::function<void(const Q407::Backend::L3FuncRes& l3FuncRes)>;
    using L2CBFail = std::function<void()>;

    virtual ~IWorldServer() = default;

    // Queues a sequenced call; replies come back later, one at a time in call order.
    virtual int32_t CallSeqNoJson(const std::string& cmd, const ZR::Proto::Json& prmFunc, L2CBFunc cbGood,
                                  L2CBFail cbFail) = 0;

    // A request record goes out through its out-of-line writer; a JSON document as it is.
    template <class M>
    int32_t CallSeqNoAPI(const std::string& cmd, const M& prmFunc, L2CBFunc cbGood = {}, L2CBFail cbFail = {}) {
        if constexpr (ZR::JsonLayer::JsonRecord<M>) {
            return CallSeqNoRecord(
                cmd, [](ZR::Proto::Json& out, const void* r) { ZR::JsonLayer::WriteRecord(out, *static_cast<const M*>(r)); },
                &prmFunc, std::move(cbGood), std::move(cbFail));
        } else {
            return CallSeqNoJson(cmd, ZR::Proto::Json(prmFunc), std::move(cbGood), std::move(cbFail));
        }
    }

private:
    int32_t CallSeqNoRecord(const std::string& cmd, void (*write)(ZR::Proto::Json&, const void*), const void* record,
                            L2CBFunc cbGood, L2CBFail cbFail);
};

// The port over the game-server client that the Start context holds.
class GameServerPort final : public IWorldServer {
public:
    // The client is looked up on every call: the Start context may replace it.
    explicit GameServerPort(std::function<ZR::Backend::ZRGameServerBase*()> server) : server_(std::move(server)) {}

    // Fails with ZRException "no game server to call <cmd>" while there is none.
    int32_t CallSeqNoJson(const std::string& cmd, const ZR::Proto::Json& prmFunc, L2CBFunc cbGood,
                          L2CBFail cbFail) override;

private:
    std::function<ZR::Backend::ZRGameServerBase*()> server_;
};

}  // namespace World
