// The shop and the gacha: products, passes, subscriptions, rounds and draws.
// The area's calls register here over the account model (see README.md: adding a command).
//
// Prices and rewards are game currencies (the shop's records of the game data); a product with
// an in-app price has no store here and is refused. The refresh periods of the shop pages and the
// product openings are the content openings of the game data (`tables/ContOpen.json` beside the
// other tables): a page open id names a "GDShopPageRefresh" row whose content id is the page, a
// product open id a "GDShopPrd" row whose content id is the product.
#include "ServerState.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <variant>

namespace zrtools::fake {

namespace {

constexpr const char* kFecContOpenInvalid = "SHOPPRD_CONTOPEN_INVALID";
constexpr const char* kFecNoProduct = "SHOPPRD_NOT_FOUND";
constexpr const char* kFecStepInvalid = "SHOPPRD_STEP_INVALID";  // not the product the display offers now
constexpr const char* kFecSoldOut = "SHOPPRD_SOLD_OUT";
constexpr const char* kFecInAppOnly = "SHOPPRD_INAPP_ONLY";  // bought in a store, never with currency
constexpr const char* kFecNotEnough = "CRN_NOT_ENOUGH";
constexpr const char* kFecSubscrNotActive = "SUBSCR_NOT_ACTIVE";
constexpr const char* kFecOutOfClaimDay = "OUT_OF_CLAIM_DAY";
constexpr const char* kFecInvalidOpenID = "INVALID_OPEN_ID";

std::optional<json> RowWith(const json& rows, const char* key, const json& value) {
    for (const json& r : rows)
        if (r.is_object() && r.contains(key) && r.at(key) == value) return r;
    return std::nullopt;
}

json& ShopList(Player& p, const char* list) {
    json& shop = p.account["shop"];
    if (!shop.is_object()) shop = json::object();
    json& l = shop[list];
    if (!l.is_array()) l = json::array();
    return l;
}

json* FindIn(json& list, const char* key, const json& value) {
    for (json& e : list)
        if (e.is_object() && e.contains(key) && e.at(key) == value) return &e;
    return nullptr;
}

// "<feature>@<instID>" or "<feature>@<instID>#<n>": the content-opening row it names, none when
// it names no row of that feature.
std::optional<json> Opening(const Call& c, const std::string& openID, const char* feature) {
    const std::string prefix = std::string(feature) + "@";
    if (openID.rfind(prefix, 0) != 0) return std::nullopt;
    std::string inst = openID.substr(prefix.size());
    if (const auto hash = inst.find('#'); hash != std::string::npos) inst = inst.substr(0, hash);
    for (const json& r : TableRows(c, "ContOpen"))
        if (r.value("feature", std::string()) == feature && r.value("instID", std::string()) == inst) return r;
    return std::nullopt;
}

struct Crn {
    std::string type;
    std::int64_t amount = 0;
};

std::optional<Crn> CurrencyOf(const json& valu) {
    if (!valu.is_object() || valu.value("category", std::string()) != "CRN" || !valu.contains("CRN")) return std::nullopt;
    return Crn{valu["CRN"].value("type", std::string()), valu["CRN"].value("amount", std::int64_t{0})};
}

// The currencies a list of valuables adds; none when one of them is not a currency.
std::optional<std::vector<Crn>> Currencies(const json& valus) {
    std::vector<Crn> out;
    if (!valus.is_array()) return out;
    for (const json& v : valus) {
        auto crn = CurrencyOf(v);
        if (!crn) return std::nullopt;
        out.push_back(*crn);
    }
    return out;
}

void Grant(Player& p, const std::vector<Crn>& crns, json& r) {
    for (const Crn& crn : crns) {
        AddCurrency(p, crn.type, crn.amount, json::object(), r);
        r["funcRes"]["addValuResults"].push_back({{"valuObj", {{"category", "CRN"}, {"CRN", {{"type", crn.type}, {"amount", crn.amount}}}}}});
    }
}

struct Itm {
    std::string itemID;
    std::int64_t count = 0;
};

// The goods of a product: currencies and items; none when one of them is neither.
struct Goods {
    std::vector<Crn> crns;
    std::vector<Itm> items;
};
std::optional<Goods> GoodsOf(const json& valus) {
    Goods g;
    if (!valus.is_array()) return g;
    for (const json& v : valus) {
        if (auto crn = CurrencyOf(v)) {
            g.crns.push_back(*crn);
            continue;
        }
        if (!v.is_object() || v.value("category", std::string()) != "ITM" || !v.contains("ITM") || !v["ITM"].is_object()) return std::nullopt;
        const Itm item{v["ITM"].value("itemID", std::string()), v["ITM"].value("count", std::int64_t{0})};
        if (item.itemID.empty() || item.count <= 0) return std::nullopt;
        g.items.push_back(item);
    }
    return g;
}

// What buying a product costs and gives, checked against the account; the refusal's code when
// it cannot be bought.
struct Purchase {
    std::optional<Crn> price;
    std::vector<Crn> rewards;
    std::vector<Itm> items;
    std::int32_t buyCount = 0;  // the buys before this one
};

std::variant<Purchase, std::string> PriceAndRewards(Player& p, const json& prd) {
    if (!prd.value("priceInApp", std::string()).empty()) return std::string(kFecInAppOnly);
    Purchase buy;
    if (const json* bought = FindIn(ShopList(p, "shopPrds"), "id", prd.at("id"))) buy.buyCount = bought->value("buyCount", 0);
    if (!prd.value("priceFree", false)) {
        buy.price = CurrencyOf(prd.value("priceValu", json()));
        if (!buy.price) return std::string(kFecNoProduct);
        if (p.Crns()[buy.price->type].value("now", std::int64_t{0}) < buy.price->amount) return std::string(kFecNotEnough);
    }
    auto rewards = GoodsOf(prd.value("arrValus", json::array()));
    auto bonus = Currencies(prd.value("firstBonusValus", json::array()));
    if (!rewards || !bonus) return std::string(kFecNoProduct);
    buy.rewards = rewards->crns;
    buy.items = rewards->items;
    if (buy.buyCount < 1) buy.rewards.insert(buy.rewards.end(), bonus->begin(), bonus->end());
    return buy;
}

// A new hero of the account, with its change entry; its grant result.
json NewUnit(Call& c, const std::string& unitID, const json& logData, json& r) { return AddUnit(c, unitID, "u-g", logData, r); }

// An item of the account grows by its count, with its change entry and its result.
void GrantItem(Player& p, const Itm& itm, const json& logData, json& r) {
    json& items = p.account["inven"]["items"];
    if (!items.is_array()) items = json::array();
    json* item = FindIn(items, "itemID", itm.itemID);
    if (item == nullptr) item = &items.emplace_back(json{{"itemID", itm.itemID}, {"now", 0}, {"added", 0}, {"spent", 0}, {"newAdded", true}});
    (*item)["now"] = item->value("now", std::int64_t{0}) + itm.count;
    (*item)["added"] = item->value("added", std::int64_t{0}) + itm.count;
    (*item)["lastAddDate"] = Now();
    r["funcRes"]["wiChanges"].push_back(
        {{"keys", {"item", itm.itemID}}, {"deltaItem", {{"item", *item}, {"delta", itm.count}}}, {"logData", logData}, {"skipLog", false}});
    r["funcRes"]["addValuResults"].push_back(
        {{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", itm.itemID}, {"count", itm.count}}}}}, {"addedRes", json::object()}, {"logData", logData}});
}

// The heroes of a box are the first gacha run's candidates in turn (this server keeps no odds).
std::vector<std::string> BoxCandidates(const Call& c) {
    for (const json& run : TableRows(c, "GachaRun")) {
        const json candidates = run.value("gcObj_candis", json::array());
        if (candidates.is_array() && !candidates.empty()) return candidates.get<std::vector<std::string>>();
    }
    return {};
}

// The gacha-ticket goods of a box product ("marketBoxType" above 0): a box is opened at once,
// so each ticket is a hero of the box, not an item.
bool IsBoxTicket(const Call& c, const json& prd, const Itm& itm) {
    if (prd.value("marketBoxType", 0) <= 0) return false;
    const auto row = RowWith(TableRows(c, "Item"), "id", itm.itemID);
    return row && row->value("category", std::string()) == "gachaticket";
}

void Pay(Call& c, const json& prd, const Purchase& buy, json& r) {
    Player& p = *c.player;
    if (buy.price) AddCurrency(p, buy.price->type, -buy.price->amount, json::object(), r);
    Grant(p, buy.rewards, r);
    const json logData = {{"rsn", "shop_buy"}, {"add_rsn", prd.at("id")}};
    json drawn = json::array();
    const std::vector<std::string> candidates = BoxCandidates(c);
    for (const Itm& itm : buy.items) {
        if (!IsBoxTicket(c, prd, itm)) {
            GrantItem(p, itm, logData, r);
            continue;
        }
        for (std::int64_t i = 0; i < itm.count; ++i)
            drawn.push_back(NewUnit(c, candidates[static_cast<std::size_t>(c.server.nextId) % candidates.size()], logData, r));
    }
    // The box's heroes come as one result that stands for the draw.
    if (!drawn.empty()) {
        r["funcRes"]["addValuResults"].push_back({{"addedValusByGacha", drawn}, {"addedRes", json::object()}, {"logData", logData}});
        r["funcRes"]["marketBoxType"] = prd.value("marketBoxType", 0);
    }
    json& bought = ShopList(p, "shopPrds");
    json* record = FindIn(bought, "id", prd.at("id"));
    if (record == nullptr) record = &bought.emplace_back(json{{"id", prd.at("id")}, {"buyCount", 0}});
    (*record)["buyCount"] = buy.buyCount + 1;
    r["funcRes"]["wiChanges"].push_back({{"keys", {"shop", "prdcount"}}, {"valShopPrd", *record}});
}

// A running targeted offer of the product counts as bought (the next login reply says so; the
// buy reply itself carries no offer state).
void MarkOffersBought(const Call& c, Player& p, const std::string& prdID) {
    for (const json& row : TableRows(c, "ShopCRM")) {
        if (row.value("shopPrdID", std::string()) != prdID) continue;
        json* offer = FindIn(ShopList(p, "crms"), "crmID", row.value("id", std::string()));
        if (offer != nullptr && offer->value("startDate", 0.0) > 0) (*offer)["purchased"] = true;
    }
}

// "shop/buyPrdV3" {pageOpenID, shopPrdID}: the product the display offers now, in the page's
// refresh period; the display steps on, and a loop ends when its last product is bought.
json BuyPrdV3(Call& c) {
    Player& p = *c.player;
    const auto pageOpenID = StringField(c.prm, "pageOpenID");
    const auto prdID = StringField(c.prm, "shopPrdID");
    if (!pageOpenID || !prdID) return Reply("INVALID_PARAM");
    const json products = TableRows(c, "ShopPrd");
    const auto prd = RowWith(products, "id", *prdID);
    if (!prd) return Reply(kFecNoProduct);
    const auto display = RowWith(TableRows(c, "ShopDisplay"), "id", prd->value("display", std::string()));
    if (!display) return Reply(kFecNoProduct);
    const auto opening = Opening(c, *pageOpenID, "GDShopPageRefresh");
    if (!opening || opening->value("cmTypeID", std::string()) != display->value("page", std::string())) return Reply(kFecContOpenInvalid);
    std::vector<std::string> steps;
    for (const json& r : products)
        if (r.value("display", std::string()) == display->at("id")) steps.push_back(r.at("id"));
    json state = {{"id", display->at("id")}, {"openID", *pageOpenID}, {"stepIdx", 0}, {"loopCount", 0}};
    json& displays = ShopList(p, "displays");
    json* stored = FindIn(displays, "id", display->at("id"));
    if (stored != nullptr && stored->value("openID", std::string()) == *pageOpenID) state = *stored;
    const int limit = display->value("buyCount", 0);
    if (limit > 0 && state.value("loopCount", 0) >= limit) return Reply(kFecSoldOut);
    const auto step = static_cast<std::size_t>(std::max(0, state.value("stepIdx", 0)));
    if (steps.empty() || steps[std::min(step, steps.size() - 1)] != *prdID) return Reply(kFecStepInvalid);
    auto priced = PriceAndRewards(p, *prd);
    if (const auto* refusal = std::get_if<std::string>(&priced)) return Reply(*refusal);
    const Purchase buy = std::get<Purchase>(priced);
    if (prd->value("marketBoxType", 0) > 0 && BoxCandidates(c).empty()) return Reply(kFecNoProduct);

    json r = ChangeReply();
    Pay(c, *prd, buy, r);
    if (step + 1 >= steps.size()) {
        state["stepIdx"] = 0;
        state["loopCount"] = state.value("loopCount", 0) + 1;
    } else {
        state["stepIdx"] = static_cast<int>(step) + 1;
    }
    if (stored != nullptr) *stored = state;
    else displays.push_back(state);
    // The exploration track's product i unlocks the i-th exploration group.
    if (display->value("prdType", std::string()) == "SPEWORLD") {
        const auto position = static_cast<std::size_t>(std::find(steps.begin(), steps.end(), *prdID) - steps.begin());
        const json groups = TableRows(c, "ShopSpeWorldGroup");
        if (position < groups.size()) {
            const int group = groups[position].value("index", 0);
            json& unlocked = p.account["hero"]["shop"]["speWorldUnlock"];
            if (!unlocked.is_array()) unlocked = json::array();
            if (std::find(unlocked.begin(), unlocked.end(), json(group)) == unlocked.end()) unlocked.push_back(group);
            r["funcRes"]["wiChanges"].push_back({{"keys", {"shop", "openspeworld"}}, {"valInt", group}});
        }
    }
    MarkOffersBought(c, p, *prdID);
    r["funcRes"]["newDisplay"] = state;
    r["funcRes"]["mailSent"] = false;
    return r;
}

// The buys of an opened product in its period: the play count of its open id
// (`account.contopen.arrInsts`), 0 before the first.
int PlayCountOf(Player& p, const std::string& openID) {
    const json& co = p.account["contopen"];
    if (co.is_object() && co.contains("arrInsts") && co["arrInsts"].is_array())
        for (const json& i : co["arrInsts"])
            if (i.is_object() && i.value("openID", std::string()) == openID) return i.value("playCount", 0);
    return 0;
}

void SetPlayCount(Player& p, const std::string& openID, int count, json& r) {
    json& co = p.account["contopen"];
    if (!co.is_object()) co = json::object();
    json& insts = co["arrInsts"];
    if (!insts.is_array()) insts = json::array();
    json* entry = FindIn(insts, "openID", openID);
    if (entry == nullptr) entry = &insts.emplace_back(json{{"openID", openID}, {"playCount", 0}, {"instVals", json::array()}});
    (*entry)["playCount"] = count;
    r["funcRes"]["wiChanges"].push_back({{"keys", {"coInst", openID, "playCount"}}, {"valInt", count}});
}

// "shop/buyPrdV2" {prdOpenID}: a product opened on its own ("GDShopPrd"), with currency; an
// opening with a buy limit (`cmPlayCnt`) counts the buys of its period and refuses once they
// reach it. A box product opens its box at once: its heroes come in one result of the draw.
json BuyPrdV2(Call& c) {
    Player& p = *c.player;
    const auto openID = StringField(c.prm, "prdOpenID");
    if (!openID) return Reply("INVALID_PARAM");
    const auto opening = Opening(c, *openID, "GDShopPrd");
    if (!opening) return Reply(kFecContOpenInvalid);
    const auto prd = RowWith(TableRows(c, "ShopPrd"), "id", opening->value("cmTypeID", std::string()));
    if (!prd) return Reply(kFecNoProduct);
    const int limit = opening->value("cmPlayCnt", 0);
    const int played = PlayCountOf(p, *openID);
    if (limit > 0 && played >= limit) return Reply(kFecSoldOut);
    auto priced = PriceAndRewards(p, *prd);
    if (const auto* refusal = std::get_if<std::string>(&priced)) return Reply(*refusal);
    if (prd->value("marketBoxType", 0) > 0 && BoxCandidates(c).empty()) return Reply(kFecNoProduct);
    json r = ChangeReply();
    Pay(c, *prd, std::get<Purchase>(priced), r);
    if (limit > 0) SetPlayCount(p, *openID, played + 1, r);
    return r;
}

// "shop/refreshPage" {pageOpenID}: every display of the page starts again in that period.
json RefreshPage(Call& c) {
    Player& p = *c.player;
    const auto pageOpenID = StringField(c.prm, "pageOpenID");
    if (!pageOpenID) return Reply("INVALID_PARAM");
    const auto opening = Opening(c, *pageOpenID, "GDShopPageRefresh");
    if (!opening) return Reply(kFecContOpenInvalid);
    const std::string page = opening->value("cmTypeID", std::string());
    json r = ChangeReply();
    r["funcRes"]["newDisplays"] = json::array();
    json& displays = ShopList(p, "displays");
    for (const json& d : TableRows(c, "ShopDisplay")) {
        if (d.value("page", std::string()) != page) continue;
        json* stored = FindIn(displays, "id", d.at("id"));
        if (stored != nullptr && stored->value("openID", std::string()) == *pageOpenID) continue;
        const json state = {{"id", d.at("id")}, {"openID", *pageOpenID}, {"stepIdx", 0}, {"loopCount", 0}};
        if (stored != nullptr) *stored = state;
        else displays.push_back(state);
        r["funcRes"]["newDisplays"].push_back(state);
    }
    return r;
}

// "shop/claimSubscr" {subscrID, claimDay}: today's delivery of an active subscription, once.
json ClaimSubscr(Call& c) {
    Player& p = *c.player;
    const auto id = StringField(c.prm, "subscrID");
    const auto day = IntField(c.prm, "claimDay");
    if (!id || !day) return Reply("INVALID_PARAM");
    json* record = FindIn(ShopList(p, "subscrs"), "id", *id);
    const auto row = RowWith(TableRows(c, "ShopSubscr"), "id", *id);
    if (record == nullptr || !row) return Reply(kFecSubscrNotActive);
    const double since = Now() - record->value("activeDayTime", 0.0);
    const int today = since > 0 ? static_cast<int>(std::floor(since / 86400.0)) : 0;
    if (record->value("activeDayCount", 0) < today) return Reply(kFecSubscrNotActive);
    if (*day != today || today <= 0 || record->value("lastClaimDay", 0) >= today) return Reply(kFecOutOfClaimDay);
    const auto daily = CurrencyOf(row->value("dailyValuObj", json()));
    if (!daily) return Reply(kFecSubscrNotActive);
    json r = ChangeReply();
    Grant(p, {*daily}, r);
    (*record)["lastClaimDay"] = today;
    r["funcRes"]["wiChanges"].push_back({{"keys", {"subscr", *id}}, {"valShopSubscr", *record}});
    r["funcRes"]["newSubscr"] = *record;
    return r;
}

// "shop/claimPass" {subLv, openID, rewardNo}: a reached level's free (0) or paid (1) reward of
// the pass period the account holds, once; the paid one only once the pass is bought.
json ClaimPass(Call& c) {
    Player& p = *c.player;
    const auto subLv = IntField(c.prm, "subLv");
    const auto openID = StringField(c.prm, "openID");
    const auto rewardNo = IntField(c.prm, "rewardNo");
    if (!subLv || !openID || !rewardNo || (*rewardNo != 0 && *rewardNo != 1)) return Reply("INVALID_PARAM");
    json* pass = FindIn(ShopList(p, "passes"), "openID", *openID);
    if (pass == nullptr) return Reply(kFecInvalidOpenID);
    const int index = pass->value("index", 0);
    std::optional<json> level;
    for (const json& r : TableRows(c, "ShopPassRequire"))
        if (r.value("passIndex", 0) == index && r.value("subLv", 0) == *subLv) level = r;
    if (!level) return Reply("PASS_INVALID_LEVEL");
    int reached = 0;
    json& contopen = p.account["contopen"];
    if (contopen.is_object() && contopen.contains("shopPassReqs"))
        for (const json& req : contopen["shopPassReqs"])
            if (req.value("passIndex", 0) == index && req.value("openID", std::string()) == *openID) reached = req.value("misVal", 0);
    if (reached < level->value("missionValue", 0)) return Reply("PASS_NOT_REACHED");
    const bool paid = *rewardNo == 1;
    if (paid && !pass->value("purchased", false)) return Reply("PASS_NOT_PURCHASED");
    json& taken = (*pass)[paid ? "paidRewards" : "freeRewards"];
    if (!taken.is_array()) taken = json::array();
    for (const json& t : taken)
        if (t == *subLv) return Reply("PASS_ALREADY_CLAIMED");
    const auto rewards = Currencies(level->value(paid ? "rewardValus_paid" : "rewardValus_free", json::array()));
    if (!rewards) return Reply("PASS_INVALID_LEVEL");
    json r = ChangeReply();
    Grant(p, *rewards, r);
    taken.push_back(*subLv);
    r["funcRes"]["wiChanges"].push_back({{"keys", {"shop", "pass"}}, {"valShopPass", *pass}});
    r["funcRes"]["newShopPass"] = *pass;
    return r;
}

// "shop/claimSpeWorld" {area}: an exploration area's reward, once, in an unlocked group.
json ClaimSpeWorld(Call& c) {
    Player& p = *c.player;
    const auto area = IntField(c.prm, "area");
    if (!area) return Reply("INVALID_PARAM");
    const auto row = RowWith(TableRows(c, "ShopSpeWorldArea"), "area", *area);
    if (!row) return Reply("SPEWORLD_INVALID_AREA");
    json& shop = p.account["hero"]["shop"];
    json& unlocked = shop["speWorldUnlock"];
    json& taken = shop["speWorldTaken"];
    if (!unlocked.is_array()) unlocked = json::array();
    if (!taken.is_array()) taken = json::array();
    if (std::find(unlocked.begin(), unlocked.end(), json(row->value("groupIndex", 0))) == unlocked.end()) return Reply("SPEWORLD_LOCKED");
    if (std::find(taken.begin(), taken.end(), json(*area)) != taken.end()) return Reply("SPEWORLD_ALREADY_TAKEN");
    const auto rewards = Currencies(row->value("rewardValus", json::array()));
    if (!rewards) return Reply("SPEWORLD_INVALID_AREA");
    json r = ChangeReply();
    Grant(p, *rewards, r);
    taken.push_back(*area);
    r["funcRes"]["newShopSpeWorldTaken"] = taken;
    return r;
}

// "shop/startCRM" {shopCRMID}: a targeted offer's countdown starts now, once.
json StartCRM(Call& c) {
    Player& p = *c.player;
    const auto id = StringField(c.prm, "shopCRMID");
    if (!id) return Reply("INVALID_PARAM");
    json& crms = ShopList(p, "crms");
    json* record = FindIn(crms, "crmID", *id);
    if (record == nullptr && !RowWith(TableRows(c, "ShopCRM"), "id", *id)) return Reply("CRM_NOT_FOUND");
    if (record == nullptr) record = &crms.emplace_back(json{{"crmID", *id}, {"startDate", 0}, {"purchased", false}});
    if (record->value("startDate", 0.0) > 0) return Reply("CRM_ALREADY_STARTED");
    (*record)["startDate"] = Now();
    json r = Reply("OK");
    r["funcRes"]["newCRM"] = *record;
    return r;
}

// ---- the village market's shop button: every page's displays in their periods open now ----

// The open id of a shop page's refresh period open now ("GDShopPageRefresh@<instID>#<n>" for the
// n-th loop counted from 1, as the client counts, without it for a fixed period); none when it is
// not open now.
std::optional<std::string> PageOpenIDNow(const json& row) {
    const double now = Now();
    const std::string id = "GDShopPageRefresh@" + row.value("instID", std::string());
    const double period = row.value("schLoopPeriodSec", 0.0);
    if (period > 0) {
        const double start = row.value("schLoopStT", 0.0);
        if (now < start) return std::nullopt;
        const auto loop = static_cast<long long>(std::floor((now - start) / period));
        const int count = row.value("schLoopCnt", 0);
        if (count > 0 && loop >= count) return std::nullopt;
        if (now >= start + static_cast<double>(loop) * period + row.value("schLoopDurSec", 0.0)) return std::nullopt;
        return id + "#" + std::to_string(loop + 1);
    }
    if (now < row.value("schFixStT", 0.0) || now >= row.value("schFixEdT", 0.0)) return std::nullopt;
    return id;
}

// "shop/refreshAllPages" (no fields): each display of a page with a period open now that holds
// no state of that period starts again in it; the displays started are sent as `newDisplays`.
json RefreshAllPages(Call& c) {
    Player& p = *c.player;
    json r = ChangeReply();
    r["funcRes"]["newDisplays"] = json::array();
    json& displays = ShopList(p, "displays");
    const json shopDisplays = TableRows(c, "ShopDisplay");
    for (const json& opening : TableRows(c, "ContOpen")) {
        if (opening.value("feature", std::string()) != "GDShopPageRefresh") continue;
        const auto openID = PageOpenIDNow(opening);
        if (!openID) continue;
        const std::string page = opening.value("cmTypeID", std::string());
        for (const json& d : shopDisplays) {
            if (d.value("page", std::string()) != page) continue;
            json* stored = FindIn(displays, "id", d.at("id"));
            if (stored != nullptr && stored->value("openID", std::string()) == *openID) continue;
            const json state = {{"id", d.at("id")}, {"openID", *openID}, {"stepIdx", 0}, {"loopCount", 0}};
            if (stored != nullptr) *stored = state;
            else displays.push_back(state);
            r["funcRes"]["newDisplays"].push_back(state);
        }
    }
    return r;
}

// ---- gacha: the train station's pulls and its pickup and region choices -------------------

constexpr const char* kFecGachaNoRun = "GACHA_RUN_NOT_FOUND";
constexpr const char* kFecGachaNoSchedule = "GACHA_CONTOPEN_INVALID";
constexpr const char* kFecGachaNoPickup = "GACHA_PICKUP_NOT_SELECTED";
constexpr const char* kFecItemNotEnough = "ITEM_NOT_ENOUGH";

json* GachaHeldItem(Player& p, const std::string& itemID) {
    json& items = p.account["inven"]["items"];
    if (!items.is_array()) return nullptr;
    for (json& it : items)
        if (it.is_object() && it.value("itemID", std::string()) == itemID) return &it;
    return nullptr;
}

// Whether the account holds a cost (a currency or an item), and spends it with its change entry.
bool HoldsCost(Player& p, const json& cost) {
    const std::string category = cost.value("category", std::string());
    if (category == "CRN") {
        const json& crn = cost["CRN"];
        return p.Crns()[crn.value("type", std::string())].value("now", std::int64_t{0}) >= crn.value("amount", std::int64_t{0});
    }
    if (category == "ITM") {
        const json* item = GachaHeldItem(p, cost["ITM"].value("itemID", std::string()));
        return item != nullptr && item->value("now", std::int64_t{0}) >= cost["ITM"].value("count", std::int64_t{0});
    }
    return false;
}
void SpendCost(Player& p, const json& cost, const json& logData, json& r) {
    if (cost.value("category", std::string()) == "CRN") {
        AddCurrency(p, cost["CRN"].value("type", std::string()), -cost["CRN"].value("amount", std::int64_t{0}), logData, r);
        return;
    }
    json& item = *GachaHeldItem(p, cost["ITM"].value("itemID", std::string()));
    const std::int64_t count = cost["ITM"].value("count", std::int64_t{0});
    item["now"] = item.value("now", std::int64_t{0}) - count;
    item["spent"] = item.value("spent", std::int64_t{0}) + count;
    r["funcRes"]["wiChanges"].push_back({{"keys", {"item", item.value("itemID", std::string())}},
                                         {"deltaItem", {{"item", item}, {"delta", -count}}},
                                         {"logData", logData},
                                         {"skipLog", false}});
}

// "gacha/gachaV4" {menuID, pickCount, costNo, regionOpenID, pickupOpenID}: the run of the menu
// with that pick count, paid with its first or second cost; the region train needs its region
// opening, the pickup train its opening and a chosen hero. The heroes are the run's candidates
// in turn (the pickup hero first on the pickup train), each a new unit of the account with its
// change entry and its result, in card order.
json GachaV4(Call& c) {
    const auto menuID = StringField(c.prm, "menuID");
    const auto pickCount = IntField(c.prm, "pickCount");
    const auto costNo = IntField(c.prm, "costNo");
    if (!menuID || !pickCount || !costNo || (*costNo != 1 && *costNo != 2)) return Reply("INVALID_PARAM");
    const auto menu = RowWith(TableRows(c, "GachaMenu"), "id", *menuID);
    if (!menu) return Reply(kFecGachaNoRun);
    std::optional<json> run;
    for (const json& r : TableRows(c, "GachaRun"))
        if (r.value("menuID", std::string()) == *menuID && r.value("pickCount", 0) == *pickCount) run = r;
    if (!run || run->value("gcObj_candis", json::array()).empty()) return Reply(kFecGachaNoRun);
    const json cost = (*run)[*costNo == 1 ? "cost1Valu" : "cost2Valu"];
    if (!cost.is_object() || cost.value("category", std::string()).empty()) return Reply("INVALID_PARAM");
    const std::string train = menu->value("trainType", std::string());
    const std::string regionOpenID = StringField(c.prm, "regionOpenID").value_or("");
    const std::string pickupOpenID = StringField(c.prm, "pickupOpenID").value_or("");
    if (train == "REGION_TRAIN" && regionOpenID.empty()) return Reply(kFecGachaNoSchedule);
    std::string pickupUnit;
    if (train == "PICKUP_TRAIN") {
        if (pickupOpenID.empty()) return Reply(kFecGachaNoSchedule);
        pickupUnit = c.player->account["gacha"]["pickup"].value("unitID", std::string());
        if (pickupUnit.empty()) return Reply(kFecGachaNoPickup);
    }
    if (!HoldsCost(*c.player, cost)) return Reply(cost.value("category", std::string()) == "CRN" ? kFecNotEnough : kFecItemNotEnough);

    const json logData = {{"rsn", "gacha"}, {"add_rsn", *menuID}};
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    r["funcRes"]["marketBoxType"] = 0;
    SpendCost(*c.player, cost, logData, r);
    const json candidates = (*run)["gcObj_candis"];
    for (int i = 0; i < *pickCount; ++i) {
        const std::string unitID =
            i == 0 && !pickupUnit.empty() ? pickupUnit : candidates[static_cast<std::size_t>(c.server.nextId) % candidates.size()].get<std::string>();
        r["funcRes"]["addValuResults"].push_back(NewUnit(c, unitID, logData, r));
    }
    // A pickup pull counts against the window's pulls.
    if (!pickupOpenID.empty()) {
        json& insts = c.player->account["contopen"]["arrInsts"];
        if (!insts.is_array()) insts = json::array();
        json* inst = FindIn(insts, "openID", pickupOpenID);
        if (inst == nullptr) {
            insts.push_back({{"openID", pickupOpenID}, {"playCount", 0}, {"instVals", json::array()}});
            inst = &insts.back();
        }
        (*inst)["playCount"] = inst->value("playCount", 0) + *pickCount;
        r["funcRes"]["wiChanges"].push_back({{"keys", {"coInst", pickupOpenID, "playCount"}}, {"valInt", (*inst)["playCount"]}});
    }
    return r;
}

// The open id of the content opening of `feature` open now ("<feature>@<instID>", with "#<n>"
// for the n-th period of a loop), empty without one.
std::string GachaOpenIDNow(const Call& c, const char* feature) {
    const double now = Now();
    for (const json& r : TableRows(c, "ContOpen")) {
        if (r.value("feature", std::string()) != feature) continue;
        const std::string inst = r.value("instID", std::string());
        if (r.contains("schLoopPeriodSec")) {
            const double start = r.value("schLoopStT", 0.0), period = r.value("schLoopPeriodSec", 0.0), dur = r.value("schLoopDurSec", 0.0);
            if (period <= 0 || now < start) continue;
            const auto k = static_cast<std::int64_t>(std::floor((now - start) / period));
            if (now >= start + static_cast<double>(k) * period + dur) continue;
            return std::string(feature) + "@" + inst + "#" + std::to_string(k + 1);
        }
        if (now >= r.value("schFixStT", 0.0) && now < r.value("schFixEdT", 0.0)) return std::string(feature) + "@" + inst;
    }
    return {};
}

// "gacha/setPickupUnitID" {unitID}: an epic hero that every run of a pickup train's menu draws
// becomes the account's pickup hero ("gacha" -> "pickup").
json SetPickupUnitID(Call& c) {
    const auto unitID = StringField(c.prm, "unitID");
    if (!unitID || unitID->empty()) return Reply("INVALID_PARAM");
    const auto unit = RowWith(TableRows(c, "Unit"), "id", *unitID);
    constexpr int kEpicRarity = 3;
    bool candidate = false;
    for (const json& menu : TableRows(c, "GachaMenu")) {
        if (menu.value("trainType", std::string()) != "PICKUP_TRAIN") continue;
        bool inEveryRun = false;
        for (const json& run : TableRows(c, "GachaRun")) {
            if (run.value("menuID", std::string()) != menu.value("id", std::string())) continue;
            const json candidates = run.value("gcObj_candis", json::array());
            const bool drawn = std::find(candidates.begin(), candidates.end(), json(*unitID)) != candidates.end();
            if (!drawn) {
                inEveryRun = false;
                break;
            }
            inEveryRun = true;
        }
        candidate = candidate || inEveryRun;
    }
    if (!candidate || !unit || unit->value("rarity", -1) != kEpicRarity) return Reply("GACHA_PICKUP_INVALID_UNIT");
    c.player->account["gacha"]["pickup"]["unitID"] = *unitID;
    return ChangeReply();
}

// "gacha/gachaOpenRegionMenu" {regionOpenID, menuID}: a region menu of the region train opens for
// the region opening's window open now, for the constant GACHA_REGION_OPEN_COST (diamonds). The
// reply names the opened menus ("gacha" -> "region").
json GachaOpenRegionMenu(Call& c) {
    const auto openID = StringField(c.prm, "regionOpenID");
    const auto menuID = StringField(c.prm, "menuID");
    if (!openID || openID->empty() || !menuID) return Reply("INVALID_PARAM");
    const auto menu = RowWith(TableRows(c, "GachaMenu"), "id", *menuID);
    if (!menu || menu->value("trainType", std::string()) != "REGION_TRAIN") return Reply(kFecGachaNoRun);
    // Only the window open now: a region paid for a window that is over would be lost.
    if (*openID != GachaOpenIDNow(c, "GDGachaRegionOpen")) return Reply(kFecGachaNoSchedule);
    // The window's own region is open for everyone.
    if (const auto row = Opening(c, *openID, "GDGachaRegionOpen"); row && row->value("cmTypeID", std::string()) == *menuID)
        return Reply("GACHA_REGION_ALREADY_OPEN");
    std::int64_t price = 0;
    if (const auto constant = RowWith(TableRows(c, "ConstValu"), "key", "GACHA_REGION_OPEN_COST"))
        price = (*constant)["valuObj"]["CRN"].value("amount", std::int64_t{0});
    json& region = c.player->account["gacha"]["region"];
    const bool sameWindow = region.value("openID", std::string()) == *openID;
    const json held = sameWindow ? region.value("menuIDs", json::array()) : json::array();
    if (std::find(held.begin(), held.end(), json(*menuID)) != held.end()) return Reply("GACHA_REGION_ALREADY_OPEN");
    if (c.player->Crns()["diamond"].value("now", std::int64_t{0}) < price) return Reply(kFecNotEnough);
    if (!sameWindow) {
        region["openID"] = *openID;
        region["menuIDs"] = json::array();
    }
    json& menus = region["menuIDs"];
    if (!menus.is_array()) menus = json::array();
    json r = ChangeReply();
    if (price > 0) AddCurrency(*c.player, "diamond", -price, {{"rsn", "gacha_region"}, {"add_rsn", *menuID}}, r);
    menus.push_back(*menuID);
    region["lastSelMenuID"] = *menuID;
    r["funcRes"]["regionOpenID"] = *openID;
    r["funcRes"]["menuIDs"] = menus;
    r["funcRes"]["lastSelMenuID"] = *menuID;
    return r;
}

}  // namespace

void StartOffers(Player& p) {
    // The fixture's started offers are dated from its own day: they start at the start of the day
    // the player is made.
    if (!p.account.contains("shop") || !p.account["shop"].is_object()) return;
    json& shop = p.account["shop"];
    if (!shop.contains("crms") || !shop["crms"].is_array()) return;
    const double today = std::floor(Now() / 86400.0) * 86400.0;
    for (json& offer : shop["crms"])
        if (offer.is_object() && offer.value("startDate", 0.0) > 0) offer["startDate"] = today;
}

void RegisterShopCommands(CommandTable& t) {
    t.Add("shop/buyPrdV3", Needs::Session, BuyPrdV3);
    t.Add("shop/buyPrdV2", Needs::Session, BuyPrdV2);
    t.Add("shop/refreshPage", Needs::Session, RefreshPage);
    t.Add("shop/claimSubscr", Needs::Session, ClaimSubscr);
    t.Add("shop/claimPass", Needs::Session, ClaimPass);
    t.Add("shop/claimSpeWorld", Needs::Session, ClaimSpeWorld);
    t.Add("shop/startCRM", Needs::Session, StartCRM);
    t.Add("shop/refreshAllPages", Needs::Session, RefreshAllPages);
    // Gacha.
    t.Add("gacha/gachaV4", Needs::Session, GachaV4);
    t.Add("gacha/setPickupUnitID", Needs::Session, SetPickupUnitID);
    t.Add("gacha/gachaOpenRegionMenu", Needs::Session, GachaOpenRegionMenu);
}

}  // namespace zrtools::fake
