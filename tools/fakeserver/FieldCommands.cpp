// The field: the main-dungeon battles of the battle fixture, the idle stack and the field
// battle screen's hero-state flag.
#include "ServerState.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zrtools::fake {

namespace {

json IdleStackUpdateJson(const json& stack, const json& added) {
    return {{"lastStackTime", stack.value("lastStackTime", 0.0)},
            {"stackSeconds", stack.value("stackSeconds", 0.0)},
            {"stackCount", stack.value("stackCount", 0)},
            {"heroExp", stack.value("heroExp", 0)},
            {"valusAdded", added}};
}

// "field/updateIdleStack": the stack grows with the time since its last stack time; an update
// brings the stacked seconds up to now.
json UpdateIdleStack(Call& c) {
    const double now = Now();
    json& stack = c.player->IdleStack();
    stack["stackSeconds"] = stack.value("stackSeconds", 0.0) + std::max(0.0, now - stack.value("lastStackTime", now));
    stack["lastStackTime"] = now;
    json r = Reply("OK");
    r["funcRes"]["wiChanges"] = json::array();
    r["funcRes"]["preWICs"] = json::array();
    r["funcRes"]["idleStackUpdate"] = IdleStackUpdateJson(stack, json::array());
    return r;
}

// "field/takeIdleStack" pays the stacked currencies and hero experience and empties the stack;
// a take with nothing stacked is refused with kFecIdleStackEmpty.
json TakeIdleStack(Call& c) {
    const double now = Now();
    json& stack = c.player->IdleStack();
    const json valus = stack.value("valus", json::array());
    const int heroExp = stack.value("heroExp", 0);
    if (valus.empty() && heroExp <= 0) return Reply(kFecIdleStackEmpty);
    const json logData = {{"rsn", "idle_reward"}, {"add_rsn", ""}};
    json r = Reply("OK");
    r["funcRes"]["wiChanges"] = json::array();
    r["funcRes"]["preWICs"] = json::array();
    json added = json::array();
    for (const json& valu : valus) {
        if (valu.value("category", std::string()) == "CRN")
            AddCurrency(*c.player, valu["CRN"].value("type", std::string()), valu["CRN"].value("amount", std::int64_t{0}),
                        logData, r);
        added.push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}});
    }
    stack = {{"lastStackTime", now}, {"stackSeconds", 0.0}, {"stackCount", 0}, {"heroExp", 0}, {"valus", json::array()}};
    r["funcRes"]["addValuResults"] = added;
    r["funcRes"]["idleLastStackTime"] = now;
    r["funcRes"]["dropValus"] = valus;
    r["funcRes"]["heroExpAdded"] = heroExp;
    return r;
}

json StartBattle(Call& c) {
    Server& s = c.server;
    Player& p = *c.player;
    const auto zone = IntField(c.prm, "zoneToTry");
    if (!zone || *zone != p.Zone()) return Reply(kFecInvalidZone);
    auto it = s.battles.zones.find(*zone);
    if (it == s.battles.zones.end()) return Reply(kFecNoBattle);
    p.startedZone = *zone;
    json r = Reply("OK");
    r["funcRes"]["wiChanges"] = json::array();
    r["funcRes"]["preWICs"] = json::array();
    r["funcRes"]["roomID"] = it->second.roomID;
    r["funcRes"]["btlSpawn"] = it->second.btlSpawn;
    r["funcRes"]["seed"] = s.battles.seedPerCall ? static_cast<std::int32_t>(s.seeds() & 0x7fffffffu) : s.battles.seed;
    return r;
}

struct ClearRewards {
    std::vector<json> valus;  // currencies ("CRN") and items ("ITM")
    int heroExp = 0;
};

// What a clear of the zone pays: the game data's zone row (its gold, crystal, essence, hero
// experience and further valuables), which the zone's entry lists as its clear rewards; a zone
// the game data has no row for pays what the battle fixture gives it.
ClearRewards ClearRewardsOf(const Call& c, int zone, const BattleFixture::Zone& fixture) {
    const json* row = nullptr;
    const json rows = TableRows(c, "FieldZoneV2");
    for (const json& r : rows)
        if (r.is_object() && r.value("zone", 0) == zone) row = &r;  // the last row of a zone wins
    if (row == nullptr) return {fixture.winRewards, fixture.heroExpAdded};
    ClearRewards out;
    const std::pair<const char*, const char*> currencies[] = {
        {"clearGold", "gold"}, {"clearCrystal", "crystal"}, {"clearEssence", "essence"}};
    for (const auto& [field, crn] : currencies) {
        const std::int64_t amount = row->value(field, std::int64_t{0});
        if (amount > 0) out.valus.push_back({{"category", "CRN"}, {"CRN", {{"type", crn}, {"amount", amount}}}});
    }
    for (const json& v : row->value("clearRewValus", json::array()))
        if (v.is_object() &&
            (v.value("category", std::string()) == "CRN" || v.value("category", std::string()) == "ITM"))
            out.valus.push_back(v);
    out.heroExp = row->value("clearHeroExp", 0);
    return out;
}

// "field/finishBattle" {zoneToTry, win}: a win moves the zone on, pays the zone's clear
// rewards and moves on the quests that count the zone reached.
json FinishBattle(Call& c) {
    Server& s = c.server;
    Player& p = *c.player;
    if (!p.startedZone) return Reply(kFecNotStarted);
    const auto zone = IntField(c.prm, "zoneToTry");
    if (!zone || *zone != *p.startedZone) return Reply(kFecInvalidZone);
    if (!s.refuseFinish.empty()) return Reply(std::exchange(s.refuseFinish, std::string()));
    const bool win = c.prm.value("win", false);
    p.startedZone.reset();
    const BattleFixture::Zone& fixture = s.battles.zones.at(*zone);
    json r = Reply("OK");
    r["funcRes"]["wiChanges"] = json::array();
    r["funcRes"]["preWICs"] = json::array();
    json added = json::array();
    const json logData = {{"rsn", "field_clear"}, {"add_rsn", "zone" + std::to_string(*zone)}};
    const std::optional<std::int64_t> wild = win ? std::exchange(s.wildNextZone, std::nullopt) : std::nullopt;
    const ClearRewards clear = ClearRewardsOf(c, *zone, fixture);
    if (win) {
        if (!wild || s.wildZoneMovesOn) p.account["dungeon"]["zone"] = *zone + 1;
        for (const json& valu : clear.valus) {
            if (valu.value("category", std::string()) == "ITM")
                AddItem(p, valu["ITM"].value("itemID", std::string()), valu["ITM"].value("count", std::int64_t{0}),
                        logData, r);
            else
                AddCurrency(p, valu["CRN"].value("type", std::string()), valu["CRN"].value("amount", std::int64_t{0}),
                            logData, r);
            added.push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}});
        }
        r["funcRes"]["wiChanges"].push_back({{"keys", {"high", "high#zone"}}, {"valInt", p.Zone()}});
        AdvanceZoneQuests(c, r);
    }
    // The stack as the fixture account starts it: a finish does not stack idle time here.
    const json stack = s.loginTemplate["dropchest"].value("idleStack", json::object());
    r["funcRes"]["addValuResults"] = added;
    r["funcRes"]["nextZone"] = wild ? *wild : p.Zone();
    r["funcRes"]["victory"] = win;
    r["funcRes"]["heroExpAdded"] = win ? clear.heroExp : 0;
    r["funcRes"]["clearRewMailSent"] = false;
    r["funcRes"]["idleStackUpdate"] = IdleStackUpdateJson(stack, json::array());
    return r;
}

// "player/setHeroStateBool": a hero-state flag (a "hst#b#" key and a boolean).
json SetHeroStateBool(Call& c) {
    const auto key = StringField(c.prm, "hstKey");
    const json value = c.prm.is_object() ? c.prm.value("valBool", json()) : json();
    if (!key || key->rfind("hst#b#", 0) != 0 || !value.is_boolean()) return Reply("INVALID_PARAM");
    // Kept on the account's hero record, so the next login brings the flag back.
    json& list = c.player->account["hero"]["arrStateBool"];
    if (!list.is_array()) list = json::array();
    json* entry = nullptr;
    for (json& e : list)
        if (e.is_object() && e.value("key", std::string()) == *key) entry = &e;
    if (entry == nullptr) {
        list.push_back({{"key", *key}});
        entry = &list.back();
    }
    (*entry)["value"] = value.get<bool>();
    return Reply("OK");
}

}  // namespace

void RegisterFieldCommands(CommandTable& t) {
    t.Add("field/startBattle", Needs::Session, StartBattle);
    t.Add("field/finishBattle", Needs::Session, FinishBattle);
    t.Add("field/updateIdleStack", Needs::Session, UpdateIdleStack);
    t.Add("field/takeIdleStack", Needs::Session, TakeIdleStack);
    t.Add("player/setHeroStateBool", Needs::Session, SetHeroStateBool);
}

}  // namespace zrtools::fake
