// The account snapshots of test builds: named copies of the player's whole account (its login
// sections, its parties and battle speed), kept beside it ("accountSnaps" of `Player::social`,
// which the copies leave out). Loading one puts the copy in place of the account; the client
// then starts again, and its next login shows the copy. Names are unique per player; a refused
// call changes nothing.
#include "ServerState.h"

#include <algorithm>

namespace zrtools::fake {

namespace {

constexpr std::size_t kMaxSnapNameBytes = 64;
constexpr std::size_t kMaxAccountSnaps = 20;

json& AccountSnaps(Player& p) {
    json& list = p.social["accountSnaps"];
    if (!list.is_array()) list = json::array();
    return list;
}

json::iterator FindSnap(json& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const json& s) { return s.is_object() && s.value("name", std::string()) == name; });
}

// "snapshot/saveSnapshot" {ssname} (a session call). Refused: a blank or over-long name
// ("INVALID_PARAM"), a name taken ("SSNAME_DUPL"), a full list ("SNAPSHOT_LIMIT").
json SaveSnapshot(Call& c) {
    const std::string name = StringField(c.prm, "ssname").value_or("");
    if (name.empty() || name.size() > kMaxSnapNameBytes || name.find_first_not_of(" \t\r\n") == std::string::npos)
        return Reply("INVALID_PARAM");
    Player& p = *c.player;
    json& list = AccountSnaps(p);
    if (FindSnap(list, name) != list.end()) return Reply("SSNAME_DUPL");
    if (list.size() >= kMaxAccountSnaps) return Reply("SNAPSHOT_LIMIT");
    json parties = json::object();
    for (const auto& [id, members] : p.savedParties) parties[id] = members;
    list.push_back({{"name", name},
                    {"createDate", Now()},
                    {"account", p.account},
                    {"savedParties", parties},
                    {"speedMode", p.speedMode}});
    return Reply("OK");
}

// "snapshot/listSnapshots" {} (a session call): name and creation date of each, oldest first.
json ListSnapshots(Call& c) {
    json r = Reply("OK");
    r["funcRes"]["snapshots"] = json::array();
    for (const json& s : AccountSnaps(*c.player))
        r["funcRes"]["snapshots"].push_back(
            {{"name", s.value("name", std::string())}, {"createDate", s.value("createDate", 0.0)}});
    return r;
}

// "snapshot/loadSnapshot" {ssname}: the account becomes the copy. Refused: no snapshot of that
// name ("INVALID_SNAPSHOT_NAME").
json LoadSnapshot(Call& c) {
    Player& p = *c.player;
    json& list = AccountSnaps(p);
    const auto it = FindSnap(list, StringField(c.prm, "ssname").value_or(""));
    if (it == list.end()) return Reply("INVALID_SNAPSHOT_NAME");
    p.account = it->value("account", json::object());
    p.savedParties.clear();
    const json parties = it->value("savedParties", json::object());
    for (const auto& [id, members] : parties.items())
        if (members.is_array()) p.savedParties[id] = members.get<std::vector<std::string>>();
    p.speedMode = it->value("speedMode", 0);
    return Reply("OK");
}

// "snapshot/deleteSnapshot" {ssname}. Refused: no snapshot of that name ("INVALID_SNAPSHOT_NAME").
json DeleteSnapshot(Call& c) {
    json& list = AccountSnaps(*c.player);
    const auto it = FindSnap(list, StringField(c.prm, "ssname").value_or(""));
    if (it == list.end()) return Reply("INVALID_SNAPSHOT_NAME");
    list.erase(it);
    return Reply("OK");
}

}  // namespace

void RegisterConsoleSnapshotCommands(CommandTable& t) {
    t.Add("snapshot/saveSnapshot", Needs::Session, SaveSnapshot);
    t.Add("snapshot/listSnapshots", Needs::Session, ListSnapshots);
    t.Add("snapshot/loadSnapshot", Needs::Session, LoadSnapshot);
    t.Add("snapshot/deleteSnapshot", Needs::Session, DeleteSnapshot);
}

}  // namespace zrtools::fake
