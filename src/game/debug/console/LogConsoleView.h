#pragma once
// The log console's window: a line of input (the engine's InputField), the log above it showing
// its newest lines, and the answer of the last command beside the input. A line submitted in
// the input runs in the console and the input empties for the next one.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Debug::Console {

class LogConsole;

class LogConsoleView : public Engine::Behaviour {
public:
    // The log shows this many of its newest lines.
    static constexpr std::size_t kShownLines = 16;

    Engine::ObjectRef inputField, logText, answerText;
    // The console it shows; none: the process-wide one.
    LogConsole* console = nullptr;

    LogConsoleView() = default;
    LogConsoleView(const LogConsoleView& other);
    ~LogConsoleView() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LogConsoleView>(*this); }

    void Start() override;
    // Runs one line as if it had been typed and submitted.
    void SubmitLine(const std::string& line);
    // Rewrites the log and the answer from the console.
    void Refresh();

    const std::string& answer() const { return answer_; }

private:
    LogConsole& Target();

    std::string answer_;
    bool bound_ = false;
};

}  // namespace Debug::Console
