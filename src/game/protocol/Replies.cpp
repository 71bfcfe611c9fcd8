/*
 * Builds the friend key, the checked connection state and the text forms of the reply records.
 */
#include <fmt/format.h>

#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/SocialReplies.h"

namespace ZR::Res {

// The smaller id goes first, so both argument orders give one key: ("b", "a") and ("a", "b") both
// yield "a_b".
std::string Friend::MakeUIDKey(const std::string& uid1, const std::string& uid2) {
    return uid1.compare(uid2) <= 0 ? uid1 + "_" + uid2 : uid2 + "_" + uid1;
}

Proto::FriendConnState Friend::ConnState() const {
    using S = Proto::FriendConnState;
    // Listing the known numbers keeps an unknown one, such as 7, from being cast into the enum; it
    // becomes NULL_VAL.
    switch (connState) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        case 100: case 101: case 200: case 9999:
            return static_cast<S>(connState);
        default:
            return S::NULL_VAL;
    }
}

std::string RankQueryRank::Rank::ToString() const {
    return fmt::format("Rank {}: {} - {}", rank, plGaUID, score);
}

std::string DFPartyInfo::ToString() const {
    std::string text;
    for (size_t i = 0; i < units.size(); ++i)
        text += fmt::format("UNIT #{} {}/{}\n", i + 1, units[i].meta.guid, units[i].meta.typeID);
    for (size_t i = 0; i < gears.size(); ++i)
        text += fmt::format("GEAR #{} {}/{}\n", i + 1, gears[i].guid, gears[i].typeID);
    return text;
}

}  // namespace ZR::Res
