/*
 * Fixes the wire shape of the records and what a sender must hand over: a data struct lists the
 * JSON fields, and a class over it supplies the record name and the way to fill them. Short events
 * are complete once constructed, while events gathered in steps, such as unit removal or gear
 * enhancement, start nearly empty and are filled through Add and Set methods before they are
 * logged. Those methods write into the inherited `data`; the inline ones append to lists or
 * overwrite single values without checking the input, so the sender decides when a record is
 * complete. Several classes share one data struct and differ only in name and constructor.
 */
#pragma once
// The game-log records of the account, currency, unit, battle, gear, relic, embassy, social,
// gacha, quest, event and shop events. Each record is BaseParam over its data block `Data`; the
// record name on the wire is the class name. Senders pass the values they hold (the World-side
// builders make the key-data blocks from entities) and log with GameLog::Log(record).
#include <cstdint>
#include <string>
#include <vector>

#include "game/backend/gamelog/GameLogBlocks.h"

namespace ZR::GameLog::LogData {

// ---- account

struct CommonLoginData : PlayerData {
    std::string os, osv, dm, lang, lang_game, v, sk;
    std::vector<std::string> platform;
    // Starts at 1 while the other numbers here start at 0, so a record in which nothing sets it
    // reports 1. The tutorial, account link and game money blocks use the same default.
    std::int32_t pl = 1;
    std::string country_ip, os_modulation, emulator, server_id;
    std::int32_t loading_time = 0;
    // In this catalogue only the blocks directly over PlayerData override this, and each of them
    // also declares its own server_id. Blocks over PlayerGameData or the stage, gear and similar
    // bases rely on what they inherit, so a new PlayerData block needs its own override as well.
    void FillStaticValues() override;
    // Names the type, its base and then each member declared above. A new member has to be added
    // to this list too, because declaring it alone does not hand it to the macro; renaming a
    // member changes the name given here.
    ZR_JSON_FIELDS_WITH_BASE(CommonLoginData, PlayerData, os, osv, dm, lang, lang_game, v, sk, platform, pl, country_ip,
                             os_modulation, emulator, server_id, loading_time)
};
class common_login : public BaseParam<CommonLoginData> {
public:
    using Data = CommonLoginData;
    // The name is a plain string next to the class name, so the compiler does not notice when the
    // two drift apart. Rename both together.
    common_login() : BaseParam("common_login") {}
};

struct CommonNicknameData : PlayerData {
    std::string old_nick, cur_nick, server_id;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(CommonNicknameData, PlayerData, old_nick, cur_nick, server_id)
};
class common_nickname : public BaseParam<CommonNicknameData> {
public:
    using Data = CommonNicknameData;
    // Both parameters are strings, so swapped arguments compile and would report the change
    // backwards: the old name comes first.
    common_nickname(const std::string& old_nick_v, const std::string& cur_nick_v);
};

struct CommonPlayerLevelData : PlayerData {
    std::int32_t old_pl = 0, cur_pl = 0;
    std::string server_id;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(CommonPlayerLevelData, PlayerData, old_pl, cur_pl, server_id)
};
class common_player_level : public BaseParam<CommonPlayerLevelData> {
public:
    using Data = CommonPlayerLevelData;
    // Old level first, then the new one; both are int32, so the compiler cannot catch a swap.
    common_player_level(std::int32_t old_pl_v, std::int32_t cur_pl_v);
};

struct CommonTutorialData : PlayerData {
    std::string tid;
    std::int32_t category = 0, step = 0, pl = 1;
    std::string server_id;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(CommonTutorialData, PlayerData, tid, category, step, pl, server_id)
};
class common_tutorial : public BaseParam<CommonTutorialData> {
public:
    using Data = CommonTutorialData;
    // The values are part of the record format. A default CommonTutorialData has category 0, which
    // is the same as CategoryMandatory, so a category that was never set cannot be told from a
    // mandatory one.
    static constexpr std::int32_t CategoryMandatory = 0;
    static constexpr std::int32_t CategoryOptional = 1;
    common_tutorial(const std::string& tid_v, std::int32_t category_v, std::int32_t step_v);
};

namespace account {

struct AccountLinkDownloadData : PlayerData {
    std::int32_t filter = 0;
    std::vector<std::string> platform;
    // The linked platform is a single string, while `platform` above is a list; the two are
    // separate fields on the wire.
    std::string link_platform, server_id;
    std::int32_t max_story = 1, pl = 1;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(AccountLinkDownloadData, PlayerData, filter, platform, link_platform, server_id, max_story, pl)
};
class account_link_download : public BaseParam<AccountLinkDownloadData> {
public:
    using Data = AccountLinkDownloadData;
    account_link_download(std::int32_t filter, const std::string& linkConnType);
};

struct VipData : PlayerGameData {
    std::int32_t old_lv = 0, cur_lv = 0, old_exp = 0, cur_exp = 0;
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(VipData, PlayerGameData, old_lv, cur_lv, old_exp, cur_exp, reward_data)
};
class vip : public BaseParam<VipData> {
public:
    using Data = VipData;
    // Four int32 values in a row, ordered old level, new level, old experience, new experience.
    // Going from level 2 with 90 points to level 3 with 10 is passed as (2, 3, 90, 10); grouping
    // by old and new instead compiles and mixes levels with points.
    vip(std::int32_t oldLv, std::int32_t curLv, std::int32_t oldExp, std::int32_t curExp, std::vector<ckd::reward_data> rewards,
        const std::string& rsn);
};

}  // namespace account

// ---- currencies and items

namespace valu {

struct GameMoneyData : PlayerData {
    std::int64_t fcv = 0, frv = 0, pcv = 0, prv = 0;
    // rsn is declared here because this block stands on PlayerData. Blocks over PlayerGameData
    // inherit theirs, as char_delete::SetRsn shows, and declare only add_rsn where they need it.
    std::string sk, rsn, add_rsn;
    std::int32_t pl = 1;
    std::string server_id;
    void FillStaticValues() override;
    ZR_JSON_FIELDS_WITH_BASE(GameMoneyData, PlayerData, fcv, frv, pcv, prv, sk, rsn, add_rsn, pl, server_id)
};
class common_gamemoney : public BaseParam<GameMoneyData> {
public:
    using Data = GameMoneyData;
    // Takes one change and one resulting amount for a block with four amount fields, whereas
    // common_gem below takes all four from the sender. Both records share GameMoneyData, so a
    // change to its fields alters both.
    common_gamemoney(std::int64_t delta, std::int64_t now, const LogReason& logData);
};
class common_gem : public BaseParam<GameMoneyData> {
public:
    using Data = GameMoneyData;
    // The parameters follow the declaration order of the fields in GameMoneyData. All four are
    // int64, so keep the order when calling: a mix-up is not a compile error.
    common_gem(std::int64_t fcv, std::int64_t frv, std::int64_t pcv, std::int64_t prv, const LogReason& logData);
};

struct MoneyData : PlayerGameData {
    // Tells the currencies apart inside one record type, where common_gamemoney and common_gem
    // instead have a record name each. This block stands on PlayerGameData, so it repeats neither
    // server_id nor rsn.
    std::string money_idx;
    std::int64_t fcv = 0, frv = 0, pcv = 0, prv = 0;
    std::string add_rsn;
    ZR_JSON_FIELDS_WITH_BASE(MoneyData, PlayerGameData, money_idx, fcv, frv, pcv, prv, add_rsn)
};
class money : public BaseParam<MoneyData> {
public:
    using Data = MoneyData;
    money(const std::string& crnTypeName, std::int64_t delta, std::int64_t now, const LogReason& logData);
};

struct ItemData : PlayerGameData {
    std::int32_t category = 0;
    std::string item_idx;
    // Item amounts are 32-bit, while the currency amounts above are 64-bit. A count above
    // 2147483647 does not fit and has to be limited before it reaches the constructor.
    std::int32_t cv = 0, rv = 0;
    std::string add_rsn;
    ZR_JSON_FIELDS_WITH_BASE(ItemData, PlayerGameData, category, item_idx, cv, rv, add_rsn)
};
class item : public BaseParam<ItemData> {
public:
    using Data = ItemData;
    item(std::int32_t category, const std::string& itemIdx, std::int32_t delta, std::int32_t now, const LogReason& logData);
};

struct FarmingRewardData : PlayerGameData {
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(FarmingRewardData, PlayerGameData, reward_data)
};
class farming_reward : public BaseParam<FarmingRewardData> {
public:
    using Data = FarmingRewardData;
    // Explicit, so a list of rewards never turns into a record by accident. The list is taken by
    // value, which lets a sender that no longer needs it move it in.
    explicit farming_reward(std::vector<ckd::reward_data> drops);
};

}  // namespace valu

// ---- units

struct CharCreateData : PlayerGameData {
    // The member has the same name as its type, because the member name is the JSON name. The
    // ckd:: qualifier keeps the two apart; the same pattern recurs for reward_data, pr_data,
    // item_data and others.
    std::vector<ckd::char_data> char_data;
    std::string add_rsn;
    ZR_JSON_FIELDS_WITH_BASE(CharCreateData, PlayerGameData, char_data, add_rsn)
};
class char_create : public BaseParam<CharCreateData> {
public:
    using Data = CharCreateData;
    // Takes a single unit although the block holds a list, so several new units mean several
    // records. In this catalogue a constructor that takes a LogReason belongs to a block with an
    // add_rsn field.
    char_create(ckd::char_data unit, const LogReason& logData);
};

struct CharDeleteData : PlayerGameData {
    std::int32_t type = 0;
    std::vector<ckd::char_data> char_data;
    std::vector<ckd::pr_data> pr_data;
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(CharDeleteData, PlayerGameData, type, char_data, pr_data, reward_data)
};
// One record covers a whole removal, however many units it consumes. Construct it with the kind of
// removal, call the Add methods once per unit, cost and reward, then log it; removing 3 units for
// 2 kinds of reward takes 3 AddCharData calls and 2 AddRewardData calls.
class char_delete : public BaseParam<CharDeleteData> {
public:
    using Data = CharDeleteData;
    // The numbers go into the int32 field `type`, to which this unscoped enum converts without a
    // cast. They start at 1, so the field's default of 0 matches no listed kind. Append new kinds
    // and leave the existing numbers alone, since logged records carry them.
    enum DELETE_TYPE : std::int32_t { Ascend = 1, Extract = 2, Reset = 3, Decompose = 4, AutoDecompose = 5 };
    explicit char_delete(DELETE_TYPE deleteType);
    void AddCharData(ckd::char_data unit) { data.char_data.push_back(std::move(unit)); }
    void AddPrData(ckd::pr_data cost) { data.pr_data.push_back(std::move(cost)); }
    void AddRewardData(ckd::reward_data reward) { data.reward_data.push_back(std::move(reward)); }
    // Overwrites the inherited reason, so the last call wins; the Add methods above accumulate
    // instead.
    void SetRsn(const std::string& rsn) { data.rsn = rsn; }
};

struct CharLevelupData : PlayerGameData {
    // A cut-down unit with only its id, unique id and level, used in place of ckd::char_data
    // because a level-up changes nothing else that this record reports.
    struct char_data_sub {
        std::string idx, uid;
        std::int32_t lv = 0;
        ZR_JSON_FIELDS(char_data_sub, idx, uid, lv)
    };
    // Two parallel lists, one for the state before and one for the state after. Entries belong
    // together by position and by uid.
    std::vector<char_data_sub> old_char_data, cur_char_data;
    std::vector<ckd::pr_data> pr_data;
    ZR_JSON_FIELDS_WITH_BASE(CharLevelupData, PlayerGameData, old_char_data, cur_char_data, pr_data)
};
class char_levelup : public BaseParam<CharLevelupData> {
public:
    using Data = CharLevelupData;
    // Costs of count 0 are left out.
    char_levelup(const std::string& id, const std::string& unitGuid, std::int32_t oldLevel, std::int32_t newLevel,
                 const std::vector<ckd::pr_data>& costs);
};

struct CharPotentialData : PlayerGameData {
    // The unit is stored next to the potential's own levels: old_lv and cur_lv refer to
    // potential_id, not to the unit's level.
    std::vector<ckd::char_data> char_data;
    std::string potential_id;
    std::int32_t old_lv = 0, cur_lv = 0;
    std::vector<ckd::item_data> item_data;
    ZR_JSON_FIELDS_WITH_BASE(CharPotentialData, PlayerGameData, char_data, potential_id, old_lv, cur_lv, item_data)
};
class char_potential : public BaseParam<CharPotentialData> {
public:
    using Data = CharPotentialData;
    // The old level comes before the new one, both int32. rsn may be omitted and is then an empty
    // string.
    char_potential(ckd::char_data unit, const std::string& potentialId, std::int32_t oldLv, std::int32_t curLv, ckd::item_data cost,
                   const std::string& rsn = "");
};

struct CharResetData : PlayerGameData {
    std::vector<ckd::char_data> char_data;
    std::vector<ckd::item_data> item_data;
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(CharResetData, PlayerGameData, char_data, item_data, reward_data)
};
class char_reset : public BaseParam<CharResetData> {
public:
    using Data = CharResetData;
    // Needs everything at once: the unit, the single cost and the complete list of returned
    // rewards, so call it after the refunds have been worked out.
    char_reset(ckd::char_data unit, ckd::item_data cost, std::vector<ckd::reward_data> rewards, const std::string& rsn);
};

struct CharStatData : PlayerGameData {
    // Both lists hold full ckd::char_data entries, so a reader compares the state before and after
    // instead of receiving a difference.
    std::vector<ckd::char_data> old_stat, cur_stat;
    std::string add_rsn;
    ZR_JSON_FIELDS_WITH_BASE(CharStatData, PlayerGameData, old_stat, cur_stat, add_rsn)
};
class char_stat : public BaseParam<CharStatData> {
public:
    using Data = CharStatData;
    char_stat() : BaseParam("char_stat") {}
};

struct CharUpgradeData : PlayerGameData {
    // An int32 used as a flag, written through char_upgrade::Success as 1 or 0. The default of 0
    // means that an upgrade which never calls Success is reported as failed.
    std::int32_t success = 0;
    std::string old_gd, cur_gd;
    std::vector<ckd::char_data> old_char_data, cur_char_data, use_char_data;
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(CharUpgradeData, PlayerGameData, success, old_gd, cur_gd, old_char_data, cur_char_data, use_char_data,
                             reward_data)
};
// Filled around the upgrade. Build the old unit and its materials before the upgrade changes or
// consumes them, and the current unit afterwards; then set the outcome, the rewards and the
// reason. The setters only fill this record and do not perform the upgrade.
class char_upgrade : public BaseParam<CharUpgradeData> {
public:
    using Data = CharUpgradeData;
    char_upgrade() : BaseParam("char_upgrade") {}
    void SetOldCharData(ckd::char_data baseUnit, std::vector<ckd::char_data> materials);
    void SetCurCharData(ckd::char_data unit);
    // Replaces the whole list, unlike char_delete::AddRewardData, which adds one entry. A second
    // call drops the rewards of the first.
    void SetRewardData(std::vector<ckd::reward_data> rewards) { data.reward_data = std::move(rewards); }
    void Success(bool success) { data.success = success ? 1 : 0; }
    void SetRsn(const std::string& rsn) { data.rsn = rsn; }
};

// ---- battles (party types: Default 0, Clash 6, Abyss 7, Assault 8, Nightmare 9, incidents 10-12)

struct StageStartData : StageData {
    std::int32_t stage_id = 0;
    ZR_JSON_FIELDS_WITH_BASE(StageStartData, StageData, stage_id)
};
class stage_start : public BaseParam<StageStartData> {
public:
    using Data = StageStartData;
    stage_start(std::int32_t stageId, const StageParty& party);
};

// The result values of a finished battle.
struct StageResult {
    // Carries no JSON field list, so it is not a wire block itself but a bundle for the finish
    // constructors. They all take it by value, so a sender can move it in and spare copying the
    // rewards and damages.
    std::vector<ckd::reward_data> rewards;
    std::int32_t win = 0;
    std::int32_t pt = 0;  // played seconds
    std::vector<ckd::damage_data> damages;
};

struct StageFinishRecordData : StageFinishData {
    std::int32_t stage_id = 0, wave = 0;
    ZR_JSON_FIELDS_WITH_BASE(StageFinishRecordData, StageFinishData, stage_id, wave)
};
class stage_finish : public BaseParam<StageFinishRecordData> {
public:
    using Data = StageFinishRecordData;
    // The wave is 0 for a win.
    stage_finish(std::int32_t stageId, const StageParty& party, StageResult result, std::int32_t wave);
};

struct AbyssStartData : StageData {
    // A number here but text in AbyssFinishData: abyss 3 is 3 in the start record and "3" in the
    // finish record. The two blocks therefore cannot share this field without changing the type in
    // one of the records.
    std::int32_t abyss_grade = 0, abyss_floor = 0;
    std::vector<ckd::bless_data> bless_data;
    ZR_JSON_FIELDS_WITH_BASE(AbyssStartData, StageData, abyss_grade, abyss_floor, bless_data)
};
class abyss_start : public BaseParam<AbyssStartData> {
public:
    using Data = AbyssStartData;
    // The abyss number comes before the floor, both int32, so a swap compiles. abyss_finish keeps
    // the same order for its first four parameters, which lets a start and its finish be built
    // from the same values.
    abyss_start(std::int32_t abyssNo, std::int32_t abyssFloor, std::vector<ckd::bless_data> buffs, const StageParty& party);
};

struct AbyssFinishData : StageFinishData {
    std::string abyss_grade;  // the abyss number as text (a number in abyss_start)
    std::int32_t abyss_floor = 0;
    std::vector<ckd::bless_data> bless_data;
    ZR_JSON_FIELDS_WITH_BASE(AbyssFinishData, StageFinishData, abyss_grade, abyss_floor, bless_data)
};
class abyss_finish : public BaseParam<AbyssFinishData> {
public:
    using Data = AbyssFinishData;
    abyss_finish(std::int32_t abyssNo, std::int32_t abyssFloor, std::vector<ckd::bless_data> buffs, const StageParty& party,
                 StageResult result);
};

struct AttackStartData : StageData {
    std::string attack_region;
    std::vector<std::string> attack_debuff;
    ZR_JSON_FIELDS_WITH_BASE(AttackStartData, StageData, attack_region, attack_debuff)
};
class attack_start : public BaseParam<AttackStartData> {
public:
    using Data = AttackStartData;
    attack_start(const std::string& region, std::vector<std::string> effectGroups, const StageParty& party);
};

struct AttackFinishData : StageFinishData {
    std::string attack_region;
    std::vector<std::string> attack_debuff;
    // Kept for attack battles as for normal stages; the clash, abyss and incident finish blocks
    // declare no wave of their own.
    std::int32_t wave = 0;
    ZR_JSON_FIELDS_WITH_BASE(AttackFinishData, StageFinishData, attack_region, attack_debuff, wave)
};
class attack_finish : public BaseParam<AttackFinishData> {
public:
    using Data = AttackFinishData;
    attack_finish(const std::string& region, std::vector<std::string> effectGroups, const StageParty& party, StageResult result,
                  std::int32_t wave);
};

struct ClashStartData : StageData {
    // The clash blocks have the same shape as the attack blocks, but the JSON names carry the
    // mode. Merging them into one struct would rename fields on the wire.
    std::string clash_region;
    std::vector<std::string> clash_debuff;
    ZR_JSON_FIELDS_WITH_BASE(ClashStartData, StageData, clash_region, clash_debuff)
};
class clash_start : public BaseParam<ClashStartData> {
public:
    using Data = ClashStartData;
    clash_start(const std::string& region, std::vector<std::string> effectGroups, const StageParty& party);
};

struct ClashFinishData : StageFinishData {
    std::string clash_region;
    std::vector<std::string> clash_debuff;
    ZR_JSON_FIELDS_WITH_BASE(ClashFinishData, StageFinishData, clash_region, clash_debuff)
};
class clash_finish : public BaseParam<ClashFinishData> {
public:
    using Data = ClashFinishData;
    clash_finish(const std::string& region, std::vector<std::string> effectGroups, const StageParty& party, StageResult result);
};

struct IncidentStartData : StageData {
    // Stored as a number although the constructors below receive the room type as text, so the
    // text has to be one that has a category. Both incident records need to end up with the same
    // number for a start and its finish to match.
    std::int32_t dungeon_category = 0, sweep = 0;
    ZR_JSON_FIELDS_WITH_BASE(IncidentStartData, StageData, dungeon_category, sweep)
};
class incident_start : public BaseParam<IncidentStartData> {
public:
    using Data = IncidentStartData;
    // The party is the one of the room type's party type (StageData::GetPartyType).
    incident_start(const std::string& roomType, std::int32_t sweep, const StageParty& party);
};

struct IncidentFinishData : StageFinishData {
    std::int32_t dungeon_category = 0, sweep = 0, cnt = 0, result = 0;
    ZR_JSON_FIELDS_WITH_BASE(IncidentFinishData, StageFinishData, dungeon_category, sweep, cnt, result)
};
class incident_finish : public BaseParam<IncidentFinishData> {
public:
    using Data = IncidentFinishData;
    // The last three int32 values are easy to mix up: sweep, new record, count left. The sweep
    // flag also moves, since incident_start takes it second and this constructor takes it fourth.
    incident_finish(const std::string& roomType, const StageParty& party, StageResult result, std::int32_t sweep,
                    std::int32_t newRecord, std::int32_t countLeft);
};

struct NightmareStartData : StageData {
    std::int32_t stage = 0;
    // `stage` is a number and stage_id is text; they are separate identifiers, and both are sent.
    std::string stage_id, stage_region;
    std::vector<std::string> nightmare_debuff;
    ZR_JSON_FIELDS_WITH_BASE(NightmareStartData, StageData, stage, stage_id, stage_region, nightmare_debuff)
};
class nightmare_start : public BaseParam<NightmareStartData> {
public:
    using Data = NightmareStartData;
    nightmare_start(std::int32_t stage, const std::string& stageId, const std::string& region, std::vector<std::string> stageEffects,
                    const StageParty& party);
};

struct NightmareFinishData : StageFinishData {
    std::int32_t stage = 0;
    std::string stage_id, stage_region;
    std::vector<std::string> nightmare_debuff;
    std::int32_t wave = 0;
    ZR_JSON_FIELDS_WITH_BASE(NightmareFinishData, StageFinishData, stage, stage_id, stage_region, nightmare_debuff, wave)
};
class nightmare_finish : public BaseParam<NightmareFinishData> {
public:
    using Data = NightmareFinishData;
    // The wave comes before the party here, but last in stage_finish and attack_finish. Check the
    // order when copying a call from another mode.
    nightmare_finish(std::int32_t stage, const std::string& stageId, const std::string& region, std::vector<std::string> stageEffects,
                     std::int32_t wave, const StageParty& party, StageResult result);
};

// Stands on PlayerGameData and not on the stage blocks: a skip is reported without a party, a
// battle result or damages, only with the stage and its rewards.
struct NightmareSkipData : PlayerGameData {
    std::int32_t stage = 0;
    std::string stage_id, stage_region;
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(NightmareSkipData, PlayerGameData, stage, stage_id, stage_region, reward_data)
};
class nightmare_skip : public BaseParam<NightmareSkipData> {
public:
    using Data = NightmareSkipData;
    nightmare_skip(std::int32_t stage, const std::string& stageId, const std::string& groupRegion, std::vector<ckd::reward_data> rewards);
};

struct EffectResetData : PlayerGameData {
    std::vector<ckd::bless_data> old_effect_data, cur_effect_data;
    std::vector<ckd::pr_data> pr_data;
    ZR_JSON_FIELDS_WITH_BASE(EffectResetData, PlayerGameData, old_effect_data, cur_effect_data, pr_data)
};
class effect_reset : public BaseParam<EffectResetData> {
public:
    using Data = EffectResetData;
    // Starts empty and is filled by the methods below. Take the old effects before the reset
    // replaces them and the current ones after it.
    effect_reset() : BaseParam("effect_reset") {}
    void AddOldEffectData(std::vector<ckd::bless_data> buffs) { Append(data.old_effect_data, std::move(buffs)); }
    void AddCurEffectData(std::vector<ckd::bless_data> buffs) { Append(data.cur_effect_data, std::move(buffs)); }
    void AddPrData(ckd::pr_data cost) { data.pr_data.push_back(std::move(cost)); }

private:
    // Adds to the target instead of replacing it, so effects can be supplied in groups: calls with
    // 2 and then 3 entries leave 5, in call order. `from` is a by-value parameter, so moving its
    // elements out never touches a list the caller kept. An empty list changes nothing, and
    // duplicates are kept.
    static void Append(std::vector<ckd::bless_data>& to, std::vector<ckd::bless_data> from) {
        for (auto& b : from) to.push_back(std::move(b));
    }
};

// ---- social, quests, events and shops

namespace friend_ {

// Adds a type to the shared friend block for the send and accept records. friend_delete uses
// FriendData directly and so has no type field. The namespace is called friend_ because `friend`
// is a C++ keyword.
struct FriendTypeData : FriendData {
    std::int32_t type = 0;
    ZR_JSON_FIELDS_WITH_BASE(FriendTypeData, FriendData, type)
};
class friend_send : public BaseParam<FriendTypeData> {
public:
    using Data = FriendTypeData;
    // Three strings in a row after the type: the two ids of the friend, then the reason. A swap
    // between them compiles.
    friend_send(std::int32_t type, const std::string& fNid, const std::string& fGnid, const std::string& rsn);
};
class friend_accept : public BaseParam<FriendTypeData> {
public:
    using Data = FriendTypeData;
    friend_accept(std::int32_t type, const std::string& fNid, const std::string& fGnid, const std::string& rsn);
};
class friend_delete : public BaseParam<FriendData> {
public:
    using Data = FriendData;
    friend_delete(const std::string& fNid, const std::string& fGnid, const std::string& rsn);
};

// A friend of a gift record (its "friend_data" entries).
struct FriendEntry {
    std::string nid, gnid;
    ZR_JSON_FIELDS(FriendEntry, nid, gnid)
};
struct FriendGiftData : PlayerGameData {
    std::vector<FriendEntry> friend_data;
    std::int32_t amt = 0;
    ZR_JSON_FIELDS_WITH_BASE(FriendGiftData, PlayerGameData, friend_data, amt)
};
class friend_gift : public BaseParam<FriendGiftData> {
public:
    using Data = FriendGiftData;
    // Sets one amount for the whole record, not one per friend; the friends are added afterwards
    // with AddFriendData.
    friend_gift(std::int32_t amt, const std::string& rsn);
    // The braces fill FriendEntry by position, so nid must stay its first member and gnid its
    // second. Adding the same friend twice gives two entries.
    void AddFriendData(const std::string& nid, const std::string& gnid) { data.friend_data.push_back({nid, gnid}); }
    // Lets a sender that filters friends in a loop find out whether any were added, and skip
    // logging a gift without recipients.
    bool IsEmptyFriend() const { return data.friend_data.empty(); }
};

}  // namespace friend_

namespace quest {

class quest_complete : public BaseParam<QuestData> {
public:
    using Data = QuestData;
    // Identifies the quest by tab and assignment id, both strings, with the tab first.
    // quest_reward begins with the same pair, so the two records of one quest can be matched.
    quest_complete(const std::string& tab, const std::string& asmtID);
};
struct QuestRewardData : QuestData {
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(QuestRewardData, QuestData, reward_data)
};
class quest_reward : public BaseParam<QuestRewardData> {
public:
    using Data = QuestRewardData;
    quest_reward(const std::string& tab, const std::string& asmtID, std::vector<ckd::reward_data> rewards);
};

}  // namespace quest

namespace reward {

struct PointRewardData : PlayerGameData {
    std::string point_idx;
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(PointRewardData, PlayerGameData, point_idx, reward_data)
};
class point_reward : public BaseParam<PointRewardData> {
public:
    using Data = PointRewardData;
    explicit point_reward(const std::string& tab);
    // Takes a list of rewards at once, where char_delete::AddRewardData takes a single one;
    // shop_buy below does the same as this.
    void AddRewardData(std::vector<ckd::reward_data> rewards);
};

struct EventRewardData : PlayerGameData {
    std::string event_type, event_category;
    std::int32_t event_idx = 0, attendance_cnt = 0;
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(EventRewardData, PlayerGameData, event_type, event_category, event_idx, attendance_cnt, reward_data)
};
class event_reward : public BaseParam<EventRewardData> {
public:
    using Data = EventRewardData;
    // The category comes after the type, and the event index before the attendance count. Each
    // pair shares one type, so only the order protects the values.
    event_reward(const std::string& eventType, const std::string& eventCategory, std::int32_t eventIdx, std::int32_t attendanceCnt,
                 std::vector<ckd::reward_data> rewards, const std::string& rsn);
};

}  // namespace reward

namespace shop {

struct ShopBuyData : PlayerGameData {
    std::string shop_type, shop_idx;
    std::vector<ckd::pr_data> pr_data;
    std::vector<ckd::reward_data> reward_data;
    ZR_JSON_FIELDS_WITH_BASE(ShopBuyData, PlayerGameData, shop_type, shop_idx, pr_data, reward_data)
};
class shop_buy : public BaseParam<ShopBuyData> {
public:
    using Data = ShopBuyData;
    // The cost is optional, so a purchase without a price passes std::nullopt and not an entry
    // with a count of 0. Rewards are not part of the constructor and are added afterwards.
    shop_buy(const std::string& shopType, const std::string& shopIdx, const std::optional<ckd::pr_data>& cost);
    void AddRewardData(std::vector<ckd::reward_data> rewards);
};

struct ShopResetData : PlayerGameData {
    std::string shop_type;
    std::vector<ckd::pr_data> pr_data;
    ZR_JSON_FIELDS_WITH_BASE(ShopResetData, PlayerGameData, shop_type, pr_data)
};
class shop_reset : public BaseParam<ShopResetData> {
public:
    using Data = ShopResetData;
    // Only names the shop. The price of the reset is added with AddPrData, once per currency or
    // item paid.
    explicit shop_reset(const std::string& shopType);
    void AddPrData(ckd::pr_data cost) { data.pr_data.push_back(std::move(cost)); }
};

}  // namespace shop

// ---- gear, relics, embassy and gacha

namespace equip {

struct EquipRsnData : EquipData {
    // Shared by equip_create and equip_delete, which differ only by record name, so a field added
    // here shows up in both.
    std::string add_rsn;
    ZR_JSON_FIELDS_WITH_BASE(EquipRsnData, EquipData, add_rsn)
};
class equip_create : public BaseParam<EquipRsnData> {
public:
    using Data = EquipRsnData;
    equip_create(ckd::equip_data gear, const LogReason& logData);
};
class equip_delete : public BaseParam<EquipRsnData> {
public:
    using Data = EquipRsnData;
    equip_delete(ckd::equip_data gear, const LogReason& logData);
};

struct EquipEnchantData : EquipData {
    std::vector<ckd::item_data> enchant_data;
    std::optional<std::string> old_effect, cur_effect;  // none when the gear has no enchant
    ZR_JSON_FIELDS_WITH_BASE(EquipEnchantData, EquipData, enchant_data, old_effect, cur_effect)
};
class equip_enchant : public BaseParam<EquipEnchantData> {
public:
    using Data = EquipEnchantData;
    equip_enchant() : BaseParam("equip_enchant") {}
    // An empty optional means that there was no enchant, which differs from an enchant with an
    // empty id. Read the old effect before the new enchant is applied, or both effects will be the
    // same.
    void SetOldEffect(std::optional<std::string> enchantItemID) { data.old_effect = std::move(enchantItemID); }
    // Records one used enchant item. The braces fill ckd::item_data by position with category
    // "ITM", the id and a count of 1. It appends despite its name, so a second call adds a second
    // entry.
    void SetEnchantData(const std::string& mcItemID) { data.enchant_data.push_back({"ITM", mcItemID, 1}); }
    // Stores the state after enchanting: the effect is overwritten, while the gear is appended to
    // the inherited equip_data. Call it once per record, or the gear is listed twice with only the
    // last effect.
    void SetCurEquip(std::optional<std::string> enchantItemID, ckd::equip_data gear) {
        data.cur_effect = std::move(enchantItemID);
        data.equip_data.push_back(std::move(gear));
    }
};

struct EquipEnhanceData : PlayerGameData {
    // A material gear stack ("material_data" entries).
    struct Material {
        std::string idx, grade;
        // `upgrade` is the numeric enhancement level, while `grade` above is text. amt counts
        // identical pieces, so a stack of 5 equal pieces is one entry with amt 5.
        std::int32_t upgrade = 0, point = 0, amt = 0;
        ZR_JSON_FIELDS(Material, idx, grade, upgrade, point, amt)
    };
    std::vector<ckd::equip_data> old_equip_data, cur_equip_data;
    std::vector<Material> material_data;
    std::vector<ckd::pr_data> pr_data;
    std::int32_t old_grade = 0, cur_grade = 0, old_point = 0, cur_point = 0;
    ZR_JSON_FIELDS_WITH_BASE(EquipEnhanceData, PlayerGameData, old_equip_data, cur_equip_data, material_data, pr_data, old_grade,
                             cur_grade, old_point, cur_point)
};
class equip_enhance : public BaseParam<EquipEnhanceData> {
public:
    using Data = EquipEnhanceData;
    equip_enhance() : BaseParam("equip_enhance") {}
    // Pushes the gear into a list but overwrites the two numbers. old_grade receives the upgrade
    // level: gear at level 3 with 40 points gives old_grade 3 and old_point 40. Call this before
    // the enhancement and SetCurEquipData after it, once each, so that the single numbers belong
    // to the single gear.
    void SetOldEquipData(ckd::equip_data gear, std::int32_t upgradeLevel, std::int32_t upgradePoints) {
        data.old_equip_data.push_back(std::move(gear));
        data.old_grade = upgradeLevel;
        data.old_point = upgradePoints;
    }
    void SetCurEquipData(ckd::equip_data gear, std::int32_t upgradeLevel, std::int32_t upgradePoints) {
        data.cur_equip_data.push_back(std::move(gear));
        data.cur_grade = upgradeLevel;
        data.cur_point = upgradePoints;
    }
    // Material gear goes to material_data, while consumed items go to pr_data through
    // AddMaterialItem. Keep the two apart, since their entries have different fields.
    void AddMaterialGear(Data::Material m) { data.material_data.push_back(std::move(m)); }
    // The braces fill ckd::pr_data by position, id first. Brace initialisation rejects narrowing,
    // so its amount must be able to hold an int64 without loss.
    void AddMaterialItem(const std::string& itemID, std::int64_t count) { data.pr_data.push_back({itemID, count}); }
};

}  // namespace equip

namespace relic {

struct RelicRsnData : RelicData {
    std::string add_rsn;
    ZR_JSON_FIELDS_WITH_BASE(RelicRsnData, RelicData, add_rsn)
};
class relic_create : public BaseParam<RelicRsnData> {
public:
    using Data = RelicRsnData;
    relic_create(ckd::relic_data relic, const LogReason& logData);
};

struct RelicDeleteData : RelicData {
    // What the removal gave back, in the same entry type that other records use for costs; here
    // the entries are refunds. This record has no add_rsn, unlike relic_create.
    std::vector<ckd::pr_data> pr_data;
    ZR_JSON_FIELDS_WITH_BASE(RelicDeleteData, RelicData, pr_data)
};
class relic_delete : public BaseParam<RelicDeleteData> {
public:
    using Data = RelicDeleteData;
    relic_delete(ckd::relic_data relic, std::vector<ckd::pr_data> refunds);
};

struct ConcertData : RelicData {
    std::int32_t cancel = 0;
    std::vector<std::string> relic_effect;
    ZR_JSON_FIELDS_WITH_BASE(ConcertData, RelicData, cancel, relic_effect)
};
class concert : public BaseParam<ConcertData> {
public:
    using Data = ConcertData;
    // Takes the displayed relics as a list together with the ids of the active sets, so one record
    // describes the whole display and not a single relic.
    concert(std::int32_t cancel, std::vector<ckd::relic_data> displayed, std::vector<std::string> activeSetIDs);
};

}  // namespace relic

namespace embassy {

struct EmbassyLevelData : EmbassyData {
    std::int32_t total_lv = 0;
    ZR_JSON_FIELDS_WITH_BASE(EmbassyLevelData, EmbassyData, total_lv)
};
class embassy : public BaseParam<EmbassyLevelData> {
public:
    using Data = EmbassyLevelData;
    // The class has the same name as its namespace, so from outside it is embassy::embassy. The
    // levels are not adjacent: old level, region, new level, required points, then the total
    // level.
    embassy(std::int32_t oldLevel, const std::string& regionID, std::int32_t curLevel, std::int64_t reqPoint, std::int32_t totalLevel);
};

struct EmbassySkillData : EmbassyData {
    std::string skill_idx;
    std::int32_t reset = 0;
    ZR_JSON_FIELDS_WITH_BASE(EmbassySkillData, EmbassyData, skill_idx, reset)
};
// One record type for two events. Call either SetDataSkillLevelup or SetDataOnReset on a fresh
// record, and add the costs with AddPrData.
class embassy_skill : public BaseParam<EmbassySkillData> {
public:
    using Data = EmbassySkillData;
    embassy_skill() : BaseParam("embassy_skill") {}
    void AddPrData(ckd::pr_data v) { data.pr_data.push_back(std::move(v)); }
    void SetDataSkillLevelup(const std::string& region, std::int32_t oldLevel, std::int32_t newLevel, const std::string& skillID) {
        data.SetCommonData(region, oldLevel, newLevel);
        data.skill_idx = skillID;
        // Written explicitly although 0 is the default, so the record is a level-up even if it was
        // marked as a reset before.
        data.reset = 0;
    }
    void SetDataOnReset(const std::string& region) {
        // A reset concerns the whole region, so both levels are passed as 0 and no skill is named.
        // skill_idx is not cleared here: it is empty on a fresh record but would keep its value on
        // a reused one.
        data.SetCommonData(region, 0, 0);
        data.reset = 1;
    }
};

}  // namespace embassy

namespace gacha {

struct PickupData : GachaData {
    // The pick-up unit ("pick_data" entries).
    struct Pick {
        std::string char_idx, region, grade;
        ZR_JSON_FIELDS(Pick, char_idx, region, grade)
    };
    // A list, although the constructor takes at most one pick-up unit; an empty list can stand for
    // a gacha without one.
    std::vector<Pick> pick_data;
    ZR_JSON_FIELDS_WITH_BASE(PickupData, GachaData, pick_data)
};
class pickup_data : public BaseParam<PickupData> {
public:
    using Data = PickupData;
    // The two costs are separate optionals, one for a currency and one for an item, so a sender
    // passes std::nullopt for the kind that was not used.
    pickup_data(std::optional<Data::Pick> pickUp, std::int32_t pickCount, const std::optional<ckd::pr_data>& currencyCost,
                const std::optional<ckd::item_data>& otherCost, std::vector<ckd::gacha_data> units);
};

struct SummonData : GachaData {
    std::string product_id;
    ZR_JSON_FIELDS_WITH_BASE(SummonData, GachaData, product_id)
};
class summon_data : public BaseParam<SummonData> {
public:
    using Data = SummonData;
    // Has the same pull count, costs and units as pickup_data, but begins with a text id where
    // that one takes the optional pick-up unit.
    summon_data(const std::string& trainType, std::int32_t pickCount, const std::optional<ckd::pr_data>& currencyCost,
                const std::optional<ckd::item_data>& otherCost, std::vector<ckd::gacha_data> units);
};

}  // namespace gacha

}  // namespace ZR::GameLog::LogData
