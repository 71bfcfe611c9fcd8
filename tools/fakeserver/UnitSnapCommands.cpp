// The unit snapshots of test builds: named copies of one unit of the player's, kept beside his
// account ("unitSnaps" of `Player::social`, so the login reply does not carry them and the state
// file keeps them). A snapshot keeps the unit's type, levels, hashtags and lock, not its gears.
// Loading one adds the copy as a new unit of the account (a new guid, no gear, not new), written
// as a "unit"/"add" change, so that the client's model takes it in as any unit gained. Names are
// unique per player; a refused call changes nothing.
#include "ServerState.h"

#include <algorithm>

namespace zrtools::fake {

namespace {

constexpr std::size_t kMaxSnapNameBytes = 64;
constexpr std::size_t kMaxUnitSnaps = 100;

json& UnitSnaps(Player& p) {
    json& list = p.social["unitSnaps"];
    if (!list.is_array()) list = json::array();
    return list;
}

json* FindSnap(json& list, const std::string& name) {
    for (json& s : list)
        if (s.is_object() && s.value("name", std::string()) == name) return &s;
    return nullptr;
}

// A name that is not blank, at most kMaxSnapNameBytes long.
bool ValidName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxSnapNameBytes && name.find_first_not_of(" \t\r\n") != std::string::npos;
}

// "snapshot/saveUnitSnap" {ssname, unitGuid} (a session call). Refused: a blank or over-long
// name ("INVALID_PARAM"), a name taken ("SSNAME_DUPL"), no unit of that guid ("UNIT_NOT_FOUND"),
// a full list ("SNAPSHOT_LIMIT").
json SaveUnitSnap(Call& c) {
    const std::string name = StringField(c.prm, "ssname").value_or("");
    if (!ValidName(name)) return Reply("INVALID_PARAM");
    json& list = UnitSnaps(*c.player);
    if (FindSnap(list, name) != nullptr) return Reply("SSNAME_DUPL");
    const json* unit = FindUnit(*c.player, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    if (list.size() >= kMaxUnitSnaps) return Reply("SNAPSHOT_LIMIT");
    json kept = *unit;
    kept["gears"] = {{"GA", ""}, {"GB", ""}, {"GC", ""}};
    list.push_back({{"name", name}, {"createDate", Now()}, {"unit", kept}});
    return Reply("OK");
}

// "snapshot/listUnitSnaps" {} (a session call): name and creation date of each, oldest first.
json ListUnitSnaps(Call& c) {
    json r = Reply("OK");
    r["funcRes"]["unitSnaps"] = json::array();
    for (const json& s : UnitSnaps(*c.player))
        r["funcRes"]["unitSnaps"].push_back(
            {{"name", s.value("name", std::string())}, {"createDate", s.value("createDate", 0.0)}});
    return r;
}

// "snapshot/loadUnitSnap" {ssname}: the kept unit added anew. Refused: no snapshot of that name
// ("INVALID_SNAPSHOT_NAME").
json LoadUnitSnap(Call& c) {
    const json* snap = FindSnap(UnitSnaps(*c.player), StringField(c.prm, "ssname").value_or(""));
    if (snap == nullptr) return Reply("INVALID_SNAPSHOT_NAME");
    json unit = snap->at("unit");
    unit["meta"]["guid"] = "u-snap-" + std::to_string(c.server.TakeId());
    unit["gears"] = {{"GA", ""}, {"GB", ""}, {"GC", ""}};
    unit["conf"]["newAdded"] = false;
    unit["createDate"] = Now();
    json& units = c.player->account["units"];
    if (!units.is_array()) units = json::array();
    units.push_back(unit);
    json r = ChangeReply();
    r["funcRes"]["wiChanges"].push_back({{"keys", {"unit", "add"}},
                                         {"valUnit", unit},
                                         {"logData", {{"rsn", "test"}, {"add_rsn", "unitSnap"}}},
                                         {"skipLog", true}});
    return r;
}

// "snapshot/deleteUnitSnap" {ssname}. Refused: no snapshot of that name ("INVALID_SNAPSHOT_NAME").
json DeleteUnitSnap(Call& c) {
    json& list = UnitSnaps(*c.player);
    const std::string name = StringField(c.prm, "ssname").value_or("");
    const auto it = std::find_if(list.begin(), list.end(), [&](const json& s) {
        return s.is_object() && s.value("name", std::string()) == name;
    });
    if (name.empty() || it == list.end()) return Reply("INVALID_SNAPSHOT_NAME");
    list.erase(it);
    return Reply("OK");
}

}  // namespace

void RegisterUnitSnapCommands(CommandTable& t) {
    t.Add("snapshot/saveUnitSnap", Needs::Session, SaveUnitSnap);
    t.Add("snapshot/listUnitSnaps", Needs::Session, ListUnitSnaps);
    t.Add("snapshot/loadUnitSnap", Needs::Session, LoadUnitSnap);
    t.Add("snapshot/deleteUnitSnap", Needs::Session, DeleteUnitSnap);
}

}  // namespace zrtools::fake
