#pragma once
// One player's session with the local game server over loopback HTTP: an account, a player
// and its login made at construction; the calls a recording World server collected are
// forwarded to the server and answered with its replies. (The HTTP client lives in the source
// file: its OpenSSL headers must not meet the interface's namespace.)
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/Json.h"

namespace WorldAreaTest {
class CallLog;
}

namespace AppTest {

class LocalServerSession {
public:
    // `extraTables`: table files whose rows join the server's game data (the fixture's
    // content openings, say).
    explicit LocalServerSession(std::vector<std::string> extraTables = {});
    ~LocalServerSession();
    // The login reply's "loginRes".
    const ZR::Proto::Json& LoginRes() const;
    // Posts one call of the session and gives the whole reply.
    ZR::Proto::Json Post(const std::string& cmd, const ZR::Proto::Json& prm);
    // Answers every open call of the recording server with the local server's reply.
    void Pump(WorldAreaTest::CallLog& calls);
    // The commands posted, in order.
    const std::vector<std::string>& Commands() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace AppTest
