#pragma once
// The game-log records the input commands write: "quest_reward" when a quest or achievement
// claim succeeds and "char_levelup" when a burst of unit level-ups is committed. Both are the
// catalogue's records over the World's account values.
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

// The assessment's tab gives quest_type ("daily" 1, "weekly" 2, "achieve" 3, "featachi" 4, else
// 0); one reward entry per grant result.
World::GameLogRecord::Record quest_reward(const World::GameLogRecord::AccountValues& account,
                                          const GameData::JsonObject::Asmt& asmt,
                                          const std::vector<ZR::Res::AddValuResult>& addValuResults);

// One pr_data entry per cost whose count is not 0.
World::GameLogRecord::Record char_levelup(const World::GameLogRecord::AccountValues& account, const std::string& unitID,
                                          const std::string& unitGuid, int32_t oldLevel, int32_t newLevel,
                                          const ZR::Types::Valu::ValuList& costs);

}  // namespace ZRInput
