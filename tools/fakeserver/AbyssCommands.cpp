// The abyss: a ladder of towers ("infidgn/*"). The account keeps the player's current tower
// under "roommgr"/"infiDgns" (the entry of type "abyss": its number, the highest floor cleared
// and the bought buff levels). A floor is fought in the battle fixture's first zone plan; a won
// floor pays the fixed rewards of its level row.
#include "ServerState.h"

#include <algorithm>

namespace zrtools::fake {

namespace {

constexpr const char* kFecInvalidAbyss = "INFIDGN_INVALID_ABYSS";
constexpr const char* kFecInvalidLevel = "INFIDGN_INVALID_LEVEL";
constexpr const char* kFecNotStarted = "INFIDGN_NOT_STARTED";
constexpr const char* kFecNoBattle = "INFIDGN_NO_BATTLE";
constexpr const char* kFecInvalidBuff = "INFIDGN_INVALID_BUFF";
constexpr const char* kFecBuffNotReady = "INFIDGN_BUFF_NOT_READY";
constexpr const char* kFecNoBuff = "INFIDGN_NO_BUFF";
constexpr const char* kFecNotCleared = "INFIDGN_NOT_CLEARED";
constexpr const char* kFecNotEnough = "NOT_ENOUGH_CURRENCY";

// The account's abyss entry, made (tower 1, nothing cleared) when the account has none.
json& Abyss(Player& p) {
    json& mgr = p.account["roommgr"];
    if (!mgr.is_object()) mgr = json::object();
    json& list = mgr["infiDgns"];
    if (!list.is_array()) list = json::array();
    for (json& e : list)
        if (e.is_object() && e.value("typeName", std::string()) == "abyss") {
            // BuffLevel and BuffTotal read "buffs" through a const reference, where a missing key
            // is not created, so the array has to exist before the entry is handed out.
            if (!e["buffs"].is_array()) e["buffs"] = json::array();
            return e;
        }
    list.push_back({{"typeName", "abyss"}, {"num", 1}, {"level", 0}, {"buffs", json::array()}});
    return list.back();
}

// Copies the table's rows into holder and returns a pointer into it, so holder must outlive the
// pointer and stay unchanged while it is used. The first row with the number wins; null when the
// tower is not in the table.
const json* AbyssRow(const Call& c, std::int32_t abyssNo, json& holder) {
    holder = TableRows(c, "RoomAbyss");
    for (const json& r : holder)
        if (r.is_object() && r.value("abyssNo", -1) == abyssNo) return &r;
    return nullptr;
}

// -1 means the table has no such tower, while a row that gives no "levelCount" reads as 0.
// GotoNext relies on the negative value to tell that there is no next tower.
std::int32_t LevelCount(const Call& c, std::int32_t abyssNo) {
    json rows;
    const json* row = AbyssRow(c, abyssNo, rows);
    return row != nullptr ? row->value("levelCount", 0) : -1;
}

std::string RoomOf(const Call& c, std::int32_t abyssNo) {
    json rows;
    const json* row = AbyssRow(c, abyssNo, rows);
    return row != nullptr ? row->value("roomID", std::string()) : std::string();
}

// The table keeps its numbers as text. A missing key, and a text without a leading number or out
// of int range, give 0, which SelectBuff takes as no pick earned.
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

std::int32_t BuffLevel(const json& abyss, const std::string& spe) {
    for (const json& b : abyss["buffs"])
        if (b.value("spe", std::string()) == spe) return b.value("level", 0);
    return 0;
}

// Levels of a kind are bought one at a time, so the sum equals the picks used: TNK at 2 and SPT at
// 1 make 3.
std::int32_t BuffTotal(const json& abyss) {
    std::int32_t total = 0;
    for (const json& b : abyss["buffs"]) total += b.value("level", 0);
    return total;
}

// Each level needs its own row for the tower: with rows for levels 1 to 3, a request for 4 finds
// none and SelectBuff refuses it.
bool HasBuffRow(const Call& c, std::int32_t abyssNo, const std::string& spe, std::int32_t level) {
    for (const json& r : TableRows(c, "AbyssBuff"))
        if (r.value("abyssNo", -1) == abyssNo && r.value("specialty", std::string()) == spe && r.value("buffLevel", -1) == level) return true;
    return false;
}

// The battle plan of a floor: its "AbyssFloorSpawn" row's (the last one wins), else the battle
// fixture's first zone plan.
json FloorSpawn(const Call& c, std::int32_t abyssNo, std::int32_t level) {
    // Needs at least one zone plan, since begin() of an empty container must not be dereferenced;
    // StartBattle checks this before calling. The plan is a copy, so the fixture stays as it was.
    json plan = c.server.battles.zones.begin()->second.btlSpawn;
    for (const json& r : TableRows(c, "AbyssFloorSpawn"))
        if (r.is_object() && r.value("abyssNo", -1) == abyssNo && r.value("level", -1) == level && r.contains("btlSpawn") &&
            r["btlSpawn"].is_object())
            plan = r["btlSpawn"];
    return plan;
}

// "infidgn/startBattleV2" {abyssNo, level}: the floor after the highest cleared one of the
// current tower.
json StartBattle(Call& c) {
    const auto abyssNo = IntField(c.prm, "abyssNo");
    const auto level = IntField(c.prm, "level");
    if (!abyssNo || !level) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    const json& a = Abyss(p);
    if (*abyssNo != a.value("num", 0)) return Reply(kFecInvalidAbyss);
    const std::int32_t count = LevelCount(c, *abyssNo);
    // With floor 4 cleared only level 5 is accepted, so floors can be neither skipped nor
    // repeated. In a tower of 10 floors, 11 is refused once 10 is cleared, and a tower without a
    // table row has count -1, which refuses every level.
    if (*level != a.value("level", 0) + 1 || *level > count) return Reply(kFecInvalidLevel);
    Server& s = c.server;
    if (s.battles.zones.empty()) return Reply(kFecNoBattle);
    // Remembered only after every refusal has been passed; FinishBattle accepts exactly this pair.
    // A second start replaces it.
    p.startedAbyssFloor = std::make_pair(*abyssNo, *level);
    json r = ChangeReply();
    r["funcRes"]["abyssNo"] = *abyssNo;
    r["funcRes"]["level"] = *level;
    r["funcRes"]["roomID"] = RoomOf(c, *abyssNo);
    // The mask clears the top bit, so the drawn seed is not negative as a 32-bit signed number.
    r["funcRes"]["seed"] = s.battles.seedPerCall ? static_cast<std::int32_t>(s.seeds() & 0x7fffffffu) : s.battles.seed;
    r["funcRes"]["btlSpawn"] = FloorSpawn(c, *abyssNo, *level);
    return r;
}

// "infidgn/finishBattleV2" {abyssNo, level, skipped, victory}: a won floor becomes the highest
// cleared one and pays its level row's fixed currencies.
json FinishBattle(Call& c) {
    const auto abyssNo = IntField(c.prm, "abyssNo");
    const auto level = IntField(c.prm, "level");
    if (!abyssNo || !level) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    if (!p.startedAbyssFloor || p.startedAbyssFloor->first != *abyssNo || p.startedAbyssFloor->second != *level) return Reply(kFecNotStarted);
    const bool victory = c.prm.is_object() && c.prm.value("victory", false);
    // Cleared for a defeat as well as a win, and before the payout, so one start can be finished
    // once: a repeated finish gets kFecNotStarted and pays nothing.
    p.startedAbyssFloor.reset();
    json& a = Abyss(p);
    json r = ChangeReply();
    json& added = r["funcRes"]["addValuResults"];
    added = json::array();
    if (victory) {
        a["level"] = std::max(a.value("level", 0), *level);
        const std::string room = RoomOf(c, *abyssNo);
        const json logData = {{"rsn", "abyss_clear"}, {"add_rsn", ""}};
        for (const json& row : TableRows(c, "RoomLevel")) {
            if (row.value("roomID", std::string()) != room || row.value("level", -1) != *level) continue;
            for (const json& v : row.value("rewardsFixed", json::array())) {
                if (v.value("category", std::string()) != "CRN" || !v.contains("CRN")) continue;
                const std::string type = v["CRN"].value("type", std::string());
                const std::int64_t amount = v["CRN"].value("amount", std::int64_t{0});
                if (type.empty() || amount <= 0) continue;
                AddCurrency(p, type, amount, logData, r);
                added.push_back({{"valuObj", v}, {"addedRes", json::object()}, {"logData", logData}});
            }
            // The first row for the room and floor pays, so a duplicate row cannot pay twice.
            break;
        }
    }
    r["funcRes"]["abyssNo"] = *abyssNo;
    r["funcRes"]["victory"] = victory;
    r["funcRes"]["newLastLevel"] = a.value("level", 0);
    r["funcRes"]["roomLevel"] = *level;
    return r;
}

// "infidgn/selectBuff" {abyssNo, buffSpe, nextBuffLv}: one level more of a kind, while a pick is
// due (fewer levels bought than cleared floors earn) and the level exists in the buff table.
json SelectBuff(Call& c) {
    const auto abyssNo = IntField(c.prm, "abyssNo");
    const auto spe = StringField(c.prm, "buffSpe");
    const auto next = IntField(c.prm, "nextBuffLv");
    if (!abyssNo || !spe || !next) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    json& a = Abyss(p);
    if (*abyssNo != a.value("num", 0)) return Reply(kFecInvalidAbyss);
    if (*spe != "TNK" && *spe != "FLEX" && *spe != "SPT") return Reply(kFecInvalidBuff);
    // Levels rise one by one: a kind never bought counts as 0, so its first pick must ask for 1.
    if (*next != BuffLevel(a, *spe) + 1 || !HasBuffRow(c, *abyssNo, *spe, *next)) return Reply(kFecInvalidBuff);
    const std::int32_t perBuff = IntConstant(c, "ABYSS_LEVEL_COUNT_FOR_BUFF");
    // Whole division: with 3 floors per pick and 7 cleared, 2 picks are earned, and the third
    // comes at floor 9. The test of perBuff avoids dividing by zero and leaves nothing earned when
    // the constant is missing.
    const std::int32_t earned = perBuff > 0 ? a.value("level", 0) / perBuff : 0;
    if (BuffTotal(a) >= earned) return Reply(kFecBuffNotReady);
    bool found = false;
    for (json& b : a["buffs"])
        if (b.value("spe", std::string()) == *spe) {
            b["level"] = *next;
            found = true;
        }
    if (!found) a["buffs"].push_back({{"spe", *spe}, {"level", *next}});
    json r = ChangeReply();
    r["funcRes"]["abyssNo"] = *abyssNo;
    r["funcRes"]["buffSpe"] = *spe;
    r["funcRes"]["nextBuffLv"] = *next;
    r["funcRes"]["buffs"] = a["buffs"];
    return r;
}

// "infidgn/resetBuff" {abyssNo}: takes every bought level back for the reset price.
json ResetBuff(Call& c) {
    const auto abyssNo = IntField(c.prm, "abyssNo");
    if (!abyssNo) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    json& a = Abyss(p);
    if (*abyssNo != a.value("num", 0)) return Reply(kFecInvalidAbyss);
    if (BuffTotal(a) < 1) return Reply(kFecNoBuff);
    std::string type;
    std::int64_t price = 0;
    // The loop has no break: if several rows carry the key, the last usable one sets the price.
    // Without one, type stays empty and the reset is free.
    for (const json& r : TableRows(c, "ConstValu"))
        if (r.value("key", std::string()) == "ABYSS_BUFF_RESET_COST" && r.contains("valuObj") && r["valuObj"].contains("CRN")) {
            type = r["valuObj"]["CRN"].value("type", std::string());
            price = r["valuObj"]["CRN"].value("amount", std::int64_t{0});
        }
    // Checked before anything changes, since AddCurrency subtracts without looking at the balance.
    if (!type.empty() && price > 0 && p.Crns()[type].value("now", std::int64_t{0}) < price) return Reply(kFecNotEnough);
    json r = ChangeReply();
    if (!type.empty() && price > 0) AddCurrency(p, type, -price, {{"rsn", "abyss_buff_reset"}, {"add_rsn", ""}}, r);
    // The cleared floors stay, so the picks they earned are due again at once through SelectBuff.
    a["buffs"] = json::array();
    r["funcRes"]["abyssNo"] = *abyssNo;
    r["funcRes"]["buffs"] = a["buffs"];
    return r;
}

// "infidgn/gotoNext" {nextAbyssNo}: once every floor of the current tower is cleared, the next
// tower (its floors and buffs start over).
json GotoNext(Call& c) {
    const auto next = IntField(c.prm, "nextAbyssNo");
    if (!next) return Reply("INVALID_PARAM");
    Player& p = *c.player;
    json& a = Abyss(p);
    const std::int32_t now = a.value("num", 0);
    // Only the tower numbered one higher is accepted, and it must have a row, so the last tower
    // cannot be left.
    if (*next != now + 1 || LevelCount(c, *next) < 0) return Reply(kFecInvalidAbyss);
    const std::int32_t count = LevelCount(c, now);
    // A current tower that has no row is refused too; without the test of count, -1 would pass as
    // cleared at any level.
    if (count < 0 || a.value("level", 0) < count) return Reply(kFecNotCleared);
    a["num"] = *next;
    a["level"] = 0;
    a["buffs"] = json::array();
    json r = ChangeReply();
    r["funcRes"]["nextAbyssNo"] = *next;
    r["funcRes"]["level"] = 0;
    r["funcRes"]["buffs"] = a["buffs"];
    return r;
}

}  // namespace

// The handlers dereference c.player without a test, so each command here has to be registered with
// Needs::Session.
void RegisterAbyssCommands(CommandTable& t) {
    t.Add("infidgn/startBattleV2", Needs::Session, StartBattle);
    t.Add("infidgn/finishBattleV2", Needs::Session, FinishBattle);
    t.Add("infidgn/selectBuff", Needs::Session, SelectBuff);
    t.Add("infidgn/resetBuff", Needs::Session, ResetBuff);
    t.Add("infidgn/gotoNext", Needs::Session, GotoNext);
}

}  // namespace zrtools::fake
