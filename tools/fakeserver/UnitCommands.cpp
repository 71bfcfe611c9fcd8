// Units and parties: the new-unit marks, the ascension, the battle speed and the parties.
#include "ServerState.h"

#include <set>

namespace zrtools::fake {

namespace {

// A list two levels down in the account, or an empty list when the account has none (the
// account is not given sections it did not have).
json& Section(json& account, const char* section, const char* list) {
    static thread_local json none;
    none = json::array();
    if (!account.contains(section) || !account[section].is_object() || !account[section].contains(list) ||
        !account[section][list].is_array())
        return none;
    return account[section][list];
}

// The refusals of the party screens' calls.
json SetBuffSpeedMode(Call& c) {
    const auto mode = IntField(c.prm, "speedMode");
    if (!mode || *mode < 0 || *mode > 2) return Reply(kFecInvalidSpeedMode);
    c.player->speedMode = *mode;
    c.player->account["hero"]["buff"]["speedMode"] = *mode;
    return Reply("OK");
}

// "party/setUnits" {partyID, unitGuids}: a party type of the game, at most ten places (an empty
// guid is an empty place), each owned unit once, and at least one unit on the six field places.
json SetPartyUnits(Call& c) {
    Player& p = *c.player;
    const json guids = c.prm.is_object() ? c.prm.value("unitGuids", json()) : json();
    if (!guids.is_array()) return Reply(kFecInvalidUnit);
    for (const auto& g : guids) {
        if (!g.is_string()) return Reply(kFecInvalidUnit);
        if (!g.get<std::string>().empty() && FindUnit(p, g.get<std::string>()) == nullptr) return Reply(kFecInvalidUnit);
    }
    static const std::set<std::string> kParties = {"Default", "Arena", "Defense", "Room", "Eclipse", "Clash", "Abyss",
                                                   "Assault", "Nightmare", "IncidentDps", "IncidentSlime", "IncidentDef"};
    const std::string partyID = StringField(c.prm, "partyID").value_or("");
    if (!kParties.count(partyID) || guids.size() > 10) return Reply(kFecInvalidParty);
    std::vector<std::string> members;
    std::set<std::string> seen;
    bool field = false;
    for (std::size_t i = 0; i < guids.size(); ++i) {
        const std::string g = guids[i].get<std::string>();
        if (!g.empty() && !seen.insert(g).second) return Reply(kFecInvalidUnit);
        if (!g.empty() && i < 6) field = true;
        members.push_back(g);
    }
    if (!field) return Reply(kFecEmptyParty);
    p.savedParties[partyID] = members;
    json& parties = p.account["partymgr"]["arrParties"];
    if (!parties.is_array()) parties = json::array();
    json* saved = nullptr;
    for (json& party : parties)
        if (party.is_object() && party.value("id", std::string()) == partyID) saved = &party;
    if (saved == nullptr) saved = &parties.emplace_back(json{{"id", partyID}, {"initState", false}});
    (*saved)["unitGuids"] = members;
    return Reply("OK");
}

// "unit/unsetNewAdded" {unitGuids}: the units lose their new mark.
json UnsetNewAdded(Call& c) {
    const json guids = c.prm.is_object() ? c.prm.value("unitGuids", json::array()) : json::array();
    if (!guids.is_array() || guids.empty()) return Reply("INVALID_PARAM");
    std::vector<json*> units;
    for (const json& g : guids) {
        json* unit = g.is_string() ? FindUnit(*c.player, g.get<std::string>()) : nullptr;
        if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
        units.push_back(unit);
    }
    for (json* unit : units) (*unit)["conf"]["newAdded"] = false;
    return Reply("OK");
}

// "unit/ascendV2" {infos: [{baseUnitGuid, matUnitGuids}]}: each base takes its ascension row's
// fixed unit type; the materials leave the account (and every party and level sync), and the
// gears they wore go back to the inventory, written as gear change lists. Every info is checked
// before anything changes: an unknown guid is refused with "UNIT_NOT_FOUND", a base without an
// ascension row with "UNIT_NOT_ASCENDABLE", materials that do not match the row's count or
// repeat a unit with "INVALID_MATERIAL", a locked material with "UNIT_LOCKED", an empty request
// with "INVALID_PARAM".
json AscendV2(Call& c) {
    Player& p = *c.player;
    const json infos = c.prm.is_object() ? c.prm.value("infos", json::array()) : json::array();
    if (!infos.is_array() || infos.empty()) return Reply("INVALID_PARAM");
    const json ascends =
        json::parse(ReadText(c.server.options.gameDataDir / "tables" / "UnitAscend.json")).value("rows", json::array());
    struct Step {
        json* base;
        std::string newTypeID;
        std::vector<std::string> mats;
    };
    std::vector<Step> steps;
    std::set<std::string> used;
    for (const json& info : infos) {
        if (!info.is_object()) return Reply("INVALID_PARAM");
        const std::string baseGuid = StringField(info, "baseUnitGuid").value_or("");
        const json matsJson = info.value("matUnitGuids", json::array());
        if (!matsJson.is_array()) return Reply("INVALID_PARAM");
        json* base = FindUnit(p, baseGuid);
        if (base == nullptr) return Reply("UNIT_NOT_FOUND");
        const std::string typeID = (*base)["meta"].value("typeID", std::string());
        const json* row = nullptr;
        for (const json& r : ascends)
            if (r.value("baseUnitID", std::string()) == typeID) row = &r;
        if (row == nullptr) return Reply("UNIT_NOT_ASCENDABLE");
        if (matsJson.size() != row->value("mats", json::array()).size()) return Reply("INVALID_MATERIAL");
        if (!used.insert(baseGuid).second) return Reply("INVALID_MATERIAL");
        Step step{base, row->value("fixUnitID", std::string()), {}};
        for (const json& m : matsJson) {
            json* mat = m.is_string() ? FindUnit(p, m.get<std::string>()) : nullptr;
            if (mat == nullptr) return Reply("UNIT_NOT_FOUND");
            if (!used.insert(m.get<std::string>()).second) return Reply("INVALID_MATERIAL");
            if (mat->value("conf", json::object()).value("locked", false)) return Reply("UNIT_LOCKED");
            step.mats.push_back(m.get<std::string>());
        }
        steps.push_back(std::move(step));
    }

    json r = ChangeReply();
    json results = json::array();
    for (const Step& step : steps) {
        (*step.base)["meta"]["typeID"] = step.newTypeID;
        results.push_back({{"baseUnitGuid", (*step.base)["meta"]["guid"]}, {"newTypeID", step.newTypeID}, {"disassemValus", json::array()}});
    }
    // The materials go last: removing them moves the units the steps point at.
    const json logData = {{"rsn", "upgrade"}, {"add_rsn", ""}};
    std::set<std::string> materials;
    for (const Step& step : steps) materials.insert(step.mats.begin(), step.mats.end());
    json noGears = json::array();
    json& gears = p.account.contains("gears") && p.account["gears"].is_array() ? p.account["gears"] : noGears;
    for (json& gear : gears) {
        if (!gear.is_object() || !materials.contains(gear.value("unitGuid", std::string()))) continue;
        gear["unitGuid"] = "";
        r["funcRes"]["wiChanges"].push_back({{"keys", {"gear", "add"}}, {"valGear", gear}, {"logData", logData}, {"skipLog", true}});
    }
    json& units = p.account["units"];
    for (auto it = units.begin(); it != units.end();)
        it = materials.contains((*it)["meta"].value("guid", std::string())) ? units.erase(it) : it + 1;
    for (json& party : Section(p.account, "partymgr", "arrParties")) {
        if (!party.is_object() || !party.contains("unitGuids") || !party["unitGuids"].is_array()) continue;
        for (json& g : party["unitGuids"])
            if (g.is_string() && materials.contains(g.get<std::string>())) g = "";
    }
    for (auto& [id, members] : p.savedParties)
        for (std::string& g : members)
            if (materials.contains(g)) g.clear();
    for (json& region : Section(p.account, "embassy", "regions")) {
        if (!region.is_object() || !region.contains("lvSync") || !region["lvSync"].is_object()) continue;
        json& sync = region["lvSync"];
        if (sync.contains("lead") && sync["lead"].is_string() && materials.contains(sync["lead"].get<std::string>())) sync["lead"] = "";
        if (sync.contains("follows") && sync["follows"].is_array()) {
            json kept = json::array();
            for (const json& f : sync["follows"])
                if (!f.is_string() || !materials.contains(f.get<std::string>())) kept.push_back(f);
            sync["follows"] = kept;
        }
    }
    r["funcRes"]["results"] = results;
    r["funcRes"]["matUnitEquipGears"] = json::array();
    return r;
}

}  // namespace

void RegisterUnitCommands(CommandTable& t) {
    t.Add("unit/unsetNewAdded", Needs::Session, UnsetNewAdded);
    t.Add("unit/ascendV2", Needs::Session, AscendV2);
    t.Add("hero/setBuffSpeedMode", Needs::Session, SetBuffSpeedMode);
    t.Add("party/setUnits", Needs::Session, SetPartyUnits);
}

}  // namespace zrtools::fake
