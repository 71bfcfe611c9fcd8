// Every game-log record's keys as they go out, in order: the base blocks' fields first, then the
// record's own, as the log server reads them. The values are covered by the golden records.
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/backend/gamelog/GameLogRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/backend/gamelog/GameLogValues.h"

namespace {

using namespace ZR::GameLog;
using namespace ZR::GameLog::LogData;

// Turns a record into a comma-separated list of its top-level keys. Keys inside nested objects or
// arrays are not looked at.
template <class R>
std::string Keys(const R& record) {
    // The ordered variant keeps keys as they stand in the text. Plain nlohmann::json sorts them by
    // name, which would hide a change of order.
    const auto doc = nlohmann::ordered_json::parse(GameLog::DataText(record.data));
    std::string keys;
    // The parentheses matter: without them the key would belong to the else branch only, and the
    // first key would be lost. Keys a and b give "a,b".
    for (const auto& [key, value] : doc.items()) keys += (keys.empty() ? "" : ",") + key;
    return keys;
}

// These strings build on one another and are initialised from top to bottom, so each has to stay
// below the one it extends. Moved above it, a string would read its base before that was
// constructed.
const std::string P = "_time,nid,gnid";
// Adds the fields that the golden records share as their common opening, up to the reason.
const std::string PG = P + ",server_id,max_story,pl,rsn";
// The party block for records that start a battle. Fields of the record itself, such as stage_id,
// come after effect_data.
const std::string ST = PG + ",party_power,party_data,effect_data";
// Finishing records extend the starting block, so the party keys still come ahead of damage,
// rewards, win and points.
const std::string SF = ST + ",damage_data,reward_data,win,pt";
const std::string EMB = PG + ",region,old_lv,cur_lv,pr_data";
const std::string Q = PG + ",quest_type,quest_idx";
const std::string FR = PG + ",friend_nid,friend_gnid";
// The gacha lists sit in this shared block, so pick_data of pickup_data can only come after them.
const std::string GA = PG + ",summon_type,pr_data,item_data,gacha_data";
const std::string EQ = PG + ",equip_data";
const std::string RE = PG + ",relic_data";

// There is no fixture because values play no part here: a key is expected whether or not its
// source has been bound.
TEST(GameLogKeyOrder, EveryRecordCarriesItsKeysInOrder) {
    // A default party and result suffice, since empty arrays and zero numbers are still written
    // with their keys.
    const StageParty party;
    const StageResult result;
    const LogReason why{"r", "a"};
    struct Case {
        const char* name;
        std::string got, want;
    };
    // The common_ records close with server_id and so are spelled out from the short prefix, and
    // common_installed has neither nid nor gnid. Optional arguments do not remove keys:
    // pickup_data gets no price or item here, yet pr_data and item_data are expected. A start and
    // finish pair differs in its base: clash_start continues after effect_data, clash_finish after
    // pt, both with clash_region and clash_debuff. A new record needs its own row here, as nothing
    // collects them automatically.
    const Case cases[] = {
        {"common_installed", Keys(common_installed("KR")), "_time,os,osv,dm,lang,v,sk,country,server_id"},
        {"common_register", Keys(common_register("n", "g", {}, "KR")),
         P + ",os,osv,dm,lang,lang_game,v,sk,platform,country_ip,server_id"},
        {"common_adid", Keys(common_adid()), P + ",os,sk,platform,gps_adid,idfa,idfv,country_ip,adjust_id,server_id"},
        {"common_nickname", Keys(common_nickname("a", "b")), P + ",old_nick,cur_nick,server_id"},
        {"common_player_level", Keys(common_player_level(1, 2)), P + ",old_pl,cur_pl,server_id"},
        {"vip", Keys(account::vip(1, 2, 3, 4, {}, "")), PG + ",old_lv,cur_lv,old_exp,cur_exp,reward_data"},
        {"common_gamemoney", Keys(valu::common_gamemoney(1, 2, why)), P + ",fcv,frv,pcv,prv,sk,rsn,add_rsn,pl,server_id"},
        {"item", Keys(valu::item(1, "I", 1, 2, why)), PG + ",category,item_idx,cv,rv,add_rsn"},
        {"farming_reward", Keys(valu::farming_reward({})), PG + ",reward_data"},
        {"char_delete", Keys(char_delete(char_delete::DELETE_TYPE::Ascend)), PG + ",type,char_data,pr_data,reward_data"},
        {"char_potential", Keys(char_potential({}, "P", 1, 2, {})), PG + ",char_data,potential_id,old_lv,cur_lv,item_data"},
        {"char_reset", Keys(char_reset({}, {}, {}, "")), PG + ",char_data,item_data,reward_data"},
        {"char_stat", Keys(char_stat()), PG + ",old_stat,cur_stat,add_rsn"},
        {"char_upgrade", Keys(char_upgrade()),
         PG + ",success,old_gd,cur_gd,old_char_data,cur_char_data,use_char_data,reward_data"},
        {"stage_finish", Keys(stage_finish(1, party, result, 2)), SF + ",stage_id,wave"},
        {"abyss_start", Keys(abyss_start(1, 2, {}, party)), ST + ",abyss_grade,abyss_floor,bless_data"},
        {"attack_start", Keys(attack_start("ROYAL", {}, party)), ST + ",attack_region,attack_debuff"},
        {"attack_finish", Keys(attack_finish("ROYAL", {}, party, result, 1)), SF + ",attack_region,attack_debuff,wave"},
        {"clash_start", Keys(clash_start("ROYAL", {}, party)), ST + ",clash_region,clash_debuff"},
        {"clash_finish", Keys(clash_finish("ROYAL", {}, party, result)), SF + ",clash_region,clash_debuff"},
        {"incident_start", Keys(incident_start("DPS_GOLD", 0, party)), ST + ",dungeon_category,sweep"},
        {"incident_finish", Keys(incident_finish("DPS_GOLD", party, result, 0, 0, 1)), SF + ",dungeon_category,sweep,cnt,result"},
        {"nightmare_start", Keys(nightmare_start(1, "S", "ROYAL", {}, party)), ST + ",stage,stage_id,stage_region,nightmare_debuff"},
        {"nightmare_finish", Keys(nightmare_finish(1, "S", "ROYAL", {}, 1, party, result)),
         SF + ",stage,stage_id,stage_region,nightmare_debuff,wave"},
        {"nightmare_skip", Keys(nightmare_skip(1, "S", "ROYAL", {})), PG + ",stage,stage_id,stage_region,reward_data"},
        {"effect_reset", Keys(effect_reset()), PG + ",old_effect_data,cur_effect_data,pr_data"},
        {"equip_create", Keys(equip::equip_create({}, why)), EQ + ",add_rsn"},
        {"equip_delete", Keys(equip::equip_delete({}, why)), EQ + ",add_rsn"},
        {"equip_enchant", Keys(equip::equip_enchant()), EQ + ",enchant_data,old_effect,cur_effect"},
        {"equip_enhance", Keys(equip::equip_enhance()),
         PG + ",old_equip_data,cur_equip_data,material_data,pr_data,old_grade,cur_grade,old_point,cur_point"},
        {"relic_create", Keys(relic::relic_create({}, why)), RE + ",add_rsn"},
        {"relic_delete", Keys(relic::relic_delete({}, {})), RE + ",pr_data"},
        {"concert", Keys(relic::concert(0, {}, {})), RE + ",cancel,relic_effect"},
        {"embassy_skill", Keys(embassy::embassy_skill()), EMB + ",skill_idx,reset"},
        {"friend_send", Keys(friend_::friend_send(1, "n", "g", "")), FR + ",type"},
        {"friend_accept", Keys(friend_::friend_accept(1, "n", "g", "")), FR + ",type"},
        {"friend_delete", Keys(friend_::friend_delete("n", "g", "")), FR},
        {"pickup_data", Keys(gacha::pickup_data(std::nullopt, 1, std::nullopt, std::nullopt, {})), GA + ",pick_data"},
        {"quest_complete", Keys(quest::quest_complete("daily", "Q1")), Q},
        {"quest_reward", Keys(quest::quest_reward("daily", "Q1", {})), Q + ",reward_data"},
        {"point_reward", Keys(reward::point_reward("daily")), PG + ",point_idx,reward_data"},
        {"event_reward", Keys(reward::event_reward("1", "login", 1, 2, {}, "")),
         PG + ",event_type,event_category,event_idx,attendance_cnt,reward_data"},
        {"shop_reset", Keys(shop::shop_reset("MARKET")), PG + ",shop_type,pr_data"},
    };
    // The row name is printed with a failure, and the remaining rows are still checked.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
