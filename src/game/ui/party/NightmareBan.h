#pragma once
// The unit family banned from the nightmare party: the family of the nightmare group that holds
// the next stage. Stages are grouped `perGroup` at a time from stage 1; the group index is
// (next - 1) / perGroup, truncated toward zero (0 when perGroup is 0). An index outside the set's
// groups (no stage opened yet with one stage per group, a set shorter than the stages) bans
// nothing.
#include <cstdint>
#include <string>

namespace GameData::JsonObject {
class NightmareSet;
}

namespace UI::Party {

std::string BannedNightmareFamily(std::int32_t nextStage, std::int32_t perGroup, const GameData::JsonObject::NightmareSet* set);

}  // namespace UI::Party
