#pragma once
// The in-game log console: a command table, the parsing of typed lines and a scrolling log.
// A command is a word, a description, the name of the method it runs and that method's
// parameters (text, 32-bit integer, float, boolean); a line is the word and its arguments
// separated by blanks. The console converts each argument to its parameter's type and runs the
// method with them in order; a line that names no command, or whose arguments do not fit, runs
// nothing and says why in the log. Commands answer by writing lines to the same log.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Debug::Console {

enum class ArgType { Text, Int, Float, Bool };

using ArgValue = std::variant<std::string, std::int32_t, float, bool>;

// The argument as its type reads it; none when it does not read. An integer is a whole decimal
// number within 32 bits, a float a decimal number (with a fraction or an exponent, or not), a
// boolean "true" or "false" in any case, or "1" or "0".
std::optional<ArgValue> ConvertArg(ArgType type, std::string_view text);
const char* ArgTypeName(ArgType type);

struct ConsoleCommand {
    std::string word, description, methodName;
    std::vector<ArgType> argTypes;
    std::vector<std::string> argNames;
    std::function<void(const std::vector<ArgValue>&)> run;
};

template <class T>
constexpr ArgType ArgTypeOf() {
    if constexpr (std::is_same_v<T, std::string>) return ArgType::Text;
    else if constexpr (std::is_same_v<T, std::int32_t>) return ArgType::Int;
    else if constexpr (std::is_same_v<T, float>) return ArgType::Float;
    else {
        static_assert(std::is_same_v<T, bool>, "a console argument is a text, an int, a float or a bool");
        return ArgType::Bool;
    }
}

class LogConsole {
public:
    // The log keeps its newest lines up to this many.
    static constexpr std::size_t kMaxLines = 300;

    // Adds a command whose method takes the parameters A... (named `argNames`, one a parameter).
    // A word already in the table is refused (the first registration stays) and false returned.
    template <class... A>
    bool AddCommandInstance(std::string word, std::string description, std::string methodName,
                            std::vector<std::string> argNames, std::function<void(A...)> method) {
        ConsoleCommand c;
        c.word = std::move(word);
        c.description = std::move(description);
        c.methodName = std::move(methodName);
        c.argTypes = {ArgTypeOf<A>()...};
        c.argNames = std::move(argNames);
        c.argNames.resize(sizeof...(A));
        c.run = [method = std::move(method)](const std::vector<ArgValue>& args) {
            Invoke(method, args, std::index_sequence_for<A...>{});
        };
        return Add(std::move(c));
    }

    // Runs one typed line: writes it to the log, then runs its command or writes the error.
    // True when a command ran. "help" lists the commands.
    bool Submit(const std::string& line);

    // Forgets every command (the log stays).
    void RemoveCommands() { commands_.clear(); }
    void Log(std::string line);
    void Clear();
    const std::deque<std::string>& Lines() const { return lines_; }
    // How many lines were ever written (the log keeps only the newest of them).
    std::size_t Written() const { return written_; }
    const std::vector<ConsoleCommand>& Commands() const { return commands_; }
    const ConsoleCommand* Find(std::string_view word) const;

    // Told after every change of the log (the console's window redraws).
    std::function<void()> onChanged;

private:
    template <class... A, std::size_t... I>
    static void Invoke(const std::function<void(A...)>& method, const std::vector<ArgValue>& args,
                       std::index_sequence<I...>) {
        method(std::get<std::decay_t<A>>(args[I])...);
    }
    bool Add(ConsoleCommand command);
    std::string Usage(const ConsoleCommand& command) const;

    std::vector<ConsoleCommand> commands_;
    std::deque<std::string> lines_;
    std::size_t written_ = 0;
};

// Splits a line at blanks (spaces and tabs); runs of blanks separate as one.
std::vector<std::string> SplitArgs(std::string_view line);

}  // namespace Debug::Console
