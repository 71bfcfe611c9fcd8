// The arena ("arena/*"): the week is the game data's arena loop (feature "ArenaLoop" of the
// content-opening table) open now, its open id "ArenaLoop@<instID>#<loop>"; a call of another
// loop's open id is refused with "CONTOPEN_INVALID".
//
// The player's arena record is kept in `Player::social` under "arena" (the login reply does not
// carry it): the loop's open id, tier and rank points, the opponents matched last, the tier
// change the next arena query reports, and the battle started and not yet finished. The other
// players are the social fixture's profiles; their defence parties are this server's own (the
// fixture's low knights and archers, one party with an unknown unit, one with a bench), their
// points follow their power. The match time is the account's "arenaState", so a match shows in
// the next login reply.
#include "ServerState.h"

#include <algorithm>
#include <cmath>

namespace zrtools::fake {

namespace {

constexpr const char* kFecContOpenInvalid = "CONTOPEN_INVALID";
constexpr const char* kFecNotFree = "ARENA_REFRESH_NOT_FREE";
constexpr const char* kFecNotEnough = "NOT_ENOUGH_VALU";
constexpr const char* kFecNoOpponent = "ARENA_INVALID_OPPONENT";
constexpr const char* kFecNoBattle = "ARENA_INVALID_BATTLE";
constexpr const char* kFecEmptyParty = "ARENA_EMPTY_PARTY";
constexpr const char* kNoRecordTier = "bronze3";
constexpr std::size_t kMatchCount = 3;
constexpr std::int32_t kWinPoints = 30, kLossPoints = 10;
constexpr std::int64_t kWinGold = 300;

std::int32_t IntConstant(const Call& c, const char* key) {
    for (const json& r : TableRows(c, "Constant"))
        if (r.value("key", std::string()) == key) {
            try {
                return std::stoi(r.value("value", std::string("0")));
            } catch (const std::exception&) {
                return 0;
            }
        }
    return 0;
}

// The open id of the arena loop open now, empty without one.
std::string OpenIDNow(const Call& c) {
    const double now = Now();
    for (const json& r : TableRows(c, "ContOpen")) {
        if (r.value("feature", std::string()) != "ArenaLoop") continue;
        const std::string inst = r.value("instID", std::string());
        if (inst.rfind("test", 0) == 0) continue;
        if (r.contains("schLoopPeriodSec")) {
            const double start = r.value("schLoopStT", 0.0), period = r.value("schLoopPeriodSec", 0.0), dur = r.value("schLoopDurSec", 0.0);
            if (period <= 0 || now < start) continue;
            const auto k = static_cast<std::int64_t>(std::floor((now - start) / period));
            if (now >= start + static_cast<double>(k) * period + dur) continue;
            return "ArenaLoop@" + inst + "#" + std::to_string(k + 1);
        }
        if (now >= r.value("schFixStT", 0.0) && now < r.value("schFixEdT", 0.0)) return "ArenaLoop@" + inst;
    }
    return {};
}

// The tier of a number of points: the tier row of the highest index whose minimum it reaches.
std::string TierOf(const Call& c, std::int32_t point) {
    std::string tier = kNoRecordTier;
    std::int32_t best = -1;
    for (const json& r : TableRows(c, "ArenaTier")) {
        const std::int32_t index = r.value("index", 0);
        if (point >= r.value("minPoint", 0) && index > best) {
            best = index;
            tier = r.value("id", std::string());
        }
    }
    return tier;
}

json& Record(Player& p) {
    json& a = p.social["arena"];
    if (!a.is_object()) a = json::object();
    return a;
}

json Unit(const std::string& guid, const std::string& type, std::int32_t level) {
    return {{"meta", {{"typeID", type}, {"guid", guid}}},
            {"growth", {{"level", level}, {"upperPsvLv", 0}}},
            {"gears", {{"GA", ""}, {"GB", ""}, {"GC", ""}}},
            {"hashtag", {{"point", 0}, {"activeIDs", json::array()}}},
            {"conf", {{"locked", false}, {"newAdded", false}}}};
}

// The defence party of the other player at `index` of the social profiles.
json DefenceUnits(std::size_t index, const std::string& plGaUID) {
    const std::string g = "df-" + plGaUID + "-";
    json units = json::array();
    switch (index % 3) {
        case 0:
            units.push_back(Unit(g + "1", "KNIGHT_R0", 1));
            units.push_back(Unit(g + "2", "KNIGHT_R0", 1));
            break;
        case 1:
            // A unit the server no longer knows: the client keeps its place empty.
            units.push_back(Unit(g + "1", "KNIGHT_R0", 1));
            units.push_back(Unit(g + "2", "", 0));
            units.push_back(Unit(g + "3", "ARCHER_R1", 1));
            break;
        default:
            // Six on the field and one on the bench.
            for (int i = 1; i <= 7; ++i) units.push_back(Unit(g + std::to_string(i), i % 2 == 0 ? "ARCHER_R1" : "KNIGHT_R0", 1));
            break;
    }
    return units;
}

// The other players as the arena shows them: their information with their arena record.
std::vector<json> Players(const Call& c, const std::string& openID) {
    std::vector<json> out;
    const json& profiles = c.server.socialTemplate.contains("profiles") ? c.server.socialTemplate["profiles"] : json::array();
    std::size_t i = 0;
    for (const json& pr : profiles) {
        if (!pr.is_object()) continue;
        json p = pr;
        const std::string gaUID = pr.value("plGaUID", std::string());
        const std::int32_t point = std::max(0, pr.value("highPower", 0) / 10);
        p["alr"] = {{"openID", openID},
                    {"plGaUID", gaUID},
                    {"tier", TierOf(c, point)},
                    {"point", point},
                    {"dfPartyInfo", {{"units", DefenceUnits(i, gaUID)}, {"gears", json::array()}}},
                    {"states", {{"dfPartySet", true}}}};
        out.push_back(std::move(p));
        ++i;
    }
    return out;
}

bool OpenIDNowIs(const Call& c, const std::optional<std::string>& openID) {
    const std::string now = OpenIDNow(c);
    return openID && !now.empty() && *openID == now;
}

json* Party(Player& p, const std::string& id) {
    json& parties = p.account["partymgr"]["arrParties"];
    if (!parties.is_array()) parties = json::array();
    for (json& party : parties)
        if (party.is_object() && party.value("id", std::string()) == id) return &party;
    return nullptr;
}

// Copies the "Default" party's members into the party `id` when the account has none.
bool CopyDefaultParty(Player& p, const std::string& id, json* reported) {
    if (Party(p, id) != nullptr) return false;
    const json* def = Party(p, "Default");
    json party = {{"id", id}, {"unitGuids", def != nullptr ? def->value("unitGuids", json::array()) : json::array()}, {"initState", false}};
    p.account["partymgr"]["arrParties"].push_back(party);
    if (reported != nullptr) *reported = party;
    return true;
}

void SetMatchTime(Player& p, double t, json& reply) {
    p.account["arenaState"]["matchState"]["lastMatchTime"] = t;
    reply["funcRes"]["arenaState"] = p.account["arenaState"];
}

// The matched players (3 from the offset) as a reply list.
json Matched(const Call& c, const std::string& openID, std::size_t offset) {
    const std::vector<json> all = Players(c, openID);
    json list = json::array();
    for (std::size_t k = 0; k < kMatchCount && k < all.size(); ++k) list.push_back(all[(offset + k) % all.size()]);
    return list;
}

json MatchReply(Call& c, const std::string& openID, std::size_t offset) {
    json r = ChangeReply();
    r["funcRes"]["plInfoWithAlrs"] = Matched(c, openID, offset);
    r["funcRes"]["alrs"] = json::array();
    for (const json& p : r["funcRes"]["plInfoWithAlrs"]) r["funcRes"]["alrs"].push_back(p["alr"]);
    return r;
}

// "arena/queryArenaInfo" {goHash, openID}: the player's record of the loop, made at the first
// query of a loop (a later loop's first query reports the new season); the arena and defence
// parties copied from the default party when the account has none.
json QueryArenaInfo(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    if (!OpenIDNowIs(c, openID)) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    json& a = Record(p);
    json r = ChangeReply();
    json& f = r["funcRes"];
    f["newNextLoop"] = false;
    if (a.value("openID", std::string()) != *openID) {
        f["newNextLoop"] = !a.value("openID", std::string()).empty();
        a = {{"openID", *openID}, {"tier", kNoRecordTier}, {"point", 0}, {"matchOffset", 0}};
    }
    f["found"] = true;
    f["alr"] = {{"openID", *openID},
                {"plGaUID", p.gaUID},
                {"tier", a.value("tier", std::string(kNoRecordTier))},
                {"point", a.value("point", 0)},
                {"dfPartyInfo", {{"units", json::array()}, {"gears", json::array()}}},
                {"states", {{"dfPartySet", true}}}};
    f["tierUpdated"] = a.contains("tierUpdate");
    f["tierUpdateInfo"] = a.value("tierUpdate", json{{"oldTier", ""}, {"newRank", 0}});
    a.erase("tierUpdate");
    json arenaParty;
    f["arenaPartyUpdated"] = CopyDefaultParty(p, "Arena", &arenaParty);
    f["arenaParty"] = arenaParty.is_null() ? json{{"id", "Arena"}, {"unitGuids", json::array()}, {"initState", false}} : arenaParty;
    f["defensePartyCopiedFromDefault"] = CopyDefaultParty(p, "Defense", nullptr);
    return r;
}

// "arena/findMatch" {goHash, openID}: the opponents matched last; the first call of a loop
// matches and sets the match time.
json FindMatch(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    if (!OpenIDNowIs(c, openID)) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    json& a = Record(p);
    if (a.value("openID", std::string()) != *openID) return Reply(kFecContOpenInvalid);
    json r = MatchReply(c, *openID, a.value("matchOffset", 0));
    if (!a.value("matched", false)) {
        a["matched"] = true;
        SetMatchTime(p, Now(), r);
    } else {
        r["funcRes"]["arenaState"] = p.account["arenaState"];
    }
    return r;
}

// "arena/refreshMatch" {goHash, openID, isFree}: new opponents; free once the cool time has
// passed since the last match, else for the constant's diamonds. A free refresh before its time
// and a paid one without the diamonds are refused.
json RefreshMatch(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID || !c.prm.contains("isFree") || !c.prm["isFree"].is_boolean()) return Reply("INVALID_PARAM");
    if (!OpenIDNowIs(c, openID)) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    json& a = Record(p);
    if (a.value("openID", std::string()) != *openID) return Reply(kFecContOpenInvalid);
    const bool isFree = c.prm["isFree"].get<bool>();
    const double last = p.account["arenaState"]["matchState"].value("lastMatchTime", 0.0);
    const double now = Now();
    if (isFree && now < last + IntConstant(c, "ARENA_REFRESH_COOL_SECS")) return Reply(kFecNotFree);
    const std::int64_t price = IntConstant(c, "ARENA_REFRESH_COST_DIAMOND");
    if (!isFree && p.Crns()["diamond"].value("now", std::int64_t{0}) < price) return Reply(kFecNotEnough);
    a["matchOffset"] = a.value("matchOffset", 0) + static_cast<int>(kMatchCount);
    a["matched"] = true;
    json r = MatchReply(c, *openID, a.value("matchOffset", 0));
    if (!isFree && price > 0) AddCurrency(p, "diamond", -price, {{"rsn", "arena_refresh"}, {"add_rsn", ""}}, r);
    SetMatchTime(p, now, r);
    return r;
}

// The ranking of the loop: the other players and the player by points (most first), ranks from 1.
json QueryRank(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    if (!OpenIDNowIs(c, openID)) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    const json& a = Record(p);
    std::vector<json> all = Players(c, *openID);
    if (a.value("openID", std::string()) == *openID) {
        const json& user = p.account["user"];
        const json& hero = p.account["hero"];
        json self = {{"playerGUID", p.guid},
                     {"plGaUID", p.gaUID},
                     {"nickname", user.value("nickname", std::string())},
                     {"portrait", user.value("portrait", std::string())},
                     {"heroLevel", hero.contains("growth") ? hero["growth"].value("level", 1) : 1},
                     {"globalBuffs", json::array()}};
        self["alr"] = {{"openID", *openID},
                       {"plGaUID", p.gaUID},
                       {"tier", a.value("tier", std::string(kNoRecordTier))},
                       {"point", a.value("point", 0)},
                       {"dfPartyInfo", {{"units", json::array()}, {"gears", json::array()}}},
                       {"states", {{"dfPartySet", true}}}};
        all.push_back(std::move(self));
    }
    std::stable_sort(all.begin(), all.end(), [](const json& x, const json& y) { return x["alr"]["point"].get<int>() > y["alr"]["point"].get<int>(); });
    json r = ChangeReply();
    r["funcRes"]["plInfoWithAlrs"] = json::array();
    r["funcRes"]["ranks"] = json::array();
    for (std::size_t i = 0; i < all.size(); ++i) {
        r["funcRes"]["plInfoWithAlrs"].push_back(all[i]);
        r["funcRes"]["ranks"].push_back(static_cast<int>(i + 1));
    }
    return r;
}

// "rank/queryRank" {rankTableID} (a session call): the ranking table of the arena loop open now,
// whose table id is its open id: each player's game id, arena points and rank, best first.
// Refused: no table id ("INVALID_PARAM"), a table this server does not keep ("INVALID_RANK_TABLE").
json QueryRankTable(Call& c) {
    const auto tableID = StringField(c.prm, "rankTableID");
    if (!tableID || tableID->empty()) return Reply("INVALID_PARAM");
    if (!OpenIDNowIs(c, tableID)) return Reply("INVALID_RANK_TABLE");
    const json prm = {{"openID", *tableID}};
    Call arena{c.server, c.cmd, prm, c.ses, c.player};
    const json ranking = QueryRank(arena);
    json r = ChangeReply();
    r["funcRes"]["ranks"] = json::array();
    const json& list = ranking["funcRes"]["plInfoWithAlrs"];
    for (std::size_t i = 0; i < list.size(); ++i)
        r["funcRes"]["ranks"].push_back({{"plGaUID", list[i].value("plGaUID", std::string())},
                                         {"score", list[i]["alr"].value("point", 0)},
                                         {"rank", static_cast<int>(i + 1)}});
    return r;
}

std::int32_t RankOf(Call& c, const std::string& openID, const std::string& gaUID) {
    const json ranking = QueryRank(c);
    const json& list = ranking["funcRes"]["plInfoWithAlrs"];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].value("plGaUID", std::string()) == gaUID) return static_cast<std::int32_t>(i + 1);
    (void)openID;
    return 0;
}

// "arena/startBattle" {goHash, openID, othPlGaUID}: a battle against one of the opponents
// matched last, with a unit in the arena party's field.
json StartBattle(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    const auto other = StringField(c.prm, "othPlGaUID");
    if (!openID || !other) return Reply("INVALID_PARAM");
    if (!OpenIDNowIs(c, openID)) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    json& a = Record(p);
    if (a.value("openID", std::string()) != *openID || !a.value("matched", false)) return Reply(kFecNoOpponent);
    json opponent;
    for (const json& m : Matched(c, *openID, a.value("matchOffset", 0)))
        if (m.value("plGaUID", std::string()) == *other) opponent = m;
    if (opponent.is_null()) return Reply(kFecNoOpponent);
    const json* party = Party(p, "Arena");
    bool any = false;
    if (party != nullptr)
        for (const json& g : party->value("unitGuids", json::array())) any = any || (g.is_string() && !g.get<std::string>().empty());
    if (!any) return Reply(kFecEmptyParty);
    const std::string battleID = "ab-" + std::to_string(c.server.TakeId());
    a["started"] = {{"battleID", battleID}, {"othPlGaUID", *other}};
    json r = ChangeReply();
    r["funcRes"]["plInfoWithALR"] = opponent;
    r["funcRes"]["startedBattleID"] = battleID;
    return r;
}

// "arena/finishBattle" {battleID, victory, openID, othPlGaUID}: the battle started last; a win
// adds points and gold, a loss takes points (never below 0). A changed tier is reported by the
// next arena query.
json FinishBattle(Call& c) {
    const auto battleID = StringField(c.prm, "battleID");
    const auto openID = StringField(c.prm, "openID");
    if (!battleID || !openID) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    json& a = Record(p);
    if (!a.contains("started") || a["started"].value("battleID", std::string()) != *battleID) return Reply(kFecNoBattle);
    if (!OpenIDNowIs(c, openID) || a.value("openID", std::string()) != *openID) return Reply(kFecContOpenInvalid);
    const bool victory = c.prm.value("victory", false);
    a.erase("started");
    const std::string oldTier = a.value("tier", std::string(kNoRecordTier));
    const std::int32_t point = std::max(0, a.value("point", 0) + (victory ? kWinPoints : -kLossPoints));
    a["point"] = point;
    a["tier"] = TierOf(c, point);
    json r = ChangeReply();
    json& f = r["funcRes"];
    f["btlRewards"] = json::array();
    if (victory) {
        AddCurrency(p, "gold", kWinGold, {{"rsn", "arena_win"}, {"add_rsn", ""}}, r);
        f["btlRewards"].push_back({{"category", "CRN"}, {"CRN", {{"type", "gold"}, {"amount", kWinGold}}}});
    }
    const std::int32_t rank = RankOf(c, *openID, p.gaUID);
    if (a["tier"] != oldTier) a["tierUpdate"] = {{"oldTier", oldTier}, {"newRank", rank}};
    f["battleID"] = *battleID;
    f["victory"] = victory;
    f["oldTier"] = oldTier;
    f["newTier"] = a["tier"];
    f["newRank"] = rank;
    f["lastPoint"] = point;
    return r;
}

// "arena/updateDefenseParty" {openID}: sent after every accepted party change; the defence
// party becomes the default party's members (made when the account has none). A call of
// another loop's open id is refused, changing nothing.
json UpdateDefenseParty(Call& c) {
    const auto openID = StringField(c.prm, "openID");
    if (!openID) return Reply("INVALID_PARAM");
    if (!OpenIDNowIs(c, openID)) return Reply(kFecContOpenInvalid);
    Player& p = *c.player;
    if (!CopyDefaultParty(p, "Defense", nullptr))
        if (json* defense = Party(p, "Defense"); defense != nullptr) {
            const json* def = Party(p, "Default");
            (*defense)["unitGuids"] = def != nullptr ? def->value("unitGuids", json::array()) : json::array();
        }
    return Reply("OK");
}

}  // namespace

void RegisterArenaCommands(CommandTable& t) {
    t.Add("arena/queryArenaInfo", Needs::Session, QueryArenaInfo);
    t.Add("arena/findMatch", Needs::Session, FindMatch);
    t.Add("arena/refreshMatch", Needs::Session, RefreshMatch);
    t.Add("arena/queryRank", Needs::Session, QueryRank);
    t.Add("rank/queryRank", Needs::Session, QueryRankTable);
    t.Add("arena/startBattle", Needs::Session, StartBattle);
    t.Add("arena/finishBattle", Needs::Session, FinishBattle);
    t.Add("arena/updateDefenseParty", Needs::Session, UpdateDefenseParty);
}

}  // namespace zrtools::fake
