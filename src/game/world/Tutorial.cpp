// Tutorial and guide progress: the done tests and the three recording calls, which change the
// account model first and then tell the server without reading its reply.
#include "contexts/WorldEntityIndices.h"
#include "game/world/WorldFacade.h"

namespace World {

// The setting is asked first: a value of 1 or more makes every tutorial count as done without
// touching the stored set. Otherwise a missing set means that nothing is done.
bool WorldFacade::IsTutoDone(const std::string& tutorialID) {
    if (ports_.settingInt && ports_.settingInt("IgnoreTutorial") >= 1) return true;
    return context_.hasWorldFinishedTutorialIDSet() && context_.worldFinishedTutorialIDSet().Value.contains(tutorialID);
}

// Copies the set, adds the ID and replaces the component as a whole. There is no test for an ID
// already present, so a repeated call leaves the set equal but sends the request again.
void WorldFacade::SetTutoDoneCallPre(const std::string& tutorialID) {
    std::unordered_set<std::string> done =
        context_.hasWorldFinishedTutorialIDSet() ? context_.worldFinishedTutorialIDSet().Value : std::unordered_set<std::string>{};
    done.insert(tutorialID);
    context_.ReplaceWorldFinishedTutorialIDSet(std::move(done));
    ZR::Param::SetTutoDone prm;
    prm.tutoID = tutorialID;
    SendSeq<ZR::Endpoint::HeroSetTutoDone>(prm, {});
}

// An unknown guide gets an entity that is unfinished and has no steps, so the result can be read
// without null tests, and a mere query can add an entity.
WorldEntity* WorldFacade::GetTutoGuideEntity(const std::string& guideID) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldLearnGuideID(context_, guideID)) return e;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldLearnGuideID(guideID);
    e->AddWorldLearnGuideFinished(false);
    e->AddWorldLearnGuideStepIDs({});
    return e;
}

bool WorldFacade::IsTutoGuideFinished(const std::string& guideID) {
    return GetTutoGuideEntity(guideID)->worldLearnGuideFinished().Value;
}

// A finished guide counts every step as done, even those that were never recorded one by one.
bool WorldFacade::IsTutoGuideStepDone(const std::string& guideID, const std::string& stepID) {
    WorldEntity* guide = GetTutoGuideEntity(guideID);
    return guide->worldLearnGuideFinished().Value || guide->worldLearnGuideStepIDs().Value.contains(stepID);
}

// Unlike SetTutoDoneCallPre, returns without sending when the step is recorded or the guide is
// finished.
void WorldFacade::SetGuideStepDoneCallPre(const std::string& guideID, const std::string& stepID) {
    WorldEntity* guide = GetTutoGuideEntity(guideID);
    if (guide->worldLearnGuideFinished().Value || guide->worldLearnGuideStepIDs().Value.contains(stepID)) return;
    std::unordered_set<std::string> steps = guide->worldLearnGuideStepIDs().Value;
    steps.insert(stepID);
    guide->ReplaceWorldLearnGuideStepIDs(std::move(steps));
    ZR::Param::LearnGuideAddGuideStepDone prm;
    prm.guideID = guideID;
    prm.stepID = stepID;
    SendSeq<ZR::Endpoint::LearnAddGuideStepDone>(prm, {});
}

// Sends at most once per guide while the flag stays set. The step set is left alone, since the
// finished flag already answers for all steps.
void WorldFacade::SetGuideFinishedCallPre(const std::string& guideID) {
    WorldEntity* guide = GetTutoGuideEntity(guideID);
    if (guide->worldLearnGuideFinished().Value) return;
    guide->ReplaceWorldLearnGuideFinished(true);
    ZR::Param::LearnGuideSetGuideFinished prm;
    prm.guideID = guideID;
    SendSeq<ZR::Endpoint::LearnSetGuideFinished>(prm, {});
}

}  // namespace World
