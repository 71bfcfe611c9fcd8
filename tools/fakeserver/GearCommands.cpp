// Gears and relics: upgrades, equipping, the armory's stored gears and the relics.
// The area's calls register here over the account model (see README.md: adding a command).
//
// The account holds worn gear as instances ("gears": guid, typeID, upgrade, point, unitGuid,
// mcItemID) and stored gear as stacks of the armory ("armory"/"coldGears": cgID, cnt), where a
// stack's id is the gear id, "#U" and the upgrade, "#P" and the point when above 0 and "#M" and
// the enchant item when there is one. Putting a stored gear on takes one from its stack and
// makes an instance with a new guid; taking it off removes the instance and adds one to the
// stack of its id. Each reply writes the stack changes as "coldGear" change lists and a new
// instance as a "gear" change list.
#include "ServerState.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zrtools::fake {

namespace {

constexpr std::array<const char*, 3> kParts = {"GA", "GB", "GC"};

const json* RowOf(const json& rows, const char* key, const std::string& id) {
    for (const json& r : rows)
        if (r.is_object() && r.value(key, std::string()) == id) return &r;
    return nullptr;
}

// A stored gear's id in its parts; none when the text is not such an id.
struct ColdGearID {
    std::string gearID, mcItemID;
    int upgrade = 0, point = 0;

    static std::optional<ColdGearID> Parse(const std::string& text) {
        ColdGearID id;
        std::size_t at = text.find('#');
        if (at == std::string::npos || at == 0) return std::nullopt;
        id.gearID = text.substr(0, at);
        bool hasUpgrade = false;
        while (at != std::string::npos) {
            const std::size_t next = text.find('#', at + 1);
            const std::string part = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
            if (part.size() < 2) return std::nullopt;
            const char tag = part[0];
            const std::string value = part.substr(1);
            if (tag == 'M') {
                id.mcItemID = value;
            } else if (tag == 'U' || tag == 'P') {
                int n = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                if (ec != std::errc() || end != value.data() + value.size() || n < 0) return std::nullopt;
                (tag == 'U' ? id.upgrade : id.point) = n;
                hasUpgrade = hasUpgrade || tag == 'U';
            } else {
                return std::nullopt;
            }
            at = next;
        }
        if (!hasUpgrade) return std::nullopt;
        return id;
    }
    static ColdGearID Of(const json& gear) {
        return {gear.value("typeID", std::string()), gear.value("mcItemID", std::string()), gear.value("upgrade", 0), gear.value("point", 0)};
    }
    std::string Text() const {
        std::string t = gearID + "#U" + std::to_string(upgrade);
        if (point > 0) t += "#P" + std::to_string(point);
        if (!mcItemID.empty()) t += "#M" + mcItemID;
        return t;
    }
};

json& ColdGears(Player& p) {
    json& list = p.account["armory"]["coldGears"];
    if (!list.is_array()) list = json::array();
    return list;
}

int StackCount(Player& p, const std::string& cgID) {
    for (const json& s : ColdGears(p))
        if (s.is_object() && s.value("cgID", std::string()) == cgID) return s.value("cnt", 0);
    return 0;
}

// Adds `delta` to a stack (made when missing, dropped at 0) and writes its change list.
void AddToStack(Player& p, const std::string& cgID, int delta, const json& logData, json& reply) {
    json& list = ColdGears(p);
    json* stack = nullptr;
    for (json& s : list)
        if (s.is_object() && s.value("cgID", std::string()) == cgID) stack = &s;
    if (stack == nullptr) stack = &list.emplace_back(json{{"cgID", cgID}, {"cnt", 0}});
    (*stack)["cnt"] = stack->value("cnt", 0) + delta;
    if ((*stack)["cnt"].get<int>() <= 0) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (&*it == stack) {
                list.erase(it);
                break;
            }
    }
    reply["funcRes"]["wiChanges"].push_back(
        {{"keys", {"coldGear", "add"}}, {"deltaColdGear", {{"cgID", cgID}, {"delta", delta}}}, {"logData", logData}, {"skipLog", false}});
}

json& Gears(Player& p) {
    json& list = p.account["gears"];
    if (!list.is_array()) list = json::array();
    return list;
}

void RemoveGear(Player& p, const std::string& guid) {
    json& list = Gears(p);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->is_object() && it->value("guid", std::string()) == guid) {
            list.erase(it);
            return;
        }
}

std::string NewGearGuid(Player& p) {
    for (std::size_t n = Gears(p).size() + 1;; ++n) {
        const std::string guid = "g-n" + std::to_string(n);
        if (FindGear(p, guid) == nullptr) return guid;
    }
}

// A unit's specialty: its unit row's stat row's; empty when the rows are missing.
std::string SpecialtyOf(Call& c, const json& unit) {
    const json units = TableRows(c, "Unit");
    const json* row = RowOf(units, "id", unit["meta"].value("typeID", std::string()));
    if (row == nullptr) return {};
    const json stats = TableRows(c, "UnitStat");
    const json* stat = RowOf(stats, "id", row->value("unitStatID", std::string()));
    return stat != nullptr ? stat->value("specialty", std::string()) : std::string();
}

std::string WornIn(const json& unit, const std::string& part) {
    const json gears = unit.value("gears", json::object());
    return gears.is_object() ? gears.value(part, std::string()) : std::string();
}

bool IsPart(const std::string& part) { return part == "GA" || part == "GB" || part == "GC"; }

const json kEquipLog = {{"rsn", "equip"}, {"add_rsn", ""}};

// Takes a unit's gear of a part off: the instance leaves, its stack gains one.
void TakeOff(Player& p, json& unit, const std::string& part, json& reply) {
    const std::string guid = WornIn(unit, part);
    if (guid.empty()) return;
    if (const json* gear = FindGear(p, guid)) AddToStack(p, ColdGearID::Of(*gear).Text(), 1, kEquipLog, reply);
    RemoveGear(p, guid);
    unit["gears"][part] = "";
}

// Puts one gear of a stack on a unit's part; the new instance.
json PutOn(Player& p, json& unit, const ColdGearID& id, const std::string& part, json& reply) {
    AddToStack(p, id.Text(), -1, kEquipLog, reply);
    json gear = {{"typeID", id.gearID}, {"guid", NewGearGuid(p)}, {"upgrade", id.upgrade}, {"point", id.point},
                 {"unitGuid", unit["meta"]["guid"]}, {"mcItemID", id.mcItemID}};
    Gears(p).push_back(gear);
    unit["gears"][part] = gear["guid"];
    return gear;
}

json GearChange(const json& gear) {
    return {{"keys", {"gear", "add"}}, {"valGear", gear}, {"logData", kEquipLog}, {"skipLog", true}};
}

// A stored gear the unit may put on: its gear row; refusals as the codes.
struct Pick {
    ColdGearID id;
    std::string part;
};
std::optional<std::string> CheckPick(Call& c, const json& unit, const std::string& text, Pick& pick) {
    const auto id = ColdGearID::Parse(text);
    if (!id) return "INVALID_PARAM";
    const json rows = TableRows(c, "Gear");
    const json* row = RowOf(rows, "id", id->gearID);
    if (row == nullptr) return "GEAR_NOT_FOUND";
    if (StackCount(*c.player, id->Text()) <= 0) return "GEAR_NOT_ENOUGH";
    if (row->value("specialty", std::string()) != SpecialtyOf(c, unit)) return "GEAR_SPECIALTY_MISMATCH";
    pick = {*id, row->value("part", std::string())};
    if (!IsPart(pick.part)) return "GEAR_NOT_FOUND";
    return std::nullopt;
}

// "gear/putOnGearV2" {unitGuid, coldGearID, oldGearGuid}: one gear of the stack goes on the
// part of its row. A free part: the new instance is a "gear" change list and `newGearGuid`
// names it. A worn part (oldGearGuid names the worn gear): the worn gear goes back to its
// stack and the new instance is `gearUpdated`, which the client makes itself. Refusals,
// changing nothing: "UNIT_NOT_FOUND", "INVALID_PARAM" (an id that does not parse),
// "GEAR_NOT_FOUND" (no gear row), "GEAR_NOT_ENOUGH" (the stack is empty),
// "GEAR_SPECIALTY_MISMATCH", "GEAR_MISMATCH" (oldGearGuid is not what the part wears).
json PutOnGearV2(Call& c) {
    Player& p = *c.player;
    json* unit = FindUnit(p, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    Pick pick;
    if (auto refused = CheckPick(c, *unit, StringField(c.prm, "coldGearID").value_or(""), pick)) return Reply(*refused);
    const std::string worn = WornIn(*unit, pick.part);
    if (StringField(c.prm, "oldGearGuid").value_or("") != worn) return Reply("GEAR_MISMATCH");

    json r = ChangeReply();
    TakeOff(p, *unit, pick.part, r);
    const json gear = PutOn(p, *unit, pick.id, pick.part, r);
    if (worn.empty()) {
        r["funcRes"]["wiChanges"].push_back(GearChange(gear));
        r["funcRes"]["newGearGuid"] = gear["guid"];
    } else {
        r["funcRes"]["gearUpdated"] = gear;
        r["funcRes"]["newGearGuid"] = "";
    }
    return r;
}

// "gear/putOnGearAutoV2" {unitGuid, coldGearIDs}: each stored gear goes on the part of its row,
// the gear worn there going back to its stack; the new instances are "gear" change lists, named
// in order by `newGearGuids`. Refusals, changing nothing: those of putOnGearV2 for each id,
// "INVALID_PARAM" for an empty list or two gears of one part.
json PutOnGearAutoV2(Call& c) {
    Player& p = *c.player;
    json* unit = FindUnit(p, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    const json ids = c.prm.is_object() ? c.prm.value("coldGearIDs", json()) : json();
    if (!ids.is_array() || ids.empty()) return Reply("INVALID_PARAM");
    std::vector<Pick> picks;
    std::set<std::string> parts;
    for (const json& id : ids) {
        Pick pick;
        if (auto refused = CheckPick(c, *unit, id.is_string() ? id.get<std::string>() : std::string(), pick)) return Reply(*refused);
        if (!parts.insert(pick.part).second) return Reply("INVALID_PARAM");
        picks.push_back(std::move(pick));
    }
    json r = ChangeReply();
    json guids = json::array();
    for (const Pick& pick : picks) {
        TakeOff(p, *unit, pick.part, r);
        const json gear = PutOn(p, *unit, pick.id, pick.part, r);
        r["funcRes"]["wiChanges"].push_back(GearChange(gear));
        guids.push_back(gear["guid"]);
    }
    r["funcRes"]["newGearGuids"] = guids;
    r["funcRes"]["gearUpdates"] = json::array();
    return r;
}

// "gear/switchGear" {unitGuid1, unitGuid2, gearGuid1, gearGuid2}: unit 1 takes gear 2 from
// unit 2, which takes gear 1 in exchange (or is left free in that part when gear 1 is empty).
// Refusals, changing nothing: "UNIT_NOT_FOUND", "INVALID_PARAM" (one unit twice),
// "GEAR_NOT_FOUND" (gear 2 is not worn by unit 2), "GEAR_MISMATCH" (gear 1 is not what unit 1
// wears in that part), "GEAR_SPECIALTY_MISMATCH".
json SwitchGear(Call& c) {
    Player& p = *c.player;
    const std::string guid1 = StringField(c.prm, "unitGuid1").value_or("");
    const std::string guid2 = StringField(c.prm, "unitGuid2").value_or("");
    json* unit1 = FindUnit(p, guid1);
    json* unit2 = FindUnit(p, guid2);
    if (unit1 == nullptr || unit2 == nullptr) return Reply("UNIT_NOT_FOUND");
    if (unit1 == unit2) return Reply("INVALID_PARAM");
    const std::string gear1 = StringField(c.prm, "gearGuid1").value_or("");
    const std::string gear2 = StringField(c.prm, "gearGuid2").value_or("");
    json* g2 = FindGear(p, gear2);
    if (gear2.empty() || g2 == nullptr || g2->value("unitGuid", std::string()) != guid2) return Reply("GEAR_NOT_FOUND");
    const json rows = TableRows(c, "Gear");
    const json* row = RowOf(rows, "id", g2->value("typeID", std::string()));
    const std::string part = row != nullptr ? row->value("part", std::string()) : std::string();
    if (!IsPart(part) || WornIn(*unit2, part) != gear2) return Reply("GEAR_NOT_FOUND");
    if (WornIn(*unit1, part) != gear1) return Reply("GEAR_MISMATCH");
    if (SpecialtyOf(c, *unit1) != SpecialtyOf(c, *unit2)) return Reply("GEAR_SPECIALTY_MISMATCH");

    (*unit1)["gears"][part] = gear2;
    (*g2)["unitGuid"] = guid1;
    (*unit2)["gears"][part] = gear1;
    if (json* g1 = gear1.empty() ? nullptr : FindGear(p, gear1)) (*g1)["unitGuid"] = guid2;
    return Reply("OK");
}

// "gear/takeOffGearV2" {unitGuid, part}: the gear of the part goes back to its stack.
// Refusals: "UNIT_NOT_FOUND", "INVALID_PARAM" (no such part), "GEAR_NOT_FOUND" (the part is free).
json TakeOffGearV2(Call& c) {
    Player& p = *c.player;
    json* unit = FindUnit(p, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    const std::string part = StringField(c.prm, "part").value_or("");
    if (!IsPart(part)) return Reply("INVALID_PARAM");
    if (WornIn(*unit, part).empty()) return Reply("GEAR_NOT_FOUND");
    json r = ChangeReply();
    TakeOff(p, *unit, part, r);
    return r;
}

// "gear/takeOffGearAllV2" {unitGuid}: every worn gear of the unit goes back to its stack.
// Refusals: "UNIT_NOT_FOUND", "GEAR_NOT_FOUND" (the unit wears nothing).
json TakeOffGearAllV2(Call& c) {
    Player& p = *c.player;
    json* unit = FindUnit(p, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    bool any = false;
    for (const char* part : kParts) any = any || !WornIn(*unit, part).empty();
    if (!any) return Reply("GEAR_NOT_FOUND");
    json r = ChangeReply();
    for (const char* part : kParts) TakeOff(p, *unit, part, r);
    return r;
}

std::string ConstantText(Call& c, const char* key) {
    for (const json& r : TableRows(c, "Constant"))
        if (r.value("key", std::string()) == key) return r.value("value", std::string());
    return {};
}

int ConstantInt(Call& c, const char* key) {
    const std::string v = ConstantText(c, key);
    int n = 0;
    std::from_chars(v.data(), v.data() + v.size(), n);
    return n;
}

std::int64_t Gold(Player& p) {
    const json& crns = p.Crns();
    return crns.contains("gold") && crns["gold"].is_object() ? crns["gold"].value("now", std::int64_t{0}) : 0;
}

json* FindItem(Player& p, const std::string& itemID) {
    json& inven = p.account["inven"];
    if (!inven.is_object() || !inven.contains("items") || !inven["items"].is_array()) return nullptr;
    for (json& item : inven["items"])
        if (item.is_object() && item.value("itemID", std::string()) == itemID) return &item;
    return nullptr;
}

// Takes `count` of an item and writes its change list.
void SpendItem(json& item, std::int64_t count, const json& logData, json& reply) {
    item["now"] = item.value("now", std::int64_t{0}) - count;
    item["spent"] = item.value("spent", std::int64_t{0}) + count;
    reply["funcRes"]["wiChanges"].push_back({{"keys", {"item", item.value("itemID", std::string())}},
                                             {"deltaItem", {{"item", item}, {"delta", -count}}},
                                             {"logData", logData},
                                             {"skipLog", false}});
}

// "gear/upgradeGearV2" {gearGuid, matCGs: [{cgID, cnt}]}: the materials' points (a stored
// stack's GearUpgradePointMat row of its grade and upgrade, a gear-point item's gepPoint) raise
// the gear through its grade's GearUpgradePointReq steps up to GEAR_MAX_UPGRADE; points beyond
// the last step are neither kept nor paid for. Gold = points paid x GEAR_UPGRADE_GOLD_PER_POINT.
// Refusals, changing nothing: "GEAR_NOT_FOUND", "GEAR_MAX_UPGRADE" (the gear is at the last
// step), "INVALID_PARAM" (no materials, a count not above 0, a material twice),
// "GEAR_NOT_ENOUGH" (fewer of a material held than sent), "NOT_ENOUGH_CRN".
json UpgradeGearV2(Call& c) {
    Player& p = *c.player;
    json* gear = FindGear(p, StringField(c.prm, "gearGuid").value_or(""));
    if (gear == nullptr) return Reply("GEAR_NOT_FOUND");
    const json gears = TableRows(c, "Gear");
    const json* row = RowOf(gears, "id", gear->value("typeID", std::string()));
    if (row == nullptr) return Reply("GEAR_NOT_FOUND");
    const int limit = ConstantInt(c, "GEAR_MAX_UPGRADE");
    const int grade = row->value("grade", 0);
    const int step = gear->value("upgrade", 0);
    if (step >= limit) return Reply("GEAR_MAX_UPGRADE");
    const json reqs = TableRows(c, "GearUpgradePointReq");
    std::vector<std::int64_t> cumulative{0};
    for (int k = 1; k <= limit; ++k) {
        const json* r = RowOf(reqs, "id", "GUPR_" + std::to_string(grade) + "_" + std::to_string(k));
        cumulative.push_back(cumulative.back() + (r != nullptr ? r->value("point", 0) : 0));
    }
    const json mats = c.prm.is_object() ? c.prm.value("matCGs", json()) : json();
    if (!mats.is_array() || mats.empty()) return Reply("INVALID_PARAM");
    const json matRows = TableRows(c, "GearUpgradePointMat");
    const json items = TableRows(c, "Item");
    struct Use {
        std::string id;
        int count;
        json* item;  // a gear-point item; none for a stored stack
    };
    std::vector<Use> uses;
    std::set<std::string> seen;
    std::int64_t points = 0;
    for (const json& m : mats) {
        const std::string id = m.is_object() ? m.value("cgID", std::string()) : std::string();
        const int count = m.is_object() && m.contains("cnt") && m["cnt"].is_number_integer() ? m["cnt"].get<int>() : 0;
        if (id.empty() || count <= 0 || !seen.insert(id).second) return Reply("INVALID_PARAM");
        if (const auto cg = ColdGearID::Parse(id)) {
            const json* matGear = RowOf(gears, "id", cg->gearID);
            if (matGear == nullptr || StackCount(p, cg->Text()) < count) return Reply("GEAR_NOT_ENOUGH");
            const json* mr = RowOf(matRows, "id", "GUPM_" + std::to_string(matGear->value("grade", 0)) + "_" + std::to_string(cg->upgrade));
            points += std::int64_t{count} * (mr != nullptr ? mr->value("point", 0) : 0);
            uses.push_back({cg->Text(), count, nullptr});
        } else {
            const json* itemRow = RowOf(items, "id", id);
            json* held = FindItem(p, id);
            if (itemRow == nullptr || itemRow->value("category", std::string()) != "gearpoint" || held == nullptr ||
                held->value("now", std::int64_t{0}) < count)
                return Reply("GEAR_NOT_ENOUGH");
            points += std::int64_t{count} * itemRow->value("gepPoint", 0);
            uses.push_back({id, count, held});
        }
    }
    const std::int64_t total = cumulative[static_cast<std::size_t>(step)] + gear->value("point", 0);
    const std::int64_t paid = std::min(points, cumulative.back() - total);
    const std::int64_t gold = paid * ConstantInt(c, "GEAR_UPGRADE_GOLD_PER_POINT");
    if (Gold(p) < gold) return Reply("NOT_ENOUGH_CRN");

    json r = ChangeReply();
    const json logData = {{"rsn", "equip_upgrade"}, {"add_rsn", ""}};
    for (const Use& u : uses) {
        if (u.item != nullptr) SpendItem(*u.item, u.count, logData, r);
        else AddToStack(p, u.id, -u.count, logData, r);
    }
    if (gold > 0) AddCurrency(p, "gold", -gold, logData, r);
    const std::int64_t reached = total + paid;
    int newStep = step;
    while (newStep < limit && cumulative[static_cast<std::size_t>(newStep + 1)] <= reached) ++newStep;
    const std::int64_t newPoint = newStep >= limit ? 0 : reached - cumulative[static_cast<std::size_t>(newStep)];
    (*gear)["upgrade"] = newStep;
    (*gear)["point"] = newPoint;
    r["funcRes"]["newUpgrade"] = newStep;
    r["funcRes"]["newPoint"] = newPoint;
    return r;
}

// "gear/enchantGear" {gearGuid, itemID}: the monster-card item (category "enchant") goes on the
// gear for its ecCostGold, replacing the one it carried. Refusals, changing nothing:
// "GEAR_NOT_FOUND", "INVALID_PARAM" (not an enchant item), "GEAR_SAME_ENCHANT" (the gear
// carries that item already), "NOT_ENOUGH_ITEM", "NOT_ENOUGH_CRN".
json EnchantGear(Call& c) {
    Player& p = *c.player;
    json* gear = FindGear(p, StringField(c.prm, "gearGuid").value_or(""));
    if (gear == nullptr) return Reply("GEAR_NOT_FOUND");
    const std::string itemID = StringField(c.prm, "itemID").value_or("");
    const json items = TableRows(c, "Item");
    const json* row = RowOf(items, "id", itemID);
    if (row == nullptr || row->value("category", std::string()) != "enchant") return Reply("INVALID_PARAM");
    if (gear->value("mcItemID", std::string()) == itemID) return Reply("GEAR_SAME_ENCHANT");
    json* held = FindItem(p, itemID);
    if (held == nullptr || held->value("now", std::int64_t{0}) < 1) return Reply("NOT_ENOUGH_ITEM");
    const std::int64_t gold = row->value("ecCostGold", 0);
    if (Gold(p) < gold) return Reply("NOT_ENOUGH_CRN");

    json r = ChangeReply();
    const json logData = {{"rsn", "equip_enchant"}, {"add_rsn", ""}};
    SpendItem(*held, 1, logData, r);
    if (gold > 0) AddCurrency(p, "gold", -gold, logData, r);
    (*gear)["mcItemID"] = itemID;
    r["funcRes"]["mcItemID"] = itemID;
    return r;
}


// "hero/expandSlotLimit" {slotLimitID}: one more step of a slot limit for the diamonds of the
// next SlotLimitCount row. Refusals, changing nothing: "INVALID_PARAM" (no such slot limit),
// "SLOT_LIMIT_MAX" (every step bought), "NOT_ENOUGH_CRN".
json ExpandSlotLimit(Call& c) {
    Player& p = *c.player;
    const std::string id = StringField(c.prm, "slotLimitID").value_or("");
    const json limits = TableRows(c, "SlotLimit");
    const json counts = TableRows(c, "SlotLimitCount");
    const json* limit = RowOf(limits, "id", id);
    if (id.empty() || limit == nullptr) return Reply("INVALID_PARAM");
    json& list = p.account["hero"]["arrSlotExpand"];
    if (!list.is_array()) list = json::array();
    json* entry = nullptr;
    for (json& e : list)
        if (e.is_object() && e.value("slotLimitID", std::string()) == id) entry = &e;
    const int n = entry != nullptr ? entry->value("expand", 0) : 0;
    if (n >= limit->value("maxExpand", 0)) return Reply("SLOT_LIMIT_MAX");
    const json* next = RowOf(counts, "id", id + "_" + std::to_string(n + 1));
    const std::int64_t cost = next != nullptr ? next->value("costDiamond", std::int64_t{0}) : 0;
    const json& crns = p.Crns();
    const std::int64_t held =
        crns.contains("diamond") && crns["diamond"].is_object() ? crns["diamond"].value("now", std::int64_t{0}) : 0;
    if (held < cost) return Reply("NOT_ENOUGH_CRN");

    json r = ChangeReply();
    if (cost > 0) AddCurrency(p, "diamond", -cost, {{"rsn", "slot_expand"}, {"add_rsn", ""}}, r);
    if (entry == nullptr) {
        list.push_back({{"slotLimitID", id}, {"expand", 0}});
        entry = &list.back();
    }
    (*entry)["expand"] = n + 1;
    r["funcRes"]["newSlotExpand"] = n + 1;
    return r;
}

// "gear/disassemGears" {gearGuids}: the blacksmith decomposes gear instances no unit wears; they
// leave the account, which keeps the pieces gained by the part of each gear's row as
// "GEAR_PIECE_GA", "GEAR_PIECE_GB" and "GEAR_PIECE_GC" items, and the reply counts them
// (pieceGA, pieceGB, pieceGC: one piece a gear). Refusals, changing nothing: "INVALID_PARAM" (no
// guid, a guid twice, more than the account holds), "GEAR_NOT_FOUND" (a guid the account does
// not hold, or a gear without its row), "GEAR_EQUIPPED" (a unit wears it).
json DisassemGears(Call& c) {
    Player& p = *c.player;
    const json guids = c.prm.value("gearGuids", json());
    if (!guids.is_array() || guids.empty() || guids.size() > Gears(p).size()) return Reply("INVALID_PARAM");
    const json rows = TableRows(c, "Gear");
    std::set<std::string> seen;
    std::array<int, 3> pieces{};
    for (const json& g : guids) {
        if (!g.is_string() || !seen.insert(g.get<std::string>()).second) return Reply("INVALID_PARAM");
        const json* gear = FindGear(p, g.get<std::string>());
        if (gear == nullptr) return Reply("GEAR_NOT_FOUND");
        if (!gear->value("unitGuid", std::string()).empty()) return Reply("GEAR_EQUIPPED");
        const json* row = RowOf(rows, "id", gear->value("typeID", std::string()));
        const std::string part = row != nullptr ? row->value("part", std::string()) : std::string();
        const auto at = std::find(kParts.begin(), kParts.end(), part);
        if (at == kParts.end()) return Reply("GEAR_NOT_FOUND");
        ++pieces[static_cast<std::size_t>(at - kParts.begin())];
    }

    json r = ChangeReply();
    for (const std::string& guid : seen) RemoveGear(p, guid);
    for (std::size_t i = 0; i < kParts.size(); ++i)
        if (pieces[i] > 0) AddItem(p, std::string("GEAR_PIECE_") + kParts[i], pieces[i], {{"rsn", "gear_disassem"}, {"add_rsn", ""}}, r);
    r["funcRes"]["pieceGA"] = pieces[0];
    r["funcRes"]["pieceGB"] = pieces[1];
    r["funcRes"]["pieceGC"] = pieces[2];
    return r;
}

// ---- relics in the concert hall ----
//
// The account's displayed relics are the instances of "gallery"/"relics" (guid, typeID, ...),
// whose relic row names their region and part; the stored relics are the stacks of
// "depot"/"coldRelics" (crID "CR#" + relic id, cnt). Displaying takes one relic of a stack and
// makes an instance of it; taking it down puts its kind back on its stack.

json& DisplayedRelics(Player& p) {
    json& list = p.account["gallery"]["relics"];
    if (!list.is_array()) list = json::array();
    return list;
}

json& ColdRelics(Player& p) {
    json& list = p.account["depot"]["coldRelics"];
    if (!list.is_array()) list = json::array();
    return list;
}

std::int64_t ColdRelicCount(Player& p, const std::string& crID) {
    for (const json& s : ColdRelics(p))
        if (s.is_object() && s.value("crID", std::string()) == crID) return s.value("cnt", std::int64_t{0});
    return 0;
}

const json kRelicLog = {{"rsn", "concert"}, {"add_rsn", ""}};

// Adds `delta` to a relic stack (made when missing) and writes its change list.
void AddToRelicStack(Player& p, const std::string& crID, int delta, json& reply) {
    json& list = ColdRelics(p);
    json* stack = nullptr;
    for (json& s : list)
        if (s.is_object() && s.value("crID", std::string()) == crID) stack = &s;
    if (stack == nullptr) stack = &list.emplace_back(json{{"crID", crID}, {"cnt", 0}});
    (*stack)["cnt"] = stack->value("cnt", std::int64_t{0}) + delta;
    reply["funcRes"]["wiChanges"].push_back(
        {{"keys", {"coldRelic", "add"}}, {"deltaColdRelic", {{"crID", crID}, {"delta", delta}}}, {"logData", kRelicLog}, {"skipLog", false}});
}

// The displayed relic in a region's place of a part: the first instance whose row is of both.
json* DisplayedRelicIn(Player& p, const json& rows, const std::string& region, const std::string& part) {
    for (json& relic : DisplayedRelics(p)) {
        const json* row = relic.is_object() ? RowOf(rows, "id", relic.value("typeID", std::string())) : nullptr;
        if (row != nullptr && row->value("region", std::string()) == region && row->value("part", std::string()) == part) return &relic;
    }
    return nullptr;
}

std::string NewRelicGuid(Player& p) {
    for (std::size_t n = DisplayedRelics(p).size() + 1;; ++n) {
        const std::string guid = "r-n" + std::to_string(n);
        bool used = false;
        for (const json& r : DisplayedRelics(p))
            if (r.is_object() && r.value("guid", std::string()) == guid) used = true;
        if (!used) return guid;
    }
}

void RemoveDisplayedRelic(Player& p, const std::string& guid) {
    json& list = DisplayedRelics(p);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->is_object() && it->value("guid", std::string()) == guid) {
            list.erase(it);
            return;
        }
}

// "gallery/displayRelicV2" {crID}: one relic of the stack is displayed in its row's region and
// part. A free place: the new instance is a "relic" change list and `newRelicGuid` names it. A
// place that displays a relic: that relic goes back to its stack and the new instance is
// `relicUpdated`, which the client makes itself (it took the old one down when it sent);
// `newRelicGuid` names it too. Refusals, changing nothing: "CMDERR_PARAM_PARSE" (no id),
// "RELIC_NOT_FOUND" (no relic row), "RELIC_NOT_ENOUGH" (the stack is empty).
json DisplayRelicV2(Call& c) {
    Player& p = *c.player;
    const auto crID = StringField(c.prm, "crID");
    if (!crID || crID->rfind("CR#", 0) != 0) return Reply("CMDERR_PARAM_PARSE");
    const json rows = TableRows(c, "Relic");
    const json* row = RowOf(rows, "id", crID->substr(3));
    if (row == nullptr) return Reply("RELIC_NOT_FOUND");
    if (ColdRelicCount(p, *crID) < 1) return Reply("RELIC_NOT_ENOUGH");

    json r = ChangeReply();
    json* old = DisplayedRelicIn(p, rows, row->value("region", std::string()), row->value("part", std::string()));
    const bool replacing = old != nullptr;
    // A guid of its own, never the replaced relic's.
    const std::string guid = NewRelicGuid(p);
    if (replacing) {
        const std::string oldGuid = old->value("guid", std::string());
        AddToRelicStack(p, "CR#" + old->value("typeID", std::string()), 1, r);
        RemoveDisplayedRelic(p, oldGuid);
    }
    AddToRelicStack(p, *crID, -1, r);
    const json relic = {{"guid", guid}, {"typeID", row->value("id", std::string())}, {"prefID", ""},
                        {"effectIDs", json::array()}, {"level", 1}, {"mcItemID", ""}, {"createDate", Now()},
                        {"conf", {{"locked", false}, {"newAdded", false}}}};
    DisplayedRelics(p).push_back(relic);
    if (replacing)
        r["funcRes"]["relicUpdated"] = relic;
    else
        r["funcRes"]["wiChanges"].push_back({{"keys", {"relic", "add"}}, {"valRelic", relic}, {"logData", kRelicLog}, {"skipLog", true}});
    r["funcRes"]["newRelic"] = relic;
    r["funcRes"]["newRelicGuid"] = relic["guid"];
    return r;
}

// "gallery/undisplayRelicV2" {relicGuid}: the displayed relic goes back to its stack (the client
// took it down when it sent). Refused with "RELIC_NOT_FOUND" for a guid not displayed, changing
// nothing.
json UndisplayRelicV2(Call& c) {
    Player& p = *c.player;
    const std::string guid = StringField(c.prm, "relicGuid").value_or("");
    const json* relic = nullptr;
    for (const json& r : DisplayedRelics(p))
        if (r.is_object() && !guid.empty() && r.value("guid", std::string()) == guid) relic = &r;
    if (relic == nullptr) return Reply("RELIC_NOT_FOUND");
    json r = ChangeReply();
    AddToRelicStack(p, "CR#" + relic->value("typeID", std::string()), 1, r);
    RemoveDisplayedRelic(p, guid);
    return r;
}

}  // namespace

// "gallery/unsetNewAdded" {relicGuids}: the displayed relics lose their new mark. Refused: an
// empty list ("INVALID_PARAM"), a guid of no displayed relic ("RELIC_NOT_FOUND").
json UnsetNewAddedRelics(Call& c) {
    const json guids = c.prm.is_object() ? c.prm.value("relicGuids", json::array()) : json::array();
    if (!guids.is_array() || guids.empty()) return Reply("INVALID_PARAM");
    std::vector<json*> relics;
    for (const json& g : guids) {
        json* relic = nullptr;
        for (json& r : DisplayedRelics(*c.player))
            if (g.is_string() && r.is_object() && r.value("guid", std::string()) == g.get<std::string>()) relic = &r;
        if (relic == nullptr) return Reply("RELIC_NOT_FOUND");
        relics.push_back(relic);
    }
    for (json* relic : relics) (*relic)["conf"]["newAdded"] = false;
    return Reply("OK");
}

void RegisterGearCommands(CommandTable& t) {
    t.Add("gallery/unsetNewAdded", Needs::Session, UnsetNewAddedRelics);
    t.Add("gear/putOnGearV2", Needs::Session, PutOnGearV2);
    t.Add("gear/putOnGearAutoV2", Needs::Session, PutOnGearAutoV2);
    t.Add("gear/switchGear", Needs::Session, SwitchGear);
    t.Add("gear/takeOffGearV2", Needs::Session, TakeOffGearV2);
    t.Add("gear/takeOffGearAllV2", Needs::Session, TakeOffGearAllV2);
    t.Add("gear/upgradeGearV2", Needs::Session, UpgradeGearV2);
    t.Add("gear/enchantGear", Needs::Session, EnchantGear);
    t.Add("hero/expandSlotLimit", Needs::Session, ExpandSlotLimit);
    t.Add("gear/disassemGears", Needs::Session, DisassemGears);
    t.Add("gallery/displayRelicV2", Needs::Session, DisplayRelicV2);
    t.Add("gallery/undisplayRelicV2", Needs::Session, UndisplayRelicV2);
}

}  // namespace zrtools::fake
