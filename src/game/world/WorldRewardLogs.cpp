#include "game/world/WorldRewardLogs.h"

#include <nlohmann/json.hpp>

#include "game/backend/GameLog.h"
#include "game/backend/gamelog/GameLogRecords.h"

namespace World::GameLogRecord {

namespace {

// One entry per granted result: its valuable's category, id and amount and the guid of the unit
// or relic it made.
Json RewardData(const std::vector<ZR::Res::AddValuResult>& results) {
    Json list = Json::array();
    for (const auto& result : results) {
        Json w = Json::object();
        if (ZR::Proto::IsValidValu(result.valuObj)) {
            w["type"] = result.valuObj->category;
            w["idx"] = result.valuObj->GetTypeNameInCategory();
            w["amt"] = result.valuObj->GetCount();
        } else {
            w["type"] = "";
            w["idx"] = "";
            w["amt"] = 0;
        }
        w["uid"] = !result.addedRes.unitGuid.empty() ? result.addedRes.unitGuid : result.addedRes.relicGuid;
        list.push_back(std::move(w));
    }
    return list;
}

}  // namespace

Record event_reward(const AccountValues& account, int32_t eventType, const std::string& eventCategory, int32_t eventIdx,
                    int32_t attendanceCnt, const std::vector<ZR::Res::AddValuResult>& results, const std::string& rsn) {
    Json j = PlayerValues();
    j["server_id"] = ZR::GameLog::BaseData::V_server_id();
    j["max_story"] = account.maxStory;
    j["pl"] = account.level;
    j["event_type"] = eventType;
    j["event_category"] = eventCategory;
    j["event_idx"] = eventIdx;
    j["attendance_cnt"] = attendanceCnt;
    j["reward_data"] = RewardData(results);
    j["rsn"] = rsn;
    return {"event_reward", std::move(j)};
}

Record point_reward(const AccountValues& account, const std::string& tab,
                    const std::vector<ZR::Res::AddValuResult>& results) {
    Json j = GameBlock(account);
    j["point_idx"] = tab;
    j["reward_data"] = RewardData(results);
    return {"point_reward", std::move(j)};
}

}  // namespace World::GameLogRecord
