#include "game/world/WorldRewardLogs.h"

#include <nlohmann/json.hpp>

#include "game/backend/GameLog.h"
#include "game/backend/gamelog/GameLogRecords.h"

namespace World::GameLogRecord {

namespace {

Record FriendRecord(std::string name, const std::string& fNid, const std::string& fGnid, const std::string& rsn) {
    Json j = PlayerValues();
    j["friend_nid"] = fNid;
    j["friend_gnid"] = fGnid;
    j["rsn"] = rsn;
    return {std::move(name), std::move(j)};
}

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

Record friend_send(int32_t type, const std::string& fNid, const std::string& fGnid, const std::string& rsn) {
    Record r = FriendRecord("friend_send", fNid, fGnid, rsn);
    r.data["type"] = type;
    return r;
}

Record friend_accept(int32_t type, const std::string& fNid, const std::string& fGnid, const std::string& rsn) {
    Record r = FriendRecord("friend_accept", fNid, fGnid, rsn);
    r.data["type"] = type;
    return r;
}

Record friend_delete(const std::string& fNid, const std::string& fGnid, const std::string& rsn) {
    return FriendRecord("friend_delete", fNid, fGnid, rsn);
}

Record friend_gift(int32_t amt, const std::string& rsn) {
    Json j = PlayerValues();
    j["amt"] = amt;
    j["rsn"] = rsn;
    j["friend_data"] = Json::array();
    return {"friend_gift", std::move(j)};
}

void AddFriendData(Record& gift, const std::string& nid, const std::string& gnid) {
    Json entry = Json::object();
    entry["nid"] = nid;
    entry["gnid"] = gnid;
    gift.data["friend_data"].push_back(std::move(entry));
}

bool IsEmptyFriend(const Record& gift) {
    return !gift.data.contains("friend_data") || gift.data["friend_data"].empty();
}

}  // namespace World::GameLogRecord
