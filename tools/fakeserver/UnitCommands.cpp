// Units and parties: the new-unit marks, the ascension, the battle speed and the parties.
#include "ServerState.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace zrtools::fake {

namespace {

// A list two levels down in the account, or an empty list when the account has none (the
// account is not given sections it did not have).
json& Section(json& account, const char* section, const char* list) {
    static thread_local json none;
    none = json::array();
    if (!account.contains(section) || !account[section].is_object() || !account[section].contains(list) ||
        !account[section][list].is_array())
        return none;
    return account[section][list];
}

// The refusals of the party screens' calls.
json SetBuffSpeedMode(Call& c) {
    const auto mode = IntField(c.prm, "speedMode");
    if (!mode || *mode < 0 || *mode > 2) return Reply(kFecInvalidSpeedMode);
    c.player->speedMode = *mode;
    c.player->account["hero"]["buff"]["speedMode"] = *mode;
    return Reply("OK");
}

// "party/setUnits" {partyID, unitGuids}: a party type of the game, at most ten places (an empty
// guid is an empty place), each owned unit once, and at least one unit on the six field places.
json SetPartyUnits(Call& c) {
    Player& p = *c.player;
    const json guids = c.prm.is_object() ? c.prm.value("unitGuids", json()) : json();
    if (!guids.is_array()) return Reply(kFecInvalidUnit);
    for (const auto& g : guids) {
        if (!g.is_string()) return Reply(kFecInvalidUnit);
        if (!g.get<std::string>().empty() && FindUnit(p, g.get<std::string>()) == nullptr) return Reply(kFecInvalidUnit);
    }
    static const std::set<std::string> kParties = {"Default", "Arena", "Defense", "Room", "Eclipse", "Clash", "Abyss",
                                                   "Assault", "Nightmare", "IncidentDps", "IncidentSlime", "IncidentDef"};
    const std::string partyID = StringField(c.prm, "partyID").value_or("");
    if (!kParties.count(partyID) || guids.size() > 10) return Reply(kFecInvalidParty);
    std::vector<std::string> members;
    std::set<std::string> seen;
    bool field = false;
    for (std::size_t i = 0; i < guids.size(); ++i) {
        const std::string g = guids[i].get<std::string>();
        if (!g.empty() && !seen.insert(g).second) return Reply(kFecInvalidUnit);
        if (!g.empty() && i < 6) field = true;
        members.push_back(g);
    }
    if (!field) return Reply(kFecEmptyParty);
    p.savedParties[partyID] = members;
    json& parties = p.account["partymgr"]["arrParties"];
    if (!parties.is_array()) parties = json::array();
    json* saved = nullptr;
    for (json& party : parties)
        if (party.is_object() && party.value("id", std::string()) == partyID) saved = &party;
    if (saved == nullptr) saved = &parties.emplace_back(json{{"id", partyID}, {"initState", false}});
    (*saved)["unitGuids"] = members;
    return Reply("OK");
}

// "unit/unsetNewAdded" {unitGuids}: the units lose their new mark.
json UnsetNewAdded(Call& c) {
    const json guids = c.prm.is_object() ? c.prm.value("unitGuids", json::array()) : json::array();
    if (!guids.is_array() || guids.empty()) return Reply("INVALID_PARAM");
    std::vector<json*> units;
    for (const json& g : guids) {
        json* unit = g.is_string() ? FindUnit(*c.player, g.get<std::string>()) : nullptr;
        if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
        units.push_back(unit);
    }
    for (json* unit : units) (*unit)["conf"]["newAdded"] = false;
    return Reply("OK");
}

// "unit/ascendV2" {infos: [{baseUnitGuid, matUnitGuids}]}: each base takes its ascension row's
// fixed unit type; the materials leave the account (and every party and level sync), and the
// gears they wore go back to the inventory, written as gear change lists. Every info is checked
// before anything changes: an unknown guid is refused with "UNIT_NOT_FOUND", a base without an
// ascension row with "UNIT_NOT_ASCENDABLE", materials that do not match the row's count or
// repeat a unit with "INVALID_MATERIAL", a locked material with "UNIT_LOCKED", an empty request
// with "INVALID_PARAM".
json AscendV2(Call& c) {
    Player& p = *c.player;
    const json infos = c.prm.is_object() ? c.prm.value("infos", json::array()) : json::array();
    if (!infos.is_array() || infos.empty()) return Reply("INVALID_PARAM");
    const json ascends =
        json::parse(ReadText(c.server.options.gameDataDir / "tables" / "UnitAscend.json")).value("rows", json::array());
    struct Step {
        json* base;
        std::string newTypeID;
        std::vector<std::string> mats;
    };
    std::vector<Step> steps;
    std::set<std::string> used;
    for (const json& info : infos) {
        if (!info.is_object()) return Reply("INVALID_PARAM");
        const std::string baseGuid = StringField(info, "baseUnitGuid").value_or("");
        const json matsJson = info.value("matUnitGuids", json::array());
        if (!matsJson.is_array()) return Reply("INVALID_PARAM");
        json* base = FindUnit(p, baseGuid);
        if (base == nullptr) return Reply("UNIT_NOT_FOUND");
        const std::string typeID = (*base)["meta"].value("typeID", std::string());
        const json* row = nullptr;
        for (const json& r : ascends)
            if (r.value("baseUnitID", std::string()) == typeID) row = &r;
        if (row == nullptr) return Reply("UNIT_NOT_ASCENDABLE");
        if (matsJson.size() != row->value("mats", json::array()).size()) return Reply("INVALID_MATERIAL");
        if (!used.insert(baseGuid).second) return Reply("INVALID_MATERIAL");
        Step step{base, row->value("fixUnitID", std::string()), {}};
        for (const json& m : matsJson) {
            json* mat = m.is_string() ? FindUnit(p, m.get<std::string>()) : nullptr;
            if (mat == nullptr) return Reply("UNIT_NOT_FOUND");
            if (!used.insert(m.get<std::string>()).second) return Reply("INVALID_MATERIAL");
            if (mat->value("conf", json::object()).value("locked", false)) return Reply("UNIT_LOCKED");
            step.mats.push_back(m.get<std::string>());
        }
        steps.push_back(std::move(step));
    }

    json r = ChangeReply();
    json results = json::array();
    for (const Step& step : steps) {
        (*step.base)["meta"]["typeID"] = step.newTypeID;
        results.push_back({{"baseUnitGuid", (*step.base)["meta"]["guid"]}, {"newTypeID", step.newTypeID}, {"disassemValus", json::array()}});
    }
    // The materials go last: removing them moves the units the steps point at.
    const json logData = {{"rsn", "upgrade"}, {"add_rsn", ""}};
    std::set<std::string> materials;
    for (const Step& step : steps) materials.insert(step.mats.begin(), step.mats.end());
    json noGears = json::array();
    json& gears = p.account.contains("gears") && p.account["gears"].is_array() ? p.account["gears"] : noGears;
    for (json& gear : gears) {
        if (!gear.is_object() || !materials.contains(gear.value("unitGuid", std::string()))) continue;
        gear["unitGuid"] = "";
        r["funcRes"]["wiChanges"].push_back({{"keys", {"gear", "add"}}, {"valGear", gear}, {"logData", logData}, {"skipLog", true}});
    }
    json& units = p.account["units"];
    for (auto it = units.begin(); it != units.end();)
        it = materials.contains((*it)["meta"].value("guid", std::string())) ? units.erase(it) : it + 1;
    for (json& party : Section(p.account, "partymgr", "arrParties")) {
        if (!party.is_object() || !party.contains("unitGuids") || !party["unitGuids"].is_array()) continue;
        for (json& g : party["unitGuids"])
            if (g.is_string() && materials.contains(g.get<std::string>())) g = "";
    }
    for (auto& [id, members] : p.savedParties)
        for (std::string& g : members)
            if (materials.contains(g)) g.clear();
    for (json& region : Section(p.account, "embassy", "regions")) {
        if (!region.is_object() || !region.contains("lvSync") || !region["lvSync"].is_object()) continue;
        json& sync = region["lvSync"];
        if (sync.contains("lead") && sync["lead"].is_string() && materials.contains(sync["lead"].get<std::string>())) sync["lead"] = "";
        // A follow slot is {guid, availTime}: the unit leaves it, the slot keeps its cooldown.
        if (sync.contains("follows") && sync["follows"].is_array())
            for (json& f : sync["follows"])
                if (f.is_object() && f.contains("guid") && f["guid"].is_string() && materials.contains(f["guid"].get<std::string>())) f["guid"] = "";
    }
    r["funcRes"]["results"] = results;
    r["funcRes"]["matUnitEquipGears"] = json::array();
    return r;
}


// A game-data constant as text; empty when the table has no such key.
std::string ConstantText(Call& c, const char* key) {
    for (const json& r : TableRows(c, "Constant"))
        if (r.value("key", std::string()) == key) return r.value("value", std::string());
    return {};
}

// The rarity of a unit type; none when the type has no row.
std::optional<int> UnitRarity(Call& c, const std::string& typeID) {
    for (const json& r : TableRows(c, "Unit"))
        if (r.value("id", std::string()) == typeID) return r.value("rarity", 0);
    return std::nullopt;
}

// The inventory stack of an item (none: the account holds none).
json* FindItem(Player& p, const std::string& itemID) {
    for (json& item : Section(p.account, "inven", "items"))
        if (item.is_object() && item.value("itemID", std::string()) == itemID) return &item;
    return nullptr;
}

std::int64_t Held(Player& p, const std::string& crn) {
    const json& crns = p.Crns();
    return crns.contains(crn) && crns[crn].is_object() ? crns[crn].value("now", std::int64_t{0}) : 0;
}

// "unit/levelUp" {unitGuid, oldLv, newLv, cliReqCrystal, cliReqEssence, cliReqGold,
// cliReqHolyBranch}: the unit goes from oldLv to newLv paying the summed UnitLevel rows of the
// levels between. The client has paid and raised the level ahead of this call, so the currency
// changes come back as its pre-changes (logged, not applied again) and the branch items (counted
// locally already) are only taken from the account. Refusals, changing nothing: "INVALID_PARAM" (no
// guid, newLv not above oldLv), "UNIT_NOT_FOUND", "UNIT_LEVEL_MISMATCH" (oldLv is not the level
// the account holds), "UNIT_MAX_LEVEL" (newLv beyond the rarity's maximum), "INVALID_COST" (the
// client's costs differ from the table's), "NOT_ENOUGH_CRN" and "NOT_ENOUGH_ITEM".
json LevelUp(Call& c) {
    Player& p = *c.player;
    const std::string guid = StringField(c.prm, "unitGuid").value_or("");
    const auto oldLv = IntField(c.prm, "oldLv");
    const auto newLv = IntField(c.prm, "newLv");
    if (guid.empty() || !oldLv || !newLv || *newLv <= *oldLv) return Reply("INVALID_PARAM");
    json* unit = FindUnit(p, guid);
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    const int held = (*unit)["growth"].value("level", 1);
    if (held != *oldLv) return Reply("UNIT_LEVEL_MISMATCH");
    const auto rarity = UnitRarity(c, (*unit)["meta"].value("typeID", std::string()));
    int maxLv = 0;
    for (const json& r : TableRows(c, "UnitMaxLevel"))
        if (rarity && r.value("rarity", -1) == *rarity) maxLv = r.value("maxLv", 0);
    if (*newLv > maxLv) return Reply("UNIT_MAX_LEVEL");
    std::int64_t crystal = 0, essence = 0, gold = 0, branch = 0;
    const json levels = TableRows(c, "UnitLevel");
    for (int lv = *oldLv; lv < *newLv; ++lv) {
        for (const json& r : levels) {
            if (r.value("level", -1) != lv) continue;
            crystal += r.value("exp", std::int64_t{0});
            essence += r.value("essence", std::int64_t{0});
            gold += r.value("gold", std::int64_t{0});
            branch += r.value("holyBranch", std::int64_t{0});
        }
    }
    auto field = [&c](const char* key) { return c.prm.is_object() ? c.prm.value(key, std::int64_t{-1}) : std::int64_t{-1}; };
    if (field("cliReqCrystal") != crystal || field("cliReqEssence") != essence || field("cliReqGold") != gold ||
        field("cliReqHolyBranch") != branch)
        return Reply("INVALID_COST");
    if (Held(p, "crystal") < crystal || Held(p, "essence") < essence || Held(p, "gold") < gold) return Reply("NOT_ENOUGH_CRN");
    json* branches = FindItem(p, "HOLY_BRANCH");
    if (branch > 0 && (branches == nullptr || branches->value("now", std::int64_t{0}) < branch)) return Reply("NOT_ENOUGH_ITEM");

    json r = ChangeReply();
    const json logData = {{"rsn", "char_levelup"}, {"add_rsn", ""}};
    AddCurrency(p, "crystal", -crystal, logData, r);
    if (essence > 0) AddCurrency(p, "essence", -essence, logData, r);
    if (gold > 0) AddCurrency(p, "gold", -gold, logData, r);
    if (branch > 0) {
        (*branches)["now"] = branches->value("now", std::int64_t{0}) - branch;
        (*branches)["spent"] = branches->value("spent", std::int64_t{0}) + branch;
    }
    (*unit)["growth"]["level"] = *newLv;
    r["funcRes"]["preWICs"] = std::move(r["funcRes"]["wiChanges"]);
    r["funcRes"]["wiChanges"] = json::array();
    r["funcRes"]["unitGuid"] = guid;
    r["funcRes"]["oldLv"] = *oldLv;
    r["funcRes"]["newLv"] = *newLv;
    return r;
}

// "unit/setUnitLocked" {unitGuid, locked}: "UNIT_NOT_FOUND" for a guid the account lacks,
// "INVALID_PARAM" without the flag.
json SetUnitLocked(Call& c) {
    json* unit = FindUnit(*c.player, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    if (!c.prm.contains("locked") || !c.prm["locked"].is_boolean()) return Reply("INVALID_PARAM");
    (*unit)["conf"]["locked"] = c.prm["locked"].get<bool>();
    return Reply("OK");
}

// "unit/upperPassiveSkillLevelUp" {unitGuid, nextLevel}: level 1 is the unlock, free once the
// unit's level reaches UNIT_UPPER_PSV_SK_UNLOCK_LV; each later level pays its row's costAmt of
// the item UNIT_UPPER_PSV_SK_ITEM_ID (written as an item change list) and needs the row's
// unitRarity. Refusals, changing nothing: "UNIT_NOT_FOUND", "INVALID_PARAM" (nextLevel is not
// the held level + 1), "UPPER_PSV_MAX_LEVEL" (no row for that level), "UPPER_PSV_LOCKED" (unit
// level below the unlock level), "UNIT_RARITY_LOW", "NOT_ENOUGH_ITEM".
json UpperPassiveSkillLevelUp(Call& c) {
    Player& p = *c.player;
    const std::string guid = StringField(c.prm, "unitGuid").value_or("");
    json* unit = FindUnit(p, guid);
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    const auto next = IntField(c.prm, "nextLevel");
    const int held = (*unit)["growth"].value("upperPsvLv", 0);
    if (!next || *next != held + 1) return Reply("INVALID_PARAM");
    const json* row = nullptr;
    const json levels = TableRows(c, "UnitUpperPassiveSkillLevel");
    for (const json& r : levels)
        if (r.value("level", -1) == *next) row = &r;
    if (row == nullptr) return Reply("UPPER_PSV_MAX_LEVEL");
    const std::string unlock = ConstantText(c, "UNIT_UPPER_PSV_SK_UNLOCK_LV");
    if ((*unit)["growth"].value("level", 1) < (unlock.empty() ? 0 : std::stoi(unlock))) return Reply("UPPER_PSV_LOCKED");
    const auto rarity = UnitRarity(c, (*unit)["meta"].value("typeID", std::string()));
    if (!rarity || *rarity < row->value("unitRarity", 0)) return Reply("UNIT_RARITY_LOW");
    const std::int64_t cost = *next == 1 ? 0 : std::max<std::int64_t>(0, row->value("costAmt", std::int64_t{0}));
    const std::string itemID = ConstantText(c, "UNIT_UPPER_PSV_SK_ITEM_ID");
    json* item = FindItem(p, itemID);
    if (cost > 0 && (item == nullptr || item->value("now", std::int64_t{0}) < cost)) return Reply("NOT_ENOUGH_ITEM");

    json r = ChangeReply();
    if (cost > 0) {
        (*item)["now"] = item->value("now", std::int64_t{0}) - cost;
        (*item)["spent"] = item->value("spent", std::int64_t{0}) + cost;
        r["funcRes"]["wiChanges"].push_back({{"keys", {"item", itemID}},
                                             {"deltaItem", {{"item", *item}, {"delta", -cost}}},
                                             {"logData", {{"rsn", "upper_passive_levelup"}, {"add_rsn", ""}}},
                                             {"skipLog", false}});
    }
    (*unit)["growth"]["upperPsvLv"] = *next;
    r["funcRes"]["unitGuid"] = guid;
    r["funcRes"]["nextLevel"] = *next;
    return r;
}

// The units of the default party, as the account holds them.
std::set<std::string> DefaultPartyGuids(Player& p) {
    std::set<std::string> guids;
    for (const json& party : Section(p.account, "partymgr", "arrParties"))
        if (party.is_object() && party.value("id", std::string()) == "Default" && party.contains("unitGuids") && party["unitGuids"].is_array())
            for (const json& g : party["unitGuids"])
                if (g.is_string() && !g.get<std::string>().empty()) guids.insert(g.get<std::string>());
    return guids;
}

// Removes units from the account: from every party and level sync, with the gears they wore
// (the client has destroyed both already).
void RemoveUnits(Player& p, const std::set<std::string>& guids) {
    json& units = p.account["units"];
    for (auto it = units.begin(); it != units.end();)
        it = guids.contains((*it)["meta"].value("guid", std::string())) ? units.erase(it) : it + 1;
    if (p.account.contains("gears") && p.account["gears"].is_array()) {
        json& gears = p.account["gears"];
        for (auto it = gears.begin(); it != gears.end();)
            it = it->is_object() && guids.contains(it->value("unitGuid", std::string())) ? gears.erase(it) : it + 1;
    }
    for (json& party : Section(p.account, "partymgr", "arrParties")) {
        if (!party.is_object() || !party.contains("unitGuids") || !party["unitGuids"].is_array()) continue;
        for (json& g : party["unitGuids"])
            if (g.is_string() && guids.contains(g.get<std::string>())) g = "";
    }
    for (auto& [id, members] : p.savedParties)
        for (std::string& g : members)
            if (guids.contains(g)) g.clear();
    for (json& region : Section(p.account, "embassy", "regions")) {
        if (!region.is_object() || !region.contains("lvSync") || !region["lvSync"].is_object()) continue;
        json& sync = region["lvSync"];
        if (sync.contains("lead") && sync["lead"].is_string() && guids.contains(sync["lead"].get<std::string>())) sync["lead"] = "";
        // A follow slot is {guid, availTime}: the unit leaves it, the slot keeps its cooldown.
        if (sync.contains("follows") && sync["follows"].is_array())
            for (json& f : sync["follows"])
                if (f.is_object() && f.contains("guid") && f["guid"].is_string() && guids.contains(f["guid"].get<std::string>())) f["guid"] = "";
    }
}

// "unit/disassemV2" {unitGuids}: the units leave the account (their gears with them) and pay
// the coins of their rarity's UnitDisassemCoin row as "regioncoin" items, granted as one reward.
// Every unit is checked before anything changes: "INVALID_PARAM" (no list, an empty one or a
// repeated guid), "UNIT_NOT_FOUND", "UNIT_LOCKED", "UNIT_IN_PARTY" (a unit of the default
// party), "UNIT_NOT_DISASSEMBLABLE" (a grade above Uncommon, that is a rarity above 0).
json DisassemV2(Call& c) {
    Player& p = *c.player;
    const json guids = c.prm.is_object() ? c.prm.value("unitGuids", json()) : json();
    if (!guids.is_array() || guids.empty()) return Reply("INVALID_PARAM");
    const std::set<std::string> inParty = DefaultPartyGuids(p);
    std::set<std::string> picked;
    std::int64_t coins = 0;
    const json coinRows = TableRows(c, "UnitDisassemCoin");
    for (const json& g : guids) {
        if (!g.is_string() || !picked.insert(g.get<std::string>()).second) return Reply("INVALID_PARAM");
        json* unit = FindUnit(p, g.get<std::string>());
        if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
        if (unit->value("conf", json::object()).value("locked", false)) return Reply("UNIT_LOCKED");
        if (inParty.contains(g.get<std::string>())) return Reply("UNIT_IN_PARTY");
        const auto rarity = UnitRarity(c, (*unit)["meta"].value("typeID", std::string()));
        if (!rarity || *rarity > 0) return Reply("UNIT_NOT_DISASSEMBLABLE");
        for (const json& r : coinRows)
            if (r.value("rarity", -1) == *rarity) {
                coins += std::max<std::int64_t>(0, r.value("coin", std::int64_t{0}));
                break;
            }
    }
    json r = ChangeReply();
    RemoveUnits(p, picked);
    const json logData = {{"rsn", "unit_disassem"}, {"add_rsn", ""}};
    if (coins > 0) {
        AddItem(p, "regioncoin", coins, logData, r);
        r["funcRes"]["addValuResults"].push_back(
            {{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", "regioncoin"}, {"count", coins}}}}}, {"addedRes", json::object()}, {"logData", logData}});
    }
    return r;
}

// Gives a unit's growth back to the account: what its levels cost (the UnitLevel rows below its
// level: crystal, essence, gold and branch items) and its upper passive skill items, each
// credited with its change list and reported in the reply's addValuResults.
void ReturnGrowth(Call& c, Player& p, const json& unit, const json& logData, json& r) {
    const int level = unit["growth"].value("level", 1);
    std::int64_t crystal = 0, essence = 0, gold = 0, branch = 0, upperItems = 0;
    for (const json& row : TableRows(c, "UnitLevel")) {
        const int lv = row.value("level", -1);
        if (lv < 1 || lv >= level) continue;
        crystal += row.value("exp", std::int64_t{0});
        essence += row.value("essence", std::int64_t{0});
        gold += row.value("gold", std::int64_t{0});
        branch += row.value("holyBranch", std::int64_t{0});
    }
    const int upper = unit["growth"].value("upperPsvLv", 0);
    for (const json& row : TableRows(c, "UnitUpperPassiveSkillLevel")) {
        const int lv = row.value("level", -1);
        if (lv >= 1 && lv <= upper) upperItems += row.value("costAmt", std::int64_t{0});
    }
    const std::string upperItemID = ConstantText(c, "UNIT_UPPER_PSV_SK_ITEM_ID");
    json& results = r["funcRes"]["addValuResults"];
    if (!results.is_array()) results = json::array();
    auto report = [&](const json& valu) { results.push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}}); };
    for (const auto& [type, amount] : {std::pair{"crystal", crystal}, std::pair{"essence", essence}, std::pair{"gold", gold}}) {
        if (amount <= 0) continue;
        AddCurrency(p, type, amount, logData, r);
        report({{"category", "CRN"}, {"CRN", {{"type", type}, {"amount", amount}}}});
    }
    for (const auto& [itemID, count] : {std::pair{std::string("HOLY_BRANCH"), branch}, std::pair{upperItemID, upperItems}}) {
        if (count <= 0 || itemID.empty()) continue;
        AddItem(p, itemID, count, logData, r);
        report({{"category", "ITM"}, {"ITM", {{"itemID", itemID}, {"count", count}}}});
    }
}

// The gears a unit wears go back to the inventory, written as gear change lists.
void ReturnWornGears(Player& p, const std::string& guid, const json& logData, json& r) {
    json noGears = json::array();
    json& gears = p.account.contains("gears") && p.account["gears"].is_array() ? p.account["gears"] : noGears;
    for (json& gear : gears) {
        if (!gear.is_object() || gear.value("unitGuid", std::string()) != guid) continue;
        gear["unitGuid"] = "";
        r["funcRes"]["wiChanges"].push_back({{"keys", {"gear", "add"}}, {"valGear", gear}, {"logData", logData}, {"skipLog", true}});
    }
}

// "unit/resetUnit" {unitGuid, costNo}: the unit goes back to level 1 (and its upper passive
// skill to 0) for the cost "UNIT_RESET_COST_VALU_<costNo>" of the game data's constant
// valuables (cost number 0: the temple's reset, the diamonds of the constant
// "UNIT_RESET_COST_DIAMOND"), and gets back what its levels cost (the UnitLevel rows below its level: crystal,
// essence, gold and branch items) and its upper passive skill items; the gears it wore go back to
// the inventory. The reply carries the unit and every returned valuable. Refusals, changing
// nothing: "INVALID_PARAM" (no guid, a cost number other than 0, 1 or 2, or a cost the game data
// lacks), "UNIT_NOT_FOUND", "UNIT_NOT_RESETABLE" (level 1), "NOT_ENOUGH_CRN" and
// "NOT_ENOUGH_ITEM" (the cost cannot be paid).
json ResetUnit(Call& c) {
    Player& p = *c.player;
    const std::string guid = StringField(c.prm, "unitGuid").value_or("");
    const auto costNo = IntField(c.prm, "costNo");
    if (guid.empty() || !costNo || *costNo < 0 || *costNo > 2) return Reply("INVALID_PARAM");
    json cost;
    if (*costNo == 0) {
        // The temple's reset: the diamonds of the constant (none when the constant is missing).
        std::int64_t diamonds = 0;
        for (const json& r : TableRows(c, "Constant"))
            if (r.value("key", std::string()) == "UNIT_RESET_COST_DIAMOND") diamonds = std::atoll(r.value("value", std::string("0")).c_str());
        cost = {{"category", "CRN"}, {"CRN", {{"type", "diamond"}, {"amount", diamonds}}}};
    } else {
        const std::string costKey = "UNIT_RESET_COST_VALU_" + std::to_string(*costNo);
        for (const json& r : TableRows(c, "ConstValu"))
            if (r.value("key", std::string()) == costKey) cost = r.value("valuObj", json());
    }
    const std::string category = cost.is_object() ? cost.value("category", std::string()) : std::string();
    if (category != "CRN" && category != "ITM") return Reply("INVALID_PARAM");
    json* unit = FindUnit(p, guid);
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    const int level = (*unit)["growth"].value("level", 1);
    if (level <= 1) return Reply("UNIT_NOT_RESETABLE");
    const std::string costID = category == "CRN" ? cost["CRN"].value("type", std::string()) : cost["ITM"].value("itemID", std::string());
    const std::int64_t costAmount =
        std::max<std::int64_t>(0, category == "CRN" ? cost["CRN"].value("amount", std::int64_t{0}) : cost["ITM"].value("count", std::int64_t{0}));
    json* costItem = category == "ITM" ? FindItem(p, costID) : nullptr;
    if (category == "CRN" && Held(p, costID) < costAmount) return Reply("NOT_ENOUGH_CRN");
    if (category == "ITM" && (costItem == nullptr || costItem->value("now", std::int64_t{0}) < costAmount)) return Reply("NOT_ENOUGH_ITEM");

    json r = ChangeReply();
    const json logData = {{"rsn", "unit_reset"}, {"add_rsn", ""}};
    if (category == "CRN") {
        AddCurrency(p, costID, -costAmount, logData, r);
    } else {
        (*costItem)["now"] = costItem->value("now", std::int64_t{0}) - costAmount;
        (*costItem)["spent"] = costItem->value("spent", std::int64_t{0}) + costAmount;
        r["funcRes"]["wiChanges"].push_back({{"keys", {"item", costID}},
                                             {"deltaItem", {{"item", *costItem}, {"delta", -costAmount}}},
                                             {"logData", logData},
                                             {"skipLog", false}});
    }
    r["funcRes"]["addValuResults"] = json::array();
    ReturnGrowth(c, p, *unit, logData, r);
    ReturnWornGears(p, guid, logData, r);
    if ((*unit).contains("gears") && (*unit)["gears"].is_object())
        for (auto& [part, g] : (*unit)["gears"].items()) g = "";
    (*unit)["growth"]["level"] = 1;
    (*unit)["growth"]["upperPsvLv"] = 0;
    r["funcRes"]["unit"] = *unit;
    return r;
}

// "unit/toEnchantItem" {unitGuids}: legendary units become enchant items. Each unit leaves the
// account (every party and level sync) with its growth given back as in a reset and its worn
// gears back in the inventory, and grants one enchant item of the UnitToEnchantItem row of its
// grade: the row's candidates in turn, one extraction after another. The reply lists the items
// in enchantItemValus and everything granted in addValuResults. Every unit is checked before
// anything changes: "INVALID_PARAM" (no list, an empty one or a repeated guid),
// "UNIT_NOT_FOUND", "UNIT_LOCKED", "UNIT_IN_PARTY" (a unit of the default party),
// "UNIT_NOT_EXTRACTABLE" (a grade other than Legendary, or no candidate for it).
json ToEnchantItem(Call& c) {
    Player& p = *c.player;
    const json guids = c.prm.is_object() ? c.prm.value("unitGuids", json()) : json();
    if (!guids.is_array() || guids.empty()) return Reply("INVALID_PARAM");
    std::vector<std::string> candidates;
    for (const json& row : TableRows(c, "UnitToEnchantItem"))
        if (row.value("id", std::string()) == "Legendary")
            for (const json& id : row.value("gcObj_candis", json::array()))
                if (id.is_string()) candidates.push_back(id.get<std::string>());
    const std::set<std::string> inParty = DefaultPartyGuids(p);
    std::set<std::string> picked;
    std::vector<json*> units;
    for (const json& g : guids) {
        if (!g.is_string() || !picked.insert(g.get<std::string>()).second) return Reply("INVALID_PARAM");
        json* unit = FindUnit(p, g.get<std::string>());
        if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
        if (unit->value("conf", json::object()).value("locked", false)) return Reply("UNIT_LOCKED");
        if (inParty.contains(g.get<std::string>())) return Reply("UNIT_IN_PARTY");
        const auto rarity = UnitRarity(c, (*unit)["meta"].value("typeID", std::string()));
        if (!rarity || *rarity != 5 || candidates.empty()) return Reply("UNIT_NOT_EXTRACTABLE");
        units.push_back(unit);
    }
    json r = ChangeReply();
    const json logData = {{"rsn", "to_enchant_item"}, {"add_rsn", ""}};
    r["funcRes"]["addValuResults"] = json::array();
    r["funcRes"]["enchantItemValus"] = json::array();
    for (json* unit : units) {
        const std::string guid = (*unit)["meta"].value("guid", std::string());
        const std::string itemID = candidates[static_cast<std::size_t>(p.soulExtractions++) % candidates.size()];
        const json valu = {{"category", "ITM"}, {"ITM", {{"itemID", itemID}, {"count", 1}}}};
        AddItem(p, itemID, 1, logData, r);
        r["funcRes"]["enchantItemValus"].push_back(valu);
        r["funcRes"]["addValuResults"].push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}});
        ReturnGrowth(c, p, *unit, logData, r);
        ReturnWornGears(p, guid, logData, r);
    }
    RemoveUnits(p, picked);
    return r;
}

// ---- the collection book ----
// The units whose collection reward was taken are the account's "colbook.unit.openReward"; a
// unit counts as obtained by its "get" count in "hero.stats.arrUnit". The reward is the bundle
// "COL_BOOK_UNIT_OPEN_REWARD" (its currencies credited, every valuable reported).
json TakeUnitOpenReward(Call& c) {
    const std::string unitID = StringField(c.prm, "unitID").value_or("");
    Player& p = *c.player;
    bool obtained = false;
    for (const json& u : p.account["hero"]["stats"].value("arrUnit", json::array()))
        if (u.value("unitID", std::string()) == unitID && u.value("values", json::object()).value("get", 0) >= 1) obtained = true;
    if (unitID.empty() || !obtained) return Reply("COLBOOK_UNIT_NOT_OBTAINED");
    json& taken = p.account["colbook"]["unit"]["openReward"];
    if (!taken.is_array()) taken = json::array();
    for (const json& id : taken)
        if (id == unitID) return Reply("COLBOOK_REWARD_ALREADY_TAKEN");
    json valus = json::array();
    for (const json& row : TableRows(c, "ValuBundle"))
        if (row.value("id", std::string()) == "COL_BOOK_UNIT_OPEN_REWARD") valus = row.value("valus", json::array());
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    const json logData = {{"rsn", "colbook_unit_open"}, {"add_rsn", ""}};
    for (const json& valu : valus) {
        if (valu.value("category", std::string()) == "CRN")
            AddCurrency(p, valu["CRN"].value("type", std::string()), valu["CRN"].value("amount", std::int64_t{0}), logData, r);
        r["funcRes"]["addValuResults"].push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}});
    }
    taken.push_back(unitID);
    return r;
}
}  // namespace

void RegisterUnitCommands(CommandTable& t) {
    t.Add("unit/unsetNewAdded", Needs::Session, UnsetNewAdded);
    t.Add("unit/ascendV2", Needs::Session, AscendV2);
    t.Add("unit/levelUp", Needs::Session, LevelUp);
    t.Add("unit/setUnitLocked", Needs::Session, SetUnitLocked);
    t.Add("unit/upperPassiveSkillLevelUp", Needs::Session, UpperPassiveSkillLevelUp);
    t.Add("unit/disassemV2", Needs::Session, DisassemV2);
    t.Add("unit/resetUnit", Needs::Session, ResetUnit);
    t.Add("unit/toEnchantItem", Needs::Session, ToEnchantItem);
    t.Add("hero/setBuffSpeedMode", Needs::Session, SetBuffSpeedMode);
    t.Add("party/setUnits", Needs::Session, SetPartyUnits);
    t.Add("colbook/takeUnitOpenReward", Needs::Session, TakeUnitOpenReward);
}

}  // namespace zrtools::fake
