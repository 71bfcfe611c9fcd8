// The village and the embassy: buildings, regions and their level syncs, the village market.
// The area's calls register here over the account model (see README.md: adding a command).
//
// The market: a market set's periods are the content openings of feature "GDMarketSetRefresh"
// whose content id is the set (`tables/ContOpen.json` beside the other tables). The account holds
// per set the open id its list was drawn for and the products of that list
// (`account.market.sets` and `.prds`, as the login reply carries them); the refreshes bought in a
// period are the play count of its open id (`account.contopen.arrInsts`). A set's list is every
// game-data product row whose id starts with "MP_" + the set id + "_", in table order.
#include "ServerState.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zrtools::fake {

namespace {

// ---- village buildings ---------------------------------------------------------------------

constexpr std::array<std::string_view, 7> kBuildings = {"market", "village_library", "hall", "station",
                                                        "concert", "embassy", "guild"};

// "hero/openVillageBuilding" {buildingID}: the building joins the account's open buildings
// ("hero" -> "village" -> "opens"); one already open stays open once. The client opens it in its
// own model first and reads no change list.
json OpenVillageBuilding(Call& c) {
    const auto id = StringField(c.prm, "buildingID");
    if (!id || std::find(kBuildings.begin(), kBuildings.end(), *id) == kBuildings.end()) return Reply("INVALID_PARAM");
    json& opens = c.player->account["hero"]["village"]["opens"];
    if (!opens.is_array()) opens = json::array();
    if (std::find(opens.begin(), opens.end(), json(*id)) == opens.end()) opens.push_back(*id);
    return ChangeReply();
}

// ---- the village market ----

constexpr const char* kFecOpenIDInvalid = "MARKET_OPENID_INVALID";  // no such period, or not open now
constexpr const char* kFecNoProduct = "MARKET_PRD_NOT_FOUND";
constexpr const char* kFecExpired = "MARKET_PRD_EXPIRED";            // the list of an earlier period
constexpr const char* kFecSoldOut = "MARKET_PRD_SOLD_OUT";
constexpr const char* kFecNotFree = "MARKET_REFRESH_NOT_FREE";       // a free reroll of a list already current
constexpr const char* kFecNotPaid = "MARKET_REFRESH_NOT_PAID";       // a paid reroll of a stale list
constexpr const char* kFecRefreshEnd = "MARKET_REFRESH_COUNT_END";
constexpr const char* kFecNotEnough = "CRN_NOT_ENOUGH";

const json* RowWith(const json& rows, const char* key, const std::string& value) {
    for (const json& r : rows)
        if (r.is_object() && r.value(key, std::string()) == value) return &r;
    return nullptr;
}

// The opening an open id "GDMarketSetRefresh@<instID>[#<n>]" names, when it is open now; loops
// are numbered from 1, as the client numbers them.
std::optional<json> OpenPeriod(const Call& c, const std::string& openID) {
    const std::string prefix = "GDMarketSetRefresh@";
    if (openID.rfind(prefix, 0) != 0) return std::nullopt;
    std::string inst = openID.substr(prefix.size());
    std::optional<long long> loop;
    if (const auto hash = inst.find('#'); hash != std::string::npos) {
        long long n = 0;
        const std::string digits = inst.substr(hash + 1);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 1) return std::nullopt;
        loop = n - 1;
        inst = inst.substr(0, hash);
    }
    const double now = Now();
    for (const json& r : TableRows(c, "ContOpen")) {
        if (r.value("feature", std::string()) != "GDMarketSetRefresh" || r.value("instID", std::string()) != inst) continue;
        const double period = r.value("schLoopPeriodSec", 0.0);
        if (loop) {
            if (period <= 0) return std::nullopt;
            const double start = r.value("schLoopStT", 0.0) + static_cast<double>(*loop) * period;
            if (now < start || now >= start + r.value("schLoopDurSec", 0.0)) return std::nullopt;
            return r;
        }
        if (period > 0 || now < r.value("schFixStT", 0.0) || now >= r.value("schFixEdT", 0.0)) return std::nullopt;
        return r;
    }
    return std::nullopt;
}

json& MarketList(Player& p, const char* list) {
    json& market = p.account["market"];
    if (!market.is_object()) market = json::object();
    json& l = market[list];
    if (!l.is_array()) l = json::array();
    return l;
}

std::string HeldOpenID(Player& p, const std::string& msID) {
    for (const json& s : MarketList(p, "sets"))
        if (s.value("msID", std::string()) == msID) return s.value("openID", std::string());
    return {};
}

void SetHeldOpenID(Player& p, const std::string& msID, const std::string& openID) {
    json& sets = MarketList(p, "sets");
    for (json& s : sets)
        if (s.value("msID", std::string()) == msID) {
            s["openID"] = openID;
            return;
        }
    sets.push_back({{"msID", msID}, {"openID", openID}});
}

// Draws the set's list anew: new guids, bought counts 0; the earlier list leaves the account.
json DrawList(Call& c, const std::string& msID) {
    Player& p = *c.player;
    json& prds = MarketList(p, "prds");
    json kept = json::array();
    for (const json& e : prds)
        if (e.value("msID", std::string()) != msID) kept.push_back(e);
    // Unique within the set: the set's earlier list leaves the account (and the client) with it.
    static std::atomic<long long> serial{0};
    const long long stamp = static_cast<long long>(Now() * 1000.0);
    json drawn = json::array();
    const std::string prefix = "MP_" + msID + "_";
    for (const json& r : TableRows(c, "MarketPrd")) {
        const std::string id = r.value("id", std::string());
        if (id.rfind(prefix, 0) != 0) continue;
        json prd = {{"guid", "mp-" + msID + "-" + std::to_string(stamp) + "-" + std::to_string(++serial)}, {"msID", msID}, {"mpID", id}, {"boughtCnt", 0}};
        drawn.push_back(prd);
        kept.push_back(prd);
    }
    prds = kept;
    return drawn;
}

json* PlayCountEntry(Player& p, const std::string& openID) {
    json& co = p.account["contopen"];
    if (!co.is_object()) co = json::object();
    json& insts = co["arrInsts"];
    if (!insts.is_array()) insts = json::array();
    for (json& i : insts)
        if (i.value("openID", std::string()) == openID) return &i;
    return &insts.emplace_back(json{{"openID", openID}, {"playCount", 0}, {"instVals", json::array()}});
}

std::int64_t Holding(Player& p, const json& valu) {
    const std::string cat = valu.value("category", std::string());
    if (cat == "CRN") return p.Crns()[valu["CRN"].value("type", std::string())].value("now", std::int64_t{0});
    if (cat != "ITM") return 0;
    const std::string itemID = valu["ITM"].value("itemID", std::string());
    const json& items = p.account["inven"]["items"];
    if (!items.is_array()) return 0;
    for (const json& i : items)
        if (i.value("itemID", std::string()) == itemID) return i.value("now", std::int64_t{0});
    return 0;
}

std::int64_t Amount(const json& valu) {
    const std::string cat = valu.value("category", std::string());
    if (cat == "CRN") return valu["CRN"].value("amount", std::int64_t{0});
    if (cat == "ITM") return valu["ITM"].value("count", std::int64_t{0});
    return 0;
}

// A currency or item valuable added (or, with sign -1, spent).
void Move(Player& p, const json& valu, int sign, json& reply) {
    const std::int64_t amount = sign * Amount(valu);
    if (valu.value("category", std::string()) == "CRN") AddCurrency(p, valu["CRN"].value("type", std::string()), amount, json::object(), reply);
    else AddItem(p, valu["ITM"].value("itemID", std::string()), amount, json::object(), reply);
}

bool Movable(const json& valu) {
    if (!valu.is_object()) return false;
    const std::string cat = valu.value("category", std::string());
    return (cat == "CRN" && valu.contains("CRN")) || (cat == "ITM" && valu.contains("ITM"));
}

// "market/openSet" {openID}: the set's list for that period; drawn anew (and sent as `newPrds`)
// when the account's list belongs to another period, else nothing changes and `newPrds` is empty.
json OpenSet(Call& c) {
    Player& p = *c.player;
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    const auto period = OpenPeriod(c, *openID);
    if (!period) return Reply(kFecOpenIDInvalid);
    const std::string msID = period->value("cmTypeID", std::string());
    json r = ChangeReply();
    r["funcRes"]["newPrds"] = json::array();
    if (HeldOpenID(p, msID) == *openID) return r;
    SetHeldOpenID(p, msID, *openID);
    r["funcRes"]["newPrds"] = DrawList(c, msID);
    return r;
}

// "market/refreshSet" {openID, free}: a new list. Free once the account's list belongs to an
// earlier period; else paid with the set's refresh cost of refresh k + 1 (k the refreshes of this
// period, at most the set's refresh count, for "MISC" also at most MARKET_DEFAULT_REFRESH_COUNT),
// which counts the refresh.
json RefreshSet(Call& c) {
    Player& p = *c.player;
    const auto openID = StringField(c.prm, "openID");
    if (!openID || !c.prm.contains("free") || !c.prm["free"].is_boolean()) return Reply("INVALID_PARAM");
    const bool free = c.prm["free"].get<bool>();
    const auto period = OpenPeriod(c, *openID);
    if (!period) return Reply(kFecOpenIDInvalid);
    const std::string msID = period->value("cmTypeID", std::string());
    const bool stale = HeldOpenID(p, msID) != *openID;
    if (free && !stale) return Reply(kFecNotFree);
    if (!free && stale) return Reply(kFecNotPaid);
    json r = ChangeReply();
    if (free) {
        SetHeldOpenID(p, msID, *openID);
    } else {
        const json sets = TableRows(c, "MarketSet"), constants = TableRows(c, "Constant");
        const json* set = RowWith(sets, "id", msID);
        int max = set != nullptr ? set->value("refreshCount", 0) : 0;
        if (msID == "MISC")
            if (const json* k = RowWith(constants, "key", "MARKET_DEFAULT_REFRESH_COUNT"))
                max = std::min(max, std::atoi(k->value("value", std::string("0")).c_str()));
        json* played = PlayCountEntry(p, *openID);
        const int done = played->value("playCount", 0);
        if (done >= max) return Reply(kFecRefreshEnd);
        const json* cost = nullptr;
        const json costs = TableRows(c, "MarketSetRefreshCost");
        for (const json& row : costs)
            if (row.value("marketSetID", std::string()) == msID && row.value("count", 0) == done + 1) cost = &row;
        if (cost == nullptr || !Movable(cost->value("refreshCostValu", json()))) return Reply(kFecRefreshEnd);
        const json price = cost->at("refreshCostValu");
        if (Holding(p, price) < Amount(price)) return Reply(kFecNotEnough);
        Move(p, price, -1, r);
        (*played)["playCount"] = done + 1;
        r["funcRes"]["wiChanges"].push_back({{"keys", {"coInst", *openID, "playCount"}}, {"valInt", done + 1}});
    }
    r["funcRes"]["newPrds"] = DrawList(c, msID);
    return r;
}

// "market/buyPrd" {guid}: one product of the account's list of the period open now, within its
// limit (0: none), for its price; the valuable is added and `newBoughtCnt` sent.
json BuyPrd(Call& c) {
    Player& p = *c.player;
    const auto guid = StringField(c.prm, "guid");
    if (!guid) return Reply("INVALID_PARAM");
    json* prd = nullptr;
    for (json& e : MarketList(p, "prds"))
        if (e.value("guid", std::string()) == *guid) prd = &e;
    if (prd == nullptr) return Reply(kFecNoProduct);
    const std::string msID = prd->value("msID", std::string());
    const std::string held = HeldOpenID(p, msID);
    const auto period = OpenPeriod(c, held);
    if (!period || period->value("cmTypeID", std::string()) != msID) return Reply(kFecExpired);
    const json products = TableRows(c, "MarketPrd");
    const json* row = RowWith(products, "id", prd->value("mpID", std::string()));
    if (row == nullptr || !Movable(row->value("valu", json())) || !Movable(row->value("priceValu", json()))) return Reply(kFecNoProduct);
    const int limit = row->value("limitCount", 0);
    const int bought = prd->value("boughtCnt", 0);
    if (limit > 0 && bought >= limit) return Reply(kFecSoldOut);
    const json price = row->at("priceValu");
    if (Holding(p, price) < Amount(price)) return Reply(kFecNotEnough);
    json r = ChangeReply();
    Move(p, price, -1, r);
    const json valu = row->at("valu");
    Move(p, valu, 1, r);
    (*prd)["boughtCnt"] = bought + 1;
    r["funcRes"]["addValuResults"] = json::array({{{"valuObj", valu}}});
    r["funcRes"]["newBoughtCnt"] = bought + 1;
    return r;
}


// ---- the embassy ----

constexpr const char* kFecNoUnitForPoints = "EMBASSY_NO_UNIT_FOR_REGION_POINT";
constexpr const char* kFecBadRegion = "EMBASSY_REGION_INVALID";
constexpr const char* kFecNothingToReset = "EMBASSY_SKILL_NOT_LEVELED";

constexpr const char* kRegions[] = {"ROYAL", "UNDERDOG", "BAZ", "PORT", "GOLDENDRAGON", "DEL", "OUTLAW", "NONE", "NULL_VAL"};

json& EmbassyList(Player& p, const char* list) {
    json& embassy = p.account["embassy"];
    if (!embassy.is_object()) embassy = json::object();
    json& l = embassy[list];
    if (!l.is_array()) l = json::array();
    return l;
}

json& RegionGrowth(Player& p, const std::string& regionID) {
    json& regions = EmbassyList(p, "regions");
    for (json& r : regions)
        if (r.value("regionID", std::string()) == regionID) return r;
    return regions.emplace_back(json{{"regionID", regionID}, {"point", 0}, {"level", 0}, {"lvSync", {{"lead", ""}, {"follows", json::array()}}}});
}

// "embassy/updateRegionPoints" (no fields): every unit waiting in the vault gives its region the
// points of its rarity (EmbassyUnitRegionPoint); the vault's list is emptied. A unit the game data
// does not know gives nothing. The regions changed are sent as `regionsUpdated`.
json UpdateRegionPoints(Call& c) {
    Player& p = *c.player;
    json& vault = p.account["vault"];
    const json waiting = vault.is_object() ? vault.value("unitForERPs", json::array()) : json::array();
    if (!waiting.is_array() || waiting.empty()) return Reply(kFecNoUnitForPoints);
    const json units = TableRows(c, "Unit"), stats = TableRows(c, "UnitStat"), points = TableRows(c, "EmbassyUnitRegionPoint");
    std::vector<std::string> changed;
    for (const json& id : waiting) {
        const json* unit = id.is_string() ? RowWith(units, "id", id.get<std::string>()) : nullptr;
        const json* stat = unit != nullptr ? RowWith(stats, "id", unit->value("unitStatID", std::string())) : nullptr;
        if (stat == nullptr) continue;
        const std::string region = stat->value("region", std::string());
        int point = 0;
        for (const json& r : points)
            if (r.value("rarity", -1) == unit->value("rarity", 0)) point = r.value("point", 0);
        json& growth = RegionGrowth(p, region);
        growth["point"] = growth.value("point", 0) + point;
        if (std::find(changed.begin(), changed.end(), region) == changed.end()) changed.push_back(region);
    }
    vault["unitForERPs"] = json::array();
    json r = ChangeReply();
    r["funcRes"]["regionsUpdated"] = json::array();
    for (const std::string& region : changed) r["funcRes"]["regionsUpdated"].push_back(RegionGrowth(p, region));
    return r;
}

// "embassy/skillReset" {regionID}: the region's six skills back to level 0 for the diamonds of
// EMBASSY_RESET_COST; the region coins their levels cost (the EmbassyRegionSkillLevel rows at or
// below each level) come back as "regioncoin" items. The skills changed are sent as
// `skillsUpdated`, the coins as `addValuResults`.
json SkillReset(Call& c) {
    Player& p = *c.player;
    const auto regionID = StringField(c.prm, "regionID");
    if (!regionID) return Reply("INVALID_PARAM");
    if (std::find(std::begin(kRegions), std::end(kRegions), *regionID) == std::end(kRegions)) return Reply(kFecBadRegion);
    const json levels = TableRows(c, "EmbassyRegionSkillLevel");
    std::int64_t coins = 0;
    std::vector<json*> levelled;
    for (json& s : EmbassyList(p, "skills")) {
        if (s.value("regionID", std::string()) != *regionID || s.value("level", 0) < 1) continue;
        for (const json& row : levels)
            if (row.value("level", 0) <= s.value("level", 0)) coins += row.value("coin", std::int64_t{0});
        levelled.push_back(&s);
    }
    if (coins < 1) return Reply(kFecNothingToReset);
    const json constValus = TableRows(c, "ConstValu");
    const json* cost = RowWith(constValus, "key", "EMBASSY_RESET_COST");
    if (cost == nullptr || !Movable(cost->value("valuObj", json()))) return Reply(kFecNothingToReset);
    const json price = cost->at("valuObj");
    if (Holding(p, price) < Amount(price)) return Reply(kFecNotEnough);
    json r = ChangeReply();
    Move(p, price, -1, r);
    AddItem(p, "regioncoin", coins, json::object(), r);
    r["funcRes"]["skillsUpdated"] = json::array();
    for (json* s : levelled) {
        (*s)["level"] = 0;
        r["funcRes"]["skillsUpdated"].push_back(*s);
    }
    r["funcRes"]["addValuResults"] = json::array({{{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", "regioncoin"}, {"count", coins}}}}}}});
    return r;
}

// ---- embassy development, skills and level sync ----

constexpr const char* kFecBadLevel = "EMBASSY_LEVEL_INVALID";          // not the level after the one held
constexpr const char* kFecMaxLevel = "EMBASSY_MAX_LEVEL";              // no row for the next level
constexpr const char* kFecNoPoint = "EMBASSY_REGION_POINT_NOT_ENOUGH";
constexpr const char* kFecRegionLow = "EMBASSY_REGION_LEVEL_NOT_ENOUGH";  // the skill level is not open yet
constexpr const char* kFecInvestRestrict = "EMBASSY_SKILL_INVEST_RESTRICT"; // the skills' sum would pass the region level
constexpr const char* kFecBadSkill = "EMBASSY_SKILL_INVALID";
constexpr const char* kFecNoUnit = "UNIT_NOT_FOUND";
constexpr const char* kFecSyncRegion = "EMBASSY_LVSYNC_REGION_MISMATCH";
constexpr const char* kFecSyncTaken = "EMBASSY_LVSYNC_UNIT_TAKEN";     // already the lead or a follower
constexpr const char* kFecSyncLevel = "EMBASSY_LVSYNC_LEVEL_INVALID";  // a lead below a follower, a follower above the lead
constexpr const char* kFecSyncNoLead = "EMBASSY_LVSYNC_NO_LEAD";
constexpr const char* kFecSyncSlot = "EMBASSY_LVSYNC_SLOT_INVALID";    // locked, taken, free or cooling as the call needs otherwise

constexpr const char* kSkills[] = {"ES1", "ES2", "ES3", "ES4", "ES5", "ES6"};

bool KnownRegion(const std::string& id) { return std::find(std::begin(kRegions), std::end(kRegions), id) != std::end(kRegions); }

const json* RegionLevelRow(const json& rows, const std::string& region, int level) {
    for (const json& r : rows)
        if (r.value("region", std::string()) == region && r.value("level", -1) == level) return &r;
    return nullptr;
}

json& SkillGrowth(Player& p, const std::string& regionID, const std::string& skillID) {
    json& skills = EmbassyList(p, "skills");
    for (json& s : skills)
        if (s.value("regionID", std::string()) == regionID && s.value("skillID", std::string()) == skillID) return s;
    return skills.emplace_back(json{{"key", regionID + "_" + skillID}, {"regionID", regionID}, {"skillID", skillID}, {"level", 0}});
}

// "embassy/regionLevelUp" {regionID, nextLevel}: the region rises one level for the points of
// that level's row (EmbassyRegionLevel), which are spent. The region is sent as `regionUpdated`.
json RegionLevelUp(Call& c) {
    Player& p = *c.player;
    const auto regionID = StringField(c.prm, "regionID");
    const auto next = IntField(c.prm, "nextLevel");
    if (!regionID || !next) return Reply("INVALID_PARAM");
    if (!KnownRegion(*regionID)) return Reply(kFecBadRegion);
    json& growth = RegionGrowth(p, *regionID);
    if (*next != growth.value("level", 0) + 1) return Reply(kFecBadLevel);
    const json rows = TableRows(c, "EmbassyRegionLevel");
    const json* row = RegionLevelRow(rows, *regionID, *next);
    if (row == nullptr) return Reply(kFecMaxLevel);
    const int need = row->value("point", 0);
    if (growth.value("point", 0) < need) return Reply(kFecNoPoint);
    growth["point"] = growth.value("point", 0) - need;
    growth["level"] = *next;
    json r = ChangeReply();
    r["funcRes"]["regionUpdated"] = growth;
    return r;
}

// "embassy/skillLevelUp" {regionID, skillID, nextLevel}: the skill rises one level for the
// region coins of that level's row (EmbassyRegionSkillLevel), when the region's level opens it and
// leaves room for it (the six skills' sum stays at most the region level). The skill is sent as
// `skillUpdated`.
json SkillLevelUp(Call& c) {
    Player& p = *c.player;
    const auto regionID = StringField(c.prm, "regionID");
    const auto skillID = StringField(c.prm, "skillID");
    const auto next = IntField(c.prm, "nextLevel");
    if (!regionID || !skillID || !next) return Reply("INVALID_PARAM");
    if (!KnownRegion(*regionID)) return Reply(kFecBadRegion);
    if (std::find(std::begin(kSkills), std::end(kSkills), *skillID) == std::end(kSkills)) return Reply(kFecBadSkill);
    const int held = [&] {
        for (const json& s : EmbassyList(p, "skills"))
            if (s.value("regionID", std::string()) == *regionID && s.value("skillID", std::string()) == *skillID) return s.value("level", 0);
        return 0;
    }();
    if (*next != held + 1) return Reply(kFecBadLevel);
    const json* row = nullptr;
    const json levels = TableRows(c, "EmbassyRegionSkillLevel");
    for (const json& l : levels)
        if (l.value("level", -1) == *next) row = &l;
    if (row == nullptr) return Reply(kFecMaxLevel);
    const int regionLevel = RegionGrowth(p, *regionID).value("level", 0);
    if (regionLevel < row->value("unlockRegLv", 0)) return Reply(kFecRegionLow);
    int sum = 0;
    for (const json& s : EmbassyList(p, "skills"))
        if (s.value("regionID", std::string()) == *regionID) sum += s.value("level", 0);
    if (sum + 1 > regionLevel) return Reply(kFecInvestRestrict);
    const json price = {{"category", "ITM"}, {"ITM", {{"itemID", "regioncoin"}, {"count", row->value("coin", 0)}}}};
    if (Holding(p, price) < Amount(price)) return Reply(kFecNotEnough);
    json r = ChangeReply();
    Move(p, price, -1, r);
    json& skill = SkillGrowth(p, *regionID, *skillID);
    skill["level"] = *next;
    r["funcRes"]["skillUpdated"] = skill;
    return r;
}

// Level sync: a region's record {lead, follows [{guid, availTime}]}; a follower slot is open
// below the levelSyncSlot of the region's level row; a released slot cools down for
// EMBASSY_LVSYNC_FOLLOW_SLOT_COOL seconds, which EMBASSY_LVSYNC_FOLLOW_RESET_COST ends.
json& SyncOf(Player& p, const std::string& regionID) {
    json& growth = RegionGrowth(p, regionID);
    json& sync = growth["lvSync"];
    if (!sync.is_object()) sync = json::object();
    if (!sync.contains("lead") || !sync["lead"].is_string()) sync["lead"] = "";
    if (!sync.contains("follows") || !sync["follows"].is_array()) sync["follows"] = json::array();
    return sync;
}

// The region and the body level of an account unit; none for an unknown unit.
std::optional<std::pair<std::string, int>> UnitRegionLevel(Call& c, const std::string& guid) {
    json* unit = guid.empty() ? nullptr : FindUnit(*c.player, guid);
    if (unit == nullptr) return std::nullopt;
    const json units = TableRows(c, "Unit"), stats = TableRows(c, "UnitStat");
    const json* row = RowWith(units, "id", (*unit)["meta"].value("typeID", std::string()));
    const json* stat = row != nullptr ? RowWith(stats, "id", row->value("unitStatID", std::string())) : nullptr;
    return std::pair{stat != nullptr ? stat->value("region", std::string()) : std::string(), (*unit)["growth"].value("level", 1)};
}

bool Follows(const json& sync, const std::string& guid) {
    for (const json& f : sync["follows"])
        if (f.is_object() && f.value("guid", std::string()) == guid) return true;
    return false;
}

int OpenSlots(Call& c, const std::string& regionID) {
    const json rows = TableRows(c, "EmbassyRegionLevel");
    const json* row = RegionLevelRow(rows, regionID, RegionGrowth(*c.player, regionID).value("level", 0));
    return row != nullptr ? row->value("levelSyncSlot", 0) : 0;
}

json RegionReply(Player& p, const std::string& regionID, json r = ChangeReply()) {
    r["funcRes"]["regionUpdated"] = RegionGrowth(p, regionID);
    return r;
}

// "embassy/setLvSyncLead" {regionID, unitGuid}: a unit of the region, neither lead nor follower,
// at least as high as every follower, becomes the lead.
json SetLvSyncLead(Call& c) {
    const auto regionID = StringField(c.prm, "regionID");
    const auto guid = StringField(c.prm, "unitGuid");
    if (!regionID || !guid) return Reply("INVALID_PARAM");
    if (!KnownRegion(*regionID)) return Reply(kFecBadRegion);
    const auto unit = UnitRegionLevel(c, *guid);
    if (!unit) return Reply(kFecNoUnit);
    if (unit->first != *regionID) return Reply(kFecSyncRegion);
    json& sync = SyncOf(*c.player, *regionID);
    if (sync["lead"] == *guid || Follows(sync, *guid)) return Reply(kFecSyncTaken);
    for (const json& f : sync["follows"]) {
        const auto follower = UnitRegionLevel(c, f.is_object() ? f.value("guid", std::string()) : std::string());
        if (follower && follower->second > unit->second) return Reply(kFecSyncLevel);
    }
    sync["lead"] = *guid;
    return RegionReply(*c.player, *regionID);
}

// "embassy/unsetLvSyncLead" {regionID}: the region's lead steps down; its followers keep their
// slots (they follow nobody until a new lead is set).
json UnsetLvSyncLead(Call& c) {
    const auto regionID = StringField(c.prm, "regionID");
    if (!regionID) return Reply("INVALID_PARAM");
    if (!KnownRegion(*regionID)) return Reply(kFecBadRegion);
    json& sync = SyncOf(*c.player, *regionID);
    if (sync["lead"].get<std::string>().empty()) return Reply(kFecSyncNoLead);
    sync["lead"] = "";
    return RegionReply(*c.player, *regionID);
}

// "embassy/addLvSyncFollow" {regionID, followIdx, unitGuid}: with a lead, a unit of the region
// not above the lead's level, neither lead nor follower, takes an open slot that is free and not
// cooling down.
json AddLvSyncFollow(Call& c) {
    const auto regionID = StringField(c.prm, "regionID");
    const auto idx = IntField(c.prm, "followIdx");
    const auto guid = StringField(c.prm, "unitGuid");
    if (!regionID || !idx || !guid || *idx < 0) return Reply("INVALID_PARAM");
    if (!KnownRegion(*regionID)) return Reply(kFecBadRegion);
    json& sync = SyncOf(*c.player, *regionID);
    const auto lead = UnitRegionLevel(c, sync["lead"].get<std::string>());
    if (!lead) return Reply(kFecSyncNoLead);
    if (*idx >= OpenSlots(c, *regionID)) return Reply(kFecSyncSlot);
    json& follows = sync["follows"];
    if (static_cast<std::size_t>(*idx) < follows.size()) {
        const json& slot = follows[static_cast<std::size_t>(*idx)];
        if (!slot.value("guid", std::string()).empty() || Now() <= slot.value("availTime", 0.0)) return Reply(kFecSyncSlot);
    }
    const auto unit = UnitRegionLevel(c, *guid);
    if (!unit) return Reply(kFecNoUnit);
    if (unit->first != *regionID) return Reply(kFecSyncRegion);
    if (sync["lead"] == *guid || Follows(sync, *guid)) return Reply(kFecSyncTaken);
    if (unit->second > lead->second) return Reply(kFecSyncLevel);
    while (follows.size() <= static_cast<std::size_t>(*idx)) follows.push_back({{"guid", ""}, {"availTime", 0.0}});
    follows[static_cast<std::size_t>(*idx)]["guid"] = *guid;
    return RegionReply(*c.player, *regionID);
}

// "embassy/removeLvSyncFollow" {regionID, followIdx}: the slot's follower leaves; the slot cools
// down.
json RemoveLvSyncFollow(Call& c) {
    const auto regionID = StringField(c.prm, "regionID");
    const auto idx = IntField(c.prm, "followIdx");
    if (!regionID || !idx || *idx < 0) return Reply("INVALID_PARAM");
    if (!KnownRegion(*regionID)) return Reply(kFecBadRegion);
    json& follows = SyncOf(*c.player, *regionID)["follows"];
    if (static_cast<std::size_t>(*idx) >= follows.size() || follows[static_cast<std::size_t>(*idx)].value("guid", std::string()).empty())
        return Reply(kFecSyncSlot);
    double cool = 0;
    for (const json& r : TableRows(c, "Constant"))
        if (r.value("key", std::string()) == "EMBASSY_LVSYNC_FOLLOW_SLOT_COOL") cool = std::atof(r.value("value", std::string("0")).c_str());
    follows[static_cast<std::size_t>(*idx)] = {{"guid", ""}, {"availTime", Now() + cool}};
    return RegionReply(*c.player, *regionID);
}

// "embassy/resetLvSyncFollowCool" {regionID, followIdx}: a cooling slot is free at once for the
// price of EMBASSY_LVSYNC_FOLLOW_RESET_COST.
json ResetLvSyncFollowCool(Call& c) {
    Player& p = *c.player;
    const auto regionID = StringField(c.prm, "regionID");
    const auto idx = IntField(c.prm, "followIdx");
    if (!regionID || !idx || *idx < 0) return Reply("INVALID_PARAM");
    if (!KnownRegion(*regionID)) return Reply(kFecBadRegion);
    json& follows = SyncOf(p, *regionID)["follows"];
    if (static_cast<std::size_t>(*idx) >= follows.size()) return Reply(kFecSyncSlot);
    json& slot = follows[static_cast<std::size_t>(*idx)];
    if (!slot.value("guid", std::string()).empty() || Now() > slot.value("availTime", 0.0)) return Reply(kFecSyncSlot);
    const json constValus = TableRows(c, "ConstValu");
    const json* cost = RowWith(constValus, "key", "EMBASSY_LVSYNC_FOLLOW_RESET_COST");
    if (cost == nullptr || !Movable(cost->value("valuObj", json()))) return Reply(kFecSyncSlot);
    const json price = cost->at("valuObj");
    if (Holding(p, price) < Amount(price)) return Reply(kFecNotEnough);
    json r = ChangeReply();
    Move(p, price, -1, r);
    slot["availTime"] = 0.0;
    return RegionReply(p, *regionID, std::move(r));
}

}  // namespace

void RegisterVillageCommands(CommandTable& t) {
    // Village buildings.
    t.Add("hero/openVillageBuilding", Needs::Session, OpenVillageBuilding);
    // The village market and the embassy.
    t.Add("market/openSet", Needs::Session, OpenSet);
    t.Add("market/refreshSet", Needs::Session, RefreshSet);
    t.Add("market/buyPrd", Needs::Session, BuyPrd);
    t.Add("embassy/updateRegionPoints", Needs::Session, UpdateRegionPoints);
    t.Add("embassy/skillReset", Needs::Session, SkillReset);
    t.Add("embassy/regionLevelUp", Needs::Session, RegionLevelUp);
    t.Add("embassy/skillLevelUp", Needs::Session, SkillLevelUp);
    t.Add("embassy/setLvSyncLead", Needs::Session, SetLvSyncLead);
    t.Add("embassy/unsetLvSyncLead", Needs::Session, UnsetLvSyncLead);
    t.Add("embassy/addLvSyncFollow", Needs::Session, AddLvSyncFollow);
    t.Add("embassy/removeLvSyncFollow", Needs::Session, RemoveLvSyncFollow);
    t.Add("embassy/resetLvSyncFollowCool", Needs::Session, ResetLvSyncFollowCool);
}

}  // namespace zrtools::fake
