/*
 * Writes a session request into a JSON object with the writer it is given, then hands it to the
 * environment's session hook, if set.
 */
#include "game/debug/console/SessionCall.h"

#include <nlohmann/json.hpp>

namespace Debug::Console {

bool SessionPort::CallWith(const std::string& cmd, void (*write)(ZR::JsonLayer::OJson&, const void*),
                           const void* record, L2CBFunc good, L2CBFail fail) {
    if (!Env().callSession) return false;
    ZR::Proto::Json json;
    write(json, record);
    return Env().callSession(cmd, json, std::move(good), std::move(fail));
}

}  // namespace Debug::Console
