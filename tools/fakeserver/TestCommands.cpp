// The test and cheat endpoints of test builds, over the account model: a slot limit to its
// last step, the main field cleared up to a zone, a gear or units grown to their top, the abyss
// set to a floor, every unit granted, a unit's level set. Each checks its request first and
// changes nothing when it refuses ("INVALID_PARAM", "UNIT_NOT_FOUND", "GEAR_NOT_FOUND"). What
// the client copies from a reply's own fields (levels, gear worn, the abyss state) is not in
// its change lists; new gears are ("gear"/"add"). Also the console's account cheats (stacked hero
// experience, test mails, the embassy at its top) and the account snapshots.
#include <algorithm>
#include <map>
#include <set>

#include "ServerState.h"

namespace zrtools::fake {

namespace {

const json* RowOf(const json& rows, const char* key, const json& value) {
    if (!rows.is_array()) return nullptr;
    for (const json& r : rows)
        if (r.is_object() && r.contains(key) && r[key] == value) return &r;
    return nullptr;
}

int MaxOf(const json& rows, const char* key) {
    int best = 0;
    if (rows.is_array())
        for (const json& r : rows)
            if (r.is_object()) best = std::max(best, r.value(key, 0));
    return best;
}

std::optional<bool> BoolField(const json& prm, const char* key) {
    const auto it = prm.find(key);
    if (it == prm.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// A unit's top level: the UnitMaxLevel row of its rarity (none without its rows).
std::optional<int> MaxLevel(const Call& c, const json& unit) {
    const json units = TableRows(c, "Unit");
    const json* row = RowOf(units, "id", unit["meta"].value("typeID", std::string()));
    if (row == nullptr) return std::nullopt;
    const json levels = TableRows(c, "UnitMaxLevel");
    const json* max = RowOf(levels, "rarity", row->value("rarity", 0));
    if (max == nullptr) return std::nullopt;
    return max->value("maxLv", 1);
}

json& AbyssEntry(Player& p) {
    json& mgr = p.account["roommgr"];
    if (!mgr.is_object()) mgr = json::object();
    json& list = mgr["infiDgns"];
    if (!list.is_array()) list = json::array();
    for (json& e : list)
        if (e.is_object() && e.value("typeName", std::string()) == "abyss") {
            if (!e["buffs"].is_array()) e["buffs"] = json::array();
            return e;
        }
    list.push_back({{"typeName", "abyss"}, {"num", 1}, {"level", 0}, {"buffs", json::array()}});
    return list.back();
}

// "hero/cheat_maxSlotLimit" {slotLimitID}: the slot limit's every step, for nothing.
json MaxSlotLimit(Call& c) {
    Player& p = *c.player;
    const std::string id = StringField(c.prm, "slotLimitID").value_or("");
    const json limits = TableRows(c, "SlotLimit");
    const json* limit = id.empty() ? nullptr : RowOf(limits, "id", id);
    if (limit == nullptr) return Reply("INVALID_PARAM");
    const int max = limit->value("maxExpand", 0);
    json& list = p.account["hero"]["arrSlotExpand"];
    if (!list.is_array()) list = json::array();
    json* entry = nullptr;
    for (json& e : list)
        if (e.is_object() && e.value("slotLimitID", std::string()) == id) entry = &e;
    if (entry == nullptr) {
        list.push_back({{"slotLimitID", id}, {"expand", 0}});
        entry = &list.back();
    }
    (*entry)["expand"] = max;
    json r = ChangeReply();
    r["funcRes"]["newSlotExpand"] = max;
    return r;
}

// "field/cheat_forceClearZone" {zoneToClear}: the main field cleared up to that zone (0: none),
// backwards too; the next zone is open. A zone past the game data's zones is refused.
json ForceClearZone(Call& c) {
    const auto zone = IntField(c.prm, "zoneToClear");
    const int last = MaxOf(TableRows(c, "FieldZoneV2"), "zone");
    if (!zone || *zone < 0 || *zone > last) return Reply("INVALID_PARAM");
    json& dungeon = c.player->account["dungeon"];
    if (!dungeon.is_object()) dungeon = json::object();
    dungeon["zone"] = *zone + 1;
    json r = ChangeReply();
    r["funcRes"]["nextZone"] = *zone + 1;
    return r;
}

// "gear/cheat_fullGrowth" {gearGuid}: the gear at the top upgrade step; its enchant stays.
json GearFullGrowth(Call& c) {
    json* gear = FindGear(*c.player, StringField(c.prm, "gearGuid").value_or(""));
    if (gear == nullptr) return Reply("GEAR_NOT_FOUND");
    const int top = MaxOf(TableRows(c, "GearUpgradeStatV2"), "upgrade");
    (*gear)["upgrade"] = std::max(gear->value("upgrade", 0), top);
    json r = ChangeReply();
    r["funcRes"]["newUpgrade"] = (*gear)["upgrade"];
    r["funcRes"]["newMCItemID"] = "";
    return r;
}

// "infidgn/cheat_setLastLevel" {abyssNo, lastLevel}: the abyss of that number with floors up
// to `lastLevel` cleared (0: none); its buffs stay.
json SetAbyssLastLevel(Call& c) {
    const auto abyssNo = IntField(c.prm, "abyssNo");
    const auto lastLevel = IntField(c.prm, "lastLevel");
    const json rows = TableRows(c, "RoomAbyss");
    const json* row = abyssNo ? RowOf(rows, "abyssNo", *abyssNo) : nullptr;
    if (row == nullptr || !lastLevel || *lastLevel < 0 || *lastLevel > row->value("levelCount", 0))
        return Reply("INVALID_PARAM");
    json& abyss = AbyssEntry(*c.player);
    abyss["num"] = *abyssNo;
    abyss["level"] = *lastLevel;
    json r = ChangeReply();
    r["funcRes"]["newAbyssNo"] = *abyssNo;
    r["funcRes"]["newLastLevel"] = *lastLevel;
    r["funcRes"]["newBuffs"] = abyss["buffs"];
    return r;
}

// "player/testAddAllUnits": a new unit of every ownable unit type; {missingOnly, topGradeOnly,
// family} (the console's cheat) or {missingOnly, grownUp} (the debug console's: the new units
// at their top level).
json AddAllUnits(Call& c) {
    Player& p = *c.player;
    const bool missingOnly = BoolField(c.prm, "missingOnly").value_or(false);
    const bool topGradeOnly = BoolField(c.prm, "topGradeOnly").value_or(false);
    const bool grownUp = BoolField(c.prm, "grownUp").value_or(false);
    const std::string family = StringField(c.prm, "family").value_or("");
    const json rows = TableRows(c, "Unit");
    std::set<std::string> held;
    if (p.account["units"].is_array())
        for (const json& u : p.account["units"]) held.insert(u["meta"].value("typeID", std::string()));
    // The top rarity of each family, for topGradeOnly.
    std::map<std::string, int> top;
    for (const json& r : rows)
        if (r.is_object() && r.value("ownable", false)) {
            int& t = top[r.value("family", std::string())];
            t = std::max(t, r.value("rarity", 0));
        }
    if (!family.empty() && !top.contains(family)) return Reply("INVALID_PARAM");

    json r = ChangeReply();
    json results = json::array();
    const json logData = {{"rsn", "test"}, {"add_rsn", ""}};
    for (const json& row : rows) {
        if (!row.is_object() || !row.value("ownable", false)) continue;
        const std::string id = row.value("id", std::string());
        const std::string fam = row.value("family", std::string());
        if (!family.empty() && fam != family) continue;
        if (topGradeOnly && row.value("rarity", 0) != top[fam]) continue;
        if (missingOnly && held.contains(id)) continue;
        results.push_back(AddUnit(c, id, "u-test-", logData, r));
        if (grownUp) {
            json& made = p.account["units"].back();
            if (const auto max = MaxLevel(c, made)) made["growth"]["level"] = *max;
            r["funcRes"]["wiChanges"].back()["valUnit"] = made;
        }
    }
    r["funcRes"]["addValuResults"] = results;
    return r;
}

// What a unit's growth cheat did, in the reply's form: a level or upper level of 0 and an empty
// gear guid mean unchanged.
struct Growth {
    int newLevel = 0, newUpPsvLv = 0;
    json gears = {{"GA", ""}, {"GB", ""}, {"GC", ""}};
};

// Grows one unit: to its top level, its top upper passive level, and a new gear of the top
// upgrade step in each part it wears none (in every part, unless the old gear is kept).
Growth GrowUnit(Call& c, json& unit, bool levelUp, bool upPsvLvUp, bool addGear, bool keepOldGear, json& reply) {
    Growth g;
    if (levelUp)
        if (const auto max = MaxLevel(c, unit); max && unit["growth"].value("level", 1) != *max) {
            unit["growth"]["level"] = *max;
            g.newLevel = *max;
        }
    if (upPsvLvUp) {
        const int top = MaxOf(TableRows(c, "UnitUpperPassiveSkillLevel"), "level");
        if (top > unit["growth"].value("upperPsvLv", 0)) {
            unit["growth"]["upperPsvLv"] = top;
            g.newUpPsvLv = top;
        }
    }
    if (!addGear) return g;
    const json gearRows = TableRows(c, "Gear");
    const int topUpgrade = MaxOf(TableRows(c, "GearUpgradeStatV2"), "upgrade");
    const std::string guid = unit["meta"].value("guid", std::string());
    json& gears = c.player->account["gears"];
    if (!gears.is_array()) gears = json::array();
    for (const char* part : {"GA", "GB", "GC"}) {
        const std::string worn = unit["gears"].value(part, std::string());
        if (!worn.empty() && keepOldGear) continue;
        const json* row = RowOf(gearRows, "part", part);
        if (row == nullptr) continue;
        if (json* old = worn.empty() ? nullptr : FindGear(*c.player, worn)) (*old)["unitGuid"] = "";
        const std::string made = "g-test-" + std::to_string(c.server.nextId++);
        const json gear = {{"typeID", row->value("id", std::string())},
                           {"guid", made},
                           {"upgrade", topUpgrade},
                           {"point", 0},
                           {"unitGuid", guid},
                           {"mcItemID", ""}};
        gears.push_back(gear);
        unit["gears"][part] = made;
        g.gears[part] = made;
        reply["funcRes"]["wiChanges"].push_back({{"keys", {"gear", "add"}},
                                                 {"valGear", gear},
                                                 {"logData", {{"rsn", "test"}, {"add_rsn", ""}}},
                                                 {"skipLog", true}});
    }
    return g;
}

// "unit/cheat_fullGrowth" {unitGuid, levelUp, addGear}.
json UnitFullGrowth(Call& c) {
    json* unit = FindUnit(*c.player, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    json r = ChangeReply();
    const Growth g = GrowUnit(c, *unit, BoolField(c.prm, "levelUp").value_or(false), false,
                              BoolField(c.prm, "addGear").value_or(false), true, r);
    r["funcRes"]["newLevel"] = g.newLevel;
    r["funcRes"]["newUpPsvLv"] = g.newUpPsvLv;
    r["funcRes"]["newGearEquip"] = g.gears;
    return r;
}

// "unit/cheat_fullGrowthAll" {levelUp, upPsvLvUp, addGear, keepOldGear}: every unit, in the
// account's order.
json UnitFullGrowthAll(Call& c) {
    json r = ChangeReply();
    json results = json::array();
    json& units = c.player->account["units"];
    if (units.is_array())
        for (json& unit : units) {
            const Growth g = GrowUnit(
                c, unit, BoolField(c.prm, "levelUp").value_or(false), BoolField(c.prm, "upPsvLvUp").value_or(false),
                BoolField(c.prm, "addGear").value_or(false), BoolField(c.prm, "keepOldGear").value_or(true), r);
            results.push_back({{"guid", unit["meta"].value("guid", std::string())},
                               {"newLevel", g.newLevel},
                               {"newUpPsvLv", g.newUpPsvLv},
                               {"newGearEquip", g.gears}});
        }
    r["funcRes"]["resUnits"] = results;
    return r;
}

// "unit/cheat_setLevel" {unitGuid, newLv}: a level from 1 to the unit's top.
json UnitSetLevel(Call& c) {
    json* unit = FindUnit(*c.player, StringField(c.prm, "unitGuid").value_or(""));
    if (unit == nullptr) return Reply("UNIT_NOT_FOUND");
    const auto level = IntField(c.prm, "newLv");
    const auto max = MaxLevel(c, *unit);
    if (!level || *level < 1 || (max && *level > *max)) return Reply("INVALID_PARAM");
    (*unit)["growth"]["level"] = *level;
    return ChangeReply();
}

// "player/testSetTimeSlip" {deltaSec}: the player's whole time slip (never before the present),
// which every later call of his reads the clock with (Now) and his login shows.
json SetTimeSlip(Call& c) {
    const auto it = c.prm.find("deltaSec");
    if (it == c.prm.end() || !it->is_number() || it->get<double>() < 0) return Reply("INVALID_PARAM");
    json& user = c.player->account["user"];
    if (!user.is_object()) user = json::object();
    user["timeSecSlipped"] = it->get<double>();
    return ChangeReply();
}

// ---- account snapshots ----
// A player's snapshots are whole copies of his account (its login sections, the server-only
// social part, the saved battle speed and parties), named by the tester; a load puts one back
// over the account as it was saved. Names are compared exactly; a name of only blanks is none.

bool BlankName(const std::string& name) { return name.find_first_not_of(" \t\r\n") == std::string::npos; }

json* SnapshotOf(Player& p, const std::string& name) {
    if (!p.snapshots.is_array()) p.snapshots = json::array();
    for (json& s : p.snapshots)
        if (s.is_object() && s.value("name", std::string()) == name) return &s;
    return nullptr;
}

// "snapshot/saveSnapshot" {ssname}: the account now under that name; a taken name is refused
// ("SSNAME_DUPL"), a missing or blank one too ("INVALID_SNAPSHOT_NAME").
json SaveSnapshot(Call& c) {
    Player& p = *c.player;
    const std::string name = StringField(c.prm, "ssname").value_or("");
    if (BlankName(name)) return Reply("INVALID_SNAPSHOT_NAME");
    if (SnapshotOf(p, name) != nullptr) return Reply("SSNAME_DUPL");
    json parties = json::object();
    for (const auto& [id, members] : p.savedParties) parties[id] = members;
    p.snapshots.push_back({{"name", name},
                           {"createDate", Now()},
                           {"account", p.account},
                           {"social", p.social},
                           {"speedMode", p.speedMode},
                           {"savedParties", parties}});
    return Reply("OK");
}

// "snapshot/listSnapshots": {name, createDate} of each, oldest first.
json ListSnapshots(Call& c) {
    json list = json::array();
    if (c.player->snapshots.is_array())
        for (const json& s : c.player->snapshots)
            if (s.is_object())
                list.push_back({{"name", s.value("name", std::string())}, {"createDate", s.value("createDate", 0.0)}});
    json r = Reply("OK");
    r["funcRes"]["snapshots"] = list;
    return r;
}

// "snapshot/loadSnapshot" {ssname}: the account becomes the snapshot's; what the session had
// started (battles) is forgotten. The client logs in again to see it.
json LoadSnapshot(Call& c) {
    Player& p = *c.player;
    const json* s = SnapshotOf(p, StringField(c.prm, "ssname").value_or(""));
    if (s == nullptr || !(*s)["account"].is_object()) return Reply("INVALID_SNAPSHOT_NAME");
    p.account = (*s)["account"];
    p.social = s->value("social", json::object());
    p.speedMode = s->value("speedMode", 0);
    p.savedParties.clear();
    const json parties = s->value("savedParties", json::object());
    for (const auto& [id, members] : parties.items())
        if (members.is_array()) p.savedParties[id] = members.get<std::vector<std::string>>();
    p.startedZone.reset();
    p.startedNightmareStage.reset();
    p.startedAbyssFloor.reset();
    p.startedIncidentOpenID.reset();
    p.startedAssaultOpenID.reset();
    p.startedClashOpenID.reset();
    return Reply("OK");
}

// "snapshot/deleteSnapshot" {ssname}.
json DeleteSnapshot(Call& c) {
    Player& p = *c.player;
    const json* s = SnapshotOf(p, StringField(c.prm, "ssname").value_or(""));
    if (s == nullptr) return Reply("INVALID_SNAPSHOT_NAME");
    for (auto it = p.snapshots.begin(); it != p.snapshots.end(); ++it)
        if (&*it == s) {
            p.snapshots.erase(it);
            break;
        }
    return Reply("OK");
}

// ---- account cheats of the console ----

// "player/testAddHeroExpStacked" {expToAdd}: the hero's stacked experience grows by the amount
// (0 leaves it); a negative amount is refused.
json AddHeroExpStacked(Call& c) {
    const auto amount = IntField(c.prm, "expToAdd");
    if (!amount || *amount < 0) return Reply("INVALID_PARAM");
    json& growth = c.player->account["hero"]["growth"];
    if (!growth.is_object()) growth = json::object();
    growth["expStacked"] = growth.value("expStacked", std::int64_t{0}) + *amount;
    return ChangeReply();
}

// "message/testSendRandomMails" {count}: that many test mails (1 to 10) to the player, each with
// a few diamonds, sent as new mails of the reply.
json SendRandomMails(Call& c) {
    const auto count = IntField(c.prm, "count");
    if (!count || *count < 1 || *count > 10) return Reply("INVALID_PARAM");
    json& mails = c.player->account["messages"];
    if (!mails.is_array()) mails = json::array();
    json r = ChangeReply();
    const double now = Now();
    for (int i = 0; i < *count; ++i) {
        const int amount = 10 * (1 + static_cast<int>(c.server.nextId % 5));
        const json mail = {{"guid", "m-test-" + std::to_string(c.server.nextId++)},
                           {"type", "mailto1"},
                           {"from", {{"icon", "ICON_GM"}, {"type", "gm"}, {"id", "GM"}}},
                           {"to", {{"rcvGameUserID", c.player->gaUID}}},
                           {"cont",
                            {{"valuables", {{{"category", "CRN"}, {"CRN", {{"type", "diamond"}, {"amount", amount}}}}}},
                             {"title", "MAIL_TITLE_NOTICE"},
                             {"titleArgs", json::array()},
                             {"body", "MAIL_BODY_NOTICE"},
                             {"bodyArgs", json::array()}}},
                           {"startT", now},
                           {"expireT", now + 7 * 86400},
                           {"noRcvAll", false}};
        mails.push_back(mail);
        r["funcRes"]["wiChanges"].push_back({{"keys", {"msg", "new"}}, {"valMsg", mail}});
    }
    return r;
}

// "embassy/cheat_fullGrowth": every embassy region of the game data at its top level. The
// reply carries no change: the client shows it after a restart.
json EmbassyFullGrowth(Call& c) {
    std::map<std::string, int> top;
    for (const json& row : TableRows(c, "EmbassyRegionLevel"))
        if (row.is_object()) {
            int& t = top[row.value("region", std::string())];
            t = std::max(t, row.value("level", 0));
        }
    json& embassy = c.player->account["embassy"];
    if (!embassy.is_object()) embassy = json::object();
    json& regions = embassy["regions"];
    if (!regions.is_array()) regions = json::array();
    for (const auto& [region, level] : top) {
        if (region.empty()) continue;
        json* entry = nullptr;
        for (json& e : regions)
            if (e.is_object() && e.value("regionID", std::string()) == region) entry = &e;
        if (entry == nullptr) {
            regions.push_back({{"regionID", region},
                               {"point", 0},
                               {"level", 0},
                               {"lvSync", {{"lead", ""}, {"follows", json::array()}}}});
            entry = &regions.back();
        }
        (*entry)["level"] = std::max(entry->value("level", 0), level);
    }
    return ChangeReply();
}

}  // namespace

void RegisterTestCommands(CommandTable& t) {
    t.Add("hero/cheat_maxSlotLimit", Needs::Session, MaxSlotLimit);
    t.Add("field/cheat_forceClearZone", Needs::Session, ForceClearZone);
    t.Add("gear/cheat_fullGrowth", Needs::Session, GearFullGrowth);
    t.Add("infidgn/cheat_setLastLevel", Needs::Session, SetAbyssLastLevel);
    t.Add("player/testAddAllUnits", Needs::Session, AddAllUnits);
    t.Add("unit/cheat_fullGrowth", Needs::Session, UnitFullGrowth);
    t.Add("unit/cheat_fullGrowthAll", Needs::Session, UnitFullGrowthAll);
    t.Add("unit/cheat_setLevel", Needs::Session, UnitSetLevel);
    t.Add("player/testSetTimeSlip", Needs::Session, SetTimeSlip);
    t.Add("player/testAddHeroExpStacked", Needs::Session, AddHeroExpStacked);
    t.Add("message/testSendRandomMails", Needs::Session, SendRandomMails);
    t.Add("embassy/cheat_fullGrowth", Needs::Session, EmbassyFullGrowth);
    t.Add("snapshot/saveSnapshot", Needs::Session, SaveSnapshot);
    t.Add("snapshot/listSnapshots", Needs::Session, ListSnapshots);
    t.Add("snapshot/loadSnapshot", Needs::Session, LoadSnapshot);
    t.Add("snapshot/deleteSnapshot", Needs::Session, DeleteSnapshot);
}

}  // namespace zrtools::fake
