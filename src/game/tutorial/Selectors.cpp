/*
 * Highlights parts of the interface by moving them under a tutorial board, and later returns them
 * to their parents. The selectors share Lift and PutBack, which remember one target with its old
 * parent and index; they differ in whether the target comes from a path or is handed in, in
 * whether the index is restored, and in the marks they show. Sections drive them through
 * SetSelectorsActive, which turns a SelectorError into an abort. Init has to run before a selector
 * that works by path is activated, as the lookup needs the toolkit.
 */
#include "game/tutorial/Selectors.h"

#include <algorithm>

#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialSection.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/RectPlacement.h"
#include "platform/engine/ParamAnimator.h"

namespace ZR::Tutorial {

void TargetSelector::Init(ITutorialToolkit& toolkit) {
    toolkit_ = &toolkit;
    ShowSelf(false);
}

void TargetSelector::ShowSelf(bool on) {
    if (gameObject()) gameObject()->SetActive(on);
}

// Never returns null, so callers dereference the result directly; a missing toolkit raises the
// same error as a bad path.
Engine::SceneObject* TargetSelector::FindTarget(const std::string& path) const {
    Engine::SceneObject* o = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), path) : nullptr;
    if (!o) throw SelectorError{"Check path is valid.\n" + path};
    return o;
}

void TargetSelector::Lift(Engine::SceneObject& target) {
    // Only one parent and index are remembered, so an earlier target has to go back before they
    // are overwritten.
    if (lifted_) PutBack(restoresIndex_);
    target_ = &target;
    oldParent_ = target.parent();
    oldIndex_ = target.GetSiblingIndex();
    Engine::SceneObject* board = gameObject() ? TargetBoard.Resolve(*gameObject()) : nullptr;
    // Without a board or a parent the target stays where it is and lifted_ stays false, which
    // makes a later PutBack do nothing. target_ is set all the same, so markers can still be
    // placed on it.
    if (board && oldParent_) {
        MoveKeepingPlace(target, *board);
        lifted_ = true;
        KeepToastClearOf(toolkit_, target, true);
    }
}

void TargetSelector::PutBack(bool restoreIndex) {
    // lifted_ makes a repeated call harmless, such as Release after Deactivate. target_ is kept
    // afterwards.
    if (!lifted_ || !target_ || !oldParent_) return;
    KeepToastClearOf(toolkit_, *target_, false);
    MoveKeepingPlace(*target_, *oldParent_);
    // If B is lifted out of A, B, C, its index 1 is remembered; coming back as the last child
    // gives A, C, B, and this restores A, B, C.
    if (restoreIndex) target_->SetSiblingIndex(oldIndex_);
    lifted_ = false;
}

// restoresIndex_ has to agree with what the class's Deactivate passes to PutBack, so that both
// ways out leave the same sibling order.
void TargetSelector::Release() { PutBack(restoresIndex_); }

void TargetSelector::ShowAt(const Engine::ObjectRef& marker, bool on, const char* trigger) {
    if (!gameObject()) return;
    Engine::SceneObject* m = marker.Resolve(*gameObject());
    if (!m) return;
    // The marker is placed before it is shown; when hiding, its position is left alone.
    if (on && target_) UI::Place::SetPivotPoint(*m, UI::Place::PivotPoint(*target_));
    m->SetActive(on);
    if (on && trigger)
        if (auto* a = m->GetComponent<Engine::ParamAnimator>()) a->SetTrigger(trigger);
}

void M1TargetSelector::Activate() {
    ShowSelf(true);
    Lift(*FindTarget(TargetPath));
}

void M1TargetSelector::Deactivate() {
    ShowSelf(false);
    PutBack(false);
}

void M2TargetSelector::Activate() {
    // Looked up before anything is shown, so a bad path throws while the selector is still hidden.
    Engine::SceneObject* target = FindTarget(TargetPath);
    ShowSelf(true);
    Lift(*target);
    if (gameObject()) UI::Place::SetPivotPoint(*gameObject(), UI::Place::PivotPoint(*target));
}

void M2TargetSelector::Deactivate() {
    // target_ is null only when no activation got as far as Lift.
    if (!target_) throw SelectorError{"Try to deactivate target selector. But target is null."};
    ShowSelf(false);
    PutBack(true);
}

void M3TargetSelector::Activate() {
    M2TargetSelector::Activate();
    ShowAt(Highlight, true);
}

void M3TargetSelector::Deactivate() {
    M2TargetSelector::Deactivate();
    ShowAt(Highlight, false);
}

void M4TargetSelector::Activate() {
    M2TargetSelector::Activate();
    if (gameObject())
        if (Engine::SceneObject* m = TargetSelectorMarker.Resolve(*gameObject())) {
            if (target_) UI::Place::SetPivotPoint(*m, UI::Place::PivotPoint(*target_));
            m->SetActive(true);
        }
    // The animator has a reference of its own, whereas ShowAt would look for one on the marker
    // itself.
    if (gameObject())
        if (auto* a = SelectorAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) a->SetTrigger("Touch");
}

void M4TargetSelector::Deactivate() {
    M2TargetSelector::Deactivate();
    ShowAt(TargetSelectorMarker, false);
}

void M2ManualTargetSelector::Activate() {
    if (!manual_) return;
    ShowSelf(true);
    Lift(*manual_);
}

void M2ManualTargetSelector::Deactivate() {
    // The target must still be set at this point; with none, nothing is hidden or put back here.
    if (!manual_) return;
    ShowSelf(false);
    PutBack(true);
}

namespace {

// Puts the mark on the card as its last child, its local offset kept, and shows it.
void PutMarkOn(Engine::SceneObject* mark, Engine::SceneObject& card) {
    if (!mark) return;
    mark->SetParent(card, false);
    mark->SetAsLastSibling();
    mark->SetActive(true);
}

}  // namespace

Engine::SceneObject* M1ManualTargetSelector::KeptMark(const Engine::ObjectRef& ref) {
    // The weak handle is tested before the raw pointer is reused, because a mark sitting on a card
    // can be destroyed with it. The reference is then resolved afresh.
    if (mark_ && !markAlive_.expired()) return mark_;
    mark_ = gameObject() ? ref.Resolve(*gameObject()) : nullptr;
    markAlive_ = mark_ ? mark_->Weak() : std::weak_ptr<Engine::SceneObject>();
    return mark_;
}

void UnitCardSelector::Activate() {
    if (!manual_) return;
    ShowSelf(true);
    Lift(*manual_);
    PutMarkOn(KeptMark(CardSelectedMark), *manual_);
}

void UnitCardSelector::Deactivate() {
    Engine::SceneObject* mark = KeptMark(CardSelectedMark);
    Engine::SceneObject* board = gameObject() ? TargetBoard.Resolve(*gameObject()) : nullptr;
    ShowSelf(false);
    PutBack(false);
    if (!mark) return;
    mark->SetActive(false);
    if (board) {
        // Passing false keeps the local offset: a mark at (10, 20) on this card is at (10, 20)
        // under the board and again on the next card.
        mark->SetParent(*board, false);
        mark->SetAsLastSibling();
    }
}

void UnitCardSlotSelector::Activate() {
    if (!manual_) return;
    ShowSelf(true);
    Lift(*manual_);
    PutMarkOn(KeptMark(CardSlotSelectedMark), *manual_);
}

void UnitCardSlotSelector::Deactivate() {
    Engine::SceneObject* mark = KeptMark(CardSlotSelectedMark);
    Engine::SceneObject* board = gameObject() ? TargetBoard.Resolve(*gameObject()) : nullptr;
    ShowSelf(false);
    if (manual_) PutBack(false);
    if (!mark) return;
    mark->SetActive(false);
    mark->SetAsLastSibling();
    // The slot is already back under its parent with the mark still on it, so the place kept is
    // the one on the returned slot.
    if (board) MoveKeepingPlace(*mark, *board);
}

void M3ManualTargetSelector::Activate() {
    M2ManualTargetSelector::Activate();
    // The base call does nothing without a target, and the placement below needs one, so the test
    // is repeated.
    if (!manual_ || !gameObject()) return;
    if (Engine::SceneObject* m = TargetPointer.Resolve(*gameObject())) {
        UI::Place::SetPivotPoint(*m, UI::Place::PivotPoint(*manual_));
        m->SetActive(true);
    }
    if (auto* a = TargetPointerAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) a->SetTrigger(Trigger());
}

void M3ManualTargetSelector::Deactivate() {
    M2ManualTargetSelector::Deactivate();
    ShowAt(TargetPointer, false);
}

namespace {

std::vector<TargetSelector*> Resolve(const TutorialSection& section, const std::vector<Engine::ObjectRef>& refs) {
    std::vector<TargetSelector*> out;
    // A section without an object yields an empty list, for which SetSelectorsActive answers true.
    if (!section.gameObject()) return out;
    for (const Engine::ObjectRef& ref : refs)
        if (auto* s = ref.ResolveComponent<TargetSelector>(*section.gameObject())) out.push_back(s);
    return out;
}

}  // namespace

void InitSelectors(TutorialSection& section, const std::vector<Engine::ObjectRef>& selectors, ITutorialToolkit& toolkit) {
    for (TargetSelector* s : Resolve(section, selectors)) s->Init(toolkit);
}

bool SetSelectorsActive(TutorialSection& section, const std::vector<Engine::ObjectRef>& selectors, bool on) {
    // Targets go back in the reverse order of their lifts, so each finds its former index again.
    std::vector<TargetSelector*> list = Resolve(section, selectors);
    // Take A and B at 0 and 1 under one parent. Lifting A records 0, and B, having moved up, also
    // records 0. Returning B and then A gives A, B; the forward order would give B, A.
    if (!on) std::reverse(list.begin(), list.end());
    try {
        for (TargetSelector* s : list) {
            if (on)
                s->Activate();
            else
                s->Deactivate();
        }
    } catch (const SelectorError& e) {
        // Only SelectorError is turned into an abort; other exceptions pass on to the caller.
        section.TriggerAbortedEvent(e.message);
        return false;
    }
    return true;
}

}  // namespace ZR::Tutorial
