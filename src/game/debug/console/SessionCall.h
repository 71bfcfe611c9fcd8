#pragma once
// The console's session calls (the game server's calls that go beside the queue of sequenced
// calls: the snapshots' saves and lists, the ranking query) through the environment's session
// hook, with the typed-call path's reply records.
#include <string>
#include <utility>

#include "game/base/json/Record.h"
#include "game/debug/console/DebugConsole.h"
#include "game/protocol/TypedCall.h"

namespace Debug::Console {

// What ZR::Proto::Call needs of a server for a session endpoint.
struct SessionPort {
    using L2CBFunc = World::IWorldServer::L2CBFunc;
    using L2CBFail = World::IWorldServer::L2CBFail;

    template <class M>
    bool CallSessionAPI(const std::string& cmd, const M& prm, L2CBFunc good, L2CBFail fail) {
        return CallWith(
            cmd,
            [](ZR::JsonLayer::OJson& out, const void* r) {
                ZR::JsonLayer::WriteRecord(out, *static_cast<const M*>(r));
            },
            &prm, std::move(good), std::move(fail));
    }

private:
    // The request written through its record's writer, then sent through the environment's hook.
    static bool CallWith(const std::string& cmd, void (*write)(ZR::JsonLayer::OJson&, const void*), const void* record,
                         L2CBFunc good, L2CBFail fail);
};

// Sends the session endpoint E; false when there is no way to send it here.
template <ZR::Proto::EndpointTag E>
bool SendSession(const typename E::Request& request, ZR::Proto::ReplyCallback<E> onReply) {
    static_assert(E::Kind == ZR::Proto::CallKind::Session, "a session endpoint");
    SessionPort port;
    return ZR::Proto::Call<E>(port, request, std::move(onReply));
}

}  // namespace Debug::Console
