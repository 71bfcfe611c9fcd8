// Tutorial progress: the done chapters ("hero" -> "tuto" -> "done") and the step guides' done
// steps and finished flags ("learnGuide" -> "guides"). The client marks them in its own account
// model first and reads no change list from the reply; the next login reply carries them.
// The one-time rewards that tutorial sections take ("hero" -> "otr" -> "taken"), paid in
// currencies, items and heroes.
// Beside them the account level-up that the tutorial holds back while a chapter runs: the
// stacked hero experience spent on levels ("hero" -> "growth"), and the account's deletion that
// the account popups send.
#include "ServerState.h"

#include <algorithm>
#include <fstream>

namespace zrtools::fake {

namespace {

// Appends `id` to the string array `list` (made when missing) unless it holds it already.
void AddOnce(json& list, const std::string& id) {
    if (!list.is_array()) list = json::array();
    if (std::find(list.begin(), list.end(), json(id)) == list.end()) list.push_back(id);
}

// The guide's record, made unfinished and without done steps when the account has none yet.
json& Guide(Player& p, const std::string& guideID) {
    json& guides = p.account["learnGuide"]["guides"];
    if (!guides.is_array()) guides = json::array();
    for (json& g : guides)
        if (g.value("id", std::string()) == guideID) return g;
    guides.push_back({{"id", guideID}, {"finished", false}, {"stepsDone", json::array()}});
    return guides.back();
}

// "hero/setTutoDone" {tutoID}: an id already done is taken again without a second entry.
json SetTutoDone(Call& c) {
    const auto id = StringField(c.prm, "tutoID");
    if (!id || id->empty()) return Reply("INVALID_PARAM");
    AddOnce(c.player->account["hero"]["tuto"]["done"], *id);
    return ChangeReply();
}

// "learn/addGuideStepDone" {guideID, stepID}.
json AddGuideStepDone(Call& c) {
    const auto guideID = StringField(c.prm, "guideID");
    const auto stepID = StringField(c.prm, "stepID");
    if (!guideID || guideID->empty() || !stepID || stepID->empty()) return Reply("INVALID_PARAM");
    AddOnce(Guide(*c.player, *guideID)["stepsDone"], *stepID);
    return ChangeReply();
}

// "learn/setGuideFinished" {guideID}.
json SetGuideFinished(Call& c) {
    const auto guideID = StringField(c.prm, "guideID");
    if (!guideID || guideID->empty()) return Reply("INVALID_PARAM");
    Guide(*c.player, *guideID)["finished"] = true;
    return ChangeReply();
}

// The experience each hero level needs to be left (the game data's HeroLevel rows).
std::map<int, int> HeroLevelWxp(const Server& s) {
    std::map<int, int> out;
    std::ifstream in(s.options.gameDataDir / "tables" / "HeroLevel.json");
    if (!in) return out;
    const json table = json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains("rows") || !table["rows"].is_array()) return out;
    for (const json& row : table["rows"])
        if (row.is_object()) out[row.value("level", 0)] = row.value("wxp", 0);
    return out;
}

// "field/levelUpHero" {oldLv, newLv, expToUse}: spends stacked experience from the account's
// level upwards while a next level exists and the experience covers the level being left; the
// request must name the account's level, at most its stacked experience and the level reached.
json LevelUpHero(Call& c) {
    const auto oldLv = IntField(c.prm, "oldLv"), newLv = IntField(c.prm, "newLv"), expToUse = IntField(c.prm, "expToUse");
    if (!oldLv || !newLv || !expToUse || *expToUse < 0) return Reply("INVALID_PARAM");
    json& growth = c.player->account["hero"]["growth"];
    const int level = growth.value("level", 1), exp = growth.value("exp", 0), stacked = growth.value("expStacked", 0);
    if (*oldLv != level || *expToUse > stacked) return Reply("HERO_LEVEL_MISMATCH");
    const std::map<int, int> wxp = HeroLevelWxp(c.server);
    long long remaining = static_cast<long long>(exp) + *expToUse;
    int reached = level;
    while (wxp.contains(reached + 1) && wxp.contains(reached) && remaining >= wxp.at(reached)) remaining -= wxp.at(reached++);
    if (*newLv != reached) return Reply("HERO_LEVEL_MISMATCH");
    growth["level"] = reached;
    growth["exp"] = remaining;
    growth["expStacked"] = stacked - *expToUse;
    json r = ChangeReply();
    r["funcRes"]["heroGrowth"] = {{"oldLv", level}, {"oldExp", exp}, {"newLv", reached}, {"newExp", remaining}};
    r["funcRes"]["addValuResults"] = json::array();
    return r;
}

// "account/stopAccount" {}: the player asks for the deletion of the session's account, which is
// stopped from now on (its state "USER_STOPPED" at the next account access). Refused for an
// account stopped already ("ALREADY_STOPPED") and a session whose account is gone.
json StopAccount(Call& c) {
    Account* account = c.server.AccountOf(*c.player);
    if (!account) return Reply("INVALID_ACCOUNT");
    if (account->stateCode != "OK") return Reply("ALREADY_STOPPED");
    account->stateCode = "USER_STOPPED";
    account->stopTime = Now();
    return ChangeReply();
}

// Whether this server can pay a valuable of a one-time reward: a currency with its type and a
// positive amount, an item of the game data with a positive count, or a hero the game data lets
// an account own.
bool PayableValu(const Call& c, const json& v) {
    const std::string category = v.value("category", std::string());
    const auto rowOf = [&](const char* table, const std::string& id) {
        for (const json& row : TableRows(c, table))
            if (row.is_object() && row.value("id", std::string()) == id) return row;
        return json();
    };
    if (category == "CRN")
        return v.contains("CRN") && !v["CRN"].value("type", std::string()).empty() && v["CRN"].value("amount", std::int64_t{0}) > 0;
    if (category == "ITM")
        return v.contains("ITM") && v["ITM"].value("count", std::int64_t{0}) > 0 &&
               rowOf("Item", v["ITM"].value("itemID", std::string())).is_object();
    if (category == "UNT") {
        const json unit = v.contains("UNT") ? rowOf("Unit", v["UNT"].value("unitID", std::string())) : json();
        return unit.is_object() && unit.value("ownable", false);
    }
    return false;
}

// "oneTimeReward/takeReward" {otrID}: pays the game data's one-time reward of that id once
// ("hero" -> "otr" -> "taken"): its currencies, items and heroes, each with its change-list
// entry and its grant result. Refused: no id ("INVALID_PARAM"), an id the game data has no
// reward of, or one with a valuable this server cannot pay (another category, an unknown item,
// a hero no account may own) ("OTR_NOT_FOUND"), and a reward taken before ("OTR_ALREADY_TAKEN");
// a refusal changes nothing.
json TakeOneTimeReward(Call& c) {
    const auto id = StringField(c.prm, "otrID");
    if (!id || id->empty()) return Reply("INVALID_PARAM");
    const json* row = nullptr;
    const json rows = TableRows(c, "OneTimeReward");
    for (const json& r : rows)
        if (r.value("id", std::string()) == *id) row = &r;
    if (row == nullptr) return Reply("OTR_NOT_FOUND");
    const json valus = row->value("arrResValus", json::array());
    for (const json& v : valus)
        if (!v.is_object() || !PayableValu(c, v)) return Reply("OTR_NOT_FOUND");
    Player& p = *c.player;
    json& taken = p.account["hero"]["otr"]["taken"];
    if (taken.is_array() && std::find(taken.begin(), taken.end(), json(*id)) != taken.end()) return Reply("OTR_ALREADY_TAKEN");
    json r = ChangeReply();
    const json logData = {{"rsn", "otr"}, {"add_rsn", *id}};
    json added = json::array();
    for (const json& v : valus) {
        const std::string category = v.value("category", std::string());
        if (category == "UNT") {
            added.push_back(AddUnit(c, v["UNT"].value("unitID", std::string()), "u-o", logData, r));
            continue;
        }
        if (category == "CRN")
            AddCurrency(p, v["CRN"].value("type", std::string()), v["CRN"].value("amount", std::int64_t{0}), logData, r);
        else
            AddItem(p, v["ITM"].value("itemID", std::string()), v["ITM"].value("count", std::int64_t{0}), logData, r);
        added.push_back({{"valuObj", v}, {"addedRes", json::object()}, {"logData", logData}});
    }
    r["funcRes"]["addValuResults"] = added;
    AddOnce(taken, *id);
    return r;
}

}  // namespace

void RegisterTutorialCommands(CommandTable& t) {
    t.Add("hero/setTutoDone", Needs::Session, SetTutoDone);
    t.Add("oneTimeReward/takeReward", Needs::Session, TakeOneTimeReward);
    t.Add("learn/addGuideStepDone", Needs::Session, AddGuideStepDone);
    t.Add("learn/setGuideFinished", Needs::Session, SetGuideFinished);
    t.Add("field/levelUpHero", Needs::Session, LevelUpHero);
    t.Add("account/stopAccount", Needs::Session, StopAccount);
}

}  // namespace zrtools::fake
