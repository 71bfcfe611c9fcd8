// The account model's pieces that more than one area uses: the change-list entries they write
// beside the change itself, and the lookups of what an account owns.
#include "ServerState.h"

#include <algorithm>
#include <limits>

namespace zrtools::fake {

// Changes a balance and appends the matching entry to the reply's "wiChanges", so the two stay in
// step. The amount is signed: from now 100, added 100, spent 0, a call with -30 leaves now 70,
// added 100, spent 30. The balance is not checked; a caller that takes currency must refuse first,
// as ResetBuff does.
void AddCurrency(Player& p, const std::string& type, std::int64_t amount, const json& logData, json& reply) {
    json& held = p.Crns()[type];
    held["now"] = held.value("now", std::int64_t{0}) + amount;
    if (amount > 0) held["added"] = held.value("added", std::int64_t{0}) + amount;
    if (!held.contains("added")) held["added"] = 0;
    if (amount < 0) held["spent"] = held.value("spent", std::int64_t{0}) - amount;
    if (!held.contains("spent")) held["spent"] = 0;
    // Built last, because the entry carries a copy of the whole currency record as it stands after
    // the change.
    reply["funcRes"]["wiChanges"].push_back(
        {{"keys", {"currency", type}}, {"deltaCrn", {{"crn", held}, {"delta", amount}}}, {"logData", logData}, {"skipLog", false}});
}

void AddItem(Player& p, const std::string& itemID, std::int64_t amount, const json& logData, json& reply) {
    json& items = p.account["inven"]["items"];
    if (!items.is_array()) items = json::array();
    // The search runs to the end, so with duplicate entries the last one is changed.
    json* item = nullptr;
    for (json& i : items)
        if (i.is_object() && i.value("itemID", std::string()) == itemID) item = &i;
    if (item == nullptr)
        item = &items.emplace_back(json{{"itemID", itemID}, {"now", 0}, {"added", 0}, {"spent", 0}, {"lastAddDate", Now()}, {"newAdded", true}});
    (*item)["now"] = item->value("now", std::int64_t{0}) + amount;
    if (amount > 0) {
        (*item)["added"] = item->value("added", std::int64_t{0}) + amount;
        (*item)["lastAddDate"] = Now();
        (*item)["newAdded"] = true;
    } else {
        (*item)["spent"] = item->value("spent", std::int64_t{0}) - amount;
    }
    reply["funcRes"]["wiChanges"].push_back(
        {{"keys", {"item", itemID}}, {"deltaItem", {{"item", *item}, {"delta", amount}}}, {"logData", logData}, {"skipLog", false}});
}

// The new guid goes into the stored unit, the change entry and the returned value, which has the
// shape of the entries FinishBattle lists under "addValuResults".
json AddUnit(Call& c, const std::string& unitID, const std::string& guidPrefix, const json& logData, json& reply) {
    const std::string guid = guidPrefix + std::to_string(c.server.TakeId());
    const json unit = {{"meta", {{"typeID", unitID}, {"guid", guid}}},
                       {"growth", {{"level", 1}, {"upperPsvLv", 0}}},
                       {"gears", {{"GA", ""}, {"GB", ""}, {"GC", ""}}},
                       {"hashtag", {{"point", 0}, {"activeIDs", json::array()}}},
                       {"conf", {{"locked", false}, {"newAdded", true}}},
                       {"createDate", Now()}};
    json& units = c.player->account["units"];
    if (!units.is_array()) units = json::array();
    units.push_back(unit);
    reply["funcRes"]["wiChanges"].push_back({{"keys", {"unit", "add"}}, {"valUnit", unit}, {"logData", logData}, {"skipLog", false}});
    return {{"valuObj", {{"category", "UNT"}, {"UNT", {{"unitID", unitID}}}}}, {"addedRes", {{"unitGuid", guid}}}, {"logData", logData}};
}

// The level can rise but not fall, as the search starts from the old one. With rows for level 2 at
// 100 points and level 3 at 300, 80 points plus 50 give 130 and level 2; taking 100 off later
// leaves 30 points and still level 2. Rows may come in any order.
void AddVipPoints(Player& p, std::int64_t points, const json& levelRows, json& reply) {
    json& shop = p.account["hero"]["shop"];
    if (!shop.is_object()) shop = json::object();
    const std::int64_t oldPoint = shop.value("vipPoint", std::int64_t{0});
    const int oldLevel = shop.value("vipLevel", 0);
    const std::int64_t newPoint = std::clamp<std::int64_t>(oldPoint + points, 0, std::numeric_limits<std::int32_t>::max());
    int newLevel = oldLevel;
    if (levelRows.is_array())
        for (const json& row : levelRows)
            if (row.is_object() && row.value("vipPoint", std::int64_t{0}) <= newPoint) newLevel = std::max(newLevel, row.value("level", 0));
    shop["vipPoint"] = newPoint;
    shop["vipLevel"] = newLevel;
    reply["funcRes"]["wiChanges"].push_back(
        {{"keys", {"vip", "change"}}, {"valVip", {{"oldLv", oldLevel}, {"newLv", newLevel}, {"oldPt", oldPoint}, {"newPt", newPoint}}}});
}

namespace {

// Returns a pointer to the whole element inside the list, so writes through it change the account;
// it must not be kept across an addition to the list, which can move the elements. inMeta tells
// whether the key sits under "meta" or on the element.
json* FindIn(json& list, const char* guidKey, const std::string& guid, bool inMeta) {
    if (!list.is_array()) return nullptr;
    for (json& e : list) {
        if (!e.is_object()) continue;
        const json* fields = &e;
        if (inMeta) {
            const auto meta = e.find("meta");
            if (meta == e.end()) continue;
            fields = &*meta;
        }
        if (fields->is_object() && fields->value(guidKey, std::string()) == guid) return &e;
    }
    return nullptr;
}

}  // namespace

// Units carry their guid under "meta", as AddUnit writes it. Looking up with find keeps a search
// from adding an empty "units" to the account.
json* FindUnit(Player& p, const std::string& guid) {
    const auto units = p.account.find("units");
    return units == p.account.end() ? nullptr : FindIn(*units, "guid", guid, true);
}

json* FindGear(Player& p, const std::string& guid) {
    const auto gears = p.account.find("gears");
    return gears == p.account.end() ? nullptr : FindIn(*gears, "guid", guid, false);
}

}  // namespace zrtools::fake
