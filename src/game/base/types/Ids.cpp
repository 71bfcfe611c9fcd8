/*
 * Parses, prints and hashes the text ids of gear and relic stacks, and prints world-state
 * conditions. An id is split at '#'; in a gear id the first letter of each later token tells which
 * field the rest of the token fills. ToString writes the form that the parser reads, and the hash
 * codes are built from the same fields that equality compares. All functions work on their
 * arguments and the object alone, with no shared state.
 */
#include "game/base/types/Ids.h"

#include <stdexcept>

#include "game/base/json/RecordFields.h"

#include <vector>

#include "game/base/ZRException.h"
#include "game/base/encoding/NumberParse.h"
#include "game/base/encoding/TextUtil.h"

namespace ZR::Types {
namespace {

bool IsBlank(std::string_view text) { return Q407::Helper::TrimWhiteSpace(text).empty(); }

// Empty tokens are kept and there is at least one token even for an empty text: "a##b" gives "a",
// "" and "b". The tokens are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            tokens.push_back(text.substr(start));
            return tokens;
        }
        tokens.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The multiplication is done unsigned so that it wraps instead of overflowing. It also makes the
// order of the mixed values matter.
std::int32_t Mix(std::int32_t hash, std::int32_t value) {
    const auto product = static_cast<std::uint32_t>(hash) * 397u;
    return static_cast<std::int32_t>(product ^ static_cast<std::uint32_t>(value));
}

}  // namespace

std::int32_t StringHash32(std::string_view text) {
    if (text.empty()) return 0;
    std::uint32_t h = 2166136261u;  // FNV-1a
    // The bytes are taken as unsigned: a sign-extended byte from 0x80 up would change the upper
    // bits of the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

// "g01#U3#P40#Me7" splits into "g01", "U3", "P40" and "Me7", giving upgrade 3, point 40 and
// mcItemID "e7". A gear id alone is accepted and leaves upgrade and point at 0.
ColdGearID ColdGearID::ParseColdGearID(std::string_view cgID) {
    const std::string whole(cgID);
    // A blank id is reported as std::invalid_argument, unlike the failures below, so a handler for
    // ZRException alone does not see it.
    if (IsBlank(cgID)) throw std::invalid_argument("Invalid ColdGearID [" + whole + "]");
    const auto tokens = Split(cgID, '#');
    if (IsBlank(tokens[0])) throw ZRException("gearID empty in ColdGearID [" + whole + "]");
    ColdGearID id{std::string(tokens[0]), 0, 0, std::string()};
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        if (IsBlank(token)) {
            throw ZRException("token [" + std::string(token) + "] at index " + std::to_string(i) + " in ColdGearID [" +
                              whole + "] empty");
        }
        // Only the second token has a fixed letter; P and M may follow in either order, and of a
        // repeated letter the last one counts.
        if (i == 1 && token.front() != 'U') {
            throw ZRException("the second token is not U in ColdGearID [" + whole + "] empty");
        }
        // The blank check above guarantees at least one character for front() and substr(1).
        const std::string rest(token.substr(1));
        switch (token.front()) {
            case 'M':
                if (rest.empty()) throw ZRException("mcItemID value is not given for token M in ColdGearID [" + whole + "]");
                id.mcItemID = rest;
                break;
            case 'P': {
                if (rest.empty()) throw ZRException("point value is not given for token P in ColdGearID [" + whole + "]");
                auto value = Q407::Helper::ParseInvariantInt32(rest);
                if (!value) {
                    throw ZRException("failed to parse point value [" + rest + "] in ColdGearID [" + whole + "]");
                }
                id.point = *value;
                break;
            }
            case 'U': {
                if (rest.empty()) throw ZRException("upgrade value is not given for token U in ColdGearID [" + whole + "]");
                auto value = Q407::Helper::ParseInvariantInt32(rest);
                if (!value) {
                    throw ZRException("failed to parse upgrade value [" + rest + "] in ColdGearID [" + whole + "]");
                }
                id.upgrade = *value;
                break;
            }
            // Tokens with another letter are ignored without an error, and ToString does not write
            // them back.
            default: break;
        }
    }
    return id;
}

// The U token is written even for 0, because the parser demands it in second place once other
// tokens follow: "g01" prints as "g01#U0". A point of 0 is left out and reads back as 0.
std::string ColdGearID::ToString() const {
    std::string text = gearID + "#U" + std::to_string(upgrade);
    if (point >= 1) text += "#P" + std::to_string(point);
    if (!mcItemID.empty()) text += "#M" + mcItemID;
    return text;
}

// Covers the four fields that operator== compares, so equal ids hash alike. IsSamePerf ignores
// point, so two ids it accepts may still hash differently.
std::int32_t ColdGearID::GetHashCode() const {
    std::int32_t hash = StringHash32(gearID);
    hash = Mix(hash, upgrade);
    hash = Mix(hash, point);
    hash = Mix(hash, StringHash32(mcItemID));
    return hash;
}

// The prefix must be exactly "CR", and tokens after the second are ignored: "CR#r5#x" gives "r5".
ColdRelicID ColdRelicID::ParseColdRelicID(std::string_view crID) {
    const std::string whole(crID);
    if (IsBlank(crID)) throw std::invalid_argument("Invalid ColdRelicID [" + whole + "]");
    const auto tokens = Split(crID, '#');
    if (tokens.size() < 2 || tokens[0] != "CR") throw ZRException("Invalid ColdRelicID [" + whole + "]");
    if (IsBlank(tokens[1])) throw ZRException("relicID empty in ColdRelicID [" + whole + "]");
    return ColdRelicID(std::string(tokens[1]));
}

std::int32_t ColdRelicID::GetHashCode() const { return StringHash32(relicID); }

namespace WorldState {

// rvT tells which of the three right-hand fields is printed; the other two are ignored even when
// they are set.
std::string Cond::ToString() const {
    std::string text = lv + op;
    if (rvT == "i") {
        text += std::to_string(rvInt);
    } else if (rvT == "b") {
        text += rvBool ? "True" : "False";
    } else if (rvT == "s") {
        text += rvString;
    }
    return text;
}

}  // namespace WorldState
}  // namespace ZR::Types

// The JSON readers and writers of the records of Ids.h.
ZR_JSON_DEFINE(ZR::Types::ColdGearID)
ZR_JSON_DEFINE(ZR::Types::ColdRelicID)
ZR_JSON_DEFINE(ZR::Types::WorldState::Cond)
ZR_JSON_DEFINE(ZR::Types::WorldState::MissionObj)
