/*
 * Builds a condition's sentence in two steps: the key lv of the condition selects which names to
 * look up through ICondTextSource, and FormatComposite puts those names and the formatted number
 * into the mission's text. GetAsmtDescText picks the mission or text id to show and sends missions
 * down the same path. Nothing is cached, so a result depends only on the arguments and on what the
 * source answers at that moment.
 */
#include "game/start/ConditionTexts.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"

namespace Start {

namespace {

// substr clamps to the text's length, so a text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The second "#"-separated part of the key: between the first and the second "#", or to the end.
std::string KeyPart(const std::string& lv) {
    // "itemcat#A#B" has its separators at 7 and 9 and gives "A"; a key without "#" gives an empty
    // part.
    const auto first = lv.find('#');
    if (first == std::string::npos) return {};
    const auto second = lv.find('#', first + 1);
    return lv.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// Empty parts are kept: "a@@b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result is never empty.
std::vector<std::string> SplitAll(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// Cut at the last "_": the part before and the part after (all before, nothing after, when
// there is no "_").
std::pair<std::string, std::string> CutAtLastUnderscore(const std::string& text) {
    const auto at = text.rfind('_');
    if (at == std::string::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

// Keeps the low 32 bits instead of clamping: 4294967297 becomes 1, and -1 stays -1.
int32_t AsInt32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

namespace {

// Reads "index[,alignment][:format]" of a placeholder. The index must be there; an alignment
// that does not read as one ("{0,x}", a width over a million) pads nothing.
struct Placeholder {
    std::size_t index = 0;
    long alignment = 0;
};

// For "0,-5:N0" the index is 0 and the alignment -5; what follows the colon is dropped.
std::optional<Placeholder> ReadPlaceholder(std::string_view inner) {
    const auto end = inner.find_first_of(",:");
    // Spaces are trimmed behind the index only; from_chars skips none in front, so "{ 0}" is no
    // placeholder.
    std::string_view digits = inner.substr(0, end);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    Placeholder p;
    const auto [last, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), p.index);
    // from_chars stops at the first character that is no digit, so the end must be checked too, or
    // "1a" would pass as 1.
    if (digits.empty() || ec != std::errc() || last != digits.data() + digits.size()) return std::nullopt;
    if (end == std::string_view::npos || inner[end] != ',') return p;
    std::string_view rest = inner.substr(end + 1);
    rest = rest.substr(0, rest.find(':'));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    // The sign is taken off by hand and the rest read as a magnitude; "--5" then reads as -5 and
    // is refused by the range test below.
    const bool left = !rest.empty() && rest.front() == '-';
    if (left) rest.remove_prefix(1);
    long width = 0;
    const auto [stop, wec] = std::from_chars(rest.data(), rest.data() + rest.size(), width);
    if (!rest.empty() && wec == std::errc() && stop == rest.data() + rest.size() && width >= 0 && width <= 1000000) {
        p.alignment = left ? -width : width;
    }
    return p;
}

}  // namespace

// One pass from left to right. With the arguments "a" and "5", "{0}: {{{1}}}" gives "a: {5}": the
// doubled brace is taken first, then the placeholder up to its nearest "}", then the closing pair.
std::string FormatComposite(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // Must come before the placeholder test: otherwise "{{0}}" would have its inner "{0}"
        // filled in instead of showing "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const auto close = format.find('}', i + 1);
            if (close != std::string::npos) {
                const auto placeholder = ReadPlaceholder(std::string_view(format.data() + i + 1, close - i - 1));
                if (placeholder && placeholder->index < args.size()) {
                    out += ZR::Text::AlignText(args[placeholder->index], placeholder->alignment);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the one character is copied when a placeholder fails, so a valid one further on is
        // still found: "{x{0}" keeps "{x" and fills "{0}".
        out += c;
        ++i;
    }
    return out;
}

std::string CondTextSourceBase::FormatNumber(int64_t value, bool partyPower) const {
    using Utilities::ZRInteger;
    return ZRInteger::FormattedStr(value, partyPower ? ZRInteger::FormatType::PartyPower : ZRInteger::FormatType::Default);
}

std::string CondTextSourceBase::GradeTextID(const std::string& gradeName) const {
    return GameEnums::GradeConvert::ToTextID(GameEnums::GradeConvert::ParseGradeName(gradeName));
}

std::string CondTextSourceBase::SpecialtyTextID(const std::string& specialtyName) const {
    return GameEnums::SpecialtyText::ToNameTextID(GameEnums::SpecialtyText::Parse(specialtyName));
}

std::string CondTextSourceBase::FactionTextID(const std::string& factionName) const {
    return GameEnums::FactionText::ToNameTextID(GameEnums::FactionText::Parse(factionName));
}

// The tests on lv run from top to bottom and the first match returns. The order of the arguments
// in each branch decides what {0}, {1} and so on mean to the stored texts, so it must not change
// without them.
std::string ConditionTexts::GetWSCondText(const std::string& textOrID, const std::optional<WSCondView>& cond) const {
    const ICondTextSource& s = source_;
    const std::string format = s.Text(textOrID);
    // Without an integer condition the text is returned unformatted: placeholders and doubled
    // braces stay as written.
    if (!cond || cond->rvT != "i") return format;
    const std::string& lv = cond->lv;
    const std::string N = s.FormatNumber(cond->rvInt, lv == "high#party#power");
    const std::string X = KeyPart(lv);

    const auto grade = [&](const std::string& name) { return s.Text(s.GradeTextID(name)); };
    const auto faction = [&](const std::string& name) { return s.Text(s.FactionTextID(name)); };
    const auto family = [&](const std::string& id) { return s.Text("FAMN_" + id); };
    // A key part that names no record shows as written.
    const auto region = [&](const std::string& id) { return s.RegionName(id).value_or(id); };
    const auto fmt = [&](std::vector<std::string> args) { return FormatComposite(format, args); };

    if (StartsWith(lv, "crn#")) return fmt({s.Text(GameData::JsonObject::Currency::GetNameTextID(X)), N});
    if (StartsWith(lv, "itemcat#")) {
        const std::string id = "ITEM_CAT_" + X;
        // HasText is asked first because Text answers a missing id with the id itself, which would
        // show the "ITEM_CAT_" prefix to the player.
        return fmt({s.HasText(id) ? s.Text(id) : X, N});
    }
    if (StartsWith(lv, "region#") || StartsWith(lv, "regionfam#")) return fmt({region(X), N});
    if (StartsWith(lv, "grade#") || StartsWith(lv, "gradeset#")) return fmt({grade(X), N});
    if (StartsWith(lv, "specialty#")) return fmt({s.Text(s.SpecialtyTextID(X)), N});
    if (StartsWith(lv, "faction#")) return fmt({faction(X), N});
    if (StartsWith(lv, "unit#")) {
        const auto unit = s.Unit(X);
        // X fills both name places so that the number stays at {2}.
        if (!unit) return fmt({X, X, N});
        return fmt({family(unit->family), s.Text(unit->skinNameTextID), N});
    }
    if (StartsWith(lv, "unitlv#")) return fmt({X, N});
    if (StartsWith(lv, "family#")) return fmt({s.Text(X), N});
    if (StartsWith(lv, "famgr#")) {
        // Cutting at the last "_" lets the family id contain underscores: "A_B_SSR" gives "A_B"
        // and "SSR".
        const auto [f, g] = CutAtLastUnderscore(X);
        return fmt({family(f), grade(g), N});
    }
    if (StartsWith(lv, "famgrfac#")) {
        auto parts = SplitAll(X, '@');
        // Guarantees that parts 0 to 2 exist: "F1@SSR" gets an empty faction name, while parts
        // beyond the third are ignored.
        parts.resize(std::max<std::size_t>(parts.size(), 3));
        return fmt({family(parts[0]), grade(parts[1]), faction(parts[2]), N});
    }
    if (StartsWith(lv, "relic#")) {
        const auto id = s.RelicNameTextID(X);
        return fmt({id ? s.Text(*id) : X, N});
    }
    if (StartsWith(lv, "regiongr#")) {
        const auto [r, g] = CutAtLastUnderscore(X);
        return fmt({region(r), grade(g), N});
    }
    if (StartsWith(lv, "facfam#")) return fmt({X, N});
    // In the field branches the condition's number is itself the key of a zone or area.
    const int32_t key = AsInt32(cond->rvInt);
    // Has to stand before the "field#zone#" prefix test, which would match this key as well.
    if (lv == "field#zone#unlock") return fmt({N, s.FieldAreaName(key).value_or(std::to_string(key))});
    if (StartsWith(lv, "field#zone#")) {
        const auto zone = s.FieldZone(key);
        if (!zone) return fmt({std::to_string(key)});
        // Orders count from 0 but show from 1: area 3 with order 4 reads "3-5". The widening keeps
        // the addition from overflowing.
        return fmt({std::to_string(zone->area) + "-" + std::to_string(static_cast<int64_t>(zone->order) + 1)});
    }
    if (StartsWith(lv, "field#area#")) return fmt({N, s.FieldAreaName(key).value_or(std::to_string(key))});
    if (StartsWith(lv, "abyssNo#")) return fmt({X, N});
    return fmt({N});
}

// The single-mission flag counts only for feat achievements. With several missions the description
// text is returned as it is, without filling placeholders.
std::string ConditionTexts::GetAsmtDescText(const AsmtTextView& asmt) const {
    if (!asmt.isFeatAchi) return GetWSCondText(asmt.mission);
    if (asmt.isFeatSingleMission) return GetWSCondText(asmt.featFirstMission);
    return source_.Text(asmt.featDescTextID);
}

std::string ConditionTexts::GetMessageFromTypeText(const std::string& fromType) const {
    if (auto text = source_.MessageFromTypeText(fromType)) return *text;
    return source_.Text("MAIL_CAT_NAME_SYSTEM");
}

}  // namespace Start
