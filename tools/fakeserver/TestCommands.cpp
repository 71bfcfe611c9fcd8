// The test and cheat endpoints of test builds, over the account model: a slot limit to its
// last step, the main field cleared up to a zone, a gear or units grown to their top, the abyss
// set to a floor, every unit granted, a unit's level set, any valuable granted and a currency
// or an item set by the client's own change (the "Pre" calls). Each checks its request first and
// changes nothing when it refuses ("INVALID_PARAM", "UNIT_NOT_FOUND", "GEAR_NOT_FOUND"). What
// the client copies from a reply's own fields (levels, gear worn, the abyss state) is not in
// its change lists; new gears are ("gear"/"add"). Also the console's account cheats (stacked hero
// experience, the embassy at its top) and the account snapshots.
//
// The debug console's test calls: a valuable taken away by its short text
// ("player/testSpendValuable"), a world-state counter read
// ("player/getWorldStateI"), the nickname set without its rules and price
// ("player/testSetNickname"), the account level forced ("hero/clibot_forceHeroLevel") and test
// mails sent ("message/testSendRandomMails").
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ServerState.h"

namespace zrtools::fake {

namespace {

const json* RowOf(const json& rows, const char* key, const json& value) {
    if (!rows.is_array()) return nullptr;
    for (const json& r : rows)
        if (r.is_object() && r.contains(key) && r[key] == value) return &r;
    return nullptr;
}

int MaxOf(const json& rows, const char* key) {
    int best = 0;
    if (rows.is_array())
        for (const json& r : rows)
            if (r.is_object()) best = std::max(best, r.value(key, 0));
    return best;
}

std::optional<bool> BoolField(const json& prm, const char* key) {
    const auto it = prm.find(key);
    if (it == prm.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// A unit's top level: the UnitMaxLevel row of its rarity (none without its rows).
std::optional<int> MaxLevel(const Call& c, const json& unit) {
    const json units = TableRows(c, "Unit");
    const json* row = RowOf(units, "id", unit["meta"].value("typeID", std::string()));
    if (row == nullptr) return std::nullopt;
    const json levels = TableRows(c, "UnitMaxLevel");
    const json* max = RowOf(levels, "rarity", row->value("rarity", 0));
    if (max == nullptr) return std::nullopt;
    return max->value("maxLv", 1);
}

json& AbyssEntry(Player& p) {
    json& mgr = p.account["roommgr"];
    if (!mgr.is_object()) mgr = json::object();
    json& list = mgr["infiDgns"];
    if (!list.is_array()) list = json::array();
    for (json& e : list)
        if (e.is_object() && e.value("typeName", std::string()) == "abyss") {
            if (!e["buffs"].is_array()) e["buffs"] = json::array();
            return e;
        }
    list.push_back({{"typeName", "abyss"}, {"num", 1}, {"level", 0}, {"buffs", json::array()}});
    return list.back();
}

// "hero/cheat_maxSlotLimit" {slotLimitID}: the slot limit's every step, for nothing.
json MaxSlotLimit(Call& c) {
    Player& p = *c.player;
    const std::string id = StringField(c.prm, "slotLimitID").value_or("");
    const json limits = TableRows(c, "SlotLimit");
    const json* limit = id.empty() ? nullptr : RowOf(limits, "id", id);
    if (limit == nullptr) return Reply("INVALID_PARAM");
    const int max = limit->value("maxExpand", 0);
    json& list = p.account["hero"]["arrSlotExpand"];
    if (!list.is_array()) list = json::array();
    json* entry = nullptr;
    for (json& e : list)
        if (e.is_object() && e.value("slotLimitID", std::string()) == id) entry = &e;
    if (entry == nullptr) {
        list.push_back({{"slotLimitID", id}, {"expand", 0}});
        entry = &list.back();
    }
    (*entry)["expand"] = max;
    json r = ChangeReply();
    r["funcRes"]["newSlotExpand"] = max;
    return r;
}

// "field/cheat_forceClearZone" {zoneToClear}: the main field cleared up to that zone (0: none),
// backwards too; the next zone is open. A zone past the game data's zones is refused.
json ForceClearZone(Call& c) {
    const auto zone = IntField(c.prm, "zoneToClear");
    const int last = MaxOf(TableRows(c, "FieldZoneV2"), "zone");
    if (!zone || *zone < 0 || *zone > last) return Reply("INVALID_PARAM");
    json& dungeon = c.player->account["dungeon"];
    if (!dungeon.is_object()) dungeon = json::object();
    dungeon["zone"] = *zone + 1;
    json r = ChangeReply();
    r["funcRes"]["nextZone"] = *zone + 1;
    return r;
}

// "gear/cheat_fullGrowth" {gearGuid}: the gear at the top upgrade step; its enchant stays.
json GearFullGrowth(Call& c) {
    json* gear = FindGear(*c.player, StringField(c.prm, "gearGuid").value_or(""));
    if (gear == nullptr) return Reply("GEAR_NOT_FOUND");
    const int top = MaxOf(TableRows(c, "GearUpgradeStatV2"), "upgrade");
    (*gear)["upgrade"] = std::max(gear->value("upgrade", 0), top);
    json r = ChangeReply();
    r["funcRes"]["newUpgrade"] = (*gear)["upgrade"];
    r["funcRes"]["newMCItemID"] = "";
    return r;
}

// "infidgn/cheat_setLastLevel" {abyssNo, lastLevel}: the abyss of that number with floors up
// to `lastLevel` cleared (0: none); its buffs stay.
json SetAbyssLastLevel(Call& c) {
    const auto abyssNo = IntField(c.prm, "abyssNo");
    const auto lastLevel = IntField(c.prm, "lastLevel");
    const json rows = TableRows(c, "RoomAbyss");
    const json* row = abyssNo ? RowOf(rows, "abyssNo", *abyssNo) : nullptr;
    if (row == nullptr || !lastLevel || *lastLevel < 0 || *lastLevel > row->value("levelCount", 0))
        return Reply("INVALID_PARAM");
    json& abyss = AbyssEntry(*c.player);
    abyss["num"] = *abyssNo;
    abyss["level"] = *lastLevel;
    json r = ChangeReply();
    r["funcRes"]["newAbyssNo"] = *abyssNo;
    r["funcRes"]["newLastLevel"] = *lastLevel;
    r["funcRes"]["newBuffs"] = abyss["buffs"];
    return r;
}

// "player/testAddAllUnits": a new unit of every ownable unit type; {missingOnly, topGradeOnly,
// family} (the console's cheat) or {missingOnly, grownUp} (the debug console's: the new units
// at their top level).
json AddAllUnits(Call& c) {
    Player& p = *c.player;
    const bool missingOnly = BoolField(c.prm, "missingOnly").value_or(false);
    const bool topGradeOnly = BoolField(c.prm, "topGradeOnly").value_or(false);
    const bool grownUp = BoolField(c.prm, "grownUp").value_or(false);
    const std::string family = StringField(c.prm, "family").value_or("");
    const json rows = TableRows(c, "Unit");
    std::set<std::string> held;
    if (p.account["units"].is_array())
        for (const json& u : p.account["units"]) held.insert(u["meta"].value("typeID", std::string()));
    // The top rarity of each family, for topGradeOnly.
    std::map<std::string, int> top;
    for (const json& r : rows)
        if (r.is_object() && r.value("ownable", false)) {
            int& t = top[r.value("family", std::string())];
            t = std::max(t, r.value("rarity", 0));
        }
    if (!family.empty() && !top.contains(family)) return Reply("INVALID_PARAM");

    json r = ChangeReply();
    json results = json::array();
    const json logData = {{"rsn", "test"}, {"add_rsn", ""}};
    for (const json& row : rows) {
        if (!row.is_object() || !row.value("ownable", false)) continue;
        const std::string id = row.value("id", std::string());
        const std::string fam = row.value("family", std::string());
        if (!family.empty() && fam != family) continue;
        if (topGradeOnly && row.value("rarity", 0) != top[fam]) continue;
        if (missingOnly && held.contains(id)) continue;
        results.push_back(AddUnit(c, id, "u-test-", logData, r));
        if (grownUp) {
            json& made = p.account["units"].back();
            if (const auto max = MaxLevel(c, made)) made["growth"]["level"] = *max;
            r["funcRes"]["wiChanges"].back()["valUnit"] = made;
        }
    }
    r["funcRes"]["addValuResults"] = results;
    return r;
}

// What a unit's growth cheat did, in the reply's form: a level or upper level of 0 and an empty
// gear guid mean unchanged.
struct Growth {
    int newLevel = 0, newUpPsvLv = 0;
    json gears = {{"GA", ""}, {"GB", ""}, {"GC", ""}};
};

// Grows one unit: to its top level, its top upper passive level, and a new gear of the top
// upgrade step in each part it wears none (in every part, unless the old gear is kept).
Growth GrowUnit(Call& c, json& unit, bool levelUp, bool upPsvLvUp, bool addGear, bool keepOldGear, json& reply) {
    Growth g;
    if (levelUp)
        if (const auto max = MaxLevel(c, unit); max && unit["growth"].value("level", 1) != *max) {
            unit["growth"]["level"] = *max;
            g.newLevel = *max;
        }
    if (upPsvLvUp) {
        const int top = MaxOf(TableRows(c, "UnitUpperPassiveSkillLevel"), "level");
        if (top > unit["growth"].value("upperPsvLv", 0)) {
            unit["growth"]["upperPsvLv"] = top;
            g.newUpPsvLv = top;
        }
    }
    if (!addGear) return g;
    const json gearRows = TableRows(c, "Gear");
    const int topUpgrade = MaxOf(TableRows(c, "GearUpgradeStatV2"), "upgrade");
    const std::string guid = unit["meta"].value("guid", std::string());
    json& gears = c.player->account["gears"];
    if (!gears.is_array()) gears = json::array();
    for (const char* part : {"GA", "GB", "GC"}) {
        const std::string worn = unit["gears"].value(part, std::string());
        if (!worn.empty() && keepOldGear) continue;
        const json* row = RowOf(gearRows, "part", part);
        if (row == nullptr) continue;
        if (json* old = worn.empty() ? nullptr : FindGear(*c.player, worn)) (*old)["unitGuid"] = "";
        const std::string made = "g-test-" + std::to_string(c.server.TakeId());
        const json gear = {{"typeID", row->value("id", std::string())},
                           {"guid", made},
                           {"upgrade", topUpgrade},
                           {"point", 0},
                           {"unitGuid", guid},
                           {"mcItemID", ""}};
        gears.push_back(gear);
        unit["gears"][part] = made;
        g.gears[part] = made;
        reply["funcRes"]["wiChanges"].push_back({{"keys", {"gear", "add"}},
                                                 {"valGear", gear},
                                                 {"logData", {{"rsn", "test"}, {"add_rsn", ""}}},
                                                 {"skipLog", true}});
    }
    return g;
}

// "unit/cheat_fullGrowth" {unitGuid, levelUp, addGear}.
json UnitFullGrowth(Call& c) {
    json* unit = FindUnit(*c.player, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    json r = ChangeReply();
    const Growth g = GrowUnit(c, *unit, BoolField(c.prm, "levelUp").value_or(false), false,
                              BoolField(c.prm, "addGear").value_or(false), true, r);
    r["funcRes"]["newLevel"] = g.newLevel;
    r["funcRes"]["newUpPsvLv"] = g.newUpPsvLv;
    r["funcRes"]["newGearEquip"] = g.gears;
    return r;
}

// "unit/cheat_fullGrowthAll" {levelUp, upPsvLvUp, addGear, keepOldGear}: every unit, in the
// account's order.
json UnitFullGrowthAll(Call& c) {
    json r = ChangeReply();
    json results = json::array();
    json& units = c.player->account["units"];
    if (units.is_array())
        for (json& unit : units) {
            const Growth g = GrowUnit(
                c, unit, BoolField(c.prm, "levelUp").value_or(false), BoolField(c.prm, "upPsvLvUp").value_or(false),
                BoolField(c.prm, "addGear").value_or(false), BoolField(c.prm, "keepOldGear").value_or(true), r);
            results.push_back({{"guid", unit["meta"].value("guid", std::string())},
                               {"newLevel", g.newLevel},
                               {"newUpPsvLv", g.newUpPsvLv},
                               {"newGearEquip", g.gears}});
        }
    r["funcRes"]["resUnits"] = results;
    return r;
}

// "unit/cheat_setLevel" {unitGuid, newLv}: a level from 1 to the unit's top.
json UnitSetLevel(Call& c) {
    json* unit = FindUnit(*c.player, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    const auto level = IntField(c.prm, "newLv");
    const auto max = MaxLevel(c, *unit);
    if (!level || *level < 1 || (max && *level > *max)) return Reply("INVALID_PARAM");
    (*unit)["growth"]["level"] = *level;
    return ChangeReply();
}

// "player/testSetTimeSlip" {deltaSec}: the player's whole time slip (never before the present),
// which every later call of his reads the clock with (Now) and his login shows.
json SetTimeSlip(Call& c) {
    const auto it = c.prm.find("deltaSec");
    if (it == c.prm.end() || !it->is_number() || it->get<double>() < 0) return Reply("INVALID_PARAM");
    json& user = c.player->account["user"];
    if (!user.is_object()) user = json::object();
    user["timeSecSlipped"] = it->get<double>();
    return ChangeReply();
}

// The short text of a valuable: a currency type or an item id, a slash and a positive decimal
// amount ("gold/10000", "ITEM_X/3"), or a unit id alone. Gears and relics are not granted here.
struct ShortValu {
    std::string category;  // "CRN", "ITM" or "UNT"
    std::string id;
    std::int64_t amount = 1;
};

std::optional<ShortValu> ParseShortValu(const Call& c, const std::string& text) {
    const auto slash = text.find('/');
    const std::string id = text.substr(0, slash);
    if (id.empty()) return std::nullopt;
    if (slash == std::string::npos) {
        const json units = TableRows(c, "Unit");
        const json* row = RowOf(units, "id", id);
        if (row == nullptr || !row->value("ownable", false)) return std::nullopt;
        return ShortValu{"UNT", id, 1};
    }
    const std::string number = text.substr(slash + 1);
    if (number.empty() || number.size() > 15 || number.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t amount = std::stoll(number);
    if (amount <= 0) return std::nullopt;
    if (RowOf(TableRows(c, "Currency"), "type", id) != nullptr) return ShortValu{"CRN", id, amount};
    if (RowOf(TableRows(c, "Item"), "id", id) != nullptr) return ShortValu{"ITM", id, amount};
    return std::nullopt;
}

std::int64_t HeldOf(Player& p, const ShortValu& v) {
    if (v.category == "CRN") return p.Crns().contains(v.id) ? p.Crns()[v.id].value("now", std::int64_t{0}) : 0;
    const json& items = p.account["inven"]["items"];
    if (items.is_array())
        for (const json& i : items)
            if (i.is_object() && i.value("itemID", std::string()) == v.id) return i.value("now", std::int64_t{0});
    return 0;
}

// "player/testSpendValuable" {valuTxt}: a currency or an item taken away. Refused: a text this
// server cannot read, or a unit ("INVALID_VALU"), more than is held ("NOT_ENOUGH_VALU").
json TestSpendValuable(Call& c) {
    const auto valu = ParseShortValu(c, StringField(c.prm, "valuTxt").value_or(""));
    if (!valu || valu->category == "UNT") return Reply("INVALID_VALU");
    Player& p = *c.player;
    if (HeldOf(p, *valu) < valu->amount) return Reply("NOT_ENOUGH_VALU");
    json r = ChangeReply();
    const json logData = {{"rsn", "test"}, {"spend_rsn", ""}};
    if (valu->category == "CRN") AddCurrency(p, valu->id, -valu->amount, logData, r);
    else AddItem(p, valu->id, -valu->amount, logData, r);
    return r;
}

// "player/getWorldStateI" {wsKey}: the counter of a world-state key as the login lists it (the
// hero's integer states, highs and play counts); 0 for a key never counted. An empty key is
// refused ("INVALID_PARAM").
json GetWorldStateI(Call& c) {
    const std::string key = StringField(c.prm, "wsKey").value_or("");
    if (key.empty()) return Reply("INVALID_PARAM");
    std::int64_t value = 0;
    const json& hero = c.player->account["hero"];
    for (const auto& [list, field] : {std::pair{"arrStateInt", "value"}, {"arrHigh", "count"}, {"arrPlay", "count"}}) {
        const auto it = hero.find(list);
        if (it == hero.end() || !it->is_array()) continue;
        for (const json& e : *it)
            if (e.is_object() && e.value("key", std::string()) == key) value = e.value(field, std::int64_t{0});
    }
    json r = ChangeReply();
    r["funcRes"]["curValI"] = value;
    return r;
}

// "player/testSetNickname" {nickname}: the nickname without the rules, the uniqueness and the
// price of a player's change; the change count stays. Refused: an empty nickname or one over
// 24 bytes ("NICKNAME_INVALID").
json TestSetNickname(Call& c) {
    const std::string nickname = StringField(c.prm, "nickname").value_or("");
    if (nickname.empty() || nickname.size() > 24) return Reply("NICKNAME_INVALID");
    c.player->account["user"]["nickname"] = nickname;
    return ChangeReply();
}

// "hero/clibot_forceHeroLevel" {heroLevel}: the account level set to a level of the game data's
// "HeroLevel" rows, its experience to 0; the stacked experience stays. Refused otherwise
// ("INVALID_PARAM").
json ForceHeroLevel(Call& c) {
    const auto level = IntField(c.prm, "heroLevel");
    const json rows = TableRows(c, "HeroLevel");
    if (!level || RowOf(rows, "level", *level) == nullptr) return Reply("INVALID_PARAM");
    json& growth = c.player->account["hero"]["growth"];
    growth["level"] = *level;
    growth["exp"] = 0;
    return ChangeReply();
}

// "message/testSendRandomMails" {count}: 1 to 20 personal test mails, each with gold or
// diamonds to receive, new in the mail box ("msg"/"new" and "msgst" entries). Refused: a count
// out of range ("INVALID_PARAM").
json TestSendRandomMails(Call& c) {
    const auto count = IntField(c.prm, "count");
    if (!count || *count < 1 || *count > 20) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    json& messages = p.account["messages"];
    if (!messages.is_array()) messages = json::array();
    json& states = p.account["msgmgr"]["arrMsgStates"];
    if (!states.is_array()) states = json::array();
    const std::string self = p.account["user"].value("gameUserID", std::string());
    const double now = Now();
    json r = ChangeReply();
    for (int i = 0; i < *count; ++i) {
        const std::int64_t n = c.server.TakeId();
        const std::string guid = "m-test-" + std::to_string(n);
        const bool gold = n % 2 == 0;
        const json mail = {
            {"guid", guid},
            {"type", "mailto1"},
            {"from", {{"icon", "ICON_GM"}, {"type", "gm"}, {"id", "GM"}}},
            {"to", {{"rcvGameUserID", self}}},
            {"cont",
             {{"valuables",
               json::array({{{"category", "CRN"},
                             {"CRN", {{"type", gold ? "gold" : "diamond"}, {"amount", gold ? 1000 : 10}}}}})},
              {"title", "Test mail " + std::to_string(n)},
              {"titleArgs", json::array()},
              {"body", "A test mail"},
              {"bodyArgs", json::array()}}},
            {"startT", now},
            {"expireT", now + 7 * 86400.0},
            {"noRcvAll", false}};
        const json state = {{"msgID", guid}, {"readT", 0}, {"rcvT", 0}, {"delT", 0}};
        messages.push_back(mail);
        states.push_back(state);
        r["funcRes"]["wiChanges"].push_back({{"keys", {"msg", "new"}}, {"valMsg", mail}});
        r["funcRes"]["wiChanges"].push_back(
            {{"keys", {"msgst", guid}}, {"valMsgSt", {{"readT", 0}, {"rcvT", 0}, {"delT", 0}}}});
    }
    return r;
}

// The reward features a buff may serve, by name.
constexpr const char* kRewardFeatures[] = {
    "IDLE", "UNIT_DISASSEM", "INCIDENT", "SCALED_REWARD", "ADD_REWARD_VALU", "MARKET_DISCOUNT", "ASMT_QUEST_BONUS"};

// The effects in force of one embassy skill at its level from one effect table: in each index
// slot the last row, in table order, of the region and skill whose level is at most the skill's.
void SkillEffectsInForce(const json& rows, const std::string& region, const std::string& skill, int level,
                         std::vector<std::string>& effectIDs) {
    std::vector<std::pair<int, std::string>> slots;
    if (rows.is_array())
        for (const json& r : rows) {
            if (!r.is_object() || r.value("region", std::string()) != region ||
                r.value("skill", std::string()) != skill || r.value("level", 0) > level)
                continue;
            const int index = r.value("index", 0);
            auto it = std::find_if(slots.begin(), slots.end(), [index](const auto& s) { return s.first == index; });
            if (it == slots.end()) slots.emplace_back(index, r.value("effectID", std::string()));
            else it->second = r.value("effectID", std::string());
        }
    for (auto& [index, id] : slots) effectIDs.push_back(std::move(id));
}

// "field/testGetRewardBuffsActive" {rewFeat}: the reward buffs of one feature the server holds
// active for the player, by source. The embassy's skills are reckoned: the reward effects in
// force at each skill's level, summed per reward type in the order first met. The units'
// hashtags give none here.
json RewardBuffsActive(Call& c) {
    const std::string feature = StringField(c.prm, "rewFeat").value_or("");
    if (std::find(std::begin(kRewardFeatures), std::end(kRewardFeatures), feature) == std::end(kRewardFeatures))
        return Reply("INVALID_PARAM");
    std::vector<std::string> effectIDs;
    const json& skills = c.player->account["embassy"]["skills"];
    if (skills.is_array()) {
        const json skillRows = TableRows(c, "EmbassyRegionSkillEffect");
        const json bonusRows = TableRows(c, "EmbassyRegionSkillBonusEffect");
        for (const json& s : skills) {
            if (!s.is_object()) continue;
            const std::string region = s.value("regionID", std::string()), skill = s.value("skillID", std::string());
            SkillEffectsInForce(skillRows, region, skill, s.value("level", 0), effectIDs);
            SkillEffectsInForce(bonusRows, region, skill, s.value("level", 0), effectIDs);
        }
    }
    const json effects = TableRows(c, "PassiveEffect_REWARD");
    json buffs = json::array();
    for (const std::string& id : effectIDs) {
        const json* effect = RowOf(effects, "effectID", id);
        if (effect == nullptr || effect->value("rewardFeature", std::string()) != feature) continue;
        const std::string type = effect->value("rewardType", std::string());
        json* same = nullptr;
        for (json& b : buffs)
            if (b["rewT"] == type) same = &b;
        if (same == nullptr) buffs.push_back({{"rewT", type}, {"value", effect->value("value", 0.0)}});
        else (*same)["value"] = (*same)["value"].get<double>() + effect->value("value", 0.0);
    }
    json r = ChangeReply();
    r["funcRes"]["rewardBuffsBySource"] = json::array({{{"buffSrc", "EMBASSY"}, {"rewardBuffs", buffs}}});
    return r;
}

// "tdAssaultClash/test_resetStates" {openID}: the assault-and-clash progress of that opening
// starts over (no selected value, no clears, no room started).
json ResetAssaultClash(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID || openID->empty()) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    json& mgr = p.account["roommgr"];
    if (mgr.is_object() && mgr["racs"].is_array())
        for (json& e : mgr["racs"])
            if (e.is_object() && e.value("openID", std::string()) == *openID) {
                e["selVal"] = 0;
                e["asCount"] = 0;
                e["clCount"] = 0;
            }
    if (p.startedAssaultOpenID == *openID) p.startedAssaultOpenID.reset();
    if (p.startedClashOpenID == *openID) p.startedClashOpenID.reset();
    return ChangeReply();
}

// "tdNightmare/test_resetStates": the nightmare record starts over, as an account that never
// opened a week; a started stage is forgotten.
json ResetNightmare(Call& c) {
    Player& p = *c.player;
    json& mgr = p.account["roommgr"];
    if (!mgr.is_object()) mgr = json::object();
    mgr["nightmare"] = {{"openID", ""},    {"setID", ""},         {"selVal", 0},
                        {"maxStage", 0},   {"clearStage", 0},     {"skipDone", false},
                        {"lastSelVal", 0}, {"lastClearStage", 0}, {"lastRewRcvd", false}};
    p.startedNightmareStage.reset();
    json r = ChangeReply();
    r["funcRes"]["nightmare"] = mgr["nightmare"];
    return r;
}

// The most a test grant or a test set leaves of a currency.
constexpr std::int64_t kMaxTestCurrency = 9999999999999999;
// The most times one test grant repeats its valuable.
constexpr int kMaxTestRepeat = 100;

// A valuable of a test call's text: "gold/10000", "ITEM_ID/3", "GEAR_ID/2", "RELIC_ID",
// "UNIT_ID", each also with its category first ("CRN/gold/10000", the client's own text form).
struct TestValu {
    std::string category, id;
    std::int64_t count = 1;
};

std::optional<std::int64_t> PositiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    const std::int64_t n = std::stoll(text);
    return n > 0 ? std::optional<std::int64_t>(n) : std::nullopt;
}

// The valuable a text names in the game data, or none (an unknown id, a unit no player owns, a
// count that is not a positive number, a count where none belongs).
std::optional<TestValu> ParseTestValu(const Call& c, const std::string& text) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t slash = text.find('/', at);
        parts.push_back(text.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    static const char* const kCategories[][2] = {
        {"CRN", "Currency"}, {"ITM", "Item"}, {"GER", "Gear"}, {"RLC", "Relic"}, {"UNT", "Unit"}};
    std::string category;
    for (const auto& [name, table] : kCategories)
        if (parts.size() > 1 && parts[0] == name) category = name;
    if (!category.empty()) parts.erase(parts.begin());
    if (parts.empty() || parts.size() > 2 || parts[0].empty()) return std::nullopt;
    TestValu v;
    v.id = parts[0];
    for (const auto& [name, table] : kCategories) {
        if (!category.empty() && category != name) continue;
        const json rows = TableRows(c, table);
        const json* row = RowOf(rows, std::string(name) == "CRN" ? "type" : "id", v.id);
        // Only a unit a player may own is granted.
        if (row != nullptr && (std::string(name) != "UNT" || row->value("ownable", false))) {
            v.category = name;
            break;
        }
    }
    if (v.category.empty()) return std::nullopt;
    const bool counted = v.category == "CRN" || v.category == "ITM" || v.category == "GER";
    if (counted != (parts.size() == 2)) return std::nullopt;
    if (counted) {
        const auto n = PositiveNumber(parts[1]);
        if (!n) return std::nullopt;
        v.count = *n;
    }
    return v;
}

// The valuable's "addValuResults" entry.
json TestValuResult(const TestValu& v, std::int64_t count, const json& logData, json addedRes = json::object()) {
    json valu = {{"category", v.category}};
    if (v.category == "CRN") valu["CRN"] = {{"type", v.id}, {"amount", count}};
    if (v.category == "ITM") valu["ITM"] = {{"itemID", v.id}, {"count", count}};
    if (v.category == "GER") valu["GER"] = {{"gearID", v.id}, {"count", count}};
    if (v.category == "RLC") valu["RLC"] = {{"typeID", v.id}};
    return {{"valuObj", valu}, {"addedRes", std::move(addedRes)}, {"logData", logData}};
}

// An item's cap (0: none) and what is held of it.
std::int64_t ItemCap(const Call& c, const std::string& itemID) {
    const json rows = TableRows(c, "Item");
    const json* row = RowOf(rows, "id", itemID);
    return row != nullptr ? row->value("maxCount", std::int64_t{0}) : 0;
}

std::int64_t HeldItemCount(Player& p, const std::string& itemID) {
    const json& items = p.account["inven"]["items"];
    if (items.is_array())
        for (const json& i : items)
            if (i.is_object() && i.value("itemID", std::string()) == itemID) return i.value("now", std::int64_t{0});
    return 0;
}

std::int64_t HeldCurrency(Player& p, const std::string& type) {
    const json& held = p.Crns()[type];
    return held.is_object() ? held.value("now", std::int64_t{0}) : 0;
}

// Adds to a stored-gear stack of the plain gear (no upgrade, no points, no enchant).
void AddColdGear(Player& p, const std::string& gearID, std::int64_t count, const json& logData, json& reply) {
    json& list = p.account["armory"]["coldGears"];
    if (!list.is_array()) list = json::array();
    const std::string cgID = gearID + "#U0";
    json* stack = nullptr;
    for (json& s : list)
        if (s.is_object() && s.value("cgID", std::string()) == cgID) stack = &s;
    if (stack == nullptr) stack = &list.emplace_back(json{{"cgID", cgID}, {"cnt", 0}});
    (*stack)["cnt"] = stack->value("cnt", std::int64_t{0}) + count;
    reply["funcRes"]["wiChanges"].push_back({{"keys", {"coldGear", "add"}},
                                             {"deltaColdGear", {{"cgID", cgID}, {"delta", count}}},
                                             {"logData", logData},
                                             {"skipLog", false}});
}

void AddColdRelic(Player& p, const std::string& relicID, std::int64_t count, const json& logData, json& reply) {
    json& list = p.account["depot"]["coldRelics"];
    if (!list.is_array()) list = json::array();
    const std::string crID = "CR#" + relicID;
    json* stack = nullptr;
    for (json& s : list)
        if (s.is_object() && s.value("crID", std::string()) == crID) stack = &s;
    if (stack == nullptr) stack = &list.emplace_back(json{{"crID", crID}, {"cnt", 0}});
    (*stack)["cnt"] = stack->value("cnt", std::int64_t{0}) + count;
    reply["funcRes"]["wiChanges"].push_back({{"keys", {"coldRelic", "add"}},
                                             {"deltaColdRelic", {{"crID", crID}, {"delta", count}}},
                                             {"logData", logData},
                                             {"skipLog", false}});
}

// "player/testAddValuable" {valuTxt, repeat}: the valuable granted `repeat` times (1 to 100): a
// currency up to 9999999999999999 held, an item up to its cap, a gear to the stored gears, a
// relic to the stored relics, a new unit each time. An unknown valuable, a bad count or repeat
// is refused with "INVALID_PARAM"; a currency or item already at its top with "VALU_MAX".
json AddValuable(Call& c) {
    Player& p = *c.player;
    const auto valu = ParseTestValu(c, StringField(c.prm, "valuTxt").value_or(""));
    const int repeat = IntField(c.prm, "repeat").value_or(1);
    if (!valu || repeat < 1 || repeat > kMaxTestRepeat) return Reply("INVALID_PARAM");
    const std::int64_t wanted = valu->count > kMaxTestCurrency / repeat ? kMaxTestCurrency : valu->count * repeat;
    const json logData = {{"rsn", "test"}, {"add_rsn", ""}};
    json r = ChangeReply();
    json results = json::array();
    if (valu->category == "CRN" || valu->category == "ITM") {
        const bool crn = valu->category == "CRN";
        const std::int64_t held = crn ? HeldCurrency(p, valu->id) : HeldItemCount(p, valu->id);
        const std::int64_t cap = crn ? kMaxTestCurrency : ItemCap(c, valu->id);
        const std::int64_t room = cap > 0 ? std::max<std::int64_t>(cap - held, 0) : kMaxTestCurrency;
        const std::int64_t added = std::min(wanted, room);
        if (added <= 0) return Reply("VALU_MAX");
        if (crn) AddCurrency(p, valu->id, added, logData, r);
        else AddItem(p, valu->id, added, logData, r);
        results.push_back(TestValuResult(*valu, added, logData));
    } else if (valu->category == "GER") {
        AddColdGear(p, valu->id, wanted, logData, r);
        results.push_back(TestValuResult(*valu, wanted, logData));
    } else if (valu->category == "RLC") {
        AddColdRelic(p, valu->id, repeat, logData, r);
        for (int i = 0; i < repeat; ++i) results.push_back(TestValuResult(*valu, 1, logData));
    } else {
        for (int i = 0; i < repeat; ++i) results.push_back(AddUnit(c, valu->id, "u-test-", logData, r));
    }
    r["funcRes"]["addValuResults"] = results;
    return r;
}

// "player/testAddValuablePre" and "player/testSpendValuablePre" {valuTxt}: a currency or an
// item the client has already changed by that much. The change comes back as pre-changes, which
// the client checks but does not apply again. A spend of more than is held is refused with
// "VALU_NOT_ENOUGH", an add past the top with "VALU_MAX"; anything but a currency or an item
// with "INVALID_PARAM".
json ChangeValuablePre(Call& c, bool add) {
    Player& p = *c.player;
    const auto valu = ParseTestValu(c, StringField(c.prm, "valuTxt").value_or(""));
    if (!valu || (valu->category != "CRN" && valu->category != "ITM")) return Reply("INVALID_PARAM");
    const bool crn = valu->category == "CRN";
    const std::int64_t held = crn ? HeldCurrency(p, valu->id) : HeldItemCount(p, valu->id);
    if (!add && held < valu->count) return Reply("VALU_NOT_ENOUGH");
    const std::int64_t cap = crn ? kMaxTestCurrency : ItemCap(c, valu->id);
    if (add && cap > 0 && held + valu->count > cap) return Reply("VALU_MAX");
    const json logData = {{"rsn", "test"}, {"add_rsn", ""}};
    json r = ChangeReply();
    const std::int64_t delta = add ? valu->count : -valu->count;
    if (crn) AddCurrency(p, valu->id, delta, logData, r);
    else AddItem(p, valu->id, delta, logData, r);
    r["funcRes"]["preWICs"] = std::move(r["funcRes"]["wiChanges"]);
    r["funcRes"]["wiChanges"] = json::array();
    return r;
}

json AddValuablePre(Call& c) { return ChangeValuablePre(c, true); }
json SpendValuablePre(Call& c) { return ChangeValuablePre(c, false); }

// ---- account snapshots ----
// A player's snapshots are whole copies of his account (its login sections, the server-only
// social part, the saved battle speed and parties), named by the tester; a load puts one back
// over the account as it was saved. Names are compared exactly; a name of only blanks is none.

bool BlankName(const std::string& name) { return name.find_first_not_of(" \t\r\n") == std::string::npos; }

json* SnapshotOf(Player& p, const std::string& name) {
    if (!p.snapshots.is_array()) p.snapshots = json::array();
    for (json& s : p.snapshots)
        if (s.is_object() && s.value("name", std::string()) == name) return &s;
    return nullptr;
}

// "snapshot/saveSnapshot" {ssname}: the account now under that name; a taken name is refused
// ("SSNAME_DUPL"), a missing or blank one too ("INVALID_SNAPSHOT_NAME").
json SaveSnapshot(Call& c) {
    Player& p = *c.player;
    const std::string name = StringField(c.prm, "ssname").value_or("");
    if (BlankName(name)) return Reply("INVALID_SNAPSHOT_NAME");
    if (SnapshotOf(p, name) != nullptr) return Reply("SSNAME_DUPL");
    json parties = json::object();
    for (const auto& [id, members] : p.savedParties) parties[id] = members;
    p.snapshots.push_back({{"name", name},
                           {"createDate", Now()},
                           {"account", p.account},
                           {"social", p.social},
                           {"speedMode", p.speedMode},
                           {"savedParties", parties}});
    return Reply("OK");
}

// "snapshot/listSnapshots": {name, createDate} of each, oldest first.
json ListSnapshots(Call& c) {
    json list = json::array();
    if (c.player->snapshots.is_array())
        for (const json& s : c.player->snapshots)
            if (s.is_object())
                list.push_back({{"name", s.value("name", std::string())}, {"createDate", s.value("createDate", 0.0)}});
    json r = Reply("OK");
    r["funcRes"]["snapshots"] = list;
    return r;
}

// "snapshot/loadSnapshot" {ssname}: the account becomes the snapshot's; what the session had
// started (battles) is forgotten. The client logs in again to see it.
json LoadSnapshot(Call& c) {
    Player& p = *c.player;
    const json* s = SnapshotOf(p, StringField(c.prm, "ssname").value_or(""));
    if (s == nullptr || !(*s)["account"].is_object()) return Reply("INVALID_SNAPSHOT_NAME");
    p.account = (*s)["account"];
    p.social = s->value("social", json::object());
    p.speedMode = s->value("speedMode", 0);
    p.savedParties.clear();
    const json parties = s->value("savedParties", json::object());
    for (const auto& [id, members] : parties.items())
        if (members.is_array()) p.savedParties[id] = members.get<std::vector<std::string>>();
    p.startedZone.reset();
    p.startedNightmareStage.reset();
    p.startedAbyssFloor.reset();
    p.startedIncidentOpenID.reset();
    p.startedAssaultOpenID.reset();
    p.startedClashOpenID.reset();
    return Reply("OK");
}

// "snapshot/deleteSnapshot" {ssname}.
json DeleteSnapshot(Call& c) {
    Player& p = *c.player;
    const json* s = SnapshotOf(p, StringField(c.prm, "ssname").value_or(""));
    if (s == nullptr) return Reply("INVALID_SNAPSHOT_NAME");
    for (auto it = p.snapshots.begin(); it != p.snapshots.end(); ++it)
        if (&*it == s) {
            p.snapshots.erase(it);
            break;
        }
    return Reply("OK");
}

// ---- account cheats of the console ----

// "player/testAddHeroExpStacked" {expToAdd}: the hero's stacked experience grows by the amount
// (0 leaves it); a negative amount is refused.
json AddHeroExpStacked(Call& c) {
    const auto amount = IntField(c.prm, "expToAdd");
    if (!amount || *amount < 0) return Reply("INVALID_PARAM");
    json& growth = c.player->account["hero"]["growth"];
    if (!growth.is_object()) growth = json::object();
    growth["expStacked"] = growth.value("expStacked", std::int64_t{0}) + *amount;
    return ChangeReply();
}

// "embassy/cheat_fullGrowth": every embassy region of the game data at its top level. The
// reply carries no change: the client shows it after a restart.
json EmbassyFullGrowth(Call& c) {
    std::map<std::string, int> top;
    for (const json& row : TableRows(c, "EmbassyRegionLevel"))
        if (row.is_object()) {
            int& t = top[row.value("region", std::string())];
            t = std::max(t, row.value("level", 0));
        }
    json& embassy = c.player->account["embassy"];
    if (!embassy.is_object()) embassy = json::object();
    json& regions = embassy["regions"];
    if (!regions.is_array()) regions = json::array();
    for (const auto& [region, level] : top) {
        if (region.empty()) continue;
        json* entry = nullptr;
        for (json& e : regions)
            if (e.is_object() && e.value("regionID", std::string()) == region) entry = &e;
        if (entry == nullptr) {
            regions.push_back({{"regionID", region},
                               {"point", 0},
                               {"level", 0},
                               {"lvSync", {{"lead", ""}, {"follows", json::array()}}}});
            entry = &regions.back();
        }
        (*entry)["level"] = std::max(entry->value("level", 0), level);
    }
    return ChangeReply();
}

}  // namespace

void RegisterTestCommands(CommandTable& t) {
    t.Add("hero/cheat_maxSlotLimit", Needs::Session, MaxSlotLimit);
    t.Add("field/cheat_forceClearZone", Needs::Session, ForceClearZone);
    t.Add("gear/cheat_fullGrowth", Needs::Session, GearFullGrowth);
    t.Add("infidgn/cheat_setLastLevel", Needs::Session, SetAbyssLastLevel);
    t.Add("player/testAddAllUnits", Needs::Session, AddAllUnits);
    t.Add("unit/cheat_fullGrowth", Needs::Session, UnitFullGrowth);
    t.Add("unit/cheat_fullGrowthAll", Needs::Session, UnitFullGrowthAll);
    t.Add("unit/cheat_setLevel", Needs::Session, UnitSetLevel);
    t.Add("player/testSetTimeSlip", Needs::Session, SetTimeSlip);
    t.Add("player/testSpendValuable", Needs::Session, TestSpendValuable);
    t.Add("player/getWorldStateI", Needs::Session, GetWorldStateI);
    t.Add("player/testSetNickname", Needs::Session, TestSetNickname);
    t.Add("hero/clibot_forceHeroLevel", Needs::Session, ForceHeroLevel);
    t.Add("message/testSendRandomMails", Needs::Session, TestSendRandomMails);
    RegisterUnitSnapCommands(t);
    t.Add("field/testGetRewardBuffsActive", Needs::Session, RewardBuffsActive);
    t.Add("tdAssaultClash/test_resetStates", Needs::Session, ResetAssaultClash);
    t.Add("tdNightmare/test_resetStates", Needs::Session, ResetNightmare);
    t.Add("player/testAddValuable", Needs::Session, AddValuable);
    t.Add("player/testAddValuablePre", Needs::Session, AddValuablePre);
    t.Add("player/testSpendValuablePre", Needs::Session, SpendValuablePre);
    t.Add("player/testAddHeroExpStacked", Needs::Session, AddHeroExpStacked);
    t.Add("embassy/cheat_fullGrowth", Needs::Session, EmbassyFullGrowth);
    t.Add("snapshot/saveSnapshot", Needs::Session, SaveSnapshot);
    t.Add("snapshot/listSnapshots", Needs::Session, ListSnapshots);
    t.Add("snapshot/loadSnapshot", Needs::Session, LoadSnapshot);
    t.Add("snapshot/deleteSnapshot", Needs::Session, DeleteSnapshot);
}

}  // namespace zrtools::fake
