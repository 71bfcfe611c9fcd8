/*
 * Runs tutorial steps that hand over a one-time reward or scroll the village view, and ends a step
 * by raising the proceed event or an aborted event with a message. A reward step first tests
 * whether the reward was taken, then requests it and continues in the reply callback, which
 * reaches the section through a weak handle. A focus step tries at once and then on each Update
 * until the village tab is open, scrolls, and proceeds; a building's state then picks the
 * successor.
 */
#include "game/tutorial/RewardSections.h"

#include "game/base/ZRException.h"
#include "game/protocol/FuncRes.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/village/VillageUI.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace ZR::Tutorial {

namespace {

// A missing owner or a reference that resolves to nothing is skipped, so callers need no null
// checks for their panels.
void Show(const Engine::SceneObject* self, const Engine::ObjectRef& ref, bool active) {
    if (!self) return;
    if (Engine::SceneObject* o = ref.Resolve(*self)) o->SetActive(active);
}

// Without a toolkit or world the answer is true: callers then skip the reward and proceed. Once
// this returns false, toolkit_ is known to be set.
bool Taken(ITutorialToolkit* toolkit, const std::string& id) {
    World::WorldFacade* world = toolkit ? toolkit->GetWorldContext() : nullptr;
    return !world || World::IsOneTimeRewardTaken(*world, id);
}

}  // namespace

// ---- give-reward sections ----

void M1GiveOneTimeRewardSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    asked_ = false;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void M1GiveOneTimeRewardSection::Proceed() {
    // Both panels are hidden before the test, so a skipped section leaves none on screen from an
    // earlier run.
    Show(gameObject(), SubsectionA, false);
    Show(gameObject(), SubsectionB, false);
    asked_ = false;
    if (Taken(toolkit_, OneTimeRewardID)) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    Show(gameObject(), SubsectionA, true);
}

void M1GiveOneTimeRewardSection::OnClickNextButton() {
    if (asked_) return;  // one request, however often Next is pressed
    asked_ = true;
    Show(gameObject(), SubsectionA, false);
    Show(gameObject(), SubsectionB, true);
    // The callback holds only a weak handle, so a pending request does not keep the handle alive
    // once the section is gone. The id is copied so the failure message names the reward that was
    // requested.
    std::weak_ptr<M1GiveOneTimeRewardSection*> weak = self_;
    const std::string id = OneTimeRewardID;
    ReceiveOneTimeReward(id, [weak, id](const ZR::Res::FuncResWithAddValuRes& res) {
        M1GiveOneTimeRewardSection* self = Running(weak);
        if (!self) return;
        // Panel B waits for the reply only: the chapter's layer lies above the popups, so left
        // shown it would dim the reward popup and take the presses meant for it.
        Show(self->gameObject(), self->SubsectionB, false);
        if (!res.IsOK()) {
            // With the default id the message ends in "One time reward id :
            // TUTO_GIVE_ENCHANT_MATERIAL". asked_ stays set, so another press sends nothing until
            // Init or Proceed clears it.
            self->TriggerAbortedEvent(kRewardFailedReason + id);
            return;
        }
        // The section may go while the popup is open, so the handle is tested again when it
        // closes.
        self->toolkit_->OpenRewardPopup(res.addValuResults, [weak] {
            if (M1GiveOneTimeRewardSection* s = Running(weak)) s->TriggerProceedNextTutorialSectionEvent();
        });
    });
}

void M2GiveOneTimeRewardSection::Proceed() {
    if (Taken(toolkit_, OneTimeRewardID)) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    // There is no panel or popup here: the request leaves straight from Proceed, and the reply
    // alone decides between going on and aborting.
    std::weak_ptr<M2GiveOneTimeRewardSection*> weak = self_;
    const std::string id = OneTimeRewardID;
    ReceiveOneTimeReward(id, [weak, id](const ZR::Res::FuncResWithAddValuRes& res) {
        M2GiveOneTimeRewardSection* self = Running(weak);
        if (!self) return;
        if (res.IsOK())
            self->TriggerProceedNextTutorialSectionEvent();
        else
            self->TriggerAbortedEvent(kRewardFailedReason + id);
    });
}

// ---- village focus ----

void FocusBuildingSection::Proceed() {
    waiting_ = true;
    // The first try is made in this call, so a village that is already open costs no extra frame.
    if (Step()) waiting_ = false;
}

void FocusBuildingSection::Update() {
    if (waiting_ && Step()) waiting_ = false;
}

// True means the step is settled, by proceeding or by aborting, and polling must stop; false means
// only that the village is not open yet.
bool FocusBuildingSection::Step() {
    try {
        if (!IsVillageOpened()) return false;
        FocusBuilding();
    } catch (const std::exception& e) {
        TriggerAbortedEvent(e.what());
        return true;
    }
    // Raised outside the try block, so an exception from whatever the event starts is not reported
    // as a focusing failure.
    TriggerProceedNextTutorialSectionEvent();
    return true;
}

Engine::SceneObject& M1FocusBuildingSection::GetVillageTab() {
    Engine::SceneObject* tab = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), kVillageTabPath) : nullptr;
    if (!tab) throw ZRException(std::string("Cannot find the village tab.\n") + kVillageTabPath);
    return *tab;
}

bool M1FocusBuildingSection::IsVillageOpened() {
    // The canvas is looked up once and kept, which spares later polls the path search. The copy
    // constructor leaves it out, so a clone finds its own.
    if (!villageTabCanvas_) {
        villageTabCanvas_ = GetVillageTab().GetComponent<Engine::Canvas>();
        if (!villageTabCanvas_) throw ZRException(std::string("Cannot find the village tab's canvas.\n") + kVillageTabPath);
    }
    return villageTabCanvas_->enabled;
}

void M1FocusBuildingSection::FocusBuilding() {
    Engine::SceneObject& tab = GetVillageTab();
    auto* village = tab.GetComponent<UI::Village::VillageUI>();
    if (!village) throw ZRException(std::string("Cannot find VillageUI component.\n") + kVillageTabPath);
    Engine::SceneObject* viewport = village->Viewport.Resolve(tab);
    Engine::SceneObject* content = village->Content.Resolve(tab);
    auto* viewportRect = viewport ? viewport->GetComponent<Engine::RectTransform>() : nullptr;
    auto* contentRect = content ? content->GetComponent<Engine::RectTransform>() : nullptr;
    if (!viewportRect || !contentRect) throw ZRException("The village view has no viewport or content.");
    // Any screen size gives the same difference in the viewport's own space.
    const Engine::Vector2 screen{1920, 1080};
    Engine::Vector2 vp[4], ct[4];
    viewportRect->GetWorldCorners(vp, screen);
    contentRect->GetWorldCorners(ct, screen);
    // Both corners go through the viewport's rect, so their y values share one space and can be
    // subtracted. With bottoms at -400 and -1000, dy is 600.
    const auto vpBottomRight = viewportRect->ScreenToLocal(vp[3], screen);
    const auto ctBottomRight = viewportRect->ScreenToLocal(ct[3], screen);
    if (!vpBottomRight || !ctBottomRight) throw ZRException("The village viewport has no scale.");
    const float dy = vpBottomRight->y - ctBottomRight->y;
    content->SetLocalPosition(Engine::Vector3{content->localPosition().x, dy, 0});
}

TutorialSection* M1FocusBuildingSection::NextByBuilding(const char* buildingID) {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    // A missing toolkit or world counts as a closed building and leads to successor 0.
    const bool open = world && World::IsVillageBuildingOpen(*world, buildingID);
    return NthSuccessor(open ? 1 : 0);
}

}  // namespace ZR::Tutorial
