/*
 * Looks up a stage's group in a nightmare set and returns its family, or an empty string for no
 * ban.
 */
#include "game/ui/party/NightmareBan.h"

#include "game/base/gamedata/DungeonRecords.h"

namespace UI::Party {

std::string BannedNightmareFamily(std::int32_t nextStage, std::int32_t perGroup, const GameData::JsonObject::NightmareSet* set) {
    if (!set) return {};
    // 64-bit: nextStage - 1 cannot overflow for any stage number.
    const std::int64_t index = perGroup == 0 ? 0 : (static_cast<std::int64_t>(nextStage) - 1) / perGroup;
    // With 5 stages per group, stage 11 gives index 2, past a two-group set.
    if (index < 0 || static_cast<std::size_t>(index) >= set->Groups.size()) return {};
    const auto* group = set->Groups[static_cast<std::size_t>(index)];
    return group ? group->family : std::string();
}

}  // namespace UI::Party
