#include "game/input/InputGameLogs.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "game/backend/GameLog.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/protocol/BaseTypes.h"

namespace ZRInput {

using World::GameLogRecord::Json;
using World::GameLogRecord::Record;

namespace {

// The game block of these records: as the World records' block, without the reason key.
Json BlockWithoutReason(const World::GameLogRecord::AccountValues& account) {
    Json j = World::GameLogRecord::PlayerValues();
    j["server_id"] = ZR::GameLog::BaseData::V_server_id();
    j["max_story"] = account.maxStory;
    j["pl"] = account.level;
    return j;
}

Json CharDataSub(const std::string& unitID, const std::string& unitGuid, int32_t level) {
    return Json{{"idx", unitID}, {"uid", unitGuid}, {"lv", level}};
}

}  // namespace

int32_t QuestLogType(const std::string& tab) {
    if (tab == "daily") return 1;
    if (tab == "weekly") return 2;
    if (tab == "achieve") return 3;
    if (tab == "featachi") return 4;
    return 0;
}

Record quest_reward(const World::GameLogRecord::AccountValues& account, const GameData::JsonObject::Asmt& asmt,
                    const std::vector<ZR::Res::AddValuResult>& addValuResults) {
    Json j = BlockWithoutReason(account);
    j["quest_type"] = QuestLogType(asmt.tab);
    j["quest_idx"] = asmt.id;
    j["reward_data"] = Json::array();
    for (const auto& result : addValuResults) {
        Json w = Json::object();
        const bool valid = ZR::Proto::IsValidValu(result.valuObj);
        w["type"] = valid ? result.valuObj->category : std::string();
        w["idx"] = valid ? result.valuObj->GetTypeNameInCategory() : std::string();
        w["uid"] = !result.addedRes.unitGuid.empty() ? result.addedRes.unitGuid : result.addedRes.relicGuid;
        w["amt"] = valid ? result.valuObj->GetCount() : 0;
        j["reward_data"].push_back(std::move(w));
    }
    j["rsn"] = "";
    return {"quest_reward", std::move(j)};
}

Record char_levelup(const World::GameLogRecord::AccountValues& account, const std::string& unitID,
                    const std::string& unitGuid, int32_t oldLevel, int32_t newLevel,
                    const ZR::Types::Valu::ValuList& costs) {
    Json j = BlockWithoutReason(account);
    j["old_char_data"] = Json::array({CharDataSub(unitID, unitGuid, oldLevel)});
    j["cur_char_data"] = Json::array({CharDataSub(unitID, unitGuid, newLevel)});
    j["pr_data"] = Json::array();
    for (const auto& cost : costs) {
        if (!cost || cost->GetCount() == 0) continue;
        j["pr_data"].push_back(Json{{"type", cost->GetTypeNameInCategory()}, {"amt", cost->GetCount()}});
    }
    j["rsn"] = "";
    return {"char_levelup", std::move(j)};
}

}  // namespace ZRInput
