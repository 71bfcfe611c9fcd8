#pragma once
// The client's small static log: three sinks (debug, warning, error) that the launcher binds
// to the engine's log at start. Until bound, messages go to stderr.
#include <functional>
#include <string>
#include <string_view>

namespace ZR {

class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Binding a sink to an empty function restores the stderr default.
    static void BindDebug(Sink sink);
    static void BindWarning(Sink sink);
    static void BindError(Sink sink);
};

}  // namespace ZR
