// Mail and friends: the personal mail with its read, receive and delete marks; the friend list
// with its requests and recommendations, and the profiles of the players met (the server's own
// players and the fixture's other players).
#include "ServerState.h"

#include <cmath>

namespace zrtools::fake {

namespace {

// "friend/queryFriends": the account's friend entries, each naming the player ("$self" in the
// fixture) and the other player by their game ids, and the day's recommendations.
json QueryFriends(Call& c) {
    Player& p = *c.player;
    json friends = json::array();
    for (json f : p.social.value("friends", json::array())) {
        if (!f.is_object()) continue;
        for (const char* key : {"plGaUID1", "plGaUID2"})
            if (f.value(key, std::string()) == "$self") f[key] = p.gaUID;
        friends.push_back(std::move(f));
    }
    json reco = p.social.value("frReco", json::object());
    if (!reco.is_object()) reco = json::object();
    if (!reco.contains("listDay")) reco["listDay"] = 0;
    if (!reco.contains("plGaUIDs")) reco["plGaUIDs"] = json::array();
    json r = Reply("OK");
    r["funcRes"]["wiChanges"] = json::array();
    r["funcRes"]["preWICs"] = json::array();
    r["funcRes"]["frReco"] = reco;
    r["funcRes"]["friends"] = friends;
    return r;
}

json GetPlayerInfos(Call& c) {
    Server& s = c.server;
    json infos = json::array();
    const json ids = c.prm.is_object() ? c.prm.value("plGaUIDs", json::array()) : json::array();
    if (!ids.is_array()) return Reply("INVALID_PARAM");
    for (const json& id : ids) {
        if (!id.is_string()) continue;
        for (const auto& [accountID, a] : s.accounts)
            for (const auto& p : a.players)
                if (p.gaUID == id) {
                    // The player's profile as his account holds it.
                    const json user = p.account.value("user", json::object());
                    infos.push_back({{"playerGUID", p.guid}, {"accountGUID", a.guid}, {"accountID", a.guid},
                                     {"serverID", p.serverID}, {"plGaUID", p.gaUID}, {"nickname", user.value("nickname", std::string("Tester"))},
                                     {"portrait", user.value("portrait", std::string())}, {"greeting", user.value("greeting", std::string())}});
                }
        for (const json& profile : s.socialTemplate.value("profiles", json::array()))
            if (profile.is_object() && profile.value("plGaUID", std::string()) == id) infos.push_back(profile);
    }
    json r = Reply("OK");
    r["funcRes"]["plInfos"] = infos;
    return r;
}

// ---- mail ----
// The account's personal mails ("messages") and the message states ("msgmgr.arrMsgStates",
// keyed by a mail's guid or a notice's open id), as the login reply carries them.

json& MailList(Player& p) {
    json& list = p.account["messages"];
    if (!list.is_array()) list = json::array();
    return list;
}

json* FindMail(Player& p, const std::string& guid) {
    for (json& m : MailList(p))
        if (m.is_object() && m.value("guid", std::string()) == guid) return &m;
    return nullptr;
}

json& MsgState(Player& p, const std::string& id) {
    json& states = p.account["msgmgr"]["arrMsgStates"];
    if (!states.is_array()) states = json::array();
    for (json& st : states)
        if (st.is_object() && st.value("msgID", std::string()) == id) return st;
    return states.emplace_back(json{{"msgID", id}, {"readT", 0.0}, {"rcvT", 0.0}, {"delT", 0.0}});
}

void PushMsgState(const json& state, json& reply) {
    reply["funcRes"]["wiChanges"].push_back({{"keys", {"msgst", state.value("msgID", std::string())}},
                                             {"valMsgSt", {{"readT", state["readT"]}, {"rcvT", state["rcvT"]}, {"delT", state["delT"]}}}});
}

double StateTime(const json& state, const char* key) { return state.is_object() ? state.value(key, 0.0) : 0.0; }

// Whether the game data's item row of an item id is a shop VIP point item.
bool IsVipPointItem(const Call& c, const std::string& itemID) {
    for (const json& row : TableRows(c, "Item"))
        if (row.is_object() && row.value("id", std::string()) == itemID) return row.value("category", std::string()) == "vippoint";
    return false;
}

// A mail's valuables paid to the account, with their change-list entries: currencies and items
// (the kinds the fixture's mails carry), a VIP point item as the account's VIP points (a level
// reached with its level-up); any other kind is listed as granted and kept nowhere.
json PayMail(const Call& c, Player& p, const json& mail, json& reply) {
    const json logData = {{"rsn", "mail"}, {"add_rsn", mail.value("guid", std::string())}};
    json added = json::array();
    const json valus = mail.value("cont", json::object()).value("valuables", json::array());
    for (const json& valu : valus) {
        const std::string category = valu.value("category", std::string());
        if (category == "CRN") {
            AddCurrency(p, valu["CRN"].value("type", std::string()), valu["CRN"].value("amount", std::int64_t{0}), logData, reply);
        } else if (category == "ITM" && IsVipPointItem(c, valu["ITM"].value("itemID", std::string()))) {
            AddVipPoints(p, valu["ITM"].value("count", std::int64_t{0}), TableRows(c, "VipLevel"), reply);
        } else if (category == "ITM") {
            AddItem(p, valu["ITM"].value("itemID", std::string()), valu["ITM"].value("count", std::int64_t{0}), logData, reply);
        }
        added.push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}});
    }
    return added;
}

bool MailHasValus(const json& mail) {
    const json valus = mail.value("cont", json::object()).value("valuables", json::array());
    return valus.is_array() && !valus.empty();
}

// Why a personal mail cannot be received now; empty when it can.
std::string MailRefusal(Player& p, const json* mail, double now) {
    if (mail == nullptr || mail->value("type", std::string()) != "mailto1") return "MESSAGE_RCV_INVALID_GUID";
    const json& state = MsgState(p, mail->value("guid", std::string()));
    if (StateTime(state, "delT") > 0 || StateTime(state, "rcvT") > 0) return "MESSAGE_RCV_INVALID_GUID";
    if (!MailHasValus(*mail)) return "MESSAGE_RCV_INVALID_GUID";
    const double expireT = mail->value("expireT", 0.0);
    if (expireT - now < 0) return "MESSAGE_RCV_EXPIRED";
    return {};
}

// "message/listDropBox": the mails not deleted, each as a new-mail entry, with their states.
json ListDropBox(Call& c) {
    Player& p = *c.player;
    json r = ChangeReply();
    for (const json& mail : MailList(p)) {
        if (!mail.is_object()) continue;
        const json& state = MsgState(p, mail.value("guid", std::string()));
        if (StateTime(state, "delT") > 0) continue;
        r["funcRes"]["wiChanges"].push_back({{"keys", {"msg", "new"}}, {"valMsg", mail}});
        PushMsgState(state, r);
    }
    return r;
}

// "message/readMsg" {msgType, msgGUID, goHashMTA}: the read time of the message, once. A
// personal mail the account does not hold is refused with "MESSAGE_READ_INVALID_GUID"; a
// notice's open id is taken as it is.
json ReadMsg(Call& c) {
    Player& p = *c.player;
    const std::string type = StringField(c.prm, "msgType").value_or("");
    const std::string id = StringField(c.prm, "msgGUID").value_or("");
    if ((type != "mailto1" && type != "mailnoti") || id.empty()) return Reply("INVALID_PARAM");
    if (type == "mailto1" && FindMail(p, id) == nullptr) return Reply("MESSAGE_READ_INVALID_GUID");
    json& state = MsgState(p, id);
    json r = ChangeReply();
    if (StateTime(state, "readT") <= 0) state["readT"] = Now();
    PushMsgState(state, r);
    return r;
}

// A notice's valuables, once per player: the notice must be open now in the document this
// server publishes (only beside a chat server; "MESSAGE_RCV_CONTOPEN_INVALID_OPENID" otherwise),
// named by that document's hash ("MESSAGE_RCV_CONTOPEN_VALIDATE_FAIL"), not deleted, received or
// without valuables ("MESSAGE_RCV_INVALID_GUID").
json RcvNotice(Call& c, Player& p, const std::string& openID) {
    const double now = Now();
    const std::optional<json> notice = c.server.options.chatPort > 0 ? PublishedNotice(openID, now) : std::nullopt;
    if (!notice) return Reply("MESSAGE_RCV_CONTOPEN_INVALID_OPENID");
    if (StringField(c.prm, "goHashMTA").value_or("") != kOperaHash) return Reply("MESSAGE_RCV_CONTOPEN_VALIDATE_FAIL");
    const json valus = notice->value("arrValus", json::array());
    if (!valus.is_array() || valus.empty()) return Reply("MESSAGE_RCV_INVALID_GUID");
    // A state is made here only for a notice that is then received.
    json& state = MsgState(p, openID);
    if (StateTime(state, "delT") > 0 || StateTime(state, "rcvT") > 0) return Reply("MESSAGE_RCV_INVALID_GUID");
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = PayMail(c, p, json{{"guid", openID}, {"cont", {{"valuables", valus}}}}, r);
    state["rcvT"] = now;
    if (StateTime(state, "readT") <= 0) state["readT"] = now;
    PushMsgState(state, r);
    r["funcRes"]["inAppMailCount"] = 0;
    return r;
}

// "message/rcvMsg" {msgType, msgGUID, goHashMTA}: pays one personal mail (refusals:
// "MESSAGE_RCV_INVALID_GUID" for no such mail, deleted, received already or nothing to
// receive, and "MESSAGE_RCV_EXPIRED") or one notice (RcvNotice).
json RcvMsg(Call& c) {
    Player& p = *c.player;
    const std::string type = StringField(c.prm, "msgType").value_or("");
    const std::string id = StringField(c.prm, "msgGUID").value_or("");
    if (type == "mailnoti") return RcvNotice(c, p, id);
    if (type != "mailto1") return Reply("INVALID_PARAM");
    const double now = Now();
    json* mail = FindMail(p, id);
    if (const std::string why = MailRefusal(p, mail, now); !why.empty()) return Reply(why);
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = PayMail(c, p, *mail, r);
    json& state = MsgState(p, id);
    state["rcvT"] = now;
    if (StateTime(state, "readT") <= 0) state["readT"] = now;
    PushMsgState(state, r);
    r["funcRes"]["inAppMailCount"] = 0;
    return r;
}

// "message/rcvAllMailTo1" {msgGUIDs}: pays every listed mail that can be received now; the
// others are left as they are and missing from "rcvdMsgs". An empty list is refused.
json RcvAllMailTo1(Call& c) {
    Player& p = *c.player;
    const json ids = c.prm.is_object() ? c.prm.value("msgGUIDs", json()) : json();
    if (!ids.is_array() || ids.empty()) return Reply("INVALID_PARAM");
    const double now = Now();
    json r = ChangeReply();
    json received = json::array();
    for (const json& id : ids) {
        if (!id.is_string()) continue;
        json* mail = FindMail(p, id.get<std::string>());
        if (!MailRefusal(p, mail, now).empty()) continue;
        for (json& a : PayMail(c, p, *mail, r)) r["funcRes"]["addValuResults"].push_back(std::move(a));
        json& state = MsgState(p, id.get<std::string>());
        state["rcvT"] = now;
        PushMsgState(state, r);
        received.push_back(id);
    }
    r["funcRes"]["rcvdMsgs"] = received;
    return r;
}

// "message/delMsgs" {msgGUIDs}: the delete time of every listed message (a guid or an open id);
// a list that is not all texts is refused with "INVALID_PARAM" and nothing is deleted.
json DelMsgs(Call& c) {
    Player& p = *c.player;
    const json ids = c.prm.is_object() ? c.prm.value("msgGUIDs", json()) : json();
    if (!ids.is_array()) return Reply("INVALID_PARAM");
    for (const json& id : ids)
        if (!id.is_string()) return Reply("INVALID_PARAM");
    const double now = Now();
    json r = ChangeReply();
    for (const json& id : ids) {
        json& state = MsgState(p, id.get<std::string>());
        if (StateTime(state, "delT") <= 0) state["delT"] = now;
        PushMsgState(state, r);
    }
    return r;
}

// "message/delMsg" {msgType, msgGUID, goHashMTA}: the delete time of one message, as one entry
// of "message/delMsgs"; a message id that is not a text is refused with "INVALID_PARAM".
json DelMsg(Call& c) {
    Player& p = *c.player;
    const auto id = StringField(c.prm, "msgGUID");
    if (!id || id->empty()) return Reply("INVALID_PARAM");
    json r = ChangeReply();
    json& state = MsgState(p, *id);
    if (StateTime(state, "delT") <= 0) state["delT"] = Now();
    PushMsgState(state, r);
    return r;
}

// ---- friend requests ----
// The account's friend entries ("social.friends", the player written "$self" or by his game id)
// change with the requests; a reply carries the pair's entry with both game ids.

std::string ConstantText(Server& s, const std::string& key, const std::string& fallback) {
    const json rows = json::parse(ReadText(s.options.gameDataDir / "tables" / "Constant.json")).value("rows", json::array());
    for (const json& r : rows)
        if (r.value("key", std::string()) == key) return r.value("value", fallback);
    return fallback;
}

int ConstantInt(Server& s, const std::string& key, int fallback) {
    try {
        return std::stoi(ConstantText(s, key, std::to_string(fallback)));
    } catch (...) {
        return fallback;
    }
}

bool IsSelf(const Player& p, const json& id) { return id.is_string() && (id == "$self" || id == p.gaUID); }

json& FriendList(Player& p) {
    json& list = p.social["friends"];
    if (!list.is_array()) list = json::array();
    return list;
}

// The entry of the pair, and the player's side in it (1 or 2); none without an entry.
json* FindFriend(Player& p, const std::string& other, int* side = nullptr) {
    for (json& f : FriendList(p)) {
        if (!f.is_object()) continue;
        if (IsSelf(p, f.value("plGaUID1", json())) && f.value("plGaUID2", std::string()) == other) {
            if (side) *side = 1;
            return &f;
        }
        if (IsSelf(p, f.value("plGaUID2", json())) && f.value("plGaUID1", std::string()) == other) {
            if (side) *side = 2;
            return &f;
        }
    }
    return nullptr;
}

json Named(const Player& p, json f) {
    for (const char* key : {"plGaUID1", "plGaUID2"})
        if (IsSelf(p, f.value(key, json()))) f[key] = p.gaUID;
    return f;
}

int State(const json* f) { return f != nullptr ? f->value("connState", 0) : 0; }

int CountStates(Player& p, const std::function<bool(int state, int side)>& pred) {
    int n = 0;
    for (json& f : FriendList(p)) {
        int side = 0;
        const std::string other = IsSelf(p, f.value("plGaUID1", json())) ? f.value("plGaUID2", std::string()) : f.value("plGaUID1", std::string());
        if (FindFriend(p, other, &side) == &f && pred(State(&f), side)) ++n;
    }
    return n;
}

bool KnownPlayer(Server& s, const std::string& id) {
    for (const json& profile : s.socialTemplate.value("profiles", json::array()))
        if (profile.is_object() && profile.value("plGaUID", std::string()) == id) return true;
    for (const auto& [accountID, a] : s.accounts)
        for (const auto& pl : a.players)
            if (pl.gaUID == id) return true;
    return false;
}

json FriendReply(const Player& p, const json& f) {
    json r = ChangeReply();
    r["funcRes"]["friend"] = Named(p, f);
    return r;
}

constexpr int kReqBy1 = 100, kReqBy2 = 101, kConnected = 200;
constexpr int kCancelBy1 = 1, kRejectBy1 = 3, kUnfriendBy1 = 5;

int ReqBy(int side) { return side == 1 ? kReqBy1 : kReqBy2; }

// Who acts in a single friend action and on which entry. The plain form is the player acting
// towards "frGaUID". The test form names the player himself in "frGaUID" and the other player
// in "cheat_myGaUID": the other player acts towards him, on the same entry of the player's list
// (the other side of the pair). `side` is the acting player's side in the entry.
struct FriendAction {
    std::string other;  // the other player of the pair
    bool reversed = false;
    json* entry = nullptr;
    int side = 1;
};

// The action a request names; "INVALID_PARAM" in `fec` for a test form whose "frGaUID" is not
// the player's own id or whose other player is the player himself.
FriendAction ActionOf(Call& c, std::string& fec) {
    Player& p = *c.player;
    FriendAction a;
    const std::string target = StringField(c.prm, "frGaUID").value_or("");
    const std::string actor = StringField(c.prm, "cheat_myGaUID").value_or("");
    a.reversed = !actor.empty();
    a.other = a.reversed ? actor : target;
    if (a.reversed && (target != p.gaUID || actor == p.gaUID)) fec = "INVALID_PARAM";
    int mySide = 1;
    a.entry = FindFriend(p, a.other, &mySide);
    a.side = a.reversed ? 3 - mySide : mySide;
    return a;
}

// "friend/sendFrReq" {frGaUID, cheat_myGaUID}: a request from the acting player to the other.
// Refusals: "FRIEND_USER_NOT_FOUND" (nobody of that id, or the player himself),
// "ALREADY_FRIEND", "ALREADY_SENT", "ALREADY_RCVD", and for the player's own requests
// "EXCEEDED_MAX_SEND_COUNT" (FRIEND_REQ_SEND_MAX_COUNT requests pending) and
// "EXCEEDED_ME_MAX_FR" (FRIEND_MAX_COUNT friends). The other players' own lists are not kept
// here, so a request they send is limited by nothing but the pair's state.
json SendFrReq(Call& c) {
    Player& p = *c.player;
    std::string fec;
    FriendAction a = ActionOf(c, fec);
    if (!fec.empty()) return Reply(fec);
    if (a.other.empty() || a.other == p.gaUID || !KnownPlayer(c.server, a.other)) return Reply("FRIEND_USER_NOT_FOUND");
    const int state = State(a.entry);
    if (state == kConnected) return Reply("ALREADY_FRIEND");
    if (a.entry != nullptr && state == ReqBy(a.side)) return Reply("ALREADY_SENT");
    if (a.entry != nullptr && state == ReqBy(3 - a.side)) return Reply("ALREADY_RCVD");
    if (!a.reversed) {
        if (CountStates(p, [](int st, int sd) { return st == ReqBy(sd); }) >=
            ConstantInt(c.server, "FRIEND_REQ_SEND_MAX_COUNT", 30))
            return Reply("EXCEEDED_MAX_SEND_COUNT");
        if (CountStates(p, [](int st, int) { return st == kConnected; }) >=
            ConstantInt(c.server, "FRIEND_MAX_COUNT", 30))
            return Reply("EXCEEDED_ME_MAX_FR");
    }
    if (a.entry == nullptr) {
        // A new pair: its player 1 is the lesser id (ordinal), as the client keys the pair.
        const bool selfFirst = p.gaUID.compare(a.other) <= 0;
        const json self = "$self", other = a.other;
        a.entry = &FriendList(p).emplace_back(json{{"plGaUID1", selfFirst ? self : other},
                                                   {"plGaUID2", selfFirst ? other : self},
                                                   {"pointDaySentBy1", 0},
                                                   {"pointDaySentBy2", 0},
                                                   {"pointDayRcvdBy1", 0},
                                                   {"pointDayRcvdBy2", 0}});
        const int mySide = selfFirst ? 1 : 2;
        a.side = a.reversed ? 3 - mySide : mySide;
    }
    (*a.entry)["connState"] = ReqBy(a.side);
    return FriendReply(p, *a.entry);
}

// A pending request answered by the acting player: a received one accepted (the pair becomes
// friends) or rejected, or a sent one cancelled. The request must run the right way
// ("FRIEND_REQ_NOT_FOUND" otherwise); an accept with the player's friend list full is refused
// with "EXCEEDED_ME_MAX_FR".
json AnswerRequest(Call& c, bool received, int newStateBy1) {
    Player& p = *c.player;
    std::string fec;
    const FriendAction a = ActionOf(c, fec);
    if (!fec.empty()) return Reply(fec);
    const int pending = received ? ReqBy(3 - a.side) : ReqBy(a.side);
    if (a.entry == nullptr || State(a.entry) != pending) return Reply("FRIEND_REQ_NOT_FOUND");
    if (newStateBy1 == kConnected && CountStates(p, [](int st, int) { return st == kConnected; }) >= ConstantInt(c.server, "FRIEND_MAX_COUNT", 30))
        return Reply("EXCEEDED_ME_MAX_FR");
    (*a.entry)["connState"] = newStateBy1 == kConnected ? kConnected : newStateBy1 + (a.side == 1 ? 0 : 1);
    return FriendReply(p, *a.entry);
}

json AcceptFrReq(Call& c) { return AnswerRequest(c, true, kConnected); }
json RejectFrReq(Call& c) { return AnswerRequest(c, true, kRejectBy1); }
json CancelFrReq(Call& c) { return AnswerRequest(c, false, kCancelBy1); }

// "friend/unfriend" {frGaUID, cheat_myGaUID}: the acting player ends a friendship;
// "FRIEND_NOT_FOUND" when the pair are no friends.
json Unfriend(Call& c) {
    Player& p = *c.player;
    std::string fec;
    const FriendAction a = ActionOf(c, fec);
    if (!fec.empty()) return Reply(fec);
    if (State(a.entry) != kConnected) return Reply("FRIEND_NOT_FOUND");
    (*a.entry)["connState"] = kUnfriendBy1 + (a.side == 1 ? 0 : 1);
    return FriendReply(p, *a.entry);
}

// "friend/acceptAllFrReqs" and "friend/rejectAllFrReqs": every received request, accepted while
// the friend list has room (the rest stay pending), or rejected; the changed entries listed.
json AnswerAllRequests(Call& c, bool accept) {
    Player& p = *c.player;
    const int max = ConstantInt(c.server, "FRIEND_MAX_COUNT", 30);
    int connected = CountStates(p, [](int st, int) { return st == kConnected; });
    json changed = json::array();
    for (json& f : FriendList(p)) {
        const int side = IsSelf(p, f.value("plGaUID1", json())) ? 1 : 2;
        if (State(&f) != (side == 1 ? kReqBy2 : kReqBy1)) continue;
        if (accept) {
            if (connected >= max) continue;
            f["connState"] = kConnected;
            ++connected;
        } else {
            f["connState"] = kRejectBy1 + (side == 1 ? 0 : 1);
        }
        changed.push_back(Named(p, f));
    }
    json r = ChangeReply();
    r["funcRes"]["friends"] = changed;
    return r;
}

json AcceptAllFrReqs(Call& c) { return AnswerAllRequests(c, true); }
json RejectAllFrReqs(Call& c) { return AnswerAllRequests(c, false); }

// "friend/refreshFrRecoV2": the recommendations, players of the fixture without any relation
// to the player.
json RefreshFrRecoV2(Call& c) {
    Player& p = *c.player;
    json ids = json::array();
    for (const json& profile : c.server.socialTemplate.value("profiles", json::array())) {
        const std::string id = profile.value("plGaUID", std::string());
        const int state = State(FindFriend(p, id));
        if (!id.empty() && state != kConnected && state != kReqBy1 && state != kReqBy2) ids.push_back(id);
    }
    json reco = p.social.value("frReco", json::object());
    if (!reco.is_object()) reco = json::object();
    reco["plGaUIDs"] = ids;
    if (!reco.contains("listDay")) reco["listDay"] = 0;
    p.social["frReco"] = reco;
    json r = ChangeReply();
    r["funcRes"]["frReco"] = reco;
    return r;
}

// "friend/search" {keyword}: the fixture players whose nickname holds the keyword (case as
// given); an empty keyword is refused with "INVALID_PARAM".
json Search(Call& c) {
    const std::string keyword = StringField(c.prm, "keyword").value_or("");
    if (keyword.empty()) return Reply("INVALID_PARAM");
    json infos = json::array();
    for (const json& profile : c.server.socialTemplate.value("profiles", json::array()))
        if (profile.is_object() && profile.value("nickname", std::string()).find(keyword) != std::string::npos) infos.push_back(profile);
    json r = ChangeReply();
    r["funcRes"]["plInfos"] = infos;
    return r;
}


// ---- friendship points ----
// One point a day each way per friendship: the day numbers of the pair's entry mark the days a
// side sent and received last, and the account's "social.frPoint" counts the points received on
// its day (FRIEND_POINT_MAX_COUNT_DAY at most). A received point is one FRIEND_POINT_ITEM_ID item.

int Today() { return static_cast<int>(std::floor(Now() / 86400.0)); }

const char* SentKey(int side) { return side == 1 ? "pointDaySentBy1" : "pointDaySentBy2"; }
const char* RcvdKey(int side) { return side == 1 ? "pointDayRcvdBy1" : "pointDayRcvdBy2"; }
int Day(const json& f, const char* key) { return f.value(key, 0); }

json& FrPoint(Player& p) {
    json& point = p.account["social"]["frPoint"];
    if (!point.is_object()) point = json{{"rcvDay", 0}, {"rcvAmt", 0}};
    return point;
}

int ReceivedToday(Player& p) {
    const json& point = FrPoint(p);
    return point.value("rcvDay", 0) == Today() ? point.value("rcvAmt", 0) : 0;
}

// Why a point cannot be received from this friend now; empty when it can.
std::string ReceiveRefusal(Server& s, Player& p, const json& f, int side) {
    if (Day(f, SentKey(3 - side)) <= Day(f, RcvdKey(side))) return "FRIEND_POINT_NOT_SENT";
    if (Day(f, RcvdKey(side)) == Today()) return "FRIEND_POINT_ALREADY_RCVD";
    if (ReceivedToday(p) >= ConstantInt(s, "FRIEND_POINT_MAX_COUNT_DAY", 30)) return "FRIEND_POINT_EXCEEDED_MAX_DAY";
    return {};
}

// Takes the waiting point of a friend: the entry's received day, the day's count and the item.
json TakePoint(Server& s, Player& p, json& f, int side, json& reply) {
    f[RcvdKey(side)] = Today();
    json& point = FrPoint(p);
    point = json{{"rcvDay", Today()}, {"rcvAmt", ReceivedToday(p) + 1}};
    const std::string itemID = ConstantText(s, "FRIEND_POINT_ITEM_ID", "FRIEND_POINT");
    const json logData = {{"rsn", "friend_gift"}, {"add_rsn", f.value("plGaUID1", std::string()) + "_" + f.value("plGaUID2", std::string())}};
    AddItem(p, itemID, 1, logData, reply);
    return {{"valuObj", {{"category", "ITM"}, {"ITM", {{"itemID", itemID}, {"count", 1}}}}}, {"addedRes", json::object()}, {"logData", logData}};
}

// "friend/sendFrPoint" {frGaUID, cheat_myGaUID}: a point from the acting player to his friend,
// once a day. Refusals: "FRIEND_NOT_FOUND" (no friendship) and "FRIEND_POINT_ALREADY_SENT".
json SendFrPoint(Call& c) {
    Player& p = *c.player;
    std::string fec;
    const FriendAction a = ActionOf(c, fec);
    if (!fec.empty()) return Reply(fec);
    if (State(a.entry) != kConnected) return Reply("FRIEND_NOT_FOUND");
    if (Day(*a.entry, SentKey(a.side)) == Today()) return Reply("FRIEND_POINT_ALREADY_SENT");
    (*a.entry)[SentKey(a.side)] = Today();
    return FriendReply(p, *a.entry);
}

// "friend/receiveFrPoint" {frGaUID, cheat_myGaUID}: the point a friend sent, taken by the acting
// player. Refusals: "FRIEND_NOT_FOUND", "FRIEND_POINT_NOT_SENT" (none waiting),
// "FRIEND_POINT_ALREADY_RCVD" (taken today) and, for the player, "FRIEND_POINT_EXCEEDED_MAX_DAY".
// The other player taking the player's point marks the entry only: his points and items are
// not kept here, and the player's day count stays.
json ReceiveFrPoint(Call& c) {
    Player& p = *c.player;
    std::string fec;
    const FriendAction a = ActionOf(c, fec);
    if (!fec.empty()) return Reply(fec);
    if (State(a.entry) != kConnected) return Reply("FRIEND_NOT_FOUND");
    json r = ChangeReply();
    if (a.reversed) {
        if (Day(*a.entry, SentKey(3 - a.side)) <= Day(*a.entry, RcvdKey(a.side))) return Reply("FRIEND_POINT_NOT_SENT");
        if (Day(*a.entry, RcvdKey(a.side)) == Today()) return Reply("FRIEND_POINT_ALREADY_RCVD");
        (*a.entry)[RcvdKey(a.side)] = Today();
        r["funcRes"]["addValuResults"] = json::array();
    } else {
        if (const std::string why = ReceiveRefusal(c.server, p, *a.entry, a.side); !why.empty()) return Reply(why);
        r["funcRes"]["addValuResults"] = json::array({TakePoint(c.server, p, *a.entry, a.side, r)});
    }
    r["funcRes"]["friend"] = Named(p, *a.entry);
    r["funcRes"]["frPoint"] = FrPoint(p);
    return r;
}

// "friend/sendRcvAllFrPoints": a point to every friend not sent one today, and every waiting
// point taken while the day's limit allows; the changed entries listed.
json SendRcvAllFrPoints(Call& c) {
    Player& p = *c.player;
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = json::array();
    json changed = json::array();
    int added = 0;
    for (json& f : FriendList(p)) {
        if (!f.is_object() || State(&f) != kConnected) continue;
        const int side = IsSelf(p, f.value("plGaUID1", json())) ? 1 : 2;
        bool change = false;
        if (Day(f, SentKey(side)) != Today()) {
            f[SentKey(side)] = Today();
            change = true;
        }
        if (ReceiveRefusal(c.server, p, f, side).empty()) {
            r["funcRes"]["addValuResults"].push_back(TakePoint(c.server, p, f, side, r));
            ++added;
            change = true;
        }
        if (change) changed.push_back(Named(p, f));
    }
    r["funcRes"]["friends"] = changed;
    r["funcRes"]["frPoint"] = FrPoint(p);
    r["funcRes"]["pointAdded"] = added;
    return r;
}

}  // namespace

void RegisterSocialCommands(CommandTable& t) {
    t.Add("friend/queryFriends", Needs::Session, QueryFriends);
    t.Add("social/getPlayerInfos", Needs::Nothing, GetPlayerInfos);
    t.Add("friend/sendFrReq", Needs::Session, SendFrReq);
    t.Add("friend/acceptFrReq", Needs::Session, AcceptFrReq);
    t.Add("friend/rejectFrReq", Needs::Session, RejectFrReq);
    t.Add("friend/cancelFrReq", Needs::Session, CancelFrReq);
    t.Add("friend/unfriend", Needs::Session, Unfriend);
    t.Add("friend/acceptAllFrReqs", Needs::Session, AcceptAllFrReqs);
    t.Add("friend/rejectAllFrReqs", Needs::Session, RejectAllFrReqs);
    t.Add("friend/refreshFrRecoV2", Needs::Session, RefreshFrRecoV2);
    t.Add("friend/search", Needs::Session, Search);
    t.Add("friend/sendFrPoint", Needs::Session, SendFrPoint);
    t.Add("friend/receiveFrPoint", Needs::Session, ReceiveFrPoint);
    t.Add("friend/sendRcvAllFrPoints", Needs::Session, SendRcvAllFrPoints);
    t.Add("message/listDropBox", Needs::Session, ListDropBox);
    t.Add("message/readMsg", Needs::Session, ReadMsg);
    t.Add("message/rcvMsg", Needs::Session, RcvMsg);
    t.Add("message/rcvAllMailTo1", Needs::Session, RcvAllMailTo1);
    t.Add("message/delMsgs", Needs::Session, DelMsgs);
    t.Add("message/delMsg", Needs::Session, DelMsg);
}

}  // namespace zrtools::fake
