/*
 * Keeps the last copied text in one process-wide state and forwards each new text to the sink, if
 * one is set.
 */
#include "platform/engine/Clipboard.h"

#include <utility>

namespace Engine {

namespace {
struct State {
    std::string text;
    std::function<void(const std::string&)> sink;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
    State& s = Current();
    s.text = text;
    if (s.sink) s.sink(text);
}

const std::string& Clipboard::Text() { return Current().text; }

// Text copied before a sink is set is not passed on.
void Clipboard::SetSystemSink(std::function<void(const std::string&)> sink) { Current().sink = std::move(sink); }

}  // namespace Engine
