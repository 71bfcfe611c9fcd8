// Tutorial progress: the done chapters ("hero" -> "tuto" -> "done") and the step guides' done
// steps and finished flags ("learnGuide" -> "guides"). The client marks them in its own account
// model first and reads no change list from the reply; the next login reply carries them.
#include "ServerState.h"

#include <algorithm>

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

}  // namespace

void RegisterTutorialCommands(CommandTable& t) {
    t.Add("hero/setTutoDone", Needs::Session, SetTutoDone);
    t.Add("learn/addGuideStepDone", Needs::Session, AddGuideStepDone);
    t.Add("learn/setGuideFinished", Needs::Session, SetGuideFinished);
}

}  // namespace zrtools::fake
