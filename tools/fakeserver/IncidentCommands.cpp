// The incident dungeons ("tdIncident/*"): the daily timed dungeons of the content-opening table
// (feature "GDTimedDgn", instance ids "inci_..."), each opening naming its room ("cmTypeID", a
// row of "RoomIncident") and its daily plays ("cmPlayCnt"). The open id of an opening open now is
// "GDTimedDgn@<instID>#<loop>" (or "GDTimedDgn@<instID>" for a fixed schedule); a call with any
// other open id is refused with "CONTOPEN_INVALID".
//
// The account keeps the plays used under "contopen"/"arrInsts" (the opening's "playCount") and
// each room's entries bought and best record under "roommgr"/"incidents". A won battle or an
// auto finish uses one play; a give-up uses none. The plays of an opening are its daily plays,
// the VIP level's admission bonus of the room's kind and the entries bought for that opening.
//
// The rewards are this server's own: the room's reward table's currency, its minimum plus a
// tenth of the record.
#include "ServerState.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace zrtools::fake {

namespace {

constexpr const char* kFecContOpenInvalid = "CONTOPEN_INVALID";
constexpr const char* kFecNoPlay = "INCIDENT_NO_PLAY_COUNT";
constexpr const char* kFecAddCountMax = "INCIDENT_ADD_COUNT_MAX";
constexpr const char* kFecNoRecord = "INCIDENT_NO_RECORD";
constexpr const char* kFecNotStarted = "INCIDENT_NOT_STARTED";
constexpr const char* kFecNoRoom = "INCIDENT_INVALID_ROOM";
constexpr const char* kFecNotEnough = "NOT_ENOUGH_VALU";
constexpr const char* kFecNoVip = "INCIDENT_VIP_LOCKED";

struct Opening {
    std::string openID, roomID;
    int playCount = 0;  // the daily plays
};

// The incident opening whose open id is `openID` and that is open now.
std::optional<Opening> OpeningNow(const Call& c, const std::string& openID) {
    const double now = Now();
    for (const json& r : TableRows(c, "ContOpen")) {
        if (r.value("feature", std::string()) != "GDTimedDgn") continue;
        const std::string inst = r.value("instID", std::string());
        if (inst.rfind("inci_", 0) != 0) continue;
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
        if (!id.empty() && id == openID) return Opening{id, r.value("cmTypeID", std::string()), r.value("cmPlayCnt", 0)};
    }
    return std::nullopt;
}

std::optional<json> RoomIncident(const Call& c, const std::string& roomID) {
    for (const json& r : TableRows(c, "RoomIncident"))
        if (r.value("id", std::string()) == roomID) return r;
    return std::nullopt;
}

json& RoomEntry(Player& p, const std::string& roomID) {
    json& mgr = p.account["roommgr"];
    if (!mgr.is_object()) mgr = json::object();
    json& list = mgr["incidents"];
    if (!list.is_array()) list = json::array();
    for (json& i : list)
        if (i.value("roomID", std::string()) == roomID) return i;
    return list.emplace_back(json{{"roomID", roomID}, {"openID", ""}, {"addCount", 0}, {"record", 0}});
}

json& PlayEntry(Player& p, const std::string& openID) {
    json& co = p.account["contopen"];
    if (!co.is_object()) co = json::object();
    json& insts = co["arrInsts"];
    if (!insts.is_array()) insts = json::array();
    for (json& i : insts)
        if (i.value("openID", std::string()) == openID) return i;
    return insts.emplace_back(json{{"openID", openID}, {"playCount", 0}, {"instVals", json::array()}});
}

json VipRow(const Call& c, const Player& p) {
    const json* shop = p.account.contains("hero") && p.account["hero"].contains("shop") ? &p.account["hero"]["shop"] : nullptr;
    const int level = shop != nullptr ? shop->value("vipLevel", 0) : 0;
    for (const json& r : TableRows(c, "VipLevel"))
        if (r.value("level", -1) == level) return r;
    return json::object();
}

// Reads without making entries: a refused call leaves the account as it was.
const json* FindIn(const Player& p, const char* section, const char* list, const char* key, const std::string& value) {
    const auto s = p.account.find(section);
    if (s == p.account.end() || !s->is_object()) return nullptr;
    const auto l = s->find(list);
    if (l == s->end() || !l->is_array()) return nullptr;
    for (const json& e : *l)
        if (e.value(key, std::string()) == value) return &e;
    return nullptr;
}

int AddCountFor(const Player& p, const std::string& roomID, const std::string& openID) {
    const json* e = FindIn(p, "roommgr", "incidents", "roomID", roomID);
    return e != nullptr && e->value("openID", std::string()) == openID ? e->value("addCount", 0) : 0;
}

std::int64_t RecordOf(const Player& p, const std::string& roomID) {
    const json* e = FindIn(p, "roommgr", "incidents", "roomID", roomID);
    return e != nullptr ? e->value("record", std::int64_t{0}) : 0;
}

// The plays of the opening: none when it has no daily plays, else the daily plays, the VIP
// admission bonus of the room's kind and the entries bought for this opening.
int MaxPlays(const Call& c, const Player& p, const Opening& o, const json& room) {
    if (o.playCount <= 0) return 0;
    const std::string type = room.value("type", std::string());
    const char* key = type == "DPS_GOLD" ? "f_IncidentGoldAddmission" : type == "SLIME_CRYSTAL" ? "f_IncidentCrystalAddmission" : "f_IncidentEssenceAddmission";
    return o.playCount + VipRow(c, p).value(key, 0) + AddCountFor(p, o.roomID, o.openID);
}

int Used(const Player& p, const std::string& openID) {
    const json* e = FindIn(p, "contopen", "arrInsts", "openID", openID);
    return e != nullptr ? e->value("playCount", 0) : 0;
}

json Valu(const std::string& type, std::int64_t amount) { return {{"category", "CRN"}, {"CRN", {{"type", type}, {"amount", amount}}}}; }

// Uses one play and pays the record's reward.
void UsePlayAndPay(const Call& c, Player& p, const Opening& o, const json& room, std::int64_t record, const char* reason, json& r) {
    json& play = PlayEntry(p, o.openID);
    play["playCount"] = play.value("playCount", 0) + 1;
    r["funcRes"]["wiChanges"].push_back({{"keys", {"coInst", o.openID, "playCount"}}, {"valInt", play["playCount"]}});
    json& added = r["funcRes"]["addValuResults"];
    if (!added.is_array()) added = json::array();
    for (const json& t : TableRows(c, "RangedReward")) {
        if (t.value("id", std::string()) != room.value("rewardTable", std::string())) continue;
        const std::string type = t.value("valuType", std::string("gold"));
        const std::int64_t amount = t.value("minReward", std::int64_t{0}) + std::max<std::int64_t>(record, 0) / 10;
        const json logData = {{"rsn", reason}, {"add_rsn", ""}};
        AddCurrency(p, type, amount, logData, r);
        added.push_back({{"valuObj", Valu(type, amount)}, {"addedRes", json::object()}, {"logData", logData}});
    }
}

struct Checked {
    Opening opening;
    json room;
};

// The request's opening and room, or the refusal.
std::variant<Checked, json> Check(const Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    const auto o = OpeningNow(c, *openID);
    if (!o) return Reply(kFecContOpenInvalid);
    const auto room = RoomIncident(c, o->roomID);
    if (!room) return Reply(kFecNoRoom);
    return Checked{*o, *room};
}

// "tdIncident/startBattleV2" {openID}: a battle of the opening's room while plays are left.
json StartBattle(Call& c) {
    auto checked = Check(c);
    if (auto* refusal = std::get_if<json>(&checked)) return *refusal;
    const auto& [o, room] = std::get<Checked>(checked);
    Player& p = *c.player;
    if (Used(p, o.openID) >= MaxPlays(c, p, o, room)) return Reply(kFecNoPlay);
    p.startedIncidentOpenID = o.openID;
    Server& s = c.server;
    json r = ChangeReply();
    r["funcRes"]["roomID"] = o.roomID;
    r["funcRes"]["seed"] = s.battles.seedPerCall ? static_cast<std::int32_t>(s.seeds() & 0x7fffffffu) : s.battles.seed;
    // One wave: the gold room's boss alone; the other kinds spawn their enemies from the room's
    // spawn table during the battle.
    const bool gold = room.value("type", std::string()) == "DPS_GOLD";
    json group = {{"idx", 0},           {"units", json::array()}, {"unitLevel", 1},      {"unit_rarity", -1},
                  {"unit_atkFactor", 1.0}, {"unit_hpFactor", 1.0}, {"unit_gearGrade", 0}, {"unit_gearUpgrade", 0},
                  {"unitGap", 1.0}};
    json wave = {{"wave", 1},          {"groups", json::array({group})}, {"groupGap", 1.0},      {"boss", gold ? "ORC_BOSS" : ""},
                 {"bossLevel", 5},     {"boss_rarity", -1},              {"boss_atkFactor", 1.0}, {"boss_hpFactor", 1.0},
                 {"boss_gearGrade", 0}, {"boss_gearUpgrade", 0}};
    r["funcRes"]["btlSpawn"] = {{"waveSpawns", json::array({wave})}};
    return r;
}

// "tdIncident/finishBattleV2" {openID, skipped, victory, record}: a won battle uses a play, pays
// the record's reward and keeps the best record.
json FinishBattle(Call& c) {
    auto checked = Check(c);
    if (auto* refusal = std::get_if<json>(&checked)) return *refusal;
    const auto& [o, room] = std::get<Checked>(checked);
    Player& p = *c.player;
    if (!p.startedIncidentOpenID || *p.startedIncidentOpenID != o.openID) return Reply(kFecNotStarted);
    const bool victory = c.prm.is_object() && c.prm.value("victory", false);
    std::int64_t record = 0;
    if (c.prm.is_object() && c.prm.contains("record") && c.prm["record"].is_number_integer()) record = c.prm["record"].get<std::int64_t>();
    if (record < 0) return Reply("INVALID_PARAM");
    p.startedIncidentOpenID.reset();
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    if (victory) {
        UsePlayAndPay(c, p, o, room, record, "incident_clear", r);
        json& entry = RoomEntry(p, o.roomID);
        entry["record"] = std::max<std::int64_t>(entry.value("record", std::int64_t{0}), record);
    }
    r["funcRes"]["openID"] = o.openID;
    r["funcRes"]["roomID"] = o.roomID;
    r["funcRes"]["countLeft"] = std::max(0, MaxPlays(c, p, o, room) - Used(p, o.openID));
    r["funcRes"]["victory"] = victory;
    r["funcRes"]["newRecord"] = RecordOf(p, o.roomID);
    return r;
}

// "tdIncident/autoFinish" {openID}: with the VIP level's sweep, a play left and a record, one
// play is used and the record's reward paid without a battle.
json AutoFinish(Call& c) {
    auto checked = Check(c);
    if (auto* refusal = std::get_if<json>(&checked)) return *refusal;
    const auto& [o, room] = std::get<Checked>(checked);
    Player& p = *c.player;
    if (!VipRow(c, p).value("f_IncidentSweepOpen", false)) return Reply(kFecNoVip);
    if (Used(p, o.openID) >= MaxPlays(c, p, o, room)) return Reply(kFecNoPlay);
    const std::int64_t record = RecordOf(p, o.roomID);
    if (record < 1) return Reply(kFecNoRecord);
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    UsePlayAndPay(c, p, o, room, record, "incident_sweep", r);
    r["funcRes"]["openID"] = o.openID;
    r["funcRes"]["roomID"] = o.roomID;
    r["funcRes"]["countLeft"] = std::max(0, MaxPlays(c, p, o, room) - Used(p, o.openID));
    return r;
}

// "tdIncident/addCountV2" {openID}: with the VIP level's retry, one more entry for the opening at
// the price of the room's price list, while fewer than the room's maximum were bought.
json AddCount(Call& c) {
    auto checked = Check(c);
    if (auto* refusal = std::get_if<json>(&checked)) return *refusal;
    const auto& [o, room] = std::get<Checked>(checked);
    Player& p = *c.player;
    if (!VipRow(c, p).value("f_IncidentRetryOpen", false)) return Reply(kFecNoVip);
    const int bought = AddCountFor(p, o.roomID, o.openID);
    if (bought >= room.value("maxAddCount", 0)) return Reply(kFecAddCountMax);
    std::optional<json> price;
    for (const json& v : TableRows(c, "ValuPerNumber"))
        if (v.value("tableID", std::string()) == room.value("addCostVPN", std::string()) && v.value("num", -1) == bought + 1) price = v["valu"];
    if (!price || price->value("category", std::string()) != "CRN") return Reply(kFecAddCountMax);
    const std::string type = (*price)["CRN"].value("type", std::string());
    const std::int64_t amount = (*price)["CRN"].value("amount", std::int64_t{0});
    if (p.Crns()[type].value("now", std::int64_t{0}) < amount) return Reply(kFecNotEnough);
    json r = ChangeReply();
    AddCurrency(p, type, -amount, {{"rsn", "incident_add_count"}, {"add_rsn", ""}}, r);
    json& entry = RoomEntry(p, o.roomID);
    entry["openID"] = o.openID;
    entry["addCount"] = bought + 1;
    r["funcRes"]["roomID"] = o.roomID;
    r["funcRes"]["openID"] = o.openID;
    r["funcRes"]["addCount"] = bought + 1;
    return r;
}

}  // namespace

void RegisterIncidentCommands(CommandTable& t) {
    t.Add("tdIncident/startBattleV2", Needs::Session, StartBattle);
    t.Add("tdIncident/finishBattleV2", Needs::Session, FinishBattle);
    t.Add("tdIncident/autoFinish", Needs::Session, AutoFinish);
    t.Add("tdIncident/addCountV2", Needs::Session, AddCount);
}

}  // namespace zrtools::fake
