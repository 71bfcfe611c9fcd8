/*
 * Writes a battle run as text, reads it back with checks and finds the step where two runs part. A
 * step holds a hash over the units' state and the random draws made in it. The file, the result
 * hash and the comparison are all built from the same line functions, so they agree on what counts
 * as equal. A change to the hashed fields, their order, the state bits or the number format
 * therefore changes the hashes, and traces recorded before it no longer match.
 */
#include "game/battle/trace/BattleTrace.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"

namespace Battle::Trace {
namespace {

constexpr std::string_view kMagic = "zr-battle-trace";
// Parse rejects any other number. It is also part of the hashed header line, so raising it changes
// every result hash.
constexpr int kVersion = 1;

// The -1 defaults keep a unit without a team or HP component apart from one whose value is 0. A
// missing shield or position hashes the same as zero.
struct UnitFields {
    std::int32_t id = 0;
    std::int32_t team = -1;
    std::int64_t hp = -1;
    std::int64_t shieldHp = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t states = 0;
};

UnitFields Fields(BattleEntity& e) {
    UnitFields f;
    // Units without an Id component are identified by their creation index, so the sort in
    // HashUnits has a key for each unit.
    f.id = e.hasId() ? e.id().Value : e.creationIndex();
    if (e.hasBattleTeam()) f.team = static_cast<std::int32_t>(e.battleTeam().Value);
    if (e.hasBattleCurHP()) f.hp = e.battleCurHP().Value;
    if (e.hasBattleUnitShieldTotalCurHP()) f.shieldHp = e.battleUnitShieldTotalCurHP().Value;
    if (e.hasPosition()) {
        // The exact bits are taken, so the smallest drift in a position shows in the hash; 0.0 and
        // -0.0 differ as well.
        f.x = std::bit_cast<std::uint32_t>(e.position().Value.x);
        f.y = std::bit_cast<std::uint32_t>(e.position().Value.y);
    }
    // The place in this array is the bit number. The false entries hold bits 6, 7 and 15 free;
    // taking one out would shift the states behind it and change the hashes. A unit in combat that
    // is moving has bits 2 and 9, which gives 0x204.
    const bool bits[] = {
        e.isBattleUnitStateInit(),           e.isBattleUnitStateAppear(),         e.isBattleUnitStateCombat(),
        e.isBattleUnitStateDead(),           e.isBattleUnitStateRetreat(),        e.isBattleUnitStateVictory(),
        false,                               false,                               e.isBattleUnitCombatStateAttack(),
        e.isBattleUnitCombatStateMove(),     e.isBattleUnitCombatStateDisabled(), e.isBattleUnitCombatStateJump(),
        e.isBattleUnitCombatStateScarecrow(), e.isBattleUnitCombatStateSlotPointMove(),
        e.isBattleUnitCombatStateD9Digging(), false,                              e.isBattleDestroyed(),
    };
    for (std::uint32_t i = 0; i < std::size(bits); ++i) {
        if (bits[i]) f.states |= 1u << i;
    }
    return f;
}

// Feeds a value into an FNV-1a hash byte by byte, lowest byte first, so the result does not depend
// on the machine's byte order. The width of T counts: a 32-bit -1 feeds four 0xff bytes, a 64-bit
// one eight.
template <class T>
std::uint64_t Feed(std::uint64_t hash, T value) {
    using U = std::make_unsigned_t<T>;
    // Unsigned, so that the shift below brings in zeros for negative values too.
    auto u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        hash ^= static_cast<std::uint8_t>(u & 0xffu);
        hash *= 0x100000001b3ull;
        if constexpr (sizeof(U) > 1) u >>= 8;
    }
    return hash;
}

// The hash is padded to 16 hex digits, the exact length Parse asks for.
std::string StepLine(const Step& step) { return fmt::format("s {} {} {:016x}\n", step.index, step.units, step.unitHash); }

// The canonical text of a step, which ResultHash, Format and FirstDifference share. Each line ends
// in a newline, and Describe relies on that.
std::string StepLines(const Step& step) {
    std::string out = StepLine(step);
    for (const Meta::RandomDraw& d : step.draws) out += "d " + FormatDraw(d) + "\n";
    return out;
}

// The name comes last and runs to the end of the line, so it may contain spaces. An empty name
// leaves a trailing space, which Parse accepts.
std::string HeaderLine(const Trace& trace) { return fmt::format("{} {} {}\n", kMagic, kVersion, trace.battleName); }

// Draw values are stored as double but printed as float, which gives the shortest text that reads
// back to the same float: 0.1f prints as 0.1, not as the longer digits of its double value.
std::string FloatText(double v) { return fmt::format("{}", static_cast<float>(v)); }
std::string IntText(double v) { return fmt::format("{}", static_cast<std::int32_t>(v)); }

[[noreturn]] void Malformed(std::size_t line, std::string_view why) {
    throw ZRException(fmt::format("battle trace line {}: {}", line, why));
}

// Succeeds only if the whole text is one number that fits T: "12x", an empty text, a leading space
// or plus sign and an overflow all fail. The base is ignored for floating-point types.
template <class T>
bool ReadNumber(std::string_view text, T& out, int base = 10) {
    const char* end = text.data() + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(text.data(), end, out);
    } else {
        r = std::from_chars(text.data(), end, out, base);
    }
    return r.ec == std::errc() && r.ptr == end && !text.empty();
}

// Splits at single spaces, so two spaces in a row give an empty word, while a trailing space adds
// none and an empty line gives no words. The words are views into the caller's text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t j = line.find(' ', i);
        const std::size_t stop = j == std::string_view::npos ? line.size() : j;
        out.push_back(line.substr(i, stop - i));
        i = stop + 1;
    }
    return out;
}

// "Int(0,10) 3" back into a draw.
bool ParseDraw(std::string_view call, std::string_view result, Meta::RandomDraw& d) {
    const std::size_t open = call.find('(');
    // The parenthesis is looked for first, so back() is not reached with an empty call. For
    // "Int(0,10)" open is 3, and the inner part is the 4 characters "0,10".
    if (open == std::string_view::npos || call.back() != ')') return false;
    const std::string_view name = call.substr(0, open);
    const std::string_view inner = call.substr(open + 1, call.size() - open - 2);
    std::vector<std::string_view> args;
    if (!inner.empty()) {
        // Split at the first comma only, so there are at most two arguments and they fit values
        // below. A second comma stays in the last argument and makes its number unreadable.
        const std::size_t comma = inner.find(',');
        args.push_back(inner.substr(0, comma));
        if (comma != std::string_view::npos) args.push_back(inner.substr(comma + 1));
    }
    // Decides how the arguments are read, not the result: Bool takes a float argument but gives 0
    // or 1.
    const bool isFloat = name == "Float" || name == "Bool";
    double values[2] = {0, 0};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (isFloat) {
            float f = 0;
            if (!ReadNumber(args[i], f)) return false;
            values[i] = f;
        } else {
            std::int32_t n = 0;
            if (!ReadNumber(args[i], n)) return false;
            values[i] = n;
        }
    }
    // Name and argument count together select the kind: Int takes none, one or two, Float none or
    // two, Bool exactly one. Anything else is refused.
    if (name == "Bool" && args.size() == 1) {
        d.kind = Meta::DrawKind::Bool;
    } else if (name == "Int") {
        d.kind = args.empty() ? Meta::DrawKind::Int : args.size() == 1 ? Meta::DrawKind::IntMax : Meta::DrawKind::IntRange;
    } else if (name == "Float" && args.size() != 1) {
        d.kind = args.empty() ? Meta::DrawKind::Float : Meta::DrawKind::FloatRange;
    } else {
        return false;
    }
    // Arguments the kind does not use stay 0.
    d.arg0 = values[0];
    d.arg1 = values[1];
    if (name == "Float") {
        float f = 0;
        if (!ReadNumber(result, f)) return false;
        d.result = f;
    } else {
        std::int32_t n = 0;
        if (!ReadNumber(result, n)) return false;
        if (name == "Bool" && n != 0 && n != 1) return false;
        d.result = n;
    }
    return true;
}

}  // namespace

std::size_t Trace::DrawCount() const {
    std::size_t n = 0;
    for (const Step& s : steps) n += s.draws.size();
    return n;
}

// Chains the hash through header and step lines, which equals hashing their joined text in one go.
// The end line is left out because it carries this hash.
std::uint64_t Trace::ResultHash() const {
    std::uint64_t hash = Fnv1a(HeaderLine(*this));
    for (const Step& s : steps) hash = Fnv1a(StepLines(s), hash);
    return hash;
}

// The cast makes each character one unsigned byte, whether or not char is signed. Empty input
// returns the hash passed in.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) hash = Feed(hash, static_cast<std::uint8_t>(c));
    return hash;
}

std::uint64_t HashUnits(BattleContext& battle, std::uint32_t& units) {
    std::vector<UnitFields> fields;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnit())) fields.push_back(Fields(*e));
    // Group order must not influence the hash, so units are put in id order; the stable sort keeps
    // units with equal ids in group order.
    std::stable_sort(fields.begin(), fields.end(), [](const UnitFields& a, const UnitFields& b) { return a.id < b.id; });
    // The 64-bit FNV-1a start value, which is also the result when there are no units.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const UnitFields& f : fields) {
        // Each unit adds 36 bytes in this fixed order: 4 each for id, team, x, y and states, and 8
        // each for HP and shield.
        hash = Feed(hash, f.id);
        hash = Feed(hash, f.team);
        hash = Feed(hash, f.hp);
        hash = Feed(hash, f.shieldHp);
        hash = Feed(hash, f.x);
        hash = Feed(hash, f.y);
        hash = Feed(hash, f.states);
    }
    units = static_cast<std::uint32_t>(fields.size());
    return hash;
}

// The inverse of ParseDraw. It puts no space inside the parentheses, because Parse splits a draw
// line at spaces and expects exactly three words.
std::string FormatDraw(const Meta::RandomDraw& d) {
    switch (d.kind) {
        case Meta::DrawKind::Bool:
            return fmt::format("Bool({}) {}", FloatText(d.arg0), d.result != 0 ? 1 : 0);
        case Meta::DrawKind::Int:
            return fmt::format("Int() {}", IntText(d.result));
        case Meta::DrawKind::IntMax:
            return fmt::format("Int({}) {}", IntText(d.arg0), IntText(d.result));
        case Meta::DrawKind::IntRange:
            return fmt::format("Int({},{}) {}", IntText(d.arg0), IntText(d.arg1), IntText(d.result));
        case Meta::DrawKind::Float:
            return fmt::format("Float() {}", FloatText(d.result));
        case Meta::DrawKind::FloatRange:
            return fmt::format("Float({},{}) {}", FloatText(d.arg0), FloatText(d.arg1), FloatText(d.result));
    }
    // Reached only by a kind outside the cases above; ParseDraw refuses this text.
    return "?";
}

std::string Format(const Trace& trace) {
    std::string out = HeaderLine(trace);
    for (const Step& s : trace.steps) out += StepLines(s);
    out += fmt::format("end {} {} {:016x}\n", trace.steps.size(), trace.DrawCount(), trace.ResultHash());
    return out;
}

// Reads line by line and throws at the first line that does not fit, giving its number counted
// from 1. The end line's counts and hash are compared with values recomputed from the parsed
// trace, so what is checked is the text Format would write, not the bytes read.
Trace Parse(std::string_view text) {
    Trace trace;
    std::size_t lineNo = 0;
    bool ended = false;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        // Format ends each line with a newline, so a missing one means the text was cut off within
        // a line.
        if (nl == std::string_view::npos) Malformed(lineNo + 1, "the last line has no newline");
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        ++lineNo;
        if (ended) Malformed(lineNo, "text after the end line");
        const auto words = Words(line);
        if (lineNo == 1) {
            int version = 0;
            if (words.size() < 2 || words[0] != kMagic || !ReadNumber(words[1], version)) Malformed(lineNo, "not a battle trace");
            if (version != kVersion) Malformed(lineNo, fmt::format("unknown version {}", version));
            // For "zr-battle-trace 1 duel" this is 15 + 1 + 1 + 1 = 18, the start of "duel". If
            // the header stops right after the version, 18 lies past the end and the name is
            // empty, as substr would throw.
            const std::size_t nameAt = kMagic.size() + 1 + words[1].size() + 1;
            trace.battleName = nameAt <= line.size() ? std::string(line.substr(nameAt)) : std::string();
            continue;
        }
        if (words.empty()) Malformed(lineNo, "an empty line");
        if (words[0] == "s") {
            Step s;
            // The length is tested separately because a shorter hex number would also be readable.
            if (words.size() != 4 || !ReadNumber(words[1], s.index) || !ReadNumber(words[2], s.units) ||
                words[3].size() != 16 || !ReadNumber(words[3], s.unitHash, 16)) {
                Malformed(lineNo, "a malformed step line");
            }
            // Step numbers must run 1, 2, 3 without gaps, so steps[i] has index i + 1.
            if (s.index != trace.steps.size() + 1) Malformed(lineNo, fmt::format("step {} out of order", s.index));
            trace.steps.push_back(std::move(s));
        } else if (words[0] == "d") {
            Meta::RandomDraw d;
            if (trace.steps.empty()) Malformed(lineNo, "a draw before the first step");
            if (words.size() != 3 || !ParseDraw(words[1], words[2], d)) Malformed(lineNo, "a malformed draw line");
            // A draw belongs to the step line read last.
            trace.steps.back().draws.push_back(d);
        } else if (words[0] == "end") {
            std::size_t steps = 0;
            std::size_t draws = 0;
            std::uint64_t hash = 0;
            if (words.size() != 4 || !ReadNumber(words[1], steps) || !ReadNumber(words[2], draws) ||
                words[3].size() != 16 || !ReadNumber(words[3], hash, 16)) {
                Malformed(lineNo, "a malformed end line");
            }
            // Tested before the hash, so lost or added lines get the more telling message.
            if (steps != trace.steps.size() || draws != trace.DrawCount()) Malformed(lineNo, "the counts do not match the lines");
            if (hash != trace.ResultHash()) Malformed(lineNo, "the result hash does not match the lines");
            ended = true;
        } else {
            Malformed(lineNo, "an unknown record");
        }
    }
    if (lineNo == 0) Malformed(1, "not a battle trace");
    // Catches a text cut off exactly between two lines.
    if (!ended) Malformed(lineNo, "no end line");
    return trace;
}

void WriteFile(const Trace& trace, const std::string& path) {
    // Binary mode keeps the newlines as single characters on each platform; a carriage return
    // would end up in the last word of a line when read back.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string text = Format(trace);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the one test after it covers failures in opening, writing and
    // flushing.
    out.close();
    if (!out) throw ZRException("could not write the battle trace " + path);
}

Trace ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ZRException("could not read the battle trace " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// Compares the rendered text of the steps, so index, unit count, hash and draws all count. Step 0
// stands for differing names, otherwise the number is the position from 1. With 3 steps against 5
// that agree so far, it reports step 4 with "(none)" on the left.
std::optional<Difference> FirstDifference(const Trace& left, const Trace& right) {
    if (left.battleName != right.battleName) return Difference{0, left.battleName, right.battleName};
    const std::size_t n = std::max(left.steps.size(), right.steps.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::string a = i < left.steps.size() ? StepLines(left.steps[i]) : "(none)\n";
        std::string b = i < right.steps.size() ? StepLines(right.steps[i]) : "(none)\n";
        if (a != b) return Difference{i + 1, std::move(a), std::move(b)};
    }
    return std::nullopt;
}

std::string Describe(const Difference& d) {
    if (d.step == 0) return fmt::format("the battle names differ: '{}' and '{}'", d.left, d.right);
    // No newline stands before "right:" in the format, since the left text already ends in one.
    return fmt::format("the traces part at step {}\nleft:\n{}right:\n{}", d.step, d.left, d.right);
}

}  // namespace Battle::Trace
