// The log console: typed arguments converted to the command's parameter types, and the lines
// that fit no command rejected with their reason, running nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/debug/console/LogConsole.h"
#include "game/debug/console/LogConsoleView.h"
#include "platform/engine/SceneObject.h"

namespace {

using Debug::Console::ArgType;
using Debug::Console::ArgValue;
using Debug::Console::ConvertArg;
using Debug::Console::LogConsole;

TEST(LogConsoleArgs, EachTypeReadsItsOwnFormsAndRefusesTheRest) {
    struct Case {
        ArgType type;
        std::string text;
        // An empty optional means the text must be refused, so refusal is tested apart from
        // converted values such as 0 or false.
        std::optional<ArgValue> value;
    };
    // The whole text has to form the value: "12abc" and "1.5x" are refused, not cut down to 12 and
    // 1.5. 2147483647 is the largest 32-bit signed value, so the next number up must be refused
    // and not wrap round. The standard C float parsers read "nan", "inf" and "0x10", so these rows
    // pin a stricter rule than theirs.
    const std::vector<Case> cases = {
        {ArgType::Text, "a#B-1", ArgValue{std::string("a#B-1")}},
        {ArgType::Int, "42", ArgValue{std::int32_t{42}}},
        {ArgType::Int, "-7", ArgValue{std::int32_t{-7}}},
        {ArgType::Int, "+3", ArgValue{std::int32_t{3}}},
        {ArgType::Int, "2147483647", ArgValue{std::int32_t{2147483647}}},
        {ArgType::Int, "2147483648", std::nullopt},  // past 32 bits
        {ArgType::Int, "1.5", std::nullopt},
        {ArgType::Int, "12abc", std::nullopt},
        {ArgType::Int, "", std::nullopt},
        {ArgType::Float, "0.25", ArgValue{0.25f}},
        {ArgType::Float, "-3", ArgValue{-3.0f}},
        {ArgType::Float, "1e2", ArgValue{100.0f}},
        {ArgType::Float, "nan", std::nullopt},
        {ArgType::Float, "inf", std::nullopt},
        {ArgType::Float, "0x10", std::nullopt},
        {ArgType::Float, "1.5x", std::nullopt},
        {ArgType::Bool, "true", ArgValue{true}},
        {ArgType::Bool, "False", ArgValue{false}},
        {ArgType::Bool, "TRUE", ArgValue{true}},
        {ArgType::Bool, "1", ArgValue{true}},
        {ArgType::Bool, "0", ArgValue{false}},
        {ArgType::Bool, "yes", std::nullopt},
        {ArgType::Bool, "2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertArg(c.type, c.text), c.value) << Debug::Console::ArgTypeName(c.type) << " '" << c.text << "'";
}

struct Recorded {
    std::vector<std::string> calls;
};

TEST(LogConsoleLines, ALineRunsItsCommandWithConvertedArgumentsInOrder) {
    LogConsole console;
    Recorded r;
    // Template types and parameter names pair up by position: "count" is the int32 and "rate" the
    // float.
    console.AddCommandInstance<std::string, std::int32_t, float, bool>(
        "mix", "all four", "Mix", {"name", "count", "rate", "on"},
        std::function<void(std::string, std::int32_t, float, bool)>(
            [&](std::string n, std::int32_t c, float f, bool b) {
                // Joining the converted values into one string lets a single comparison check both
                // their values and their order. std::to_string writes a float with six decimals,
                // so 0.5 appears as 0.500000.
                r.calls.push_back(n + "|" + std::to_string(c) + "|" + std::to_string(f) + "|" + (b ? "T" : "F"));
                // A command answers in the same log.
            }));
    // Two spaces and a tab stand between words here, yet exactly four arguments must come out, so
    // a run of blanks counts as one separator.
    EXPECT_TRUE(console.Submit("mix  abc\t-2 0.5 true"));
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0], "abc|-2|0.500000|T");
    // The echo keeps the typed spacing. It is the last line because this handler logs nothing.
    EXPECT_EQ(console.Lines().back(), "> mix  abc\t-2 0.5 true");
}

TEST(LogConsoleLines, ALineThatFitsNoCommandRunsNothingAndSaysWhy) {
    LogConsole console;
    int runs = 0;
    console.AddCommandInstance<std::int32_t>("count", "", "Count", {"count"},
                                             std::function<void(std::int32_t)>([&](std::int32_t) { ++runs; }));
    struct Case {
        std::string line, reason;
    };
    const std::vector<Case> cases = {
        {"nosuch 1", "Unknown command: nosuch"},
        {"count", "count takes 1 argument(s), 0 given: count <count:int>"},
        {"count 1 2", "count takes 1 argument(s), 2 given"},
        {"count many", "Argument 1 (count) is not a int: many"},
        {"Count 1", "Unknown command: Count"},  // words are matched exactly
    };
    // Each reason is searched for within the newest log line, so a row may give just a part of the
    // message.
    for (const Case& c : cases) {
        EXPECT_FALSE(console.Submit(c.line)) << c.line;
        EXPECT_NE(console.Lines().back().find(c.reason), std::string::npos)
            << c.line << " -> " << console.Lines().back();
    }
    EXPECT_EQ(runs, 0);
    // A blank line is not even echoed.
    const auto before = console.Lines().size();
    EXPECT_FALSE(console.Submit("   "));
    EXPECT_EQ(console.Lines().size(), before);
}

TEST(LogConsoleLines, ACommandThatFailsSaysSoInTheLogAndTheConsoleGoesOn) {
    LogConsole console;
    int ran = 0;
    // The exception must not leave Submit: its what() text ends up in the log after the command's
    // word.
    console.AddCommandInstance<std::string>(
        "boom", "", "Boom", {"what"},
        std::function<void(std::string)>([](std::string what) { throw std::runtime_error("no table " + what); }));
    console.AddCommandInstance<>("ok", "", "Ok", {}, std::function<void()>([&] { ++ran; }));
    // True even though the handler throws: the result tells that the line fitted a command, not
    // that the command succeeded.
    EXPECT_TRUE(console.Submit("boom Asmt"));
    EXPECT_EQ(console.Lines().back(), "boom failed: no table Asmt");
    EXPECT_TRUE(console.Submit("ok"));
    EXPECT_EQ(ran, 1);
}

TEST(LogConsoleLines, AWordIsRegisteredOnceAndTheLogKeepsItsNewestLines) {
    LogConsole console;
    int first = 0, second = 0;
    EXPECT_TRUE(console.AddCommandInstance<>("w", "", "A", {}, std::function<void()>([&] { ++first; })));
    // A second registration of a word returns false and leaves the first handler in place, as the
    // counters show after "w" is submitted.
    EXPECT_FALSE(console.AddCommandInstance<>("w", "", "B", {}, std::function<void()>([&] { ++second; })));
    console.Submit("w");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ASSERT_EQ(console.Commands().size(), 1u);

    // The loop alone writes five lines more than the log holds, so the oldest drop out. Indexes
    // start at 0, which makes the newest one kMaxLines + 4.
    for (std::size_t i = 0; i < LogConsole::kMaxLines + 5; ++i) console.Log("line " + std::to_string(i));
    EXPECT_EQ(console.Lines().size(), LogConsole::kMaxLines);
    EXPECT_EQ(console.Lines().back(), "line " + std::to_string(LogConsole::kMaxLines + 4));
}

TEST(LogConsoleWindow, TheAnswerIsWhatTheLineWroteAfterItsEchoAlsoInAFullLog) {
    LogConsole console;
    // The handler writes to the log while Submit is still running, so Log has to work from inside
    // a command.
    console.AddCommandInstance<>("two", "", "Two", {}, std::function<void()>([&] {
                                     console.Log("first");
                                     console.Log("second");
                                 }));
    console.AddCommandInstance<>("quiet", "", "Quiet", {}, std::function<void()>([] {}));
    Engine::SceneObject object("LogConsole");
    auto& view = object.AddComponent<Debug::Console::LogConsoleView>();
    // The view gets a plain pointer. The console is declared before the scene object and is
    // therefore destroyed after it.
    view.console = &console;
    // With the log filled up, "two" adds its echo and two lines while the size stays at kMaxLines.
    // An answer worked out from the growth in size would come out empty.
    for (std::size_t i = 0; i < LogConsole::kMaxLines; ++i) console.Log("old " + std::to_string(i));
    view.SubmitLine("two");
    EXPECT_EQ(view.answer(), "first\nsecond");
    // A command that logs nothing must clear the previous answer, not leave "first\nsecond"
    // showing.
    view.SubmitLine("quiet");
    EXPECT_EQ(view.answer(), "");
    // A refused line has an answer too: the reason logged after its echo.
    view.SubmitLine("nosuch");
    EXPECT_EQ(view.answer(), "Unknown command: nosuch (help lists the commands)");
}

}  // namespace
