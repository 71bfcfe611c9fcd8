/*
 * Drives lesson steps that either stop battle time while a pointer waits on a button, or lead the
 * player to a hero and branch on who is in the party. Init prepares a step, Proceed starts it, and
 * a click raises the proceed event, whose listeners undo what the step changed. The speed steps
 * share one pattern: note the rate, set it to 0, and give it back unless the press chose another.
 * The selection step runs over two frames: it gathers plain facts from the menu, lets a pure
 * function pick the hero, scrolls to that hero, then lifts its cell and listens for the click.
 * Missing menus, heroes or pointer targets end in an abort event with a reason.
 */
#include "game/tutorial/chapters/SpeedMemberSections.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/TimeService.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyCards.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/ParamAnimator.h"

namespace ZR::Tutorial {

namespace {

// A missing toolkit or time service reads as rate 1, not 0, because the Restore methods take 0 to
// mean that the pause is still on.
float TimeRate(ITutorialToolkit* t) {
    Meta::ITimeService* time = t ? t->GetTimeService() : nullptr;
    return time ? time->GetTimeRate() : 1.0f;
}

void SetTimeRate(ITutorialToolkit* t, float rate) {
    if (Meta::ITimeService* time = t ? t->GetTimeService() : nullptr) time->SetTimeRate(rate);
}

// The result is null for a null unit, for one without game data, and for one whose data pointer is
// null, so callers test just this one value.
const GameData::JsonObject::Unit* UnitRecord(const WorldEntity* unit) {
    return unit && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
}

// The family's name as the player reads it (its text), or its key where no texts are loaded.
std::string FamilyNameOf(const WorldEntity* unit) {
    const auto* gd = UnitRecord(unit);
    // A unit without a record gives an empty name, which keeps the member name list as long as the
    // member id list.
    if (!gd) return {};
    return gd->GameData() ? gd->FamilyName() : gd->family;
}

}  // namespace

// ---- speed ----

namespace Tut039 {

void AboutSpeedButtonSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    // The rate is noted here, before Proceed sets it to 0; reading it after the pause would make
    // Restore give back 0.
    gameSpeed_ = TimeRate(&toolkit);
    paused_ = false;
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { Restore(); });
}

void AboutSpeedButtonSection::Proceed() {
    // Paused before the pointer shows: a pointer that fails ends the chapter, whose end gives
    // the rate back (OnChapterEnding), so the battle is never left paused.
    SetTimeRate(toolkit_, 0);
    // Set before the base Proceed, since Restore does nothing while this flag is false and an
    // abort raised in there could then not undo the pause.
    paused_ = true;
    M3TutorialSection::Proceed();
}

// Reached from both the proceed event and the chapter's end; the first call clears the flag and
// the second returns at once. With a start rate of 1.5, a press that set 2 keeps 2, while an abort
// at rate 0 brings 1.5 back.
void AboutSpeedButtonSection::Restore() {
    if (!paused_) return;
    paused_ = false;
    // The press has applied the speed the player chose: that rate stands; only a pause that is
    // still on gives the rate of the chapter's start back.
    if (TimeRate(toolkit_) == 0) SetTimeRate(toolkit_, gameSpeed_);
}

}  // namespace Tut039

namespace Tut040 {

// The member has the same name as the pointer class, so the class has to be written with its full
// namespace in here.
ZR::Tutorial::ClickableTargetPointer* AboutTripleSpeedButtonSection::TargetPointer() const {
    return gameObject() ? ClickableTargetPointer.ResolveComponent<ZR::Tutorial::ClickableTargetPointer>(*gameObject()) : nullptr;
}

void AboutTripleSpeedButtonSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    gameSpeed_ = TimeRate(&toolkit);
    paused_ = false;
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { Restore(); });
    if (auto* p = TargetPointer()) {
        p->Init(toolkit);
        // Earlier listeners are dropped first, so that a repeated Init does not make one press run
        // the handler twice.
        p->TargetClickedEvent.RemoveAllListeners();
        p->TargetClickedEvent.AddListener([this](const void*) { OnTargetClicked(); });
        p->Deactivate();
    }
}

void AboutTripleSpeedButtonSection::Proceed() {
    SetTimeRate(toolkit_, 0);
    paused_ = true;
    Activate();
}

// Kept apart from Proceed because a press that lands on normal speed has to arm the pointer again.
// A pointer error becomes an abort, which leads to the chapter's end and so to Restore.
void AboutTripleSpeedButtonSection::Activate() {
    auto* p = TargetPointer();
    if (!p) return;
    try {
        p->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message);
    }
}

// Reads the mode that is in force after the press, with a missing component counting as 0. Mode 0
// pauses and points again; mode 1 or more puts the pointer away and proceeds, and Restore then
// leaves the non-zero rate alone.
void AboutTripleSpeedButtonSection::OnTargetClicked() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    const std::int32_t mode = world && world->Context().hasWorldHeroBuffSpeedMode() ? world->Context().worldHeroBuffSpeedMode().Value : 0;
    if (mode < 1) {
        // The mode wrapped back to normal: the battle stays paused while the player presses again.
        SetTimeRate(toolkit_, 0);
        Activate();
        return;
    }
    if (auto* p = TargetPointer()) p->Deactivate();
    TriggerProceedNextTutorialSectionEvent();
}

void AboutTripleSpeedButtonSection::Restore() {
    if (!paused_) return;
    paused_ = false;
    if (TimeRate(toolkit_) == 0) SetTimeRate(toolkit_, gameSpeed_);  // as in the double-speed lesson
}

}  // namespace Tut040

// ---- member selection ----

MemberChoice ChooseMember(MemberSelection variant, const MemberFacts& members, const std::vector<GridUnit>& grid,
                          const std::string& targetUnitID, GameEnums::GradeName targetGrade) {
    // Works on plain values and takes the first match in grid order. Example for Tut051 with a
    // full party of families K and M: a target of family K is chosen with familyInParty true,
    // while one of family A aborts for want of an empty slot.
    MemberChoice out;
    const auto isMember = [&](std::int32_t eid) { return std::find(members.eids.begin(), members.eids.end(), eid) != members.eids.end(); };
    const auto familyIn = [&](const std::string& name) {
        return std::find(members.familyNames.begin(), members.familyNames.end(), name) != members.familyNames.end();
    };
    // This variant needs a free slot whichever hero is found, so a full party is reported before
    // the search, even if the hero is missing too.
    if (variant == MemberSelection::Tut050 && !members.emptySlot) {
        out.abortReason = "There is no empty slot.";
        return out;
    }
    const GridUnit* target = nullptr;
    for (const GridUnit& u : grid) {
        // Members are passed over, so a second copy of a hero already in the party can still be
        // chosen.
        if (isMember(u.eid)) continue;
        const bool matches = variant == MemberSelection::Tut052 ? u.grade == targetGrade : u.unitID == targetUnitID;
        if (!matches) continue;
        // The search goes on past a hero whose family is in the party, so for this variant
        // familyInParty below comes out false.
        if (variant == MemberSelection::Tut050 && familyIn(u.familyName)) continue;
        target = &u;
        break;
    }
    if (!target) {
        out.abortReason = variant == MemberSelection::Tut052 ? "There is no target grade(" + EnumToString(targetGrade) + ")."
                                                             : "There is no " + targetUnitID + ".";
        return out;
    }
    out.familyInParty = familyIn(target->familyName);
    // A hero whose family is already in the party passes without an empty slot; the others need
    // one.
    if (variant != MemberSelection::Tut050 && !out.familyInParty && !members.emptySlot) {
        out.abortReason = "There is no empty slot.";
        return out;
    }
    out.eid = target->eid;
    return out;
}

// The card's click listener captures this object, so it has to be removed before the object goes.
SelectMemberSectionBase::~SelectMemberSectionBase() { PutBack(false); }

void SelectMemberSectionBase::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    step_ = Step::Idle;
    next_ = nullptr;
}

void SelectMemberSectionBase::Proceed() {
    step_ = Step::Idle;
    Choose();
}

void SelectMemberSectionBase::Update() {
    if (step_ == Step::Focused) PointAtTarget();
}

void SelectMemberSectionBase::Choose() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    auto* menu = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), ManagePartyPath) : nullptr;
    auto* screen = menu ? menu->GetComponent<UI::Party::ManageParty>() : nullptr;
    auto* grid = screen ? screen->GetUnitCardGrid() : nullptr;
    if (!world || !screen || !grid) {
        TriggerAbortedEvent(kMissingObjectReason + ManagePartyPath);
        return;
    }
    MemberFacts members;
    for (std::size_t i = 0; i < screen->MemberUnitCardSlots.size(); ++i) {
        UI::Party::ManagePartyUnitCardSlot* slot = screen->MemberSlot(i);
        // A locked slot takes no hero: the menu fills unlocked slots only.
        if (!slot || !slot->gameObject()->activeSelf() || slot->IsLocked()) continue;
        UI::Party::IPartyUnitCard* card = slot->GetUnitCard();
        // A card with a negative unit id counts as an empty slot, just as a missing card does.
        if (!card || card->UnitEid() < 0) {
            members.emptySlot = true;
            continue;
        }
        members.eids.push_back(card->UnitEid());
        members.familyNames.push_back(FamilyNameOf(ContextsExtensions::GetEntityWithId(world->Context(), card->UnitEid())));
    }
    std::vector<GridUnit> units;
    for (std::int32_t eid : grid->GetUnitEids()) {
        const WorldEntity* e = ContextsExtensions::GetEntityWithId(world->Context(), eid);
        const auto* gd = UnitRecord(e);
        // Units without game data are left out, as they have neither an id nor a grade to compare.
        if (!gd) continue;
        units.push_back({eid, gd->id, FamilyNameOf(e), gd->GradeName()});
    }
    const MemberChoice choice = ChooseMember(Variant(), members, units, TargetUnitIDValue(), TargetGradeValue());
    if (choice.eid < 0) {
        TriggerAbortedEvent(choice.abortReason);
        return;
    }
    targetEid_ = choice.eid;
    // The successor is settled now, before the click can change the party. Tut050 takes the last
    // one, and the test for an empty list keeps size() - 1 from wrapping around. The others take
    // successor 0 when the family is in the party, else 1.
    if (Variant() == MemberSelection::Tut050)
        next_ = NextTutorialSections.empty() ? nullptr : NthSuccessor(NextTutorialSections.size() - 1);
    else
        next_ = NthSuccessor(choice.familyInParty ? 0 : 1);
    screen->FocusUnitCard(targetEid_);
    step_ = Step::Focused;  // the cell is there a frame later
}

void SelectMemberSectionBase::PointAtTarget() {
    // Cleared first, so a failed search aborts once instead of again in each frame. The menu and
    // grid are looked up anew because a frame has passed since Choose.
    step_ = Step::Idle;
    auto* menu = FindByPath(toolkit_->GetUIRoot(), ManagePartyPath);
    auto* screen = menu ? menu->GetComponent<UI::Party::ManageParty>() : nullptr;
    auto* grid = screen ? screen->GetUnitCardGrid() : nullptr;
    Engine::SceneObject* cell = nullptr;
    if (grid)
        for (const auto& [index, slot] : grid->GetCells()) {
            UI::UnitCard::UnitCard* card = slot ? slot->GetUnitCard() : nullptr;
            if (card && card->UnitEid() == targetEid_) {
                cell = slot->gameObject();
                card_ = card;
                break;
            }
        }
    if (!cell || !card_) {
        TriggerAbortedEvent("Failed to find the unit card of the chosen hero in the party grid.");
        return;
    }
    Engine::SceneObject* board = TargetBoard.Resolve(*gameObject());
    cell_ = cell;
    // Parent and sibling index are read before the move, since lifting the cell to the board
    // changes both.
    cellParent_ = cell->parent();
    cellIndex_ = cell->GetSiblingIndex();
    if (board) MoveKeepingPlace(*cell, *board);
    if (Engine::SceneObject* hand = Pointer.Resolve(*gameObject())) {
        hand->SetActive(true);
        UI::Place::SetPivotPoint(*hand, UI::Place::PivotPoint(*card_->gameObject()));
    }
    if (auto* animator = PointerAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) animator->SetTrigger("Touch");
    // The raw card pointer cannot tell whether the card still exists; this weak reference can, and
    // PutBack relies on it for the card and its cell.
    cardAlive_ = card_->gameObject()->Weak();
    clickListener_ = card_->ClickEvent.AddListener([this](UI::UnitCard::UnitCard*) { OnCardClicked(); });
    step_ = Step::Pointing;
}

// Undoes PointAtTarget and may be called repeatedly, because the pointers are cleared at the end.
// The parent is restored before the sibling index, which counts places under that parent.
void SelectMemberSectionBase::PutBack(bool hideHand) {
    if (card_ && !cardAlive_.expired()) card_->ClickEvent.RemoveListener(clickListener_);
    card_ = nullptr;
    if (cell_ && cellParent_ && !cardAlive_.expired()) {
        MoveKeepingPlace(*cell_, *cellParent_);
        cell_->SetSiblingIndex(cellIndex_);
    }
    cell_ = cellParent_ = nullptr;
    if (hideHand && gameObject())
        if (Engine::SceneObject* hand = Pointer.Resolve(*gameObject())) hand->SetActive(false);
}

// Clicks outside the pointing step are ignored. The cell goes back to the grid before the proceed
// event, so the next section finds the menu in its usual order.
void SelectMemberSectionBase::OnCardClicked() {
    if (step_ != Step::Pointing) return;
    step_ = Step::Idle;
    PutBack();
    TriggerProceedNextTutorialSectionEvent();
    AfterClick();
}

void Tut050::SelectMemberSection::AfterClick() {
    if (toolkit_) toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{TutorialID});
}

// ---- suggestion ----

ZR::Tutorial::ClickableTargetPointer* SuggestMemberSectionBase::Pointer() const {
    return gameObject() ? TargetPointer.ResolveComponent<ZR::Tutorial::ClickableTargetPointer>(*gameObject()) : nullptr;
}

void SuggestMemberSectionBase::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    next_ = nullptr;
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (auto* p = Pointer()) p->Deactivate();
    });
    if (auto* p = Pointer()) {
        p->Init(toolkit);
        p->TargetClickedEvent.RemoveAllListeners();
        p->TargetClickedEvent.AddListener([this](const void*) { TriggerProceedNextTutorialSectionEvent(); });
        p->Deactivate();
    }
}

// Empty places, marked by negative ids, are skipped, as are units without a guid. One suggested
// member is enough to leave with no successor; otherwise the pointer is armed and its press
// proceeds.
void SuggestMemberSectionBase::Proceed() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    WorldEntity* party = world ? world->GetUserParty("Default") : nullptr;
    bool member = false;
    if (party && party->hasWorldPartyUnitEids())
        for (std::int32_t eid : party->worldPartyUnitEids().Value)
            if (const WorldEntity* u = eid >= 0 ? ContextsExtensions::GetEntityWithId(world->Context(), eid) : nullptr)
                if (u->hasWorldUnitGuid() && Suggested(*u)) member = true;
    if (member) {
        next_ = nullptr;  // a suggested hero plays already: the chapter ends
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    next_ = NthSuccessor(0);
    if (auto* p = Pointer()) try {
            p->Activate();
        } catch (const PointerError& e) {
            TriggerAbortedEvent(e.message);
        }
}

bool Tut051::SuggestMemberSection::Suggested(const WorldEntity& unit) const {
    const auto* gd = UnitRecord(&unit);
    return gd && gd->id == TargetUnitID;
}

bool Tut052::SuggestMemberSection::Suggested(const WorldEntity& unit) const {
    const auto* gd = UnitRecord(&unit);
    return gd && gd->GradeName() == GameEnums::GradeName::Epic;
}

}  // namespace ZR::Tutorial
