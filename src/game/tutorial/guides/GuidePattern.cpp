/*
 * Turns guide tables into running guides: a guide copies its rows into steps, and both read the
 * host's interface root, hub and account through a view. The readiness tests take a missing object
 * as false, while showing a step throws when its target is missing. A step shows its parts in a
 * fixed order and hides all of them together.
 */
#include "game/tutorial/guides/GuidePattern.h"

#include <stdexcept>

#include "game/tutorial/TutorialSection.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/UIControls.h"

namespace ZR::Guide {

// ---- the view ----

Engine::SceneObject* GuideView::Find(const std::string& path) const {
    return Env().uiRoot ? Tutorial::FindByPath(Env().uiRoot, path) : nullptr;
}

Engine::SceneObject& GuideView::Require(const std::string& path) const {
    Engine::SceneObject* o = Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

Engine::SceneObject* GuideView::FindDeep(const Engine::SceneObject& root, std::string_view name) {
    for (const auto& c : root.children())
        if (c->name() == name) return c.get();
    // A whole subtree is searched before the next sibling's, so a deep match under the first child
    // wins over a shallower one under the second. The root itself is not tested.
    for (const auto& c : root.children())
        if (Engine::SceneObject* found = FindDeep(*c, name)) return found;
    return nullptr;
}

// The cache is weak, so it does not keep a destroyed tab alive; once it expires, the path is
// searched again. An object without a Canvas also gives -1, and then neither the shown nor the
// not-shown test holds.
int GuideView::CanvasState(std::weak_ptr<Engine::SceneObject>& cache, const char* path) {
    std::shared_ptr<Engine::SceneObject> o = cache.lock();
    if (!o)
        if (Engine::SceneObject* found = Find(path)) {
            o = found->Weak().lock();
            cache = o;
        }
    const auto* canvas = o ? o->GetComponent<Engine::Canvas>() : nullptr;
    if (!canvas) return -1;
    return canvas->enabled ? 1 : 0;
}

bool GuideView::StepDone(const std::string& guideID, const std::string& stepID) const {
    return Account() && Account()->IsTutoGuideStepDone(guideID, stepID);
}

bool GuideView::Unlocked(std::string_view key) const { return Account() && World::IsUnlocked(*Account(), key); }

bool GuideView::PathActive(const std::string& path) const {
    Engine::SceneObject* o = Find(path);
    return o && o->activeSelf();
}

bool GuideView::PathActiveInHierarchy(const std::string& path) const {
    Engine::SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
}

void GuideView::SwitchMapSection(UI::EExpectaionType type) const {
    Engine::SceneObject& map = Require(kWorldMapPath);
    auto* bar = map.GetComponentInChildren<UI::IExpectationMenuBar>(true);
    if (!bar) throw std::runtime_error("the world map has no expedition menu bar");
    bar->ClickDungeonButton(type, false);
}

// ---- steps ----

void PatternStep::ShowGuide() {
    // Targets are resolved only as they are shown, so `before` can first open the tab they sit on.
    // A missing target throws and leaves the later parts undone, `after` included.
    if (row_.before) row_.before(view_);
    if (row_.pointer) ShowPointer(row_.pointer(view_), {0, 0, row_.pointerAngle}, row_.pointerOffset);
    if (row_.highlight) ShowHighlight(row_.highlight(view_));
    if (!row_.text.empty())
        ShowGuideTextBox(row_.text, row_.anchorY, row_.button == StepRow::Button::Next, row_.button == StepRow::Button::Finish);
    if (row_.waitTouch) StartWaitingTouch();
    if (row_.after) row_.after(view_);
}

void PatternStep::HideGuide() {
    HidePointer();
    HideHighlight();
    HideGuideTextBox();
}

// ---- guides ----

std::vector<std::unique_ptr<GuideStep>> PatternGuide::CreateSteps() {
    std::vector<std::unique_ptr<GuideStep>> out;
    for (const StepRow& row : row_.steps) out.push_back(std::make_unique<PatternStep>(*this, row));
    return out;
}

bool PatternGuide::IsPlayerFinished() {
    // A finish test in the row replaces the default altogether. Without one, a guide that has no
    // steps never counts as finished.
    if (row_.finished) return row_.finished(view_);
    return !row_.steps.empty() && view_.StepDone(row_.steps.back().id);
}

}  // namespace ZR::Guide
