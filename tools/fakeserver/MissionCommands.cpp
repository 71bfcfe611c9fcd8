// Missions, quests, achievements and events.
// The area's calls register here over the account model (see README.md: adding a command).
//
// Quests are the content openings of the assessment feature ("AsmtV2@<instID>"), their progress
// and claims the account's "contopen.arrInsts" (play count, mission count "asmtMisCnt"); each
// quest tab's points are "contopen.questPoints"; achievement groups keep the number of the last
// claimed step in "hero.achieve.arrComplete". Daily events are the account's
// "eventmgr.dailyEvents": the missions claimed ("deaIDsDone"), the points and the steps taken.
#include "ServerState.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace zrtools::fake {

namespace {

constexpr const char* kFecInvalidOpening = "CONTOPEN_INVALID";
constexpr const char* kFecNotDone = "ASMT_NOT_DONE";
constexpr const char* kFecNothing = "ASMT_NOTHING_TO_FINISH";
constexpr const char* kFecPointShort = "QUEST_POINT_NOT_ENOUGH";
constexpr const char* kFecPointTaken = "QUEST_POINT_ALREADY_TAKEN";

std::optional<json> MissionRow(const json& rows, const char* key, const std::string& value) {
    for (const json& r : rows)
        if (r.is_object() && r.value(key, std::string()) == value) return r;
    return std::nullopt;
}

// The content opening of an open id ("<feature>@<instID>" or "...#<loop>").
std::optional<json> OpeningOf(const Call& c, const std::string& openID, const std::string& feature) {
    const auto at = openID.find('@');
    if (at == std::string::npos || openID.substr(0, at) != feature) return std::nullopt;
    std::string inst = openID.substr(at + 1);
    if (const auto hash = inst.find('#'); hash != std::string::npos) inst = inst.substr(0, hash);
    for (const json& r : TableRows(c, "ContOpen"))
        if (r.value("feature", std::string()) == feature && r.value("instID", std::string()) == inst) return r;
    return std::nullopt;
}

json& QuestInsts(Player& p) {
    json& list = p.account["contopen"]["arrInsts"];
    if (!list.is_array()) list = json::array();
    return list;
}

json& QuestInst(Player& p, const std::string& openID) {
    json& list = QuestInsts(p);
    for (json& i : list)
        if (i.value("openID", std::string()) == openID) return i;
    list.push_back({{"openID", openID}, {"playCount", 0}, {"instVals", json::array()}});
    return list.back();
}

std::int64_t MisCnt(const json& inst) {
    for (const json& v : inst.value("instVals", json::array()))
        if (v.value("key", std::string()) == "asmtMisCnt") return v.value("val", std::int64_t{0});
    return 0;
}

json& QuestPoint(Player& p, const std::string& tab) {
    json& list = p.account["contopen"]["questPoints"];
    if (!list.is_array()) list = json::array();
    for (json& q : list)
        if (q.value("tab", std::string()) == tab) return q;
    list.push_back({{"tab", tab}, {"openID", ""}, {"point", 0}, {"pointRcvds", json::array()}, {"maxRewPt", 0}});
    return list.back();
}

// Grants the valuables into the account (currencies; other kinds are only reported).
void Grant(Player& p, const json& valus, const char* reason, json& r) {
    const json logData = {{"rsn", reason}, {"add_rsn", ""}};
    json& added = r["funcRes"]["addValuResults"];
    if (!added.is_array()) added = json::array();
    for (const json& valu : valus) {
        if (valu.value("category", std::string()) == "CRN")
            AddCurrency(p, valu["CRN"].value("type", std::string()), valu["CRN"].value("amount", std::int64_t{0}), logData, r);
        added.push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}});
    }
}

// A quest of the open id that can be claimed now: its assessment row, or the refusal.
struct QuestClaim {
    std::string openID;
    json asmt;
    std::string fec;
};

QuestClaim CheckQuest(Call& c, const std::string& openID) {
    QuestClaim q{openID, json(), ""};
    const auto opening = OpeningOf(c, openID, "AsmtV2");
    const auto asmt = opening ? MissionRow(TableRows(c, "Asmt"), "id", opening->value("cmTypeID", std::string())) : std::nullopt;
    if (!asmt) {
        q.fec = kFecInvalidOpening;
        return q;
    }
    const json& inst = QuestInst(*c.player, openID);
    const int limit = std::max(1, opening->value("cmPlayCnt", 1));
    const std::int64_t target = (*asmt)["mission"]["cond"].value("rvInt", std::int64_t{0});
    if (inst.value("playCount", 0) >= limit || MisCnt(inst) < target) q.fec = kFecNotDone;
    q.asmt = *asmt;
    return q;
}

// Claims a checked quest: its play count, its rewards and its tab's points.
void ApplyQuest(Call& c, const QuestClaim& q, json& r) {
    json& inst = QuestInst(*c.player, q.openID);
    inst["playCount"] = inst.value("playCount", 0) + 1;
    r["funcRes"]["wiChanges"].push_back({{"keys", {"coInst", q.openID, "playCount"}}, {"valInt", inst["playCount"]}});
    Grant(*c.player, q.asmt.value("rewValus", json::array()), "quest_reward", r);
    json& qp = QuestPoint(*c.player, q.asmt.value("tab", std::string()));
    qp["point"] = qp.value("point", 0) + q.asmt.value("rewPoint", 0);
    r["funcRes"]["questPoint"] = qp;
}

json FinishQuest(Call& c) {
    const QuestClaim q = CheckQuest(c, StringField(c.prm, "openID").value_or(""));
    if (!q.fec.empty()) return Reply(q.fec);
    json r = ChangeReply();
    ApplyQuest(c, q, r);
    return r;
}

json FinishQuestsInTab(Call& c) {
    const auto ids = c.prm.find("openIDs");
    if (ids == c.prm.end() || !ids->is_array()) return Reply("CMDERR_PARAM_PARSE");
    std::vector<QuestClaim> claims;
    for (const json& id : *ids) {
        if (!id.is_string()) return Reply("CMDERR_PARAM_PARSE");
        claims.push_back(CheckQuest(c, id.get<std::string>()));
        if (!claims.back().fec.empty()) return Reply(claims.back().fec);
    }
    // Nothing cleared: no tab to answer the points of.
    if (claims.empty()) return Reply(kFecNothing);
    const std::string tab = claims.front().asmt.value("tab", std::string());
    for (const auto& q : claims)
        if (q.asmt.value("tab", std::string()) != tab) return Reply(kFecInvalidOpening);
    json r = ChangeReply();
    for (const auto& q : claims) ApplyQuest(c, q, r);
    return r;
}

json RefreshQuest(Call& c) {
    const std::string openID = StringField(c.prm, "openID").value_or("");
    const auto opening = OpeningOf(c, openID, "AsmtQuestTabV2");
    if (!opening) return Reply(kFecInvalidOpening);
    const std::string tab = opening->value("cmTypeID", std::string());
    json& qp = QuestPoint(*c.player, tab);
    json r = ChangeReply();
    const bool refreshed = qp.value("openID", std::string()) != openID;
    if (refreshed) {
        std::int32_t maxPt = 0;
        for (const json& row : TableRows(c, "AsmtQuestPointReward"))
            if (row.value("tab", std::string()) == tab) maxPt = std::max(maxPt, row.value("point", 0));
        qp = {{"tab", tab}, {"openID", openID}, {"point", 0}, {"pointRcvds", json::array()}, {"maxRewPt", maxPt}};
    }
    r["funcRes"]["refreshed"] = refreshed;
    r["funcRes"]["questPoint"] = qp;
    return r;
}

json TakeQuestReward(Call& c) {
    const std::string openID = StringField(c.prm, "openID").value_or("");
    const auto point = IntField(c.prm, "point");
    if (!point) return Reply("CMDERR_PARAM_PARSE");
    json* qp = nullptr;
    for (json& q : c.player->account["contopen"]["questPoints"])
        if (!openID.empty() && q.value("openID", std::string()) == openID) qp = &q;
    if (qp == nullptr) return Reply(kFecInvalidOpening);
    const std::string tab = qp->value("tab", std::string());
    std::optional<json> chest;
    for (const json& row : TableRows(c, "AsmtQuestPointReward"))
        if (row.value("tab", std::string()) == tab && row.value("point", 0) == *point) chest = row;
    if (!chest) return Reply(kFecInvalidOpening);
    const json rcvd = qp->value("pointRcvds", json::array());
    if (std::find(rcvd.begin(), rcvd.end(), json(*point)) != rcvd.end()) return Reply(kFecPointTaken);
    if (qp->value("point", 0) < *point) return Reply(kFecPointShort);
    json r = ChangeReply();
    (*qp)["pointRcvds"].push_back(*point);
    Grant(*c.player, chest->value("rewValus", json::array()), "point_reward", r);
    return r;
}

// ---- achievements ----

json& Completes(Player& p) {
    json& list = p.account["hero"]["achieve"]["arrComplete"];
    if (!list.is_array()) list = json::array();
    return list;
}

int LastRewardNo(Player& p, const std::string& group) {
    for (const json& e : Completes(p))
        if (e.value("groupID", std::string()) == group) return e.value("lastRewardNo", 0);
    return 0;
}

// Whether the world-state condition holds for what this server tracks (the main-dungeon zone
// entered and cleared); conditions on what it does not track are taken as the client reports
// them.
bool CondHolds(const Player& p, const json& cond) {
    const std::string lv = cond.value("lv", std::string());
    std::int64_t zone = p.Zone();
    if (lv == "field#zone#maxclear") {
        zone -= 1;
    } else if (lv != "field#zone#maxenter" && lv != "field#zone#unlock") {
        return true;
    }
    const std::int64_t rv = cond.value("rvInt", std::int64_t{0});
    const std::string op = cond.value("op", std::string(">="));
    if (op == ">") return zone > rv;
    if (op == "==") return zone == rv;
    return zone >= rv;
}

// Set by the test call "asmt/testSetAllAchievesDone": every achievement step counts as done
// (its claims still go in order, each once). An achievement's progress is not kept apart from
// the account's world state, so there is no other "done, not claimed" state to set.
// The mark is the player's own ("social", which the login reply does not carry), so that the
// client's view of the account is unchanged.
bool AllAchievesDone(const Player& p) { return p.social.is_object() && p.social.value("testAllAchievesDone", false); }

json TestSetAllAchievesDone(Call& c) {
    c.player->social["testAllAchievesDone"] = true;
    return ChangeReply();
}

struct AchieveClaim {
    std::string group;
    int step = 0;
    json asmt;
    std::string fec;
};

AchieveClaim CheckAchieve(Call& c, const std::string& asmtID) {
    AchieveClaim a;
    const auto asmt = MissionRow(TableRows(c, "Asmt"), "id", asmtID);
    const auto under = asmtID.rfind('_');
    if (!asmt || under == std::string::npos) {
        a.fec = kFecNotDone;
        return a;
    }
    a.group = asmtID.substr(0, under);
    a.step = std::atoi(asmtID.c_str() + under + 1);
    a.asmt = *asmt;
    if (LastRewardNo(*c.player, a.group) != a.step - 1 ||
        (!AllAchievesDone(*c.player) && !CondHolds(*c.player, (*asmt)["mission"].value("cond", json::object()))))
        a.fec = kFecNotDone;
    return a;
}

void ApplyAchieve(Call& c, const AchieveClaim& a, json& r) {
    bool found = false;
    for (json& e : Completes(*c.player))
        if (e.value("groupID", std::string()) == a.group) {
            e["lastRewardNo"] = a.step;
            found = true;
        }
    if (!found) Completes(*c.player).push_back({{"groupID", a.group}, {"lastRewardNo", a.step}});
    Grant(*c.player, a.asmt.value("rewValus", json::array()), "quest_reward", r);
}

json FinishAchieve(Call& c) {
    const AchieveClaim a = CheckAchieve(c, StringField(c.prm, "asmtID").value_or(""));
    if (!a.fec.empty()) return Reply(a.fec);
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    ApplyAchieve(c, a, r);
    return r;
}

json FinishAchieves(Call& c) {
    const auto ids = c.prm.find("asmtIDs");
    if (ids == c.prm.end() || !ids->is_array()) return Reply("CMDERR_PARAM_PARSE");
    std::vector<AchieveClaim> claims;
    for (const json& id : *ids) {
        if (!id.is_string()) return Reply("CMDERR_PARAM_PARSE");
        claims.push_back(CheckAchieve(c, id.get<std::string>()));
        if (!claims.back().fec.empty()) return Reply(claims.back().fec);
    }
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    for (const auto& a : claims) ApplyAchieve(c, a, r);
    return r;
}

// ---- story books ----
// A story book's progress is the account's "hero.arrStoryBook" entry (unlocked, start value)
// and its chapters' claims the achievement group of the book's id ("hero.achieve.arrComplete").
// The start value is the mission count a book's non-accumulating chapters count from; the
// missions this server tracks are world-state conditions that hold or not, so it is 0.

constexpr const char* kFecBookNotFound = "STORYBOOK_NOT_FOUND";
constexpr const char* kFecBookLocked = "STORYBOOK_LOCKED";
constexpr const char* kFecBookStarted = "STORYBOOK_ALREADY_STARTED";
constexpr const char* kFecBookNotStarted = "STORYBOOK_NOT_STARTED";

json* StoryBookEntry(Player& p, const std::string& bookID) {
    json& list = p.account["hero"]["arrStoryBook"];
    if (!list.is_array()) list = json::array();
    for (json& b : list)
        if (b.value("storyBookID", std::string()) == bookID) return &b;
    return nullptr;
}

json BeginStoryBook(Call& c) {
    const std::string id = StringField(c.prm, "storyBookID").value_or("");
    const auto book = MissionRow(TableRows(c, "StoryBook"), "id", id);
    if (!book) return Reply(kFecBookNotFound);
    if (const json* e = StoryBookEntry(*c.player, id); e != nullptr && e->value("unlocked", false)) return Reply(kFecBookStarted);
    for (const json& cond : book->value("unlockCondWSs", json::array()))
        if (!CondHolds(*c.player, cond)) return Reply(kFecBookLocked);
    json* e = StoryBookEntry(*c.player, id);
    if (e == nullptr) {
        c.player->account["hero"]["arrStoryBook"].push_back({{"storyBookID", id}});
        e = &c.player->account["hero"]["arrStoryBook"].back();
    }
    (*e)["unlocked"] = true;
    (*e)["startVal"] = 0;
    json r = ChangeReply();
    r["funcRes"]["startVal"] = 0;
    return r;
}

// The key item a story book of the area pass needs; empty for other books.
std::string AreaPassKeyItem(const std::string& bookID) {
    if (bookID == "SB_AREA_PASS") return "ITEM_AREA_PASS";
    if (bookID == "SB_AREA_PASS2") return "ITEM_AREA_PASS2";
    return {};
}

long long HeldItemCount(const Player& p, const std::string& itemID) {
    const auto inven = p.account.find("inven");
    if (inven == p.account.end() || !inven->is_object()) return 0;
    for (const json& i : inven->value("items", json::array()))
        if (i.is_object() && i.value("itemID", std::string()) == itemID) return i.value("now", 0LL);
    return 0;
}

json FinishStoryAsmt(Call& c) {
    const std::string asmtID = StringField(c.prm, "asmtID").value_or("");
    const auto asmt = MissionRow(TableRows(c, "Asmt"), "id", asmtID);
    if (!asmt || asmt->value("type", std::string()) != "storybook") return Reply(kFecNotDone);
    const json* book = StoryBookEntry(*c.player, asmt->value("achiGroup", std::string()));
    if (book == nullptr || !book->value("unlocked", false)) return Reply(kFecBookNotStarted);
    // The area pass's books pay only while their key item is held.
    if (const std::string key = AreaPassKeyItem(asmt->value("achiGroup", std::string())); !key.empty() && HeldItemCount(*c.player, key) <= 0)
        return Reply(kFecBookLocked);
    const AchieveClaim a = CheckAchieve(c, asmtID);
    if (!a.fec.empty()) return Reply(a.fec);
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    r["funcRes"]["startVal"] = book->value("startVal", 0);
    bool found = false;
    for (json& e : Completes(*c.player))
        if (e.value("groupID", std::string()) == a.group) {
            e["lastRewardNo"] = a.step;
            found = true;
        }
    if (!found) Completes(*c.player).push_back({{"groupID", a.group}, {"lastRewardNo", a.step}});
    Grant(*c.player, a.asmt.value("rewValus", json::array()), "storybook_reward", r);
    return r;
}

// ---- daily events ("eventmgr.dailyEvents") ----

constexpr const char* kFecEventInvalid = "DAILYEVENT_INVALID";
constexpr const char* kFecEventExpired = "DAILYEVENT_EXPIRED";
constexpr const char* kFecEventDay = "DAILYEVENT_DAY_NOT_REACHED";
constexpr const char* kFecEventDone = "DAILYEVENT_ALREADY_DONE";

json* DailyEvent(Player& p, const std::string& eventID) {
    json& list = p.account["eventmgr"]["dailyEvents"];
    if (!list.is_array()) return nullptr;
    for (json& e : list)
        if (e.value("eventID", std::string()) == eventID) return &e;
    return nullptr;
}

// The event's day now (from 1 on its start day), or the refusal when it is not running.
std::string CheckDailyEventRunning(const Call& c, const json& event, int* dayOut) {
    const auto type = MissionRow(TableRows(c, "DailyEventType"), "id", event.value("eventID", std::string()));
    if (!type) return kFecEventInvalid;
    const double start = event.value("startDayTime", 0.0);
    const double now = Now();
    if (now > start + static_cast<double>(type->value("expireDay", 0)) * 86400.0) return kFecEventExpired;
    *dayOut = std::max(1, static_cast<int>(std::ceil((now - start) / 86400.0)));
    return "";
}

bool Holds(const json& list, const json& value) {
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

// "event/finishDailyEvent" {deaID}: the reward of a mission of a daily event whose day has come
// and whose condition holds; adds the mission's points to the event.
json FinishDailyEvent(Call& c) {
    const std::string deaID = StringField(c.prm, "deaID").value_or("");
    const auto dea = MissionRow(TableRows(c, "DailyEventAsmt"), "id", deaID);
    json* event = dea ? DailyEvent(*c.player, dea->value("eventID", std::string())) : nullptr;
    const auto asmt = dea ? MissionRow(TableRows(c, "Asmt"), "id", dea->value("asmtID", std::string())) : std::nullopt;
    if (event == nullptr || !asmt) return Reply(kFecEventInvalid);
    int day = 0;
    if (const std::string fec = CheckDailyEventRunning(c, *event, &day); !fec.empty()) return Reply(fec);
    if (dea->value("day", 0) > day) return Reply(kFecEventDay);
    if (Holds((*event)["deaIDsDone"], deaID)) return Reply(kFecEventDone);
    if (!CondHolds(*c.player, (*asmt)["mission"].value("cond", json::object()))) return Reply(kFecNotDone);
    json r = ChangeReply();
    if (!(*event)["deaIDsDone"].is_array()) (*event)["deaIDsDone"] = json::array();
    (*event)["deaIDsDone"].push_back(deaID);
    (*event)["point"] = event->value("point", 0) + asmt->value("rewPoint", 0);
    Grant(*c.player, asmt->value("rewValus", json::array()), "event_reward", r);
    r["funcRes"]["dailyEvent"] = *event;
    return r;
}

// "event/takeDailyEventReward" {eventID, point}: the next step of the event's point track, once
// the event's points reach it; steps are taken in table order.
json TakeDailyEventReward(Call& c) {
    const std::string eventID = StringField(c.prm, "eventID").value_or("");
    const auto point = IntField(c.prm, "point");
    json* event = DailyEvent(*c.player, eventID);
    if (event == nullptr || !point) return Reply(kFecEventInvalid);
    int day = 0;
    if (const std::string fec = CheckDailyEventRunning(c, *event, &day); !fec.empty()) return Reply(fec);
    std::vector<json> steps;
    for (const json& row : TableRows(c, "DailyEventReward"))
        if (row.value("eventID", std::string()) == eventID) steps.push_back(row);
    const json& taken = (*event)["pointRcvds"];
    const std::size_t next = taken.is_array() ? taken.size() : 0;
    if (Holds(taken, *point)) return Reply(kFecPointTaken);
    if (next >= steps.size() || steps[next].value("point", 0) != *point) return Reply(kFecEventInvalid);
    if (event->value("point", 0) < *point) return Reply(kFecPointShort);
    json r = ChangeReply();
    if (!(*event)["pointRcvds"].is_array()) (*event)["pointRcvds"] = json::array();
    (*event)["pointRcvds"].push_back(*point);
    Grant(*c.player, steps[next].value("rewValus", json::array()), "event_reward", r);
    r["funcRes"]["dailyEvent"] = *event;
    return r;
}

// ---- access events: login days ("eventmgr.loginEvents") and connected time
// ("eventmgr.connTimeEvents") ----

constexpr const char* kFecLoginInvalid = "LOGINEVENT_INVALID";
constexpr const char* kFecLoginExpired = "LOGINEVENT_EXPIRED";
constexpr const char* kFecLoginTaken = "LOGINEVENT_ALREADY_TAKEN";
constexpr const char* kFecLoginNotReady = "LOGINEVENT_NOT_READY";
constexpr const char* kFecConnInvalid = "CONNTIME_INVALID";
constexpr const char* kFecConnDay = "CONNDAY_DIFF";
constexpr const char* kFecConnTaken = "CONNTIME_ALREADY_TAKEN";
constexpr const char* kFecConnShort = "CONNTIME_NOT_ENOUGH";

json* EventRecord(Player& p, const char* kind, const std::string& eventID) {
    json& list = p.account["eventmgr"][kind];
    if (!list.is_array()) return nullptr;
    for (json& e : list)
        if (e.value("eventID", std::string()) == eventID) return &e;
    return nullptr;
}

bool Expired(const json& record, const json& gameRow) {
    return Now() > record.value("startDayTime", 0.0) + static_cast<double>(gameRow.value("expireDay", 0)) * 86400.0;
}

// "event/takeLoginEventReward" {eventID, day}: a login day's reward once the days logged in
// (one more when more than a day has passed since the last counted login day) reach it.
json TakeLoginEventReward(Call& c) {
    const std::string eventID = StringField(c.prm, "eventID").value_or("");
    const auto day = IntField(c.prm, "day");
    json* event = EventRecord(*c.player, "loginEvents", eventID);
    const auto gameRow = MissionRow(TableRows(c, "LoginEvent"), "id", eventID);
    std::optional<json> reward;
    for (const json& r : TableRows(c, "LoginEventReward"))
        if (day && r.value("eventID", std::string()) == eventID && r.value("day", 0) == *day) reward = r;
    if (event == nullptr || !gameRow || !reward) return Reply(kFecLoginInvalid);
    if (Expired(*event, *gameRow)) return Reply(kFecLoginExpired);
    if (Holds((*event)["daysRcvd"], *day)) return Reply(kFecLoginTaken);
    const int days = event->value("dayLogin", 0) + (Now() - event->value("loginDayTime", 0.0) > 86400.0 ? 1 : 0);
    if (days < *day) return Reply(kFecLoginNotReady);
    json r = ChangeReply();
    if (!(*event)["daysRcvd"].is_array()) (*event)["daysRcvd"] = json::array();
    (*event)["daysRcvd"].push_back(*day);
    Grant(*c.player, reward->value("rewValus", json::array()), "event_reward", r);
    r["funcRes"]["loginEvent"] = *event;
    return r;
}

// "event/takeConnTimeEventReward" {eventID, day, minute}: a step of the day's connected time
// once the player has been connected that long since the day's begin; a day that is not the
// event's day now is refused with the event's record, which the client takes.
json TakeConnTimeEventReward(Call& c) {
    const std::string eventID = StringField(c.prm, "eventID").value_or("");
    const auto day = IntField(c.prm, "day");
    const auto minute = IntField(c.prm, "minute");
    json* event = EventRecord(*c.player, "connTimeEvents", eventID);
    const auto gameRow = MissionRow(TableRows(c, "ConnTimeEvent"), "id", eventID);
    if (event == nullptr || !gameRow || !day || !minute) return Reply(kFecConnInvalid);
    const int level = event->value("connLevel", 0);
    std::optional<json> reward;
    for (const json& r : TableRows(c, "ConnTimeEventReward"))
        if (r.value("eventID", std::string()) == eventID && r.value("minute", 0) == *minute && r.value("minLevel", 0) <= level &&
            level <= r.value("maxLevel", 0))
            reward = r;
    if (!reward) return Reply(kFecConnInvalid);
    if (Expired(*event, *gameRow)) return Reply(kFecLoginExpired);
    if (event->value("connDay", 0) != *day) {
        json r = Reply(kFecConnDay);
        r["funcRes"]["connTimeEvent"] = *event;
        return r;
    }
    if (Holds((*event)["minsRcvd"], *minute)) return Reply(kFecConnTaken);
    const json& record = c.player->account["hero"]["record"];
    const double connected = (record.is_object() ? record.value("connTime", 0.0) : 0.0) + std::max(0.0, Now() - c.player->loginAt);
    if (connected - event->value("connTimeBegin", 0.0) < static_cast<double>(*minute) * 60.0) return Reply(kFecConnShort);
    json r = ChangeReply();
    if (!(*event)["minsRcvd"].is_array()) (*event)["minsRcvd"] = json::array();
    (*event)["minsRcvd"].push_back(*minute);
    Grant(*c.player, reward->value("rewValus", json::array()), "event_reward", r);
    r["funcRes"]["connTimeEvent"] = *event;
    return r;
}

// "event/takeIAREventReward" {eventID}: an in-app-purchase event's reward once the account's
// purchase-reward mails reach the event's purchase count, taken once. Refused: an event the
// account or the game data lacks ("IAREVENT_INVALID"), too few purchase mails
// ("IAREVENT_NOT_DONE") and a reward taken before ("IAREVENT_ALREADY_TAKEN").
json TakeIAREventReward(Call& c) {
    const std::string eventID = StringField(c.prm, "eventID").value_or("");
    json* event = EventRecord(*c.player, "iarEvents", eventID);
    const auto gameRow = MissionRow(TableRows(c, "InAppRewardEvent"), "id", eventID);
    if (event == nullptr || !gameRow) return Reply("IAREVENT_INVALID");
    if (event->value("rewardDone", false)) return Reply("IAREVENT_ALREADY_TAKEN");
    const json& shop = c.player->account["hero"]["shop"];
    const int mails = shop.is_object() ? shop.value("inAppMailCount", 0) : 0;
    if (mails < gameRow->value("reqBuyCount", 0)) return Reply("IAREVENT_NOT_DONE");
    json r = ChangeReply();
    (*event)["rewardDone"] = true;
    Grant(*c.player, gameRow->value("rewValus", json::array()), "event_reward", r);
    r["funcRes"]["iarEvent"] = *event;
    return r;
}

}  // namespace

void StartEvents(Player& p) {
    // The fixture's events are dated from its own day: they move so that the earliest starts at
    // the start of the day the player is made (their starts and login days keep their distances).
    json& em = p.account["eventmgr"];
    if (!em.is_object()) return;
    double earliest = 0;
    for (const char* kind : {"dailyEvents", "loginEvents", "iarEvents", "connTimeEvents"})
        for (const json& e : em.value(kind, json::array())) {
            const double t = e.value("startDayTime", 0.0);
            if (t > 0 && (earliest == 0 || t < earliest)) earliest = t;
        }
    if (earliest == 0) return;
    const double today = std::floor(Now() / 86400.0) * 86400.0;
    const double shift = today - earliest;
    for (const char* kind : {"dailyEvents", "loginEvents", "iarEvents", "connTimeEvents"}) {
        json& list = em[kind];
        if (!list.is_array()) continue;
        for (json& e : list)
            for (const char* key : {"startDayTime", "loginDayTime"})
                if (e.contains(key) && e[key].is_number() && e[key].get<double>() > 0) e[key] = e[key].get<double>() + shift;
    }
}

void AdvanceZoneQuests(Call& c, json& reply) {
    Player& p = *c.player;
    const json asmts = TableRows(c, "Asmt");
    const std::int64_t zone = p.Zone();
    for (json& inst : QuestInsts(p)) {
        const std::string openID = inst.value("openID", std::string());
        const auto opening = OpeningOf(c, openID, "AsmtV2");
        const auto asmt = opening ? MissionRow(asmts, "id", opening->value("cmTypeID", std::string())) : std::nullopt;
        if (!asmt || !asmt->contains("mission")) continue;
        const std::string lv = asmt->at("mission").value("cond", json::object()).value("lv", std::string());
        if ((lv != "zone" && lv != "field#zone#maxenter") || MisCnt(inst) >= zone) continue;
        json& vals = inst["instVals"];
        if (!vals.is_array()) vals = json::array();
        json* count = nullptr;
        for (json& v : vals)
            if (v.value("key", std::string()) == "asmtMisCnt") count = &v;
        if (count == nullptr) {
            vals.push_back({{"key", "asmtMisCnt"}});
            count = &vals.back();
        }
        (*count)["val"] = zone;
        reply["funcRes"]["wiChanges"].push_back({{"keys", {"coInst", openID, "asmtMisCnt"}}, {"valInt", zone}});
    }
}

void RegisterMissionCommands(CommandTable& t) {
    t.Add("asmt/finishQuestV2", Needs::Session, FinishQuest);
    t.Add("asmt/finishQuestsInTabV2", Needs::Session, FinishQuestsInTab);
    t.Add("asmt/refreshQuestV2", Needs::Session, RefreshQuest);
    t.Add("asmt/takeQuestRewardV2", Needs::Session, TakeQuestReward);
    t.Add("asmt/finishAchieve", Needs::Session, FinishAchieve);
    t.Add("asmt/finishAchieves", Needs::Session, FinishAchieves);
    t.Add("asmt/testSetAllAchievesDone", Needs::Session, TestSetAllAchievesDone);
    t.Add("event/finishDailyEvent", Needs::Session, FinishDailyEvent);
    t.Add("event/takeDailyEventReward", Needs::Session, TakeDailyEventReward);
    t.Add("event/takeLoginEventReward", Needs::Session, TakeLoginEventReward);
    t.Add("event/takeConnTimeEventReward", Needs::Session, TakeConnTimeEventReward);
    t.Add("event/takeIAREventReward", Needs::Session, TakeIAREventReward);
    t.Add("storybook/beginStoryBook", Needs::Session, BeginStoryBook);
    t.Add("storybook/finishStoryAsmt", Needs::Session, FinishStoryAsmt);
}

}  // namespace zrtools::fake
