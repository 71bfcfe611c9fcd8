#include "game/tutorial/GenericSections.h"

#include "game/protocol/FuncRes.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"

namespace ZR::Tutorial {

ZR::Tutorial::ClickableTargetPointer* M3TutorialSection::TargetPointer() const {
    return gameObject() ? ClickableTargetPointer.ResolveComponent<ZR::Tutorial::ClickableTargetPointer>(*gameObject()) : nullptr;
}

void M3TutorialSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { SetActiveClickableTargetPointer(false); });
    InitClickableTargetPointer(toolkit);
}

void M3TutorialSection::InitClickableTargetPointer(ITutorialToolkit& toolkit) {
    auto* p = TargetPointer();
    if (!p) return;
    p->Init(toolkit);
    p->TargetClickedEvent.RemoveAllListeners();
    p->TargetClickedEvent.AddListener([this](const void*) { TriggerProceedNextTutorialSectionEvent(); });
    p->Deactivate();
}

void M3TutorialSection::SetActiveClickableTargetPointer(bool value) {
    auto* p = TargetPointer();
    if (!p) return;
    if (!value) {
        p->Deactivate();
        return;
    }
    try {
        p->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message);
    }
}

void M3TutorialSection::Proceed() { SetActiveClickableTargetPointer(true); }

TutorialSection* EnterVillageSection::GetNextTutorialSection() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    const bool open = world && World::IsVillageBuildingOpen(*world, BuildingID);
    return NthSuccessor(open ? 1 : 0);
}

void M6TutorialSection::Proceed() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (world && !World::IsOneTimeRewardTaken(*world, OneTimeRewardID)) {
        std::weak_ptr<M6TutorialSection*> weak = self_;
        const std::string id = OneTimeRewardID;
        ReceiveOneTimeReward(id, [weak, id](const ZR::Res::FuncResWithAddValuRes& res) {
            const auto self = weak.lock();
            // A refusal that arrives once the step has moved on no longer ends the chapter.
            if (!self || res.IsOK() || !(*self)->gameObject() || !(*self)->gameObject()->activeSelf()) return;
            (*self)->TriggerAbortedEvent("Failed to receive one time reward. One time reward id : " + id);
        });
    }
    SetActiveClickableTargetPointer(true);
}

}  // namespace ZR::Tutorial
