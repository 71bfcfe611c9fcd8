#pragma once
// The game-log records of rewards that the World facade writes: "event_reward" (event and
// one-time rewards) and "point_reward" (a quest point chest), and the reward entries of grant
// results that these and the battle and quest records carry. The friend records are the
// catalogue's own.
#include <cstdint>
#include <string>
#include <vector>

#include "game/backend/gamelog/GameLogBlocks.h"
#include "game/protocol/FuncRes.h"
#include "game/world/WorldGameLog.h"

namespace World::GameLogRecord {

// One reward entry per grant result (CommonKeyDataUtil::GetRewardData; a result without a
// valuable gives empty names and no count).
std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> GrantRewardData(
    const std::vector<ZR::Res::AddValuResult>& results);

// eventType: 1 attendance, 2 in-app and one-time rewards; one reward entry per result.
Record event_reward(const AccountValues& account, int32_t eventType, const std::string& eventCategory,
                    int32_t eventIdx, int32_t attendanceCnt, const std::vector<ZR::Res::AddValuResult>& results,
                    const std::string& rsn);
// The chest of quest tab `tab` opened; one reward entry per result.
Record point_reward(const AccountValues& account, const std::string& tab,
                    const std::vector<ZR::Res::AddValuResult>& results);

}  // namespace World::GameLogRecord
