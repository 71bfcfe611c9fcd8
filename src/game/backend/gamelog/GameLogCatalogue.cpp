/*
 * Builds the game-log records: the constructors copy an event's own values into its data block,
 * and the FillStaticValues methods add the values that describe the player and the client at the
 * moment they run. Progress values come through getters bound with PlayerUtil::Bind and read as 1
 * until then, so a record can be made before the World exists. Battle records share the
 * SetCommonData methods of StageData and StageFinishData for party, result and rewards, and then
 * set only the fields of their own mode. Lists passed by value are moved into the block, so the
 * caller's own copy is not changed.
 */
#include "game/backend/gamelog/GameLogCatalogue.h"

#include "game/base/json/RecordFields.h"

#include <cmath>

#include "game/backend/gamelog/GameLogValues.h"
#include "game/base/Log.h"

namespace ZR::GameLog {

namespace {

// A function-local static is built on first use, so binding or reading works from any point of
// start-up, whatever the order of static initialisation.
PlayerValues& Values() {
    static PlayerValues v;
    return v;
}

// A log value must not stop the event that carries it, so an unbound getter gives 1 silently, and
// one that throws a std::exception gives 1 with a warning. A getter that returns 0 or a negative
// number is passed through unchanged.
std::int32_t ReadOr1(const std::function<std::int32_t()>& getter) {
    if (!getter) return 1;
    try {
        return getter();
    } catch (const std::exception& e) {
        Log::Warning(std::string("GameLog: a record value could not be read: ") + e.what());
        return 1;
    }
}

}  // namespace

// Replaces both getters at once: a member left empty in the new record goes back to 1, even if it
// was bound before.
void PlayerUtil::Bind(PlayerValues values) { Values() = std::move(values); }
std::int32_t PlayerUtil::V_maxStory() { return ReadOr1(Values().maxStory); }
std::int32_t PlayerUtil::V_pl() { return ReadOr1(Values().pl); }

namespace LogData {

// Compounds the rates instead of adding them. Example: base 100 with rates {10, 20} at step 2
// gives a factor of 1.1 * 1.2 = 1.32, so 132 for an ordinary stat and about 75.8 for an attack
// delay, where a smaller value is the improvement.
float commonKeyData::equip_data::GetPEStatValue(float baseValue, bool isAttackDelay, const std::vector<float>& upgradeRates,
                                                std::int32_t upgradeStep) {
    float factor = 1.0f;
    // Steps count from 1 while the rates are indexed from 0. A step of 0 or below leaves the
    // factor at 1, and a step past the end of the list uses just the rates there are: step 5 with
    // two rates equals step 2.
    for (std::int32_t u = 1; u <= upgradeStep && static_cast<std::size_t>(u) <= upgradeRates.size(); ++u)
        factor *= 1.0f + upgradeRates[static_cast<std::size_t>(u - 1)] / 100.0f;
    return isAttackDelay ? baseValue / factor : baseValue * factor;
}

// Does not touch rsn, which belongs to the event and is set by its sender or constructor.
void PlayerGameData::FillStaticValues() {
    // The qualified call runs the base version directly; an unqualified one would dispatch back to
    // this override and never end.
    PlayerData::FillStaticValues();
    server_id = V_server_id();
    max_story = PlayerUtil::V_maxStory();
    pl = PlayerUtil::V_pl();
}

// Merges the two unit lists into one, in-field units first, and lets await tell them apart. The
// lists are appended to, so calling this twice on one block would log the party twice; party_power
// is simply overwritten.
void StageData::SetCommonData(const StageParty& party) {
    party_power = party.power;
    for (const auto& u : party.infield) {
        party_data.push_back(u);
        // Overwrites whatever await the copied unit carried, so the list it came from decides the
        // value.
        party_data.back().await = 0;
    }
    for (const auto& u : party.standby) {
        party_data.push_back(u);
        party_data.back().await = 1;
    }
    for (const auto& e : party.effects) effect_data.push_back(e);
}

// An unknown type shares 10 with "DPS_GOLD", so the party type alone cannot show that a room type
// was not recognised; GetDungeonCategory can, with its -1.
std::int32_t StageData::GetPartyType(const std::string& t) {
    if (t == "SLIME_CRYSTAL") return 11;
    if (t == "DEF_ESSENCE") return 12;
    return 10;
}

// The comparison is exact and case-sensitive, so a new room type is logged as -1 until it gets a
// line here.
std::int32_t StageData::GetDungeonCategory(const std::string& t) {
    if (t == "DPS_GOLD") return 1;
    if (t == "SLIME_CRYSTAL") return 2;
    if (t == "DEF_ESSENCE") return 3;
    return -1;
}

// Adds the outcome to the party data. Unlike the party lists, rewards and damages replace what the
// block held. winV and ptV are neighbouring integers, so a swap at a call site would compile
// unnoticed.
void StageFinishData::SetCommonData(const StageParty& party, std::vector<ckd::reward_data> rewards, std::int32_t winV,
                                    std::int32_t ptV, std::vector<ckd::damage_data> damages) {
    StageData::SetCommonData(party);
    win = winV;
    pt = ptV;
    reward_data = std::move(rewards);
    damage_data = std::move(damages);
}

void QuestData::SetQuest(const std::string& tab, const std::string& asmtID) {
    // Tabs match exactly: "weekly" gives 2, "Weekly" gives 0.
    quest_type = tab == "daily" ? 1 : tab == "weekly" ? 2 : tab == "achieve" ? 3 : tab == "featachi" ? 4 : 0;
    quest_idx = asmtID;
}

// Logs one cost at most. With both given, otherCost wins and currencyCost is dropped; with
// neither, a new record keeps both cost lists empty, while the pick count and the units are still
// logged.
void GachaData::SetCommonData(std::int32_t pickCount, const std::optional<ckd::pr_data>& currencyCost,
                              const std::optional<ckd::item_data>& otherCost, std::vector<ckd::gacha_data> units) {
    summon_type = pickCount;
    if (otherCost) item_data = {*otherCost};
    else if (currencyCost) pr_data = {*currencyCost};
    gacha_data = std::move(units);
}

// ---- account

void CommonLoginData::FillStaticValues() {
    // Gathers device, account and progress values in one go. pl is read through PlayerUtil, so a
    // login logged before the progress getters are bound carries 1.
    PlayerData::FillStaticValues();
    os = V_os();
    osv = V_osv();
    dm = V_dm();
    lang = V_lang();
    lang_game = AccountUtil::V_lang_game();
    v = V_v();
    sk = V_sk();
    platform = AccountUtil::V_platform();
    pl = PlayerUtil::V_pl();
    country_ip = AccountUtil::V_country_ip();
    os_modulation = V_os_modulation();
    emulator = V_emulator();
    server_id = V_server_id();
    loading_time = V_loading_time();
}

void CommonNicknameData::FillStaticValues() {
    // Only the server id is added here; a nickname record has no progress values, so it does not
    // depend on the World.
    PlayerData::FillStaticValues();
    server_id = V_server_id();
}
// Takes the old name first, then the current one. Both are strings, so a swapped pair would
// compile and log the change backwards.
common_nickname::common_nickname(const std::string& o, const std::string& c) : BaseParam("common_nickname") {
    data.old_nick = o;
    data.cur_nick = c;
}

void CommonPlayerLevelData::FillStaticValues() {
    // The level itself is not read from PlayerUtil here: the constructor receives both levels, so
    // the record describes the change even if the getter already gives the new one.
    PlayerData::FillStaticValues();
    server_id = V_server_id();
}
common_player_level::common_player_level(std::int32_t o, std::int32_t c) : BaseParam("common_player_level") {
    data.old_pl = o;
    data.cur_pl = c;
}

void CommonTutorialData::FillStaticValues() {
    // The base values go in first, followed by the growth level and the server id; the tutorial's
    // own id, category and step come from the constructor.
    PlayerData::FillStaticValues();
    pl = PlayerUtil::V_pl();
    server_id = V_server_id();
}
// category and step are both integers passed side by side, so their order matters at every call.
common_tutorial::common_tutorial(const std::string& tid, std::int32_t category, std::int32_t step) : BaseParam("common_tutorial") {
    data.tid = tid;
    data.category = category;
    data.step = step;
}

void account::AccountLinkDownloadData::FillStaticValues() {
    // platform is the account's current one, read when this runs. The platform of the link is a
    // separate field, which the constructor fills.
    PlayerData::FillStaticValues();
    server_id = V_server_id();
    max_story = PlayerUtil::V_maxStory();
    pl = PlayerUtil::V_pl();
    platform = AccountUtil::V_platform();
}
account::account_link_download::account_link_download(std::int32_t filter, const std::string& linkConnType)
    : BaseParam("account_link_download") {
    data.filter = filter;
    // The connection type is translated to a platform name here, so the record never holds the raw
    // value passed in.
    data.link_platform = AccountUtil::GetPlatformName(linkConnType);
}

// Four integers in a row: the two levels, then the two experience values, each old before current.
// For a rise from level 2 to 3 the call starts with 2, 3.
account::vip::vip(std::int32_t oldLv, std::int32_t curLv, std::int32_t oldExp, std::int32_t curExp,
                  std::vector<ckd::reward_data> rewards, const std::string& rsn)
    : BaseParam("vip") {
    data.old_lv = oldLv;
    data.cur_lv = curLv;
    data.old_exp = oldExp;
    data.cur_exp = curExp;
    // The guid of a granted unit is blanked, since this event logs rewards by type, id and amount
    // only. rewards is a copy, so the caller keeps its guids.
    for (auto& r : rewards) r.uid.clear();
    data.reward_data = std::move(rewards);
    data.rsn = rsn;
}

// ---- currencies and items

void valu::GameMoneyData::FillStaticValues() {
    // sk is read here together with the progress and server values, so a currency constructor only
    // has to supply amounts and reasons.
    PlayerData::FillStaticValues();
    sk = V_sk();
    pl = PlayerUtil::V_pl();
    server_id = V_server_id();
}
// delta is the change and now the balance after it. Example: a gain of 50 that ends at 150 is
// passed as 50, 150.
valu::common_gamemoney::common_gamemoney(std::int64_t delta, std::int64_t now, const LogReason& l) : BaseParam("common_gamemoney") {
    data.fcv = delta;
    data.frv = now;
    data.rsn = l.rsn;
    data.add_rsn = l.add_rsn;
}
// Carries two change and balance pairs, fcv with frv and pcv with prv, in the same order as delta
// and now in the other currency records. All four are 64-bit integers, so a mix-up between the
// pairs is not caught by the compiler.
valu::common_gem::common_gem(std::int64_t fcv, std::int64_t frv, std::int64_t pcv, std::int64_t prv, const LogReason& l)
    : BaseParam("common_gem") {
    data.fcv = fcv;
    data.frv = frv;
    data.pcv = pcv;
    data.prv = prv;
    data.rsn = l.rsn;
    data.add_rsn = l.add_rsn;
}
// Has the same amounts as common_gamemoney, plus the currency's type name, so one event serves
// several currencies.
valu::money::money(const std::string& crnTypeName, std::int64_t delta, std::int64_t now, const LogReason& l) : BaseParam("money") {
    data.money_idx = crnTypeName;
    data.fcv = delta;
    data.frv = now;
    data.rsn = l.rsn;
    data.add_rsn = l.add_rsn;
}
// Amounts are 32-bit here, unlike the 64-bit currency amounts; a caller holding a larger count has
// to narrow it first.
valu::item::item(std::int32_t category, const std::string& itemIdx, std::int32_t delta, std::int32_t now, const LogReason& l)
    : BaseParam("item") {
    data.category = category;
    data.item_idx = itemIdx;
    data.cv = delta;
    data.rv = now;
    data.rsn = l.rsn;
    data.add_rsn = l.add_rsn;
}
valu::farming_reward::farming_reward(std::vector<ckd::reward_data> drops) : BaseParam("farming_reward") {
    // Clears the unit guids as the vip record does, again on a copy.
    for (auto& r : drops) r.uid.clear();
    data.reward_data = std::move(drops);
}

// ---- units

char_create::char_create(ckd::char_data unit, const LogReason& l) : BaseParam("char_create") {
    // The block holds a list even though one event describes one unit, so the unit goes in as its
    // only entry.
    data.char_data.push_back(std::move(unit));
    data.rsn = l.rsn;
    data.add_rsn = l.add_rsn;
}

char_delete::char_delete(DELETE_TYPE deleteType) : BaseParam("char_delete") { data.type = deleteType; }

// Logs the unit twice, with the same id and guid and only the level differing. From 4 to 7, the
// old entry has 4 and the current one 7, so the levels between are not listed.
char_levelup::char_levelup(const std::string& id, const std::string& guid, std::int32_t oldLevel, std::int32_t newLevel,
                           const std::vector<ckd::pr_data>& costs)
    : BaseParam("char_levelup") {
    data.old_char_data.push_back({id, guid, oldLevel});
    data.cur_char_data.push_back({id, guid, newLevel});
    // Costs of 0 are left out, so a currency that was not spent does not appear; a negative amount
    // would be kept.
    for (const auto& c : costs)
        if (c.amt != 0) data.pr_data.push_back(c);
}

// unit and cost are taken by value and moved in as single entries. The levels are those of the
// potential named by potentialId, apart from the unit's own level inside its block.
char_potential::char_potential(ckd::char_data unit, const std::string& potentialId, std::int32_t oldLv, std::int32_t curLv,
                               ckd::item_data cost, const std::string& rsn)
    : BaseParam("char_potential") {
    data.char_data.push_back(std::move(unit));
    data.potential_id = potentialId;
    data.old_lv = oldLv;
    data.cur_lv = curLv;
    data.item_data.push_back(std::move(cost));
    data.rsn = rsn;
}

// Puts what was paid in item_data and what came back in reward_data. The rewards keep their guids
// here, unlike those of the vip and farming records.
char_reset::char_reset(ckd::char_data unit, ckd::item_data cost, std::vector<ckd::reward_data> rewards, const std::string& rsn)
    : BaseParam("char_reset") {
    data.char_data.push_back(std::move(unit));
    data.item_data.push_back(std::move(cost));
    data.reward_data = std::move(rewards);
    data.rsn = rsn;
}

// Fills the side before the upgrade: the base unit and the units used up. It appends, so it should
// run once per record; SetCurCharData adds the result separately.
void char_upgrade::SetOldCharData(ckd::char_data baseUnit, std::vector<ckd::char_data> materials) {
    // The grade is copied before the move on the next line; read afterwards, it would come from a
    // moved-from unit.
    data.old_gd = baseUnit.grade;
    data.old_char_data.push_back(std::move(baseUnit));
    for (auto& m : materials) data.use_char_data.push_back(std::move(m));
}

void char_upgrade::SetCurCharData(ckd::char_data unit) {
    // Copied before the move, for the same reason as in SetOldCharData.
    data.cur_gd = unit.grade;
    data.cur_char_data.push_back(std::move(unit));
}

// ---- battles

namespace {
// The wave is logged only for a battle that was not won. Example: stopped at wave 5 gives 5, and a
// win gives 0. Any win value other than 1 counts as not won.
std::int32_t WaveReached(const StageResult& r, std::int32_t wave) { return r.win == 1 ? 0 : wave; }
}  // namespace

// A start record has the party but no result; the matching finish record repeats the party with
// the outcome, so each can be read alone.
stage_start::stage_start(std::int32_t stageId, const StageParty& party) : BaseParam("stage_start") {
    data.stage_id = stageId;
    data.SetCommonData(party);
}

stage_finish::stage_finish(std::int32_t stageId, const StageParty& party, StageResult r, std::int32_t wave) : BaseParam("stage_finish") {
    // Worked out before the vectors of r are moved away. Only r.win is used, which the moves leave
    // intact.
    const std::int32_t reached = WaveReached(r, wave);
    // The qualified name picks the form that also takes the outcome. r is the constructor's own
    // copy, so its lists can be moved out.
    data.StageFinishData::SetCommonData(party, std::move(r.rewards), r.win, r.pt, std::move(r.damages));
    data.stage_id = stageId;
    data.wave = reached;
}

// The active buffs go into bless_data, beside the party's synergy counts in effect_data; the two
// lists are not merged.
abyss_start::abyss_start(std::int32_t abyssNo, std::int32_t abyssFloor, std::vector<ckd::bless_data> buffs, const StageParty& party)
    : BaseParam("abyss_start") {
    data.abyss_grade = abyssNo;
    data.abyss_floor = abyssFloor;
    data.bless_data = std::move(buffs);
    data.SetCommonData(party);
}

abyss_finish::abyss_finish(std::int32_t abyssNo, std::int32_t abyssFloor, std::vector<ckd::bless_data> buffs, const StageParty& party,
                           StageResult r)
    : BaseParam("abyss_finish") {
    // The number is turned into text here, 3 into "3", while abyss_start assigns it as a number.
    data.abyss_grade = std::to_string(abyssNo);
    data.abyss_floor = abyssFloor;
    data.bless_data = std::move(buffs);
    data.StageFinishData::SetCommonData(party, std::move(r.rewards), r.win, r.pt, std::move(r.damages));
}

// groups ends up in attack_debuff in the order given, including duplicates.
attack_start::attack_start(const std::string& region, std::vector<std::string> groups, const StageParty& party)
    : BaseParam("attack_start") {
    data.SetCommonData(party);
    data.attack_region = region;
    data.attack_debuff = std::move(groups);
}

attack_finish::attack_finish(const std::string& region, std::vector<std::string> groups, const StageParty& party, StageResult r,
                             std::int32_t wave)
    : BaseParam("attack_finish") {
    // Same rule as in stage_finish: 0 after a win, else the wave passed in.
    const std::int32_t reached = WaveReached(r, wave);
    data.StageFinishData::SetCommonData(party, std::move(r.rewards), r.win, r.pt, std::move(r.damages));
    data.attack_region = region;
    data.attack_debuff = std::move(groups);
    data.wave = reached;
}

// Mirrors attack_start with its own field names, so a change to one usually concerns the other as
// well.
clash_start::clash_start(const std::string& region, std::vector<std::string> groups, const StageParty& party) : BaseParam("clash_start") {
    data.SetCommonData(party);
    data.clash_region = region;
    data.clash_debuff = std::move(groups);
}

// Takes no wave, unlike attack_finish, so a lost clash is logged by its win value, points and
// damages alone.
clash_finish::clash_finish(const std::string& region, std::vector<std::string> groups, const StageParty& party, StageResult r)
    : BaseParam("clash_finish") {
    data.StageFinishData::SetCommonData(party, std::move(r.rewards), r.win, r.pt, std::move(r.damages));
    data.clash_region = region;
    data.clash_debuff = std::move(groups);
}

incident_start::incident_start(const std::string& roomType, std::int32_t sweep, const StageParty& party) : BaseParam("incident_start") {
    data.SetCommonData(party);
    // A room type that is not known does not stop the record; it goes out with category -1.
    data.dungeon_category = StageData::GetDungeonCategory(roomType);
    data.sweep = sweep;
}

// The last three arguments are integers in a fixed order. Example: 0, 1, 2 gives sweep 0, result 1
// and cnt 2.
incident_finish::incident_finish(const std::string& roomType, const StageParty& party, StageResult r, std::int32_t sweep,
                                 std::int32_t newRecord, std::int32_t countLeft)
    : BaseParam("incident_finish") {
    data.StageFinishData::SetCommonData(party, std::move(r.rewards), r.win, r.pt, std::move(r.damages));
    data.dungeon_category = StageData::GetDungeonCategory(roomType);
    data.sweep = sweep;
    // result holds the new-record value, not whether the battle was won; that is in win.
    data.result = newRecord;
    data.cnt = countLeft;
}

// stage and stageId are both kept, one as a number and one as text, and the region passed is that
// of the stage, not the player's.
nightmare_start::nightmare_start(std::int32_t stage, const std::string& stageId, const std::string& region,
                                 std::vector<std::string> stageEffects, const StageParty& party)
    : BaseParam("nightmare_start") {
    data.stage = stage;
    data.stage_id = stageId;
    data.stage_region = region;
    data.nightmare_debuff = std::move(stageEffects);
    data.SetCommonData(party);
}

nightmare_finish::nightmare_finish(std::int32_t stage, const std::string& stageId, const std::string& region,
                                   std::vector<std::string> stageEffects, std::int32_t wave, const StageParty& party, StageResult r)
    : BaseParam("nightmare_finish") {
    // A cleared stage is logged with wave 0, so 0 has to be read together with win.
    const std::int32_t reached = WaveReached(r, wave);
    data.stage = stage;
    data.stage_id = stageId;
    data.stage_region = region;
    data.nightmare_debuff = std::move(stageEffects);
    data.wave = reached;
    data.StageFinishData::SetCommonData(party, std::move(r.rewards), r.win, r.pt, std::move(r.damages));
}

// A skipped stage has no battle, so there is no party, win or wave here, only the stage and the
// rewards. The region is the one passed for the group.
nightmare_skip::nightmare_skip(std::int32_t stage, const std::string& stageId, const std::string& groupRegion,
                               std::vector<ckd::reward_data> rewards)
    : BaseParam("nightmare_skip") {
    data.stage = stage;
    data.stage_id = stageId;
    data.stage_region = groupRegion;
    data.reward_data = std::move(rewards);
}

// ---- social, quests, events and shops

friend_::friend_send::friend_send(std::int32_t type, const std::string& n, const std::string& g, const std::string& rsn)
    : BaseParam("friend_send") {
    // type is set apart from the common fields because friend_delete, which shares SetCommonData,
    // has none.
    data.type = type;
    data.SetCommonData(n, g, rsn);
}
friend_::friend_accept::friend_accept(std::int32_t type, const std::string& n, const std::string& g, const std::string& rsn)
    : BaseParam("friend_accept") {
    data.type = type;
    data.SetCommonData(n, g, rsn);
}
// The nid comes before the gnid and the reason last; all three are strings, so the order is the
// only guard against a mix-up.
friend_::friend_delete::friend_delete(const std::string& n, const std::string& g, const std::string& rsn) : BaseParam("friend_delete") {
    data.SetCommonData(n, g, rsn);
}
// Names no friend: the record holds just the amount and the reason.
friend_::friend_gift::friend_gift(std::int32_t amt, const std::string& rsn) : BaseParam("friend_gift") {
    data.amt = amt;
    data.rsn = rsn;
}

quest::quest_complete::quest_complete(const std::string& tab, const std::string& id) : BaseParam("quest_complete") {
    // SetQuest turns the tab into its number, so a completion and its later reward carry the same
    // quest_type.
    data.SetQuest(tab, id);
}
quest::quest_reward::quest_reward(const std::string& tab, const std::string& id, std::vector<ckd::reward_data> rewards)
    : BaseParam("quest_reward") {
    // An unknown tab is logged as type 0 and the rewards are still recorded.
    data.SetQuest(tab, id);
    data.reward_data = std::move(rewards);
}

reward::point_reward::point_reward(const std::string& tab) : BaseParam("point_reward") { data.point_idx = tab; }
// Appends, so rewards from several grants can be gathered into one record before it is sent.
// Without a call the list stays empty.
void reward::point_reward::AddRewardData(std::vector<ckd::reward_data> rewards) {
    for (auto& r : rewards) data.reward_data.push_back(std::move(r));
}
// Starts with two strings, type and then category, followed by two integers, index and then
// attendance count. The rewards keep their guids.
reward::event_reward::event_reward(const std::string& eventType, const std::string& eventCategory, std::int32_t eventIdx,
                                   std::int32_t attendanceCnt, std::vector<ckd::reward_data> rewards, const std::string& rsn)
    : BaseParam("event_reward") {
    data.event_type = eventType;
    data.event_category = eventCategory;
    data.event_idx = eventIdx;
    data.attendance_cnt = attendanceCnt;
    data.reward_data = std::move(rewards);
    data.rsn = rsn;
}

shop::shop_buy::shop_buy(const std::string& shopType, const std::string& shopIdx, const std::optional<ckd::pr_data>& cost)
    : BaseParam("shop_buy") {
    data.shop_type = shopType;
    data.shop_idx = shopIdx;
    // With no cost given, pr_data stays empty instead of holding an entry with amount 0.
    if (cost) data.pr_data.push_back(*cost);
}
// Kept apart from the constructor so that rewards can be added once they are known; repeated calls
// add to the list.
void shop::shop_buy::AddRewardData(std::vector<ckd::reward_data> rewards) {
    for (auto& r : rewards) data.reward_data.push_back(std::move(r));
}
shop::shop_reset::shop_reset(const std::string& shopType) : BaseParam("shop_reset") { data.shop_type = shopType; }

// ---- gear, relics, embassy and gacha

equip::equip_create::equip_create(ckd::equip_data gear, const LogReason& l) : BaseParam("equip_create") {
    // One event describes one piece of gear, held as the only entry of the list. The reason pair
    // is copied in full, as in the currency records.
    data.equip_data.push_back(std::move(gear));
    data.rsn = l.rsn;
    data.add_rsn = l.add_rsn;
}
equip::equip_delete::equip_delete(ckd::equip_data gear, const LogReason& l) : BaseParam("equip_delete") {
    // The gear block is a snapshot taken by the caller, so the record does not need the deleted
    // piece to exist any longer.
    data.equip_data.push_back(std::move(gear));
    data.rsn = l.rsn;
    data.add_rsn = l.add_rsn;
}

relic::relic_create::relic_create(ckd::relic_data r, const LogReason& l) : BaseParam("relic_create") {
    // The relic block may have nothing but its id, when it was built without a game-data record;
    // it is logged all the same.
    data.relic_data.push_back(std::move(r));
    data.rsn = l.rsn;
    data.add_rsn = l.add_rsn;
}
// Takes the refunds instead of a reason, so this constructor sets neither rsn nor add_rsn.
relic::relic_delete::relic_delete(ckd::relic_data r, std::vector<ckd::pr_data> refunds) : BaseParam("relic_delete") {
    data.relic_data.push_back(std::move(r));
    data.pr_data = std::move(refunds);
}
// Logs the displayed relics as a whole together with the ids of the active sets, so one record
// shows the full state and not just the relic that changed.
relic::concert::concert(std::int32_t cancel, std::vector<ckd::relic_data> displayed, std::vector<std::string> activeSetIDs)
    : BaseParam("concert") {
    data.relic_data = std::move(displayed);
    data.cancel = cancel;
    data.relic_effect = std::move(activeSetIDs);
}

// The old level comes before the region and the current level after it, while SetCommonData wants
// the region first; the call below reorders them.
embassy::embassy::embassy(std::int32_t oldLevel, const std::string& regionID, std::int32_t curLevel, std::int64_t reqPoint,
                          std::int32_t totalLevel)
    : BaseParam("embassy") {
    data.SetCommonData(regionID, oldLevel, curLevel);
    // The points needed are logged as a currency named after the region: region "R1" with 300
    // points gives the type "embpoint_R1" and the amount 300.
    data.pr_data.push_back({"embpoint_" + regionID, reqPoint});
    data.total_lv = totalLevel;
}

gacha::pickup_data::pickup_data(std::optional<Data::Pick> pickUp, std::int32_t pickCount,
                                const std::optional<ckd::pr_data>& currencyCost, const std::optional<ckd::item_data>& otherCost,
                                std::vector<ckd::gacha_data> units)
    : BaseParam("pickup_data") {
    // Without a picked-up unit pick_data stays empty. pickUp is the constructor's own copy, so its
    // content can be moved out.
    if (pickUp) data.pick_data.push_back(std::move(*pickUp));
    // The cost rule of GachaData applies: otherCost is logged in preference to currencyCost.
    data.SetCommonData(pickCount, currencyCost, otherCost, std::move(units));
}
gacha::summon_data::summon_data(const std::string& trainType, std::int32_t pickCount, const std::optional<ckd::pr_data>& currencyCost,
                                const std::optional<ckd::item_data>& otherCost, std::vector<ckd::gacha_data> units)
    : BaseParam("summon_data") {
    data.SetCommonData(pickCount, currencyCost, otherCost, std::move(units));
    // The train type goes out as the product id, the one field that this constructor sets beyond
    // the shared gacha data.
    data.product_id = trainType;
}

}  // namespace LogData
}  // namespace ZR::GameLog

// The JSON readers and writers of the data blocks and the records.
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::char_data::Role)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::char_data::Stat)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::char_data::Skill)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::char_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::reward_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::pr_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::item_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::EquipData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::party_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::effect_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::damage_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::Option)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::equip_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::gacha_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::bless_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::commonKeyData::relic_data)
ZR_JSON_DEFINE(ZR::GameLog::LogData::PlayerGameData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::StageData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::StageFinishData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::EmbassyData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::QuestData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::FriendData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::GachaData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::EquipData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::RelicData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CommonLoginData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CommonNicknameData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CommonPlayerLevelData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CommonTutorialData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::account::AccountLinkDownloadData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::account::VipData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::valu::GameMoneyData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::valu::MoneyData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::valu::ItemData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::valu::FarmingRewardData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CharCreateData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CharDeleteData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CharLevelupData::char_data_sub)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CharLevelupData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CharPotentialData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CharResetData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CharStatData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::CharUpgradeData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::StageStartData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::StageFinishRecordData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::AbyssStartData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::AbyssFinishData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::AttackStartData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::AttackFinishData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::ClashStartData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::ClashFinishData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::IncidentStartData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::IncidentFinishData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::NightmareStartData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::NightmareFinishData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::NightmareSkipData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::EffectResetData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::friend_::FriendTypeData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::friend_::FriendEntry)
ZR_JSON_DEFINE(ZR::GameLog::LogData::friend_::FriendGiftData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::quest::QuestRewardData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::reward::PointRewardData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::reward::EventRewardData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::shop::ShopBuyData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::shop::ShopResetData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::equip::EquipRsnData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::equip::EquipEnchantData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::equip::EquipEnhanceData::Material)
ZR_JSON_DEFINE(ZR::GameLog::LogData::equip::EquipEnhanceData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::relic::RelicRsnData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::relic::RelicDeleteData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::relic::ConcertData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::embassy::EmbassyLevelData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::embassy::EmbassySkillData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::gacha::PickupData::Pick)
ZR_JSON_DEFINE(ZR::GameLog::LogData::gacha::PickupData)
ZR_JSON_DEFINE(ZR::GameLog::LogData::gacha::SummonData)
