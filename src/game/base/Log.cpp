/*
 * Sends each message to the sink bound for its level, or to stderr with the level as a tag.
 */
#include "game/base/Log.h"

#include <cstdio>
#include <utility>

namespace ZR {
namespace {

struct Sinks {
    Log::Sink debug, warning, error;
};

// Built on first use, so logging or binding works even during another file's static
// initialisation.
Sinks& sinks() {
    static Sinks s;
    return s;
}

void emit(const Log::Sink& sink, const char* level, std::string_view message) {
    if (sink) {
        sink(message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Debug(std::string_view message) { emit(sinks().debug, "debug", message); }
void Log::Warning(std::string_view message) { emit(sinks().warning, "warning", message); }
void Log::Error(std::string_view message) { emit(sinks().error, "error", message); }

void Log::BindDebug(Sink sink) { sinks().debug = std::move(sink); }
void Log::BindWarning(Sink sink) { sinks().warning = std::move(sink); }
void Log::BindError(Sink sink) { sinks().error = std::move(sink); }

}  // namespace ZR
