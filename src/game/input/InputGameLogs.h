#pragma once
// The game-log records the input commands write: "quest_reward" when a quest or achievement
// claim succeeds and "char_levelup" when a burst of unit level-ups is committed. Their blocks
// start with the player and account values like the World facade's records.
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/world/WorldGameLog.h"

namespace GameData::JsonObject {
class Asmt;
}

namespace ZRInput {

// quest_type by the assessment's tab: "daily" 1, "weekly" 2, "achieve" 3, "featachi" 4, else 0.
int32_t QuestLogType(const std::string& tab);

World::GameLogRecord::Record quest_reward(const World::GameLogRecord::AccountValues& account,
                                          const GameData::JsonObject::Asmt& asmt,
                                          const std::vector<ZR::Res::AddValuResult>& addValuResults);

// One pr_data entry per cost whose count is not 0.
World::GameLogRecord::Record char_levelup(const World::GameLogRecord::AccountValues& account, const std::string& unitID,
                                          const std::string& unitGuid, int32_t oldLevel, int32_t newLevel,
                                          const ZR::Types::Valu::ValuList& costs);

}  // namespace ZRInput
