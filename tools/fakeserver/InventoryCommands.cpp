// The inventory: items and their use.
// The area's calls register here over the account model (see README.md: adding a command).
//
// Items are the account's "inven.items" (held "now", "added", "spent", the new mark); using an
// item spends it and grants what it holds. The stored relics of "depot" are sold here too.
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

// ---- gacha pieces, gacha tickets and unit pieces ----

// A new hero of the account, with its change entry and its result.
void GrantUnit(Call& c, const std::string& unitID, const json& logData, json& r) {
    r["funcRes"]["addValuResults"].push_back(AddUnit(c, unitID, "u-i", logData, r));
}

// The heroes a gacha piece batch or a gacha ticket draws from: this server keeps no odds of its
// own and takes the first gacha run's candidates in turn.
std::optional<std::string> DrawnHero(Call& c) {
    for (const json& run : TableRows(c, "GachaRun")) {
        const json candidates = run.value("gcObj_candis", json::array());
        if (candidates.is_array() && !candidates.empty())
            return candidates[static_cast<std::size_t>(c.server.nextId) % candidates.size()].get<std::string>();
    }
    return std::nullopt;
}

// "inven/useGachaPiece" {itemID, times} and "inven/useUnitPiece" {itemID, times}: each batch
// spends the row's batch size (gpCount, upCount) and gives one hero (a drawn one; the piece's
// own unit). "inven/useGachaTicket" {itemID, count}: each ticket gives a drawn hero.
json UsePieces(Call& c, const char* category, const char* batchField, const char* timesField) {
    const std::string itemID = StringField(c.prm, "itemID").value_or("");
    const auto times = IntField(c.prm, timesField);
    const auto row = ItemRowOf(c, itemID);
    if (!times || *times <= 0 || *times > 1000 || !row) return Reply("CMDERR_PARAM_PARSE");
    if (row->value("category", std::string()) != category) return Reply(kFecWrongItem);
    const std::int64_t batch = batchField != nullptr ? row->value(batchField, 0) : 1;
    if (batch <= 0) return Reply(kFecWrongItem);
    const std::string unitID = std::string(category) == "unitpiece" ? row->value("upUnitID", std::string()) : DrawnHero(c).value_or("");
    if (unitID.empty()) return Reply(kFecWrongItem);
    json* held = HeldItem(*c.player, itemID);
    if (held == nullptr || held->value("now", std::int64_t{0}) < batch * *times) return Reply(kFecNoItem);
    const json logData = {{"rsn", "use_item"}, {"add_rsn", itemID}};
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    SpendItem(*held, batch * *times, logData, r);
    const bool ownUnit = std::string(category) == "unitpiece";
    for (int i = 0; i < *times; ++i) GrantUnit(c, ownUnit || i == 0 ? unitID : DrawnHero(c).value_or(unitID), logData, r);
    return r;
}

json UseGachaPiece(Call& c) { return UsePieces(c, "gachapiece", "gpCount", "times"); }
json UseUnitPiece(Call& c) { return UsePieces(c, "unitpiece", "upCount", "times"); }
json UseGachaTicket(Call& c) { return UsePieces(c, "gachaticket", nullptr, "count"); }

// ---- selectable boxes ----

// An item of the account grows by `count`, with its change-list entry.
void GrantItem(Player& p, const std::string& itemID, std::int64_t count, const json& logData, json& r) {
    json* item = HeldItem(p, itemID);
    if (item == nullptr) {
        json& items = p.account["inven"]["items"];
        if (!items.is_array()) items = json::array();
        items.push_back({{"itemID", itemID}, {"now", 0}, {"added", 0}, {"spent", 0}, {"lastAddDate", Now()}, {"newAdded", true}});
        item = &items.back();
    }
    (*item)["now"] = item->value("now", std::int64_t{0}) + count;
    (*item)["added"] = item->value("added", std::int64_t{0}) + count;
    (*item)["lastAddDate"] = Now();
    r["funcRes"]["wiChanges"].push_back(
        {{"keys", {"item", itemID}}, {"deltaItem", {{"item", *item}, {"delta", count}}}, {"logData", logData}, {"skipLog", false}});
    r["funcRes"]["addValuResults"].push_back(
        {{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", itemID}, {"count", count}}}}}, {"addedRes", json::object()}, {"logData", logData}});
}

// "inven/useSelectable" {itemID, selCounts: [{idx, count}]}: as many boxes as the counts add up
// to are spent, and each named choice of the box's "selValus" is given that many times. Choices
// of currencies and items only; an index out of the list, a count below 1, a choice named twice
// or more boxes than held are refused.
json UseSelectable(Call& c) {
    const std::string itemID = StringField(c.prm, "itemID").value_or("");
    const auto row = ItemRowOf(c, itemID);
    const auto sel = c.prm.find("selCounts");
    if (!row || sel == c.prm.end() || !sel->is_array() || sel->empty()) return Reply("CMDERR_PARAM_PARSE");
    if (row->value("category", std::string()) != "selectable") return Reply(kFecWrongItem);
    const json choices = row->value("selValus", json::array());
    std::vector<std::pair<std::size_t, std::int64_t>> picks;
    std::int64_t total = 0;
    for (const json& s : *sel) {
        const auto idx = s.is_object() ? IntField(s, "idx") : std::nullopt;
        const auto count = s.is_object() ? IntField(s, "count") : std::nullopt;
        if (!idx || !count || *idx < 0 || static_cast<std::size_t>(*idx) >= choices.size() || *count <= 0) return Reply("CMDERR_PARAM_PARSE");
        for (const auto& p : picks)
            if (p.first == static_cast<std::size_t>(*idx)) return Reply("CMDERR_PARAM_PARSE");
        const std::string cat = choices[static_cast<std::size_t>(*idx)].value("category", std::string());
        if (cat != "CRN" && cat != "ITM") return Reply(kFecWrongItem);
        picks.emplace_back(static_cast<std::size_t>(*idx), *count);
        total += *count;
    }
    json* held = HeldItem(*c.player, itemID);
    if (held == nullptr || held->value("now", std::int64_t{0}) < total) return Reply(kFecNoItem);
    const json logData = {{"rsn", "use_item"}, {"add_rsn", itemID}};
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    SpendItem(*held, total, logData, r);
    for (const auto& [idx, count] : picks) {
        const json& v = choices[idx];
        if (v.value("category", std::string()) == "CRN")
            GrantCurrency(*c.player, v["CRN"].value("type", std::string()), v["CRN"].value("amount", std::int64_t{0}) * count, logData, r);
        else
            GrantItem(*c.player, v["ITM"].value("itemID", std::string()), v["ITM"].value("count", std::int64_t{1}) * count, logData, r);
    }
    return r;
}

// ---- stored relics ----

// "gallery/sellRelicV2" {crIDCounts: [{crID, count}]}: each stack of the depot loses `count`
// relics and the account gets the sell price of the relic's grade for each. The client lowers
// its stacks itself when it sends the sale, so the reply carries only the gold's change entry
// (a stack entry would lower them twice). A stack named twice, one the depot does not hold that
// many of, or a relic without a price are refused.
json SellRelic(Call& c) {
    const auto list = c.prm.find("crIDCounts");
    if (list == c.prm.end() || !list->is_array() || list->empty()) return Reply("CMDERR_PARAM_PARSE");
    json& stacks = c.player->account["depot"]["coldRelics"];
    if (!stacks.is_array()) stacks = json::array();
    const json relics = TableRows(c, "Relic"), prices = TableRows(c, "RelicSellPrice");
    struct Sale {
        json* stack;
        std::int64_t count, gold;
    };
    std::vector<Sale> sales;
    for (const json& e : *list) {
        const auto crID = e.is_object() ? StringField(e, "crID") : std::nullopt;
        const auto count = e.is_object() ? IntField(e, "count") : std::nullopt;
        if (!crID || !count || *count <= 0) return Reply("CMDERR_PARAM_PARSE");
        json* stack = nullptr;
        for (json& s : stacks)
            if (s.is_object() && s.value("crID", std::string()) == *crID) stack = &s;
        if (stack == nullptr || stack->value("cnt", std::int64_t{0}) < *count) return Reply("RELIC_NOT_ENOUGH");
        for (const Sale& s : sales)
            if (s.stack == stack) return Reply("CMDERR_PARAM_PARSE");
        const std::string relicID = crID->rfind("CR#", 0) == 0 ? crID->substr(3) : *crID;
        std::optional<std::int64_t> price;
        for (const json& rl : relics)
            if (rl.value("id", std::string()) == relicID)
                for (const json& p : prices)
                    if (p.value("grade", -1) == rl.value("grade", 0)) price = p.value("priceAmt", std::int64_t{0});
        if (!price) return Reply("RELIC_NOT_FOUND");
        sales.push_back({stack, *count, *price * *count});
    }
    const json logData = {{"rsn", "sell_relic"}};
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    std::int64_t gold = 0;
    for (const Sale& s : sales) {
        (*s.stack)["cnt"] = s.stack->value("cnt", std::int64_t{0}) - s.count;
        gold += s.gold;
    }
    if (gold > 0) GrantCurrency(*c.player, "gold", gold, logData, r);
    return r;
}

// "inven/sellItems" {itemIDs, counts}: sells held items for gold, each at its row's
// "sellPriceAmt"; an item without a price, an unknown or repeated item, a count that is not
// positive or more than is held refuses the whole sale. Its entries are pre-changes.
json SellItems(Call& c) {
    const auto ids = c.prm.find("itemIDs");
    const auto counts = c.prm.find("counts");
    if (ids == c.prm.end() || counts == c.prm.end() || !ids->is_array() || !counts->is_array() || ids->empty() || ids->size() != counts->size())
        return Reply("CMDERR_PARAM_PARSE");
    const json rows = TableRows(c, "Item");
    struct Sale {
        json* held;
        std::int64_t count;
    };
    std::vector<Sale> sales;
    std::int64_t gold = 0;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        const json& id = (*ids)[i];
        const json& count = (*counts)[i];
        if (!id.is_string() || !count.is_number_integer() || count.get<std::int64_t>() <= 0) return Reply("CMDERR_PARAM_PARSE");
        const std::string itemID = id.get<std::string>();
        std::int64_t price = 0;
        bool known = false;
        for (const json& r : rows)
            if (r.is_object() && r.value("id", std::string()) == itemID) {
                known = true;
                price = r.value("sellPriceAmt", std::int64_t{0});
            }
        if (!known) return Reply("ITEM_NOT_FOUND");
        if (price <= 0) return Reply("ITEM_NOT_SELLABLE");
        json* held = HeldItem(*c.player, itemID);
        if (held == nullptr || held->value("now", std::int64_t{0}) < count.get<std::int64_t>()) return Reply("ITEM_NOT_ENOUGH");
        for (const Sale& s : sales)
            if (s.held == held) return Reply("CMDERR_PARAM_PARSE");
        sales.push_back({held, count.get<std::int64_t>()});
        gold += std::min<std::int64_t>(price * count.get<std::int64_t>(), std::int64_t{1} << 40);
    }
    const json logData = {{"rsn", "sell_items"}};
    json r = ChangeReply();
    AddCurrency(*c.player, "gold", gold, logData, r);
    for (const Sale& s : sales) SpendItem(*s.held, s.count, logData, r);
    // The client shows the gold and the spent cards itself when it sends the sale: the entries
    // come back as its pre-changes (the gold first, then the items in the order sent), which it
    // checks and logs but does not apply again.
    r["funcRes"]["preWICs"] = std::move(r["funcRes"]["wiChanges"]);
    r["funcRes"]["wiChanges"] = json::array();
    return r;
}

// "inven/sellItem" {itemID, count}: the sale of one item, answered as "inven/sellItems" answers
// a list of that one item.
json SellItem(Call& c) {
    const auto id = c.prm.find("itemID");
    const auto count = c.prm.find("count");
    if (id == c.prm.end() || count == c.prm.end()) return Reply("CMDERR_PARAM_PARSE");
    const json one = {{"itemIDs", json::array({*id})}, {"counts", json::array({*count})}};
    Call single{c.server, c.cmd, one, c.ses, c.player};
    return SellItems(single);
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

// ---- exchanges ----

// What the account holds of a currency or an item.
std::int64_t HeldOf(Player& p, const json& valu) {
    const std::string category = valu.value("category", std::string());
    if (category == "CRN") {
        const json& crns = p.Crns();
        const std::string type = valu["CRN"].value("type", std::string());
        return crns.is_object() && crns.contains(type) ? crns[type].value("now", std::int64_t{0}) : 0;
    }
    const json& items = p.account["inven"]["items"];
    const std::string id = valu["ITM"].value("itemID", std::string());
    if (items.is_array())
        for (const json& i : items)
            if (i.is_object() && i.value("itemID", std::string()) == id) return i.value("now", std::int64_t{0});
    return 0;
}

// The amount of a currency or an item valuable; 0 for another category or a bad record.
std::int64_t AmountOf(const json& valu) {
    if (!valu.is_object()) return 0;
    const std::string category = valu.value("category", std::string());
    if (category == "CRN" && valu.contains("CRN")) return valu["CRN"].value("amount", std::int64_t{0});
    if (category == "ITM" && valu.contains("ITM")) return valu["ITM"].value("count", std::int64_t{0});
    return 0;
}

void AddValu(Player& p, const json& valu, std::int64_t sign, const json& logData, json& r) {
    if (valu.value("category", std::string()) == "CRN")
        AddCurrency(p, valu["CRN"].value("type", std::string()), sign * AmountOf(valu), logData, r);
    else AddItem(p, valu["ITM"].value("itemID", std::string()), sign * AmountOf(valu), logData, r);
}

// "exchange/exchange" {exchangeID}: the game data's exchange of that id pays its cost (a
// currency or an item) for its results (currencies and items), each with its change-list entry
// and grant result. Refused: an unknown id or one this server cannot pay ("INVALID_EXCHANGE"),
// a cost the account does not hold ("NOT_ENOUGH_VALU"); a refusal changes nothing.
json Exchange(Call& c) {
    const std::string id = StringField(c.prm, "exchangeID").value_or("");
    const json rows = TableRows(c, "Exchange");
    const json* row = nullptr;
    for (const json& r : rows)
        if (r.is_object() && !id.empty() && r.value("id", std::string()) == id) row = &r;
    if (row == nullptr) return Reply("INVALID_EXCHANGE");
    const json cost = row->value("costValu", json::object());
    const json results = row->value("arrResValus", json::array());
    if (AmountOf(cost) <= 0 || !results.is_array()) return Reply("INVALID_EXCHANGE");
    for (const json& v : results)
        if (AmountOf(v) <= 0) return Reply("INVALID_EXCHANGE");
    Player& p = *c.player;
    if (HeldOf(p, cost) < AmountOf(cost)) return Reply("NOT_ENOUGH_VALU");
    json r = ChangeReply();
    const json logData = {{"rsn", "exchange"}, {"add_rsn", id}};
    AddValu(p, cost, -1, logData, r);
    json added = json::array();
    for (const json& v : results) {
        AddValu(p, v, 1, logData, r);
        added.push_back({{"valuObj", v}, {"addedRes", json::object()}, {"logData", logData}});
    }
    r["funcRes"]["addValuResults"] = added;
    return r;
}

}  // namespace

void RegisterInventoryCommands(CommandTable& t) {
    t.Add("exchange/exchange", Needs::Session, Exchange);
    t.Add("inven/useStageDrop", Needs::Session, UseStageDrop);
    t.Add("inven/useValuBox", Needs::Session, UseValuBox);
    t.Add("inven/unsetNewAdded", Needs::Session, UnsetNewAdded);
    t.Add("inven/useGachaPiece", Needs::Session, UseGachaPiece);
    t.Add("inven/useUnitPiece", Needs::Session, UseUnitPiece);
    t.Add("inven/useGachaTicket", Needs::Session, UseGachaTicket);
    t.Add("inven/useSelectable", Needs::Session, UseSelectable);
    t.Add("gallery/sellRelicV2", Needs::Session, SellRelic);
    t.Add("inven/sellItems", Needs::Session, SellItems);
    t.Add("inven/sellItem", Needs::Session, SellItem);
    // Badge alerts.
    t.Add("badge/turnOff", Needs::Session, BadgeTurnOff);
}

}  // namespace zrtools::fake
