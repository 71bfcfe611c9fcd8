/*
 * Ties an input field and two texts to a log console. Start listens to the field and registers
 * Refresh for changes of the log, so whatever writes to the console redraws the window, until the
 * destructor removes that hook. SubmitLine gathers what a line wrote into answer_, and Refresh
 * shows it apart from the log's newest lines.
 */
#include "game/debug/console/LogConsoleView.h"

#include "game/debug/DebugTexts.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/LogConsole.h"
#include "platform/engine/Controls.h"

#include <algorithm>

namespace Debug::Console {

// bound_ and answer_ are left out: the copy has registered nothing with the console until its own
// Start runs, so it has no hook to remove.
LogConsoleView::LogConsoleView(const LogConsoleView& other)
    : Behaviour(other),
      inputField(other.inputField),
      logText(other.logText),
      answerText(other.answerText),
      console(other.console) {}

LogConsoleView::~LogConsoleView() {
    // The console outlives its window: it no longer redraws this one.
    if (bound_) Target().onChanged = nullptr;
}

LogConsole& LogConsoleView::Target() { return console != nullptr ? *console : TheConsole(); }

void LogConsoleView::Start() {
    if (auto* field = inputField.ResolveComponent<Engine::InputField>(*gameObject())) {
        field->onSubmit.AddListener([this](const std::string& line) { SubmitLine(line); });
    }
    Target().onChanged = [this] { Refresh(); };
    bound_ = true;
    Refresh();
}

void LogConsoleView::SubmitLine(const std::string& line) {
    LogConsole& c = Target();
    const std::size_t before = c.Written();
    c.Submit(line);
    // The answer is what the line wrote after its echo: the command's own lines, or the error
    // (as many of them as the log still keeps).
    answer_.clear();
    const auto& lines = c.Lines();
    const std::size_t added = c.Written() - before;
    // One line is taken off for the echo: a command that writes two lines adds 3 and keeps 2. The
    // minimum covers a log that was trimmed or cleared meanwhile.
    const std::size_t kept = added > 1 ? std::min(added - 1, lines.size()) : 0;
    for (std::size_t i = lines.size() - kept; i < lines.size(); ++i) {
        if (!answer_.empty()) answer_ += "\n";
        answer_ += lines[i];
    }
    if (auto* field = inputField.ResolveComponent<Engine::InputField>(*gameObject())) field->SetTextWithoutNotify("");
    // The redraws during Submit still showed the previous answer, so one more is needed now.
    Refresh();
}

void LogConsoleView::Refresh() {
    const auto& lines = Target().Lines();
    std::string text;
    // The comparison comes first because the sizes are unsigned and a short log would wrap the
    // subtraction.
    const std::size_t from = lines.size() > kShownLines ? lines.size() - kShownLines : 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (!text.empty()) text += "\n";
        text += lines[i];
    }
    ShowText(logText.Resolve(*gameObject()), text);
    ShowText(answerText.Resolve(*gameObject()), answer_);
}

}  // namespace Debug::Console
