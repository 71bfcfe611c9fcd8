// The inventory: items and their use.
// The area's calls register here over the account model (see README.md: adding a command).
//
// Items are the account's "inven.items" (held "now", "added", "spent", the new mark); using a
// stage-drop item or a value box spends it and grants what it holds.
#include "ServerState.h"

#include <algorithm>
#include <filesystem>

namespace zrtools::fake {

namespace {

constexpr const char* kFecNoItem = "NOT_ENOUGH_ITEM";
constexpr const char* kFecWrongItem = "ITEM_CATEGORY_INVALID";

std::optional<json> ItemRowOf(const Call& c, const std::string& itemID) {
    const auto path = c.server.options.gameDataDir / "tables" / "Item.json";
    if (!std::filesystem::exists(path)) return std::nullopt;
    for (const json& r : json::parse(ReadText(path)).value("rows", json::array()))
        if (r.is_object() && r.value("id", std::string()) == itemID) return r;
    return std::nullopt;
}

json* HeldItem(Player& p, const std::string& itemID) {
    json& items = p.account["inven"]["items"];
    if (!items.is_array()) return nullptr;
    for (json& it : items)
        if (it.is_object() && it.value("itemID", std::string()) == itemID) return &it;
    return nullptr;
}

// Spends `count` of a held item, with its change-list entry.
void SpendItem(json& item, std::int64_t count, const json& logData, json& r) {
    item["now"] = item.value("now", std::int64_t{0}) - count;
    item["spent"] = item.value("spent", std::int64_t{0}) + count;
    r["funcRes"]["wiChanges"].push_back(
        {{"keys", {"item", item.value("itemID", std::string())}}, {"deltaItem", {{"item", item}, {"delta", -count}}}, {"logData", logData}, {"skipLog", false}});
}

void GrantCurrency(Player& p, const std::string& type, std::int64_t amount, const json& logData, json& r) {
    AddCurrency(p, type, amount, logData, r);
    r["funcRes"]["addValuResults"].push_back(
        {{"valuObj", {{"category", "CRN"}, {"CRN", {{"type", type}, {"amount", amount}}}}}, {"addedRes", json::object()}, {"logData", logData}});
}

// The item and count of a use call, checked: the item's row of one of the categories and at
// least that many held.
struct Use {
    json row;
    json* held = nullptr;
    int count = 0;
    std::string fec;
};

Use CheckUse(Call& c, std::initializer_list<const char*> categories) {
    Use u;
    const std::string itemID = StringField(c.prm, "itemID").value_or("");
    const auto count = IntField(c.prm, "count");
    const auto row = ItemRowOf(c, itemID);
    if (!count || *count <= 0 || !row) {
        u.fec = "CMDERR_PARAM_PARSE";
        return u;
    }
    const std::string category = row->value("category", std::string());
    if (std::none_of(categories.begin(), categories.end(), [&](const char* cat) { return category == cat; })) {
        u.fec = kFecWrongItem;
        return u;
    }
    u.row = *row;
    u.count = *count;
    u.held = HeldItem(*c.player, itemID);
    if (u.held == nullptr || u.held->value("now", std::int64_t{0}) < *count) u.fec = kFecNoItem;
    return u;
}

// A stage-drop item gives its currency: the least amount of one item for each item used (this
// server keeps no idle-reward rates to do better).
json UseStageDrop(Call& c) {
    Use u = CheckUse(c, {"stagedrop", "stagedropall"});
    if (!u.fec.empty()) return Reply(u.fec);
    const json logData = {{"rsn", "use_item"}, {"add_rsn", u.row.value("id", std::string())}};
    json r = ChangeReply();
    SpendItem(*u.held, u.count, logData, r);
    if (u.row.value("category", std::string()) == "stagedrop") {
        GrantCurrency(*c.player, u.row.value("sdType", std::string("gold")), std::int64_t{u.row.value("sdMinAmount", 0)} * u.count, logData, r);
    } else {
        for (const char* type : {"essence", "gold", "crystal"}) {
            const std::int64_t least = u.row.value(std::string("sdMin_") + type, 0);
            if (least > 0) GrantCurrency(*c.player, type, least * u.count, logData, r);
        }
    }
    return r;
}

// A value box gives its currencies, each as many times as boxes were opened.
json UseValuBox(Call& c) {
    Use u = CheckUse(c, {"valubox"});
    if (!u.fec.empty()) return Reply(u.fec);
    const json logData = {{"rsn", "use_item"}, {"add_rsn", u.row.value("id", std::string())}};
    json r = ChangeReply();
    SpendItem(*u.held, u.count, logData, r);
    for (const json& v : u.row.value("vbValus", json::array()))
        if (v.value("category", std::string()) == "CRN")
            GrantCurrency(*c.player, v["CRN"].value("type", std::string()), v["CRN"].value("amount", std::int64_t{0}) * u.count, logData, r);
    return r;
}

// Clears the new marks of the items, stored gear and stored relics named.
json UnsetNewAdded(Call& c) {
    for (const char* key : {"itemIDs", "cgIDs", "crIDs"})
        if (c.prm.contains(key) && !c.prm[key].is_null() && !c.prm[key].is_array()) return Reply("CMDERR_PARAM_PARSE");
    for (const json& id : c.prm.value("itemIDs", json::array()))
        if (json* item = id.is_string() ? HeldItem(*c.player, id.get<std::string>()) : nullptr) (*item)["newAdded"] = false;
    json& badge = c.player->account["badge"];
    for (const auto& [key, list] : {std::pair{"cgIDs", "arrNewCGs"}, std::pair{"crIDs", "arrNewCRs"}}) {
        if (!badge.contains(list) || !badge[list].is_array()) continue;
        for (const json& id : c.prm.value(key, json::array()))
            for (json& e : badge[list])
                if (e.value("id", std::string()) == id) e["on"] = false;
    }
    return ChangeReply();
}

// "badge/turnOff" {targetID}: an alert of the account goes off ("badge" -> "arrAlerts"); one
// the account does not have is refused.
json BadgeTurnOff(Call& c) {
    const auto id = StringField(c.prm, "targetID");
    if (!id || id->empty()) return Reply("INVALID_PARAM");
    json& alerts = c.player->account["badge"]["arrAlerts"];
    if (!alerts.is_array()) return Reply("BADGE_NOT_FOUND");
    for (json& e : alerts)
        if (e.value("id", std::string()) == *id) {
            e["on"] = false;
            return ChangeReply();
        }
    return Reply("BADGE_NOT_FOUND");
}

}  // namespace

void RegisterInventoryCommands(CommandTable& t) {
    t.Add("inven/useStageDrop", Needs::Session, UseStageDrop);
    t.Add("inven/useValuBox", Needs::Session, UseValuBox);
    t.Add("inven/unsetNewAdded", Needs::Session, UnsetNewAdded);
    // Badge alerts.
    t.Add("badge/turnOff", Needs::Session, BadgeTurnOff);
}

}  // namespace zrtools::fake
