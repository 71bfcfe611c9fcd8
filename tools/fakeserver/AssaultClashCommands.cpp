// The assault and clash rooms ("tdAssaultClash/*"): the timed dungeons of the content-opening
// table of feature "GDTimedDgn" and dungeon type "ASSAULTCLASH", each naming its
// "RoomAssaultClash" row ("cmTypeID", the rac id). The open id of an opening open now is
// "GDTimedDgn@<instID>#<loop>" (or "GDTimedDgn@<instID>" for a fixed schedule); a call with any
// other open id is refused with "CONTOPEN_INVALID".
//
// The account keeps one entry per rac under "roommgr"/"racs": the open id it counts for, the
// selected value that scales the rooms (the best hero level of the hero record when the assault
// was first opened in that opening, at least 1) and the clears of the assault and the clash. The clash needs the assault of
// the same opening cleared; each room is cleared once per opening. The battle fights the
// waves of the room's scaled spawn select for the selected value.
//
// The rewards are this server's own: a cleared room pays its scaled reward table's gold and
// crystal bases (twice as much for the clash).
#include "ServerState.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace zrtools::fake {

namespace {

constexpr const char* kFecContOpenInvalid = "CONTOPEN_INVALID";
constexpr const char* kFecNoRac = "RAC_INVALID_ROOM";
constexpr const char* kFecNotOpened = "RAC_NOT_OPENED";
constexpr const char* kFecAssaultNotCleared = "RAC_ASSAULT_NOT_CLEARED";
constexpr const char* kFecCleared = "RAC_ALREADY_CLEARED";
constexpr const char* kFecNotStarted = "RAC_NOT_STARTED";
constexpr const char* kFecNoSpawn = "RAC_NO_SPAWN";

struct Opening {
    std::string openID, racID;
};

// The assault-and-clash opening whose open id is `openID` and that is open now.
std::optional<Opening> OpeningNow(const Call& c, const std::string& openID) {
    const double now = Now();
    for (const json& r : TableRows(c, "ContOpen")) {
        if (r.value("feature", std::string()) != "GDTimedDgn" || r.value("tdType", std::string()) != "ASSAULTCLASH") continue;
        const std::string inst = r.value("instID", std::string());
        std::string id;
        if (r.contains("schLoopPeriodSec")) {
            const double start = r.value("schLoopStT", 0.0), period = r.value("schLoopPeriodSec", 0.0), dur = r.value("schLoopDurSec", 0.0);
            if (period <= 0 || now < start) continue;
            const auto k = static_cast<std::int64_t>(std::floor((now - start) / period));
            if (now >= start + static_cast<double>(k) * period + dur) continue;
            id = "GDTimedDgn@" + inst + "#" + std::to_string(k + 1);
        } else if (now >= r.value("schFixStT", 0.0) && now < r.value("schFixEdT", 0.0)) {
            id = "GDTimedDgn@" + inst;
        }
        if (!id.empty() && id == openID) return Opening{id, r.value("cmTypeID", std::string())};
    }
    return std::nullopt;
}

std::optional<json> RowOf(const Call& c, const char* table, const std::string& id) {
    for (const json& r : TableRows(c, table))
        if (r.value("id", std::string()) == id) return r;
    return std::nullopt;
}

// The rac's entry for `openID`: an entry of another opening starts over.
json& Entry(Player& p, const std::string& racID, const std::string& openID) {
    json& mgr = p.account["roommgr"];
    if (!mgr.is_object()) mgr = json::object();
    json& list = mgr["racs"];
    if (!list.is_array()) list = json::array();
    for (json& e : list)
        if (e.value("racID", std::string()) == racID) {
            if (e.value("openID", std::string()) != openID) e = {{"racID", racID}, {"openID", openID}, {"selVal", 0}, {"asCount", 0}, {"clCount", 0}};
            return e;
        }
    return list.emplace_back(json{{"racID", racID}, {"openID", openID}, {"selVal", 0}, {"asCount", 0}, {"clCount", 0}});
}

// What the entry of the rac would read for `openID`, without creating one.
json EntryNow(const Player& p, const std::string& racID, const std::string& openID) {
    const json empty = {{"racID", racID}, {"openID", openID}, {"selVal", 0}, {"asCount", 0}, {"clCount", 0}};
    const auto mgr = p.account.find("roommgr");
    if (mgr == p.account.end() || !mgr->is_object() || !mgr->contains("racs") || !(*mgr)["racs"].is_array()) return empty;
    for (const json& e : (*mgr)["racs"])
        if (e.value("racID", std::string()) == racID && e.value("openID", std::string()) == openID) return e;
    return empty;
}

// The account's best hero level as its hero record keeps it ("hero"/"arrHigh", key
// "unit#level"), the value the client stores as the selected value too; 0 without the record.
std::int64_t BestHeroLevel(const Player& p) {
    const auto hero = p.account.find("hero");
    if (hero == p.account.end() || !hero->is_object() || !hero->contains("arrHigh") || !(*hero)["arrHigh"].is_array()) return 0;
    for (const json& h : (*hero)["arrHigh"])
        if (h.is_object() && h.value("key", std::string()) == "unit#level" && h["count"].is_number_integer()) return h["count"].get<std::int64_t>();
    return 0;
}

struct Checked {
    Opening opening;
    json rac, room;
};

// The request's opening, its rac row and the room of the mode, or the refusal.
std::variant<Checked, json> Check(const Call& c, bool clash) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    const auto o = OpeningNow(c, *openID);
    if (!o) return Reply(kFecContOpenInvalid);
    const auto rac = RowOf(c, "RoomAssaultClash", o->racID);
    if (!rac) return Reply(kFecNoRac);
    const auto room = RowOf(c, "Room", rac->value(clash ? "clashRoomID" : "assaultRoomID", std::string()));
    if (!room) return Reply(kFecNoRac);
    return Checked{*o, *rac, *room};
}

// The select of a scaled table (rows of `table` with `tableID`) for a value: the first by index
// whose range holds it (a maximum of 0 has no upper bound).
std::optional<json> SelectFor(const Call& c, const char* table, const std::string& tableID, std::int64_t value) {
    std::vector<json> rows;
    for (const json& r : TableRows(c, table))
        if (r.value("tableID", std::string()) == tableID) rows.push_back(r);
    std::stable_sort(rows.begin(), rows.end(), [](const json& a, const json& b) { return a.value("index", 0) < b.value("index", 0); });
    for (const json& r : rows) {
        const std::int64_t lo = r.value("minVal", std::int64_t{0}), hi = r.value("maxVal", std::int64_t{0});
        if (lo <= value && (hi == 0 || value <= hi)) return r;
    }
    return std::nullopt;
}

// The battle's waves: those of the room's spawn select for the selected value, in wave order,
// each group's monsters at the select's level with the wave's, group's and room's deltas.
json SpawnPlan(const Call& c, const json& room, std::int64_t selVal) {
    const auto select = SelectFor(c, "ScaledSpawnSelect", room.value("scaledSpawnTable", std::string()), selVal);
    if (!select) return nullptr;
    std::vector<json> waves;
    for (const json& w : TableRows(c, "ScaledSpawnWave"))
        if (w.value("selectID", std::string()) == select->value("id", std::string())) waves.push_back(w);
    std::stable_sort(waves.begin(), waves.end(), [](const json& a, const json& b) { return a.value("wave", 0) < b.value("wave", 0); });
    const std::int64_t mobLv = select->value("mobLv", std::int64_t{1});
    const int deltaMob = room.value("scaledSpawnLvDeltaMob", 0), deltaBoss = room.value("scaledSpawnLvDeltaBoss", 0);
    json out = json::array();
    int number = 0;
    for (const json& w : waves) {
        json groups = json::array();
        int idx = 0;
        for (const json& g : w.value("spawnGroups", json::array())) {
            json units = json::array();
            for (const json& m : g.value("monList", json::array()))
                for (int i = 0; i < m.value("cnt", 0); ++i) units.push_back(m.value("id", std::string()));
            groups.push_back({{"idx", idx++},
                              {"units", units},
                              {"unitLevel", mobLv + w.value("unitLvDelta", 0) + g.value("lvDelta", 0) + deltaMob},
                              {"unit_rarity", g.value("rarity", 0)},
                              {"unit_atkFactor", g.value("atkFactor", 1.0)},
                              {"unit_hpFactor", g.value("hpFactor", 1.0)},
                              {"unit_gearGrade", g.value("gearGrade", 0)},
                              {"unit_gearUpgrade", g.value("gearUpgrade", 0)},
                              {"unitGap", g.value("gap", 1.0)}});
        }
        out.push_back({{"wave", ++number},
                       {"groups", groups},
                       {"groupGap", w.value("spawnCool", 1.0)},
                       {"boss", w.value("bossUnitID", std::string())},
                       {"bossLevel", mobLv + w.value("bossLvDelta", 0) + deltaBoss},
                       {"boss_rarity", w.value("boss_rarity", 0)},
                       {"boss_atkFactor", w.value("boss_atkFactor", 1)},
                       {"boss_hpFactor", w.value("boss_hpFactor", 1)},
                       {"boss_gearGrade", w.value("boss_gearGrade", 0)},
                       {"boss_gearUpgrade", w.value("boss_gearUpgrade", 0)}});
    }
    if (out.empty()) return nullptr;
    return {{"waveSpawns", out}};
}

std::optional<std::string>& Started(Player& p, bool clash) { return clash ? p.startedClashOpenID : p.startedAssaultOpenID; }

// "tdAssaultClash/openAssault" {openID}: the opening's selected value, stored once per opening.
json OpenAssault(Call& c) {
    auto checked = Check(c, false);
    if (auto* refusal = std::get_if<json>(&checked)) return *refusal;
    const auto& o = std::get<Checked>(checked).opening;
    Player& p = *c.player;
    json& e = Entry(p, o.racID, o.openID);
    // A value of at least 1: 0 would read as never opened.
    if (e.value("selVal", std::int64_t{0}) < 1) e["selVal"] = std::max<std::int64_t>(1, BestHeroLevel(p));
    json r = ChangeReply();
    r["funcRes"]["selVal"] = e["selVal"];
    return r;
}

// "tdAssaultClash/startAssault", "startClash" {openID}: a battle of the mode's room of an opened
// opening, the assault before it is cleared, the clash once the assault is and before it is.
json Start(Call& c, bool clash) {
    auto checked = Check(c, clash);
    if (auto* refusal = std::get_if<json>(&checked)) return *refusal;
    const auto& [o, rac, room] = std::get<Checked>(checked);
    Player& p = *c.player;
    const json e = EntryNow(p, o.racID, o.openID);
    const std::int64_t selVal = e.value("selVal", std::int64_t{0});
    if (selVal < 1) return Reply(kFecNotOpened);
    if (clash && e.value("asCount", 0) < 1) return Reply(kFecAssaultNotCleared);
    if (e.value(clash ? "clCount" : "asCount", 0) > 0) return Reply(kFecCleared);
    json plan = SpawnPlan(c, room, selVal);
    if (plan.is_null()) return Reply(kFecNoSpawn);
    Started(p, clash) = o.openID;
    Server& s = c.server;
    json r = ChangeReply();
    r["funcRes"]["racID"] = o.racID;
    r["funcRes"]["openID"] = o.openID;
    r["funcRes"]["seed"] = s.battles.seedPerCall ? static_cast<std::int32_t>(s.seeds() & 0x7fffffffu) : s.battles.seed;
    r["funcRes"]["btlSpawn"] = std::move(plan);
    return r;
}

// "tdAssaultClash/finishAssault", "finishClash" {openID, skipped, victory}: a won battle clears
// the room for the opening and pays its reward.
json Finish(Call& c, bool clash) {
    auto checked = Check(c, clash);
    if (auto* refusal = std::get_if<json>(&checked)) return *refusal;
    const auto& [o, rac, room] = std::get<Checked>(checked);
    Player& p = *c.player;
    if (!Started(p, clash) || *Started(p, clash) != o.openID) return Reply(kFecNotStarted);
    const bool victory = c.prm.is_object() && c.prm.value("victory", false);
    Started(p, clash).reset();
    json r = ChangeReply();
    json& added = r["funcRes"]["addValuResults"];
    added = json::array();
    if (victory) {
        json& e = Entry(p, o.racID, o.openID);
        e[clash ? "clCount" : "asCount"] = 1;
        const json logData = {{"rsn", clash ? "clash_clear" : "assault_clear"}, {"add_rsn", ""}};
        const auto table = RowOf(c, "ScaledReward", room.value("scaledRewardTable", std::string()));
        const std::int64_t times = clash ? 2 : 1;
        for (const char* type : {"gold", "crystal"}) {
            const std::int64_t amount = table ? times * table->value(std::string(type) + "_base", std::int64_t{0}) : 0;
            if (amount <= 0) continue;
            AddCurrency(p, type, amount, logData, r);
            added.push_back({{"valuObj", {{"category", "CRN"}, {"CRN", {{"type", type}, {"amount", amount}}}}},
                             {"addedRes", json::object()},
                             {"logData", logData}});
        }
    }
    r["funcRes"]["racID"] = o.racID;
    r["funcRes"]["openID"] = o.openID;
    r["funcRes"]["victory"] = victory;
    return r;
}

}  // namespace

void RegisterAssaultClashCommands(CommandTable& t) {
    t.Add("tdAssaultClash/openAssault", Needs::Session, OpenAssault);
    t.Add("tdAssaultClash/startAssault", Needs::Session, [](Call& c) { return Start(c, false); });
    t.Add("tdAssaultClash/startClash", Needs::Session, [](Call& c) { return Start(c, true); });
    t.Add("tdAssaultClash/finishAssault", Needs::Session, [](Call& c) { return Finish(c, false); });
    t.Add("tdAssaultClash/finishClash", Needs::Session, [](Call& c) { return Finish(c, true); });
}

}  // namespace zrtools::fake
