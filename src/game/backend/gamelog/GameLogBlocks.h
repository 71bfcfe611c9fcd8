#pragma once
// The game-log data blocks below the account records: the blocks with the player's progress
// (PlayerGameData and the stage, embassy, quest, friend, gacha, gear and relic blocks over it)
// and the nested key-data blocks that describe units, gear, relics, rewards, costs and battles.
// Field names are the JSON keys on the game-log wire; fields go out in declaration order, bases
// first. Blocks are filled from values their senders take from the World (the World-side
// builders turn entities into these blocks).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/gamelog/GameLogRecords.h"

namespace ZR::GameLog {

// The progress values of PlayerGameData: bound by the launcher once the World exists; each
// falls back to 1 (also when its getter throws).
struct PlayerValues {
    std::function<std::int32_t()> maxStory;  // zone number of the main-dungeon zone
    std::function<std::int32_t()> pl;        // hero growth level
};

class PlayerUtil {
public:
    static void Bind(PlayerValues values);
    static std::int32_t V_maxStory();
    static std::int32_t V_pl();
};

// The reason of a server change (rsn, add_rsn).
struct LogReason {
    std::string rsn;
    std::string add_rsn;
};

namespace LogData::commonKeyData {

struct char_data {
    struct Role {
        std::string main;
        std::string sub = "NONE";
        ZR_JSON_FIELDS(Role, main, sub)
    };
    struct Stat {
        std::string stat_id;
        std::int32_t type = 0;  // 1 for a percentage stat
        float value = 0;
        ZR_JSON_FIELDS(Stat, stat_id, type, value)
    };
    struct Skill {
        std::string skill_idx;
        std::int32_t skill_lv = 0;
        ZR_JSON_FIELDS(Skill, skill_idx, skill_lv)
    };
    std::string idx;
    std::optional<std::string> uid;  // none for a unit made from its game-data record alone
    std::string region;
    std::int32_t lv = 1;
    std::string grade;
    std::string disposition;
    std::vector<Role> role;
    std::vector<Stat> stat;
    ZR_JSON_FIELDS(char_data, idx, uid, region, lv, grade, disposition, role, stat)
};

struct reward_data {
    std::string type;
    std::string idx;
    std::string uid;
    std::int64_t amt = 0;
    ZR_JSON_FIELDS(reward_data, type, idx, uid, amt)
};

struct pr_data {
    std::string type;
    std::int64_t amt = 0;
    ZR_JSON_FIELDS(pr_data, type, amt)
};

struct item_data {
    std::string type;
    std::string idx;
    std::int64_t amt = 0;
    ZR_JSON_FIELDS(item_data, type, idx, amt)
};

struct EquipData {
    std::string equip_uid, equip_idx, equip_grade, equip_region;
    ZR_JSON_FIELDS(EquipData, equip_uid, equip_idx, equip_grade, equip_region)
};

struct party_data {
    std::string char_uid, char_idx;
    std::int32_t char_lv = 1;
    std::string region, grade;
    std::vector<EquipData> equip_data;
    std::int32_t await = 0;  // 1 for a standby unit
    ZR_JSON_FIELDS(party_data, char_uid, char_idx, char_lv, region, grade, equip_data, await)
};

struct effect_data {
    std::string effect_id;
    std::int32_t stat = 0;
    ZR_JSON_FIELDS(effect_data, effect_id, stat)
};

struct damage_data {
    std::string char_uid, char_idx;
    std::int64_t damage = 0;
    ZR_JSON_FIELDS(damage_data, char_uid, char_idx, damage)
};

struct Option {
    std::string id;
    std::int32_t option_type = 0;  // 1 for RATE, 0 for ABS
    float value = 0;
    ZR_JSON_FIELDS(Option, id, option_type, value)
};

struct equip_data {
    std::int32_t amt = 1;
    std::string idx, name, grade, region, type;
    std::int32_t enchant = 0;
    std::vector<Option> option;
    ZR_JSON_FIELDS(equip_data, amt, idx, name, grade, region, type, enchant, option)

    // An option's stat value at an upgrade step: the base value times the product over the
    // steps 1..upgradeStep of (1 + rate/100), divided by it for the attack delay ("ADLY").
    static float GetPEStatValue(float baseValue, bool isAttackDelay, const std::vector<float>& upgradeRates, std::int32_t upgradeStep);
};

struct gacha_data {
    std::string char_uid, char_idx, region, grade;
    ZR_JSON_FIELDS(gacha_data, char_uid, char_idx, region, grade)
};

struct bless_data {
    std::string bless_id;
    std::int32_t bless_lv = 0;
    ZR_JSON_FIELDS(bless_data, bless_id, bless_lv)
};

struct relic_data {
    std::string relic_idx, region, grade, part;
    ZR_JSON_FIELDS(relic_data, relic_idx, region, grade, part)
};

}  // namespace LogData::commonKeyData

namespace LogData {

namespace ckd = commonKeyData;

struct PlayerGameData : PlayerData {
    std::string server_id;
    std::int32_t max_story = 1;
    std::int32_t pl = 1;
    std::string rsn;
    void FillStaticValues() override;
    void SetRsn(const LogReason& r) { rsn = r.rsn; }
    ZR_JSON_FIELDS_WITH_BASE(PlayerGameData, PlayerData, server_id, max_story, pl, rsn)
};

// The party of a battle as the World gives it: its power, the in-field and standby units and
// the synergy counts in key order.
struct StageParty {
    std::int64_t power = 0;
    std::vector<ckd::party_data> infield, standby;
    std::vector<ckd::effect_data> effects;
};

struct StageData : PlayerGameData {
    std::int64_t party_power = 0;
    std::vector<ckd::party_data> party_data;
    std::vector<ckd::effect_data> effect_data;
    void SetCommonData(const StageParty& party);
    // The party type of an incident room type: 10 for "DPS_GOLD" and anything unknown, 11
    // "SLIME_CRYSTAL", 12 "DEF_ESSENCE"; the dungeon category 1, 2, 3, or -1 for unknown types.
    static std::int32_t GetPartyType(const std::string& roomInciType);
    static std::int32_t GetDungeonCategory(const std::string& roomInciType);
    ZR_JSON_FIELDS_WITH_BASE(StageData, PlayerGameData, party_power, party_data, effect_data)
};

struct StageFinishData : StageData {
    std::vector<ckd::damage_data> damage_data;
    std::vector<ckd::reward_data> reward_data;
    std::int32_t win = 0;
    std::int32_t pt = 0;
    void SetCommonData(const StageParty& party, std::vector<ckd::reward_data> rewards, std::int32_t winV, std::int32_t ptV,
                       std::vector<ckd::damage_data> damages);
    ZR_JSON_FIELDS_WITH_BASE(StageFinishData, StageData, damage_data, reward_data, win, pt)
};

struct EmbassyData : PlayerGameData {
    std::string region;
    std::int32_t old_lv = 0, cur_lv = 0;
    std::vector<ckd::pr_data> pr_data;
    void SetCommonData(const std::string& regionV, std::int32_t oldLv, std::int32_t curLv) {
        region = regionV;
        old_lv = oldLv;
        cur_lv = curLv;
    }
    ZR_JSON_FIELDS_WITH_BASE(EmbassyData, PlayerGameData, region, old_lv, cur_lv, pr_data)
};

struct QuestData : PlayerGameData {
    std::int32_t quest_type = 0;
    std::string quest_idx;
    // The tab: "daily" 1, "weekly" 2, "achieve" 3, "featachi" 4, any other 0.
    void SetQuest(const std::string& tab, const std::string& asmtID);
    ZR_JSON_FIELDS_WITH_BASE(QuestData, PlayerGameData, quest_type, quest_idx)
};

struct FriendData : PlayerGameData {
    std::string friend_nid, friend_gnid;
    void SetCommonData(const std::string& fNid, const std::string& fGnid, const std::string& rsnV) {
        friend_nid = fNid;
        friend_gnid = fGnid;
        rsn = rsnV;
    }
    ZR_JSON_FIELDS_WITH_BASE(FriendData, PlayerGameData, friend_nid, friend_gnid)
};

struct GachaData : PlayerGameData {
    std::int32_t summon_type = 0;
    std::vector<ckd::pr_data> pr_data;
    std::vector<ckd::item_data> item_data;
    std::vector<ckd::gacha_data> gacha_data;
    // The run's pick count; the cost as pr_data for a currency, else as item_data; the units
    // granted.
    void SetCommonData(std::int32_t pickCount, const std::optional<ckd::pr_data>& currencyCost,
                       const std::optional<ckd::item_data>& otherCost, std::vector<ckd::gacha_data> units);
    ZR_JSON_FIELDS_WITH_BASE(GachaData, PlayerGameData, summon_type, pr_data, item_data, gacha_data)
};

struct EquipData : PlayerGameData {
    std::vector<ckd::equip_data> equip_data;
    ZR_JSON_FIELDS_WITH_BASE(EquipData, PlayerGameData, equip_data)
};

struct RelicData : PlayerGameData {
    std::vector<ckd::relic_data> relic_data;
    ZR_JSON_FIELDS_WITH_BASE(RelicData, PlayerGameData, relic_data)
};

}  // namespace LogData
}  // namespace ZR::GameLog
