#pragma once
// A player of the local game server made from the fixture login (the account the interface
// rigs log in with), for the console's tests: its calls answered over loopback HTTP. (The HTTP
// client lives in the source file: its OpenSSL headers must not meet the interface's namespace.)
#include <memory>
#include <string>

namespace ContTestSupport {

class LocalServerPlayer {
public:
    LocalServerPlayer();
    ~LocalServerPlayer();
    // The whole reply (JSON text) of a call of the player's session.
    std::string Call(const std::string& cmd, const std::string& prmJson);
    // The account as a new login gives it (JSON text, without the session's keys).
    std::string Login();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ContTestSupport
