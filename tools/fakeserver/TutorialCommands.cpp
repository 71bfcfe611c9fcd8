// Tutorial progress: the done chapters ("hero" -> "tuto" -> "done") and the step guides' done
// steps and finished flags ("learnGuide" -> "guides"). The client marks them in its own account
// model first and reads no change list from the reply; the next login reply carries them.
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

}  // namespace

void RegisterTutorialCommands(CommandTable& t) {
    t.Add("hero/setTutoDone", Needs::Session, SetTutoDone);
    t.Add("learn/addGuideStepDone", Needs::Session, AddGuideStepDone);
    t.Add("learn/setGuideFinished", Needs::Session, SetGuideFinished);
    t.Add("field/levelUpHero", Needs::Session, LevelUpHero);
    t.Add("account/stopAccount", Needs::Session, StopAccount);
}

}  // namespace zrtools::fake
