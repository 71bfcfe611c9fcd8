/*
 * Runs two pages of the embassy's chapter, both built on the same pattern. Begin resets the state,
 * Step is asked repeatedly until it returns true, and the Next button then hands over to the
 * successor that Step stored in next_. A step that runs into a missing object also returns true,
 * but leaves the guard flag (shown_ or ready_) unset, so a later press on Next does nothing. Both
 * pages choose between the first and the second listed successor by the state of the embassy.
 */
#include "game/tutorial/chapters/EmbassySections.h"

#include "contexts/WorldEntity.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/RegionBoardPort.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"

namespace ZR::Tutorial::Tut015 {

namespace {

using EmbassyMenu = UI::Village::Embassy::Embassy;

UI::IRegionButtonBoard* RegionBoardAt(Engine::SceneObject* o) {
    if (o == nullptr) return nullptr;
    for (const auto& c : o->components())
        if (auto* board = dynamic_cast<UI::IRegionButtonBoard*>(c.get())) return board;
    return nullptr;
}

}  // namespace

// ---- the page about the embassy ----

void AboutEmbassySection::Init(ITutorialToolkit& toolkit) {
    PollingSection::Init(toolkit);
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void AboutEmbassySection::ShowPage(bool on) {
    if (Engine::SceneObject* page = gameObject() ? Subsection.Resolve(*gameObject()) : nullptr) page->SetActive(on);
}

void AboutEmbassySection::Begin() {
    next_ = nullptr;
    shown_ = false;
    ShowPage(false);
}

// Returning true ends the wait, after success as well as after an abort; false asks again later.
// The continuation is fixed here, before the page shows, so next_ is set by the time Next can be
// pressed.
bool AboutEmbassySection::Step() {
    UI::UIBattle* hub = toolkit_ ? toolkit_->GetBattleSceneUI() : nullptr;
    if (!hub || !hub->IsWindowOfTypeVisible<EmbassyMenu>()) return false;
    auto* embassy = GetComponent<EmbassyMenu>(kEmbassyPath);
    if (!embassy) return true;  // aborted
    next_ = NthSuccessor(embassy->IsReadyToOpenReceiveRegionPoint() ? 0 : 1);
    ShowPage(true);
    shown_ = true;
    return true;
}

void AboutEmbassySection::OnClickNextButton() {
    if (!shown_ || !gameObject() || !gameObject()->activeSelf()) return;
    // Cleared before the hand-over, so a second press on the same page neither opens the popup
    // again nor proceeds twice.
    shown_ = false;
    if (auto* embassy = GetComponent<EmbassyMenu>(kEmbassyPath)) {
        // Readiness is asked afresh at the press, while next_ stays as Step chose it.
        if (embassy->IsReadyToOpenReceiveRegionPoint()) embassy->OpenReceiveRegionPointPopup();
        TriggerProceedNextTutorialSectionEvent();
    }
}

// ---- the page about the development level ----

void AboutEmbassyDevelopmentLevelSection::Init(ITutorialToolkit& toolkit) {
    PollingSection::Init(toolkit);
    InitSelectors(*this, TargetSelectors, toolkit);
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
    // After the hand-over: the highlights go down once the next section has started.
    ProceedNextTutorialSectionEvent.AddListener(
        [this](const void*) { SetSelectorsActive(*this, TargetSelectors, false); });
}

void AboutEmbassyDevelopmentLevelSection::Begin() {
    next_ = nullptr;
    region_ = GameEnums::Region::NONE;
    frames_ = 0;
    ready_ = false;
}

bool AboutEmbassyDevelopmentLevelSection::Step() {
    // The counter is read before it rises: the first call sees 0 and waits, the second sees 1 and
    // goes on.
    if (frames_++ < 1) return false;
    UI::UIBattle* hub = toolkit_ ? toolkit_->GetBattleSceneUI() : nullptr;
    if (hub && hub->IsAnyLoadingWindowOpened()) return false;
    if (!SetSelectorsActive(*this, TargetSelectors, true)) return true;  // aborted
    Engine::SceneObject* row = FindGameObject(kRegionBoardPath);
    if (!row) return true;  // aborted
    UI::IRegionButtonBoard* board = RegionBoardAt(row);
    if (!board) {
        TriggerAbortedEvent(kMissingComponentReason + std::string(kRegionBoardPath));
        return true;
    }
    World::WorldFacade* world = toolkit_->GetWorldContext();
    for (GameEnums::Region r : kLevelUpRegions) {
        WorldEntity* e = world ? World::GetEmbassyRegionEntity(*world, r) : nullptr;
        if (e && World::IsEmbassyRegionLvUpAvail(*world, *e)) {
            region_ = r;
            break;
        }
    }
    // A region found gives index 0, which needs one listed successor; none found gives index 1,
    // which needs two. With a single successor and no region to raise, 1 <= 1 holds and the
    // section aborts.
    const std::size_t index = region_ == GameEnums::Region::NONE ? 1 : 0;
    if (NextTutorialSections.size() <= index) {
        TriggerAbortedEvent(kTooFewSuccessorsReason);
        return true;
    }
    next_ = NthSuccessor(index);
    if (region_ != GameEnums::Region::NONE) board->SelectRegion(region_);
    ready_ = true;
    return true;
}

void AboutEmbassyDevelopmentLevelSection::OnClickNextButton() {
    if (!ready_ || !gameObject() || !gameObject()->activeSelf()) return;
    ready_ = false;
    TriggerProceedNextTutorialSectionEvent();
}

}  // namespace ZR::Tutorial::Tut015
