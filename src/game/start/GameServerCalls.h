/*
 * Adapts the backend's game-server client to ILaunchServer by passing each call straight on;
 * session, hash and retry state stay in the client.
 */
#pragma once
// The game-server client itself behind the start-up's port (LaunchPorts.h): only the client's
// wiring needs the server's own header.
#include "game/backend/GameServer.h"
#include "game/start/LaunchPorts.h"

namespace Start {

class GameServerCalls final : public ILaunchServer {
public:
    explicit GameServerCalls(ZR::Backend::ZRGameServerBase& server) : server_(server) {}
    // The base's CallBareAPI template ends here too, after converting its record. The callbacks
    // are moved on, and the client's result is returned unchanged.
    bool CallBareJson(const std::string& cmd, const Q407::Backend::Json& prmFunc, L2CBFunc cbGood,
                      L2CBFail cbFail) override {
        return server_.CallBareJson(cmd, prmFunc, std::move(cbGood), std::move(cbFail));
    }
    void SetupForSession(const std::string& guid, const std::string& sesKey, std::int32_t seqNo,
                         double lastActionDate) override {
        server_.SetupForSession(guid, sesKey, seqNo, lastActionDate);
    }
    void SetGDHash(const std::string& hash) override { server_.SetGDHash(hash); }
    double TimeSinceRequest() const override { return server_.TimeSinceRequest(); }
    bool HasRetryInDelay() const override { return server_.HasRetryInDelay(); }

private:
    // Held by reference and not owned, so the client must outlive this object.
    ZR::Backend::ZRGameServerBase& server_;
};

}  // namespace Start
