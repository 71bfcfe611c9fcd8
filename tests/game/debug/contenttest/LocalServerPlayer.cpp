/*
 * Wraps one fake game server and one player of it, turning JSON text into calls and whole replies
 * back into text.
 */
#include "game/debug/contenttest/LocalServerPlayer.h"

#include "FakeGameServer.h"
#include "game/services/support/ServerPlayer.h"

namespace ContTestSupport {

namespace {

zrtools::FakeGameServer::Options Fixture() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

}  // namespace

struct LocalServerPlayer::Impl {
    // The server is built first because the player is made from it, and it is destroyed last.
    zrtools::FakeGameServer server{Fixture()};
    zrtest::ServerPlayer player{server};
};

LocalServerPlayer::LocalServerPlayer() : impl_(std::make_unique<Impl>()) {}
LocalServerPlayer::~LocalServerPlayer() = default;

std::string LocalServerPlayer::Call(const std::string& cmd, const std::string& prmJson) {
    // Malformed prmJson throws in parse, before any call is made.
    return impl_->player.Call(cmd, nlohmann::json::parse(prmJson)).dump();
}

std::string LocalServerPlayer::Login() { return impl_->player.Login().dump(); }

}  // namespace ContTestSupport
