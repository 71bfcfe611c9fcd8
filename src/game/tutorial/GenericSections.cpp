/*
 * Runs the reusable tutorial steps on one pattern: setup wires a press to the proceed event,
 * Proceed puts up the pointer or highlights, and a listener on the proceed event takes them down
 * again. A step that can't show its target raises the aborted event with a reason instead. The
 * hero card step differs: it does its lookups and wiring when it proceeds, and borrows a live cell
 * from the inventory grid that must go back however the step ends.
 */
#include "game/tutorial/GenericSections.h"

#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/FuncRes.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace ZR::Tutorial {

// Resolved afresh at each call; callers take null as a section without a pointer and do nothing.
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
    // Cleared first so that a repeated setup leaves one handler and a press proceeds once.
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
    // A PointerError becomes an abort that keeps the pointer's own file and line, so the listener
    // sees where activation failed.
    try {
        p->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message, e.filePath, e.lineNumber);
    }
}

void M3TutorialSection::Proceed() { SetActiveClickableTargetPointer(true); }

TutorialSection* EnterVillageSection::GetNextTutorialSection() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    const bool open = world && World::IsVillageBuildingOpen(*world, BuildingID);
    // A missing toolkit or world counts as closed: index 0, the first successor. An open building
    // gives index 1, the second.
    return NthSuccessor(open ? 1 : 0);
}

void M6TutorialSection::Proceed() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (world && !World::IsOneTimeRewardTaken(*world, OneTimeRewardID)) {
        std::weak_ptr<M6TutorialSection*> weak = self_;
        const std::string id = OneTimeRewardID;
        ReceiveOneTimeReward(id, [weak, id](const ZR::Res::FuncResWithAddValuRes& res) {
            const auto self = weak.lock();
            // A refusal ends the chapter whenever it arrives, also once the step has moved on.
            if (!self || res.IsOK()) return;
            (*self)->TriggerAbortedEvent("Failed to receive one time reward. One time reward id : " + id);
        });
    }
    // Shown without waiting for the reply, and also when no reward was requested, so the press can
    // come before the answer.
    SetActiveClickableTargetPointer(true);
}

void M4TutorialSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void M5TutorialSection::Init(ITutorialToolkit& toolkit) {
    M4TutorialSection::Init(toolkit);
    InitSelectors(*this, TargetSelectors, toolkit);
    // Hangs on the proceed event, not on the button, so the highlights go down whatever raises it.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { SetSelectorsActive(*this, TargetSelectors, false); });
}

void M5TutorialSection::Proceed() { SetSelectorsActive(*this, TargetSelectors, true); }

void M7TutorialSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    InitSelectors(*this, TargetSelectors, toolkit);
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        waiting_ = false;
        SetSelectorsActive(*this, TargetSelectors, false);
    });
}

void M7TutorialSection::Proceed() {
    // Both flags restart, so a step run again spends a new arming frame before it accepts a press.
    waiting_ = armed_ = false;
    // If the selectors report failure, waiting_ stays false and Update ignores touches.
    if (SetSelectorsActive(*this, TargetSelectors, true)) waiting_ = true;
}

void M7TutorialSection::Update() {
    if (!waiting_ || !toolkit_) return;
    // The first frame after the start only arms the step: the press it still sees went down
    // before the step showed.
    if (!armed_) {
        armed_ = true;
        return;
    }
    if (toolkit_->PrimaryPointerWentDown()) TriggerProceedNextTutorialSectionEvent();
}

// Only unhooks the listener; the cell's return is PutBack's work. The weak handle is tested first
// because the card may be destroyed before the section.
SelectUnitCardSection::~SelectUnitCardSection() {
    if (card_ && !cardAlive_.expired()) card_->ClickEvent.RemoveListener(listener_);
}

// All lookups finish before anything moves, so an abort in this run leaves the target's cell where
// it was.
void SelectUnitCardSection::Proceed() {
    const std::string path = kInventoryPath;
    Engine::SceneObject* found = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), path) : nullptr;
    if (!found) {
        TriggerAbortedEvent(kMissingObjectReason + path);
        return;
    }
    auto* inventory = found->GetComponent<UI::Boutique::BoutiqueInventory>();
    if (!inventory) {
        TriggerAbortedEvent(kMissingComponentReason + path);
        return;
    }
    UI::CardSlots::UnitCardSlot* cell = nullptr;
    if (UI::CardSlots::UnitCardSlotGrid* grid = inventory->Grid())
        for (const auto& [index, slot] : grid->GetCells()) {
            // Empty slots and cards without unit data are passed over; the first match in the
            // grid's order wins.
            UI::UnitCard::UnitCard* card = slot ? slot->GetUnitCard() : nullptr;
            const auto* unit = card ? card->GetUnitData() : nullptr;
            if (unit && unit->id == TargetUnitID) {
                cell = slot;
                break;
            }
        }
    if (!cell) {
        TriggerAbortedEvent("Failed to find target unit card.\nTargetUnitID : " + TargetUnitID);
        return;
    }
    PutBack();  // a second run puts the first card back first
    card_ = cell->GetUnitCard();
    cardAlive_ = card_->gameObject()->Weak();
    cell_ = cell->gameObject();
    // Parent and index are read before the lift, since afterwards the cell's parent is the board.
    // A cell at index 3 is thus put back at 3.
    cellParent_ = cell_->parent();
    parentAlive_ = cellParent_ ? cellParent_->Weak() : std::weak_ptr<Engine::SceneObject>{};
    cellIndex_ = cell_->GetSiblingIndex();
    // Without a board or a parent the cell stays in the grid, and its press still moves the step
    // on.
    if (Engine::SceneObject* board = TargetBoard.Resolve(*gameObject()); board && cellParent_) MoveKeepingPlace(*cell_, *board);
    listener_ = card_->ClickEvent.AddListener([this](UI::UnitCard::UnitCard*) {
        PutBack();
        TriggerProceedNextTutorialSectionEvent();
    });
    if (Engine::SceneObject* hand = Pointer.Resolve(*gameObject())) {
        hand->SetActive(true);
        UI::Place::SetPivotPoint(*hand, UI::Place::PivotPoint(*cell_));
    }
    if (auto* animator = PointerAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) animator->SetTrigger("Touch");
}

// Reached from the press, the chapter's end and a new run, so it must bear repeated calls.
void SelectUnitCardSection::PutBack() {
    const bool alive = card_ && !cardAlive_.expired();
    if (alive) card_->ClickEvent.RemoveListener(listener_);
    // The cell goes back at its index, so the grid keeps the order it built.
    if (alive && cell_ && cellParent_ && !parentAlive_.expired() && cell_->parent() != cellParent_) {
        MoveKeepingPlace(*cell_, *cellParent_);
        cell_->SetSiblingIndex(cellIndex_);
    }
    // A null card_ marks that nothing is borrowed: later calls and the destructor then touch
    // neither card nor cell.
    card_ = nullptr;
    cell_ = cellParent_ = nullptr;
}

}  // namespace ZR::Tutorial
