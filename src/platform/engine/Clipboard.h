#pragma once
// The system clipboard as the game writes to it. Headless the copied text is kept in memory (a
// test reads it back); a window backend also hands it to the system's clipboard.
#include <functional>
#include <string>

namespace Engine {

class Clipboard {
public:
    static void SetText(const std::string& text);
    // The text copied last (empty when none).
    static const std::string& Text();
    // The system's clipboard, set by a window backend; none: memory only.
    static void SetSystemSink(std::function<void(const std::string& text)> sink);
};

}  // namespace Engine
