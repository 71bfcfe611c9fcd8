// Mail and friends: the personal mail with its read, receive and delete marks; the friend list
// with its requests and recommendations, and the profiles of the players met (the server's own
// players and the fixture's other players).
#include "ServerState.h"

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
                if (p.gaUID == id)
                    infos.push_back({{"playerGUID", p.guid}, {"accountGUID", a.guid}, {"accountID", a.guid},
                                     {"serverID", p.serverID}, {"plGaUID", p.gaUID}, {"nickname", "Tester"}});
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

// A mail's valuables paid to the account, with their change-list entries: currencies and items
// (the kinds the fixture's mails carry); any other kind is listed as granted and kept nowhere.
json PayMail(Player& p, const json& mail, json& reply) {
    const json logData = {{"rsn", "mail"}, {"add_rsn", mail.value("guid", std::string())}};
    json added = json::array();
    const json valus = mail.value("cont", json::object()).value("valuables", json::array());
    for (const json& valu : valus) {
        const std::string category = valu.value("category", std::string());
        if (category == "CRN") {
            AddCurrency(p, valu["CRN"].value("type", std::string()), valu["CRN"].value("amount", std::int64_t{0}), logData, reply);
        } else if (category == "ITM") {
            const std::string itemID = valu["ITM"].value("itemID", std::string());
            const std::int64_t count = valu["ITM"].value("count", std::int64_t{0});
            json& items = p.account["inven"]["items"];
            if (!items.is_array()) items = json::array();
            json* held = nullptr;
            for (json& it : items)
                if (it.is_object() && it.value("itemID", std::string()) == itemID) held = &it;
            if (held == nullptr)
                held = &items.emplace_back(json{{"itemID", itemID}, {"now", 0}, {"added", 0}, {"spent", 0}, {"lastAddDate", 0.0}, {"newAdded", false}});
            (*held)["now"] = held->value("now", std::int64_t{0}) + count;
            (*held)["added"] = held->value("added", std::int64_t{0}) + count;
            (*held)["lastAddDate"] = Now();
            (*held)["newAdded"] = true;
            reply["funcRes"]["wiChanges"].push_back(
                {{"keys", {"item", itemID}}, {"deltaItem", {{"item", *held}, {"delta", count}}}, {"logData", logData}, {"skipLog", false}});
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
// notice's open id is taken as it is (this server publishes no notices of its own).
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

// "message/rcvMsg" {msgType, msgGUID, goHashMTA}: pays one personal mail. Refusals:
// "MESSAGE_RCV_INVALID_GUID" (no such mail, deleted, received already or nothing to receive),
// "MESSAGE_RCV_EXPIRED", and "MESSAGE_RCV_CONTOPEN_INVALID_OPENID" for every notice (none is
// open on this server).
json RcvMsg(Call& c) {
    Player& p = *c.player;
    const std::string type = StringField(c.prm, "msgType").value_or("");
    const std::string id = StringField(c.prm, "msgGUID").value_or("");
    if (type == "mailnoti") return Reply("MESSAGE_RCV_CONTOPEN_INVALID_OPENID");
    if (type != "mailto1") return Reply("INVALID_PARAM");
    const double now = Now();
    json* mail = FindMail(p, id);
    if (const std::string why = MailRefusal(p, mail, now); !why.empty()) return Reply(why);
    json r = ChangeReply();
    r["funcRes"]["addValuResults"] = PayMail(p, *mail, r);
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
        for (json& a : PayMail(p, *mail, r)) r["funcRes"]["addValuResults"].push_back(std::move(a));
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

// ---- friend requests ----
// The account's friend entries ("social.friends", the player written "$self" or by his game id)
// change with the requests; a reply carries the pair's entry with both game ids.

int ConstantInt(Server& s, const std::string& key, int fallback) {
    const json rows = json::parse(ReadText(s.options.gameDataDir / "tables" / "Constant.json")).value("rows", json::array());
    for (const json& r : rows)
        if (r.value("key", std::string()) == key) {
            try {
                return std::stoi(r.value("value", std::string()));
            } catch (...) {
                return fallback;
            }
        }
    return fallback;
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

// "friend/sendFrReq" {frGaUID}: a request to a player of this server. Refusals:
// "FRIEND_USER_NOT_FOUND" (nobody of that id, or the player himself), "ALREADY_FRIEND",
// "ALREADY_SENT", "ALREADY_RCVD", "EXCEEDED_MAX_SEND_COUNT" (FRIEND_REQ_SEND_MAX_COUNT requests
// pending) and "EXCEEDED_ME_MAX_FR" (FRIEND_MAX_COUNT friends).
json SendFrReq(Call& c) {
    Player& p = *c.player;
    const std::string other = StringField(c.prm, "frGaUID").value_or("");
    if (other.empty() || other == p.gaUID || !KnownPlayer(c.server, other)) return Reply("FRIEND_USER_NOT_FOUND");
    int side = 0;
    json* f = FindFriend(p, other, &side);
    const int state = State(f);
    if (state == kConnected) return Reply("ALREADY_FRIEND");
    if (state == (side == 1 ? kReqBy1 : kReqBy2)) return Reply("ALREADY_SENT");
    if (state == (side == 1 ? kReqBy2 : kReqBy1)) return Reply("ALREADY_RCVD");
    if (CountStates(p, [](int st, int sd) { return st == (sd == 1 ? kReqBy1 : kReqBy2); }) >= ConstantInt(c.server, "FRIEND_REQ_SEND_MAX_COUNT", 30))
        return Reply("EXCEEDED_MAX_SEND_COUNT");
    if (CountStates(p, [](int st, int) { return st == kConnected; }) >= ConstantInt(c.server, "FRIEND_MAX_COUNT", 30))
        return Reply("EXCEEDED_ME_MAX_FR");
    if (f == nullptr) {
        f = &FriendList(p).emplace_back(json{{"plGaUID1", "$self"}, {"plGaUID2", other}, {"pointDaySentBy1", 0}, {"pointDaySentBy2", 0},
                                             {"pointDayRcvdBy1", 0}, {"pointDayRcvdBy2", 0}});
        side = 1;
    }
    (*f)["connState"] = side == 1 ? kReqBy1 : kReqBy2;
    return FriendReply(p, *f);
}

// A pending request answered: accepted (the pair becomes friends), rejected or cancelled. The
// request must run the right way ("FRIEND_REQ_NOT_FOUND" otherwise); an accept with the friend
// list full is refused with "EXCEEDED_ME_MAX_FR".
json AnswerRequest(Call& c, bool received, int newStateBy1) {
    Player& p = *c.player;
    const std::string other = StringField(c.prm, "frGaUID").value_or("");
    int side = 0;
    json* f = FindFriend(p, other, &side);
    const int pending = received ? (side == 1 ? kReqBy2 : kReqBy1) : (side == 1 ? kReqBy1 : kReqBy2);
    if (f == nullptr || State(f) != pending) return Reply("FRIEND_REQ_NOT_FOUND");
    if (newStateBy1 == kConnected && CountStates(p, [](int st, int) { return st == kConnected; }) >= ConstantInt(c.server, "FRIEND_MAX_COUNT", 30))
        return Reply("EXCEEDED_ME_MAX_FR");
    (*f)["connState"] = newStateBy1 == kConnected ? kConnected : newStateBy1 + (side == 1 ? 0 : 1);
    return FriendReply(p, *f);
}

json AcceptFrReq(Call& c) { return AnswerRequest(c, true, kConnected); }
json RejectFrReq(Call& c) { return AnswerRequest(c, true, kRejectBy1); }
json CancelFrReq(Call& c) { return AnswerRequest(c, false, kCancelBy1); }

// "friend/unfriend" {frGaUID}: ends a friendship; "FRIEND_NOT_FOUND" when the pair are no friends.
json Unfriend(Call& c) {
    Player& p = *c.player;
    const std::string other = StringField(c.prm, "frGaUID").value_or("");
    int side = 0;
    json* f = FindFriend(p, other, &side);
    if (State(f) != kConnected) return Reply("FRIEND_NOT_FOUND");
    (*f)["connState"] = kUnfriendBy1 + (side == 1 ? 0 : 1);
    return FriendReply(p, *f);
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
    t.Add("message/listDropBox", Needs::Session, ListDropBox);
    t.Add("message/readMsg", Needs::Session, ReadMsg);
    t.Add("message/rcvMsg", Needs::Session, RcvMsg);
    t.Add("message/rcvAllMailTo1", Needs::Session, RcvAllMailTo1);
    t.Add("message/delMsgs", Needs::Session, DelMsgs);
}

}  // namespace zrtools::fake
