/*
 * Turns a typed line into a method call and keeps the log that commands and errors write to.
 * Submit echoes the line, splits it, finds the command, checks the number of arguments and
 * converts them, and runs the method once all of that has succeeded. Log is the single place that
 * adds a line: it counts, trims and then notifies. Because the count goes on rising while old
 * lines are dropped, a caller can compare it before and after Submit to learn how much was
 * written.
 */
#include "game/debug/console/LogConsole.h"

#include <exception>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Debug::Console {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The characters pass through unsigned char because tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtof reads "inf", "nan" and hexadecimal forms too; a typed number is decimal.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // The whole text must be consumed, so "1e" is refused because reading stops after the 1.
    // "1e40" is read to its end but overflows a float to infinity, and the finite test refuses it.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<ArgValue> ConvertArg(ArgType type, std::string_view text) {
    switch (type) {
        case ArgType::Text: return ArgValue{std::string(text)};
        case ArgType::Int: {
            std::string_view digits = text;
            // from_chars accepts a leading minus but no plus, so the plus is removed here to let
            // "+5" read as 5.
            if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
            std::int32_t v = 0;
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            // Each test catches a different input: a lone "+" leaves nothing to read, "3000000000"
            // is out of range, and "12x" stops before the end.
            if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
            return ArgValue{v};
        }
        case ArgType::Float: {
            const auto v = ParseFloat(text);
            if (!v) return std::nullopt;
            return ArgValue{*v};
        }
        case ArgType::Bool: {
            const std::string l = Lower(text);
            if (l == "true" || l == "1") return ArgValue{true};
            if (l == "false" || l == "0") return ArgValue{false};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

const char* ArgTypeName(ArgType type) {
    switch (type) {
        case ArgType::Text: return "text";
        case ArgType::Int: return "int";
        case ArgType::Float: return "float";
        case ArgType::Bool: return "bool";
    }
    return "?";
}

// Yields no empty words: leading and trailing blanks disappear, so "  a  b " gives "a" and "b".
// There is no quoting, and a text argument thus cannot contain a blank.
std::vector<std::string> SplitArgs(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

bool LogConsole::Add(ConsoleCommand command) {
    // Keeps words unique, so the first match in Find is also the sole one. An empty word could not
    // be typed, as SplitArgs produces none.
    if (command.word.empty() || Find(command.word) != nullptr) return false;
    commands_.push_back(std::move(command));
    return true;
}

// The pointer refers into the command table and is valid until the table changes.
const ConsoleCommand* LogConsole::Find(std::string_view word) const {
    for (const auto& c : commands_)
        if (c.word == word) return &c;
    return nullptr;
}

std::string LogConsole::Usage(const ConsoleCommand& command) const {
    std::string s = command.word;
    // The names can be indexed by the types' count because AddCommandInstance resizes them to one
    // per parameter.
    for (std::size_t i = 0; i < command.argTypes.size(); ++i)
        s += " <" + command.argNames[i] + ":" + ArgTypeName(command.argTypes[i]) + ">";
    return s;
}

bool LogConsole::Submit(const std::string& line) {
    const std::vector<std::string> words = SplitArgs(line);
    // A blank line leaves no trace: it is dropped before the echo.
    if (words.empty()) return false;
    Log("> " + line);
    // The built-in help gives way to a command registered under the same word.
    if (words[0] == "help" && !Find("help")) {
        for (const auto& c : commands_) Log(Usage(c) + "  " + c.description);
        return false;
    }
    const ConsoleCommand* command = Find(words[0]);
    if (!command) {
        Log("Unknown command: " + words[0] + " (help lists the commands)");
        return false;
    }
    const std::size_t given = words.size() - 1;
    if (given != command->argTypes.size()) {
        Log(command->word + " takes " + std::to_string(command->argTypes.size()) + " argument(s), " +
            std::to_string(given) + " given: " + Usage(*command));
        return false;
    }
    std::vector<ArgValue> args;
    args.reserve(given);
    for (std::size_t i = 0; i < given; ++i) {
        // Word 0 is the command itself, hence the offset of one. Everything is converted before
        // the run, so a bad last argument means that nothing is executed.
        auto value = ConvertArg(command->argTypes[i], words[i + 1]);
        if (!value) {
            Log("Argument " + std::to_string(i + 1) + " (" + command->argNames[i] + ") is not a " +
                ArgTypeName(command->argTypes[i]) + ": " + words[i + 1]);
            return false;
        }
        args.push_back(std::move(*value));
    }
    // Copied: a command may add to the table it runs from.
    const auto run = command->run;
    const std::string word = command->word;
    // A command that fails (game data without the table it reads, a call this build refuses)
    // says so in the log; the console and the game go on.
    try {
        run(args);
    } catch (const std::exception& e) {
        Log(word + " failed: " + e.what());
    }
    // Reached after a command that threw as well: true means that it was started, not that it
    // succeeded.
    return true;
}

void LogConsole::Log(std::string line) {
    ++written_;
    lines_.push_back(std::move(line));
    while (lines_.size() > kMaxLines) lines_.pop_front();
    // Called after the trimming, so a listener sees no more than kMaxLines lines.
    if (onChanged) onChanged();
}

void LogConsole::Clear() {
    // The written count is left alone, so it keeps rising across a clear.
    lines_.clear();
    if (onChanged) onChanged();
}

}  // namespace Debug::Console
