/*
 * Builds the reward log records by turning grant results into reward entries and joining the
 * finished record with the account values through FromCatalogue. Both record builders get their
 * entries from GrantRewardData, so entry order and count follow the results in each.
 */
#include "game/world/WorldRewardLogs.h"

#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/protocol/BaseTypes.h"

namespace World::GameLogRecord {

// Three results whose second has no valuable give three entries, the second left at its defaults;
// an empty input gives an empty list.
std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> GrantRewardData(
    const std::vector<ZR::Res::AddValuResult>& results) {
    std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> list;
    for (const auto& result : results) {
        // A result without a valuable still takes its place in the list, with empty names.
        list.push_back(ZR::Proto::IsValidValu(result.valuObj) ? CommonKeyDataUtil::GetRewardData(result)
                                                              : ZR::GameLog::LogData::commonKeyData::reward_data{});
    }
    return list;
}

Record event_reward(const AccountValues& account, int32_t eventType, const std::string& eventCategory, int32_t eventIdx,
                    int32_t attendanceCnt, const std::vector<ZR::Res::AddValuResult>& results, const std::string& rsn) {
    // The event type goes into the record as decimal text, so 2 is written as "2".
    return FromCatalogue(ZR::GameLog::LogData::reward::event_reward(std::to_string(eventType), eventCategory, eventIdx,
                                                                    attendanceCnt, GrantRewardData(results), rsn),
                         account);
}

Record point_reward(const AccountValues& account, const std::string& tab,
                    const std::vector<ZR::Res::AddValuResult>& results) {
    ZR::GameLog::LogData::reward::point_reward record(tab);
    // The entries must be added before FromCatalogue is given the record.
    record.AddRewardData(GrantRewardData(results));
    return FromCatalogue(record, account);
}

}  // namespace World::GameLogRecord
