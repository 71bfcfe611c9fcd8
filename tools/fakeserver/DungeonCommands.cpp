// The timed dungeons: the nightmare ladder ("tdNightmare/*"). The week is the game data's
// nightmare opening (feature "GDNightmare" of the content-opening table) open now; its open id
// is "GDNightmare@<instID>#<loop>". The account keeps the week's state under
// "roommgr"/"nightmare"; a call of another week's open id is refused with "CONTOPEN_INVALID".
//
// The rewards are this server's own: a stage won gives gold and crystal by its number, the
// skip gives those of every stage skipped, and last week's cleared stages give crystal once the
// next week is opened.
#include "ServerState.h"

#include <algorithm>
#include <cmath>

namespace zrtools::fake {

namespace {

constexpr const char* kFecContOpenInvalid = "CONTOPEN_INVALID";
constexpr const char* kFecInvalidStage = "NIGHTMARE_INVALID_STAGE";
constexpr const char* kFecNotSkippable = "NIGHTMARE_NOT_SKIPPABLE";
constexpr const char* kFecNotStarted = "NIGHTMARE_NOT_STARTED";
constexpr const char* kFecNoBattle = "NIGHTMARE_NO_BATTLE";
constexpr std::int32_t kSelVal = 5;  // the selection value of a new week

// A key given twice (an extra table's row over the fixture's) takes its last row, as the
// client's table does.
std::int32_t IntConstant(const Call& c, const char* key) {
    const json rows = TableRows(c, "Constant");
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        if (r->value("key", std::string()) == key) {
            try {
                return std::stoi(r->value("value", std::string("0")));
            } catch (const std::exception&) {
                return 0;
            }
        }
    return 0;
}

std::int32_t LastStage(const Call& c) { return IntConstant(c, "NIGHTMARE_GROUP_COUNT") * IntConstant(c, "NIGHTMARE_ROOM_COUNT_PER_GROUP"); }

// The open id of the nightmare opening open now, empty without one.
std::string OpenIDNow(const Call& c) {
    const double now = Now();
    for (const json& r : TableRows(c, "ContOpen")) {
        if (r.value("feature", std::string()) != "GDNightmare") continue;
        const std::string inst = r.value("instID", std::string());
        if (r.contains("schLoopPeriodSec")) {
            const double start = r.value("schLoopStT", 0.0), period = r.value("schLoopPeriodSec", 0.0), dur = r.value("schLoopDurSec", 0.0);
            if (period <= 0 || now < start) continue;
            const auto k = static_cast<std::int64_t>(std::floor((now - start) / period));
            if (now >= start + static_cast<double>(k) * period + dur) continue;
            return "GDNightmare@" + inst + "#" + std::to_string(k + 1);
        }
        if (now >= r.value("schFixStT", 0.0) && now < r.value("schFixEdT", 0.0)) return "GDNightmare@" + inst;
    }
    return {};
}

json& State(Player& p) {
    json& mgr = p.account["roommgr"];
    if (!mgr.is_object()) mgr = json::object();
    json& n = mgr["nightmare"];
    if (!n.is_object()) n = json::object();
    return n;
}

json Valu(const char* type, std::int64_t amount) { return {{"category", "CRN"}, {"CRN", {{"type", type}, {"amount", amount}}}}; }

// Pays currencies and lists them as reward results of the reply.
void Grant(Player& p, const std::vector<std::pair<const char*, std::int64_t>>& crns, const char* reason, json& r) {
    const json logData = {{"rsn", reason}, {"add_rsn", ""}};
    json& added = r["funcRes"]["addValuResults"];
    if (!added.is_array()) added = json::array();
    for (const auto& [type, amount] : crns) {
        if (amount <= 0) continue;
        AddCurrency(p, type, amount, logData, r);
        added.push_back({{"valuObj", Valu(type, amount)}, {"addedRes", json::object()}, {"logData", logData}});
    }
}

std::vector<std::pair<const char*, std::int64_t>> StageDrop(std::int32_t stage) {
    return {{"gold", 500LL * stage}, {"crystal", 20LL * stage}};
}

bool OpenIDMatches(const Call& c, const std::optional<std::string>& openID) {
    const std::string now = OpenIDNow(c);
    return openID && !now.empty() && *openID == now && State(*c.player).value("openID", std::string()) == now;
}

// "tdNightmare/open" {openID}: opens the week. A new week keeps last week's cleared stage and
// selection value, pays last week's reward once and starts over at stage 1.
json Open(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    const std::string now = OpenIDNow(c);
    if (now.empty() || *openID != now) return Reply(kFecContOpenInvalid);
    const json sets = TableRows(c, "NightmareSet");
    if (sets.empty() || !sets.front().is_object()) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    json& n = State(p);
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    bool reward = false;
    if (n.value("openID", std::string()) != now) {
        const std::int32_t cleared = n.value("openID", std::string()).empty() ? 0 : n.value("clearStage", 0);
        const std::int32_t selVal = n.value("selVal", 0);
        reward = cleared > 0;
        n = {{"openID", now},
             {"setID", sets.front().value("id", std::string())},
             {"selVal", kSelVal},
             {"maxStage", std::max(n.value("maxStage", 0), LastStage(c))},
             {"clearStage", 0},
             {"skipDone", false},
             {"lastSelVal", selVal},
             {"lastClearStage", cleared},
             {"lastRewRcvd", reward}};
        if (reward) Grant(p, {{"crystal", 100LL * cleared}}, "nightmare_week", r);
    }
    r["funcRes"]["nightmare"] = n;
    r["funcRes"]["hasRewardForLast"] = reward;
    return r;
}

// "tdNightmare/start" {openID, stage}: the next stage of the week, playable.
json Start(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    const auto stage = IntField(c.prm, "stage");
    if (!openID || !stage) return Reply("INVALID_PARAM");
    if (!OpenIDMatches(c, openID)) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    const json& n = State(p);
    const std::int32_t maxPlay = std::min(n.value("maxStage", 0), LastStage(c));
    if (*stage != n.value("clearStage", 0) + 1 || *stage > maxPlay) return Reply(kFecInvalidStage);
    Server& s = c.server;
    if (s.battles.zones.empty()) return Reply(kFecNoBattle);
    p.startedNightmareStage = *stage;
    json r = ChangeReply();
    r["funcRes"]["openID"] = *openID;
    r["funcRes"]["stage"] = *stage;
    r["funcRes"]["seed"] = s.battles.seedPerCall ? static_cast<std::int32_t>(s.seeds() & 0x7fffffffu) : s.battles.seed;
    // The stage fights the battle fixture's first zone plan.
    r["funcRes"]["btlSpawn"] = s.battles.zones.begin()->second.btlSpawn;
    return r;
}

// "tdNightmare/finish" {openID, stage, skipped, victory}: a won stage is cleared and pays its drop.
json Finish(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    const auto stage = IntField(c.prm, "stage");
    if (!openID || !stage) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    if (!p.startedNightmareStage || *p.startedNightmareStage != *stage) return Reply(kFecNotStarted);
    if (!OpenIDMatches(c, openID)) return Reply(kFecContOpenInvalid);
    const bool victory = c.prm.is_object() && c.prm.value("victory", false);
    p.startedNightmareStage.reset();
    json& n = State(p);
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    if (victory) {
        n["clearStage"] = *stage;
        Grant(p, StageDrop(*stage), "nightmare_clear", r);
    }
    r["funcRes"]["openID"] = *openID;
    r["funcRes"]["stage"] = *stage;
    r["funcRes"]["victory"] = victory;
    r["funcRes"]["nightmare"] = n;
    return r;
}

// "tdNightmare/skipStages" {openID}: once a week, before any stage is played, the stages below
// the skip stage k (the stage-clear row of last week's cleared stage) are cleared and pay their
// drops.
json SkipStages(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    if (!OpenIDMatches(c, openID)) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    json& n = State(p);
    const bool skippable = !n.value("skipDone", false) && n.value("clearStage", 0) == 0 && n.value("lastClearStage", 0) >= 1 &&
                           n.value("lastSelVal", 0) > 0;
    std::int32_t k = 0;
    for (const json& row : TableRows(c, "NightmareStageClear"))
        if (row.value("stage", -1) == n.value("lastClearStage", 0)) k = row.value("skipStage", 0);
    k = std::min(k, std::min(n.value("maxStage", 0), LastStage(c)) + 1);
    if (!skippable || k < 2) return Reply(kFecNotSkippable);
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    std::int64_t gold = 0, crystal = 0;
    for (std::int32_t j = 1; j < k; ++j) {
        gold += StageDrop(j)[0].second;
        crystal += StageDrop(j)[1].second;
    }
    n["clearStage"] = k - 1;
    n["skipDone"] = true;
    Grant(p, {{"gold", gold}, {"crystal", crystal}}, "nightmare_skip", r);
    r["funcRes"]["nightmare"] = n;
    return r;
}

}  // namespace

void RegisterDungeonCommands(CommandTable& t) {
    t.Add("tdNightmare/open", Needs::Session, Open);
    t.Add("tdNightmare/start", Needs::Session, Start);
    t.Add("tdNightmare/finish", Needs::Session, Finish);
    t.Add("tdNightmare/skipStages", Needs::Session, SkipStages);
}

}  // namespace zrtools::fake
