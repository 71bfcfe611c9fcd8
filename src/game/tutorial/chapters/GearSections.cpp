/*
 * Guides the player through setting a relic, upgrading gear and enchanting it, mostly by finding a
 * live object by path, aiming a pointer at it and going on when it is pressed. InitPointer readies
 * the pointer in Init, and Activate arms it from Proceed or Step once its target is set. The
 * worn-gear sections share AboutGearSectionBase, which instead lifts the gear's slot onto the
 * section's board and has to put it back. Several sections pick their successor from the account's
 * or a menu's state, and a null successor means there is nothing to go on to.
 */
#include "game/tutorial/chapters/GearSections.h"

#include <algorithm>
#include <iterator>

#include "game/base/gamedata/GearRecords.h"
#include "game/protocol/FuncRes.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/gear/ConcertHall.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/gear/SetRelicPopup.h"
#include "game/ui/gear/WornEquipInfo.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/grids/InventoryGrids.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/ParamAnimator.h"

namespace ZR::Tutorial {

namespace {

// Gives null both when the section has no object and when the reference leads to no P, so callers
// must test the result.
template <class P>
P* PointerAt(const TutorialSection& section, const Engine::ObjectRef& ref) {
    return section.gameObject() ? ref.ResolveComponent<P>(*section.gameObject()) : nullptr;
}

// Readies a section's own pointer for its chapter's run: hidden, and its press calling `onClick`.
template <class P>
P* InitPointer(TutorialSection& section, const Engine::ObjectRef& ref, ITutorialToolkit& toolkit,
               std::function<void(P&)> onClick) {
    auto* p = PointerAt<P>(section, ref);
    // A missing pointer is no abort yet; the section looks it up again when it needs it and aborts
    // there.
    if (!p) return nullptr;
    p->Init(toolkit);
    // Clears before adding, so a repeated Init does not make one press call onClick twice.
    p->TargetClickedEvent.RemoveAllListeners();
    // p can be captured raw because the event is its own member, while onClick is copied into the
    // listener and outlives this call.
    p->TargetClickedEvent.AddListener([p, onClick](const void*) { onClick(*p); });
    p->Deactivate();
    return p;
}

// Activates a pointer; a failure aborts the section with the pointer's message.
void Activate(TutorialSection& section, ClickableTargetPointer& pointer) {
    try {
        pointer.Activate();
    } catch (const PointerError& e) {
        section.TriggerAbortedEvent(e.message);
    }
}

}  // namespace

// ---- the relic ----

namespace Tut024 {

// The press handler hides the pointer before going on, so the hand is down when the next section
// starts.
void SelectRelicSlotSection::Init(ITutorialToolkit& toolkit) {
    PollingSection::Init(toolkit);
    InitPointer<ManualBaseButtonTargetPointer>(*this, TargetPointer, toolkit, [this](ManualBaseButtonTargetPointer& p) {
        p.Deactivate();
        TriggerProceedNextTutorialSectionEvent();
    });
}

void SelectRelicSlotSection::Show(const Engine::ObjectRef& panel, bool on) {
    if (Engine::SceneObject* o = gameObject() ? panel.Resolve(*gameObject()) : nullptr) o->SetActive(on);
}

// Resets all that Step builds on, so a replay looks the hall up again and waits the full delay.
void SelectRelicSlotSection::Begin() {
    Show(SectionA, true);
    Show(SectionB, false);
    found_ = false;
    left_ = kDelay;
    hall_.reset();
}

// The first call finds the hall, and the same call already counts towards the delay. Were kDelay
// 0.5 and each frame 0.25, the first call would leave 0.25 and poll again, the second would leave
// 0 and go on, since only a value above 0 waits.
bool SelectRelicSlotSection::Step() {
    if (!found_) {
        auto* hall = GetComponent<UI::Gear::ConcertHall>(kConcertPath);
        if (!hall) return true;  // aborted
        // Held weakly because the hall may be destroyed during the delay; it is locked and checked
        // again before use.
        hall_ = hall->gameObject()->Weak();
        found_ = true;
    }
    // Unscaled time keeps the delay the same when the game's time is slowed or stopped.
    left_ -= toolkit_->GetUnscaledDeltaTime();
    if (left_ > 0) return false;
    Show(SectionA, false);
    Show(SectionB, true);
    auto hallObject = hall_.lock();
    auto* hall = hallObject ? hallObject->GetComponent<UI::Gear::ConcertHall>() : nullptr;
    if (!hall) {
        TriggerAbortedEvent(kMissingObjectReason + std::string(kConcertPath));
        return true;
    }
    // Points at the first slot in the list. The empty test has to come first, as front() on an
    // empty vector is undefined.
    auto* slot =
        hall->RelicSlots.empty()
            ? nullptr
            : hall->RelicSlots.front().ResolveComponent<UI::Gear::ConcertHallComponnet::RelicSlot>(*hallObject);
    Engine::SceneObject* button = slot ? slot->Button.Resolve(*slot->gameObject()) : nullptr;
    auto* pointer = PointerAt<ManualBaseButtonTargetPointer>(*this, TargetPointer);
    // One reason covers a missing slot, a slot without its button and a missing pointer.
    if (!button || !pointer) {
        TriggerAbortedEvent(kNoSlotReason);
        return true;
    }
    pointer->SetTarget(button);
    Activate(*this, *pointer);
    return true;
}

void SelectRelicSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    InitPointer<ZR::Tutorial::IconPointer>(*this, IconPointer, toolkit, [this](ZR::Tutorial::IconPointer& p) {
        p.Deactivate();
        TriggerProceedNextTutorialSectionEvent();
    });
}

// Opens nothing itself: the relic popup must already be there when the section starts, or the
// lookup aborts it.
void SelectRelicSection::Proceed() {
    auto* popup = GetComponent<UI::Gear::SetRelicPopup>(kPopupPath);
    if (!popup) return;  // aborted
    auto* grid = popup->ColdRelicIconGrid.ResolveComponent<UI::IconGrids::ColdRelicIconGrid>(*popup->gameObject());
    Engine::SceneObject* icon = nullptr;
    // icon is assigned inside the test, so after the loop it is either the icon that ended it or
    // null. Empty slots are passed over, and a missing grid ends in the same abort as a grid
    // without icons.
    if (grid)
        for (const auto& [index, slot] : grid->GetIconSlots())
            if (slot && (icon = slot->Icon()) != nullptr) break;
    auto* pointer = PointerAt<ZR::Tutorial::IconPointer>(*this, IconPointer);
    if (!icon || !pointer) {
        TriggerAbortedEvent(kNoRelicReason);
        return;
    }
    // The target must be set before Activate, which works on it.
    pointer->Target = icon;
    Activate(*this, *pointer);
}

void SetRelicSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    // After the hand-over, as the chapter's point of no return.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (toolkit_)
            toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{kTutorialID});
    });
}

}  // namespace Tut024

// ---- the gear twins ----

AboutGearSectionBase::~AboutGearSectionBase() { Unhook(); }

// Takes the last successor: index 2 of three, index 0 of one. The empty test matters because
// size() - 1 on an empty list would wrap round to a huge index.
TutorialSection* AboutGearSectionBase::GetNextTutorialSection() {
    return NextTutorialSections.empty() ? nullptr : NthSuccessor(NextTutorialSections.size() - 1);
}

// The click listener captures this, so it must come off before the section dies, which is why the
// destructor calls here. A listener_ of 0 means none is set, and a second call does nothing.
void AboutGearSectionBase::Unhook() {
    if (auto icon = icon_.lock(); icon && listener_ != 0)
        if (auto* i = icon->GetComponent<UI::Icons::Icon>()) i->PointerClickEvent.RemoveListener(listener_);
    listener_ = 0;
    icon_.reset();
}

// Undoes the lift in Step and can be called at any time: with nothing lifted the handles are empty
// and only the hand is hidden. If the slot or its old parent has been destroyed, the move is
// skipped.
void AboutGearSectionBase::PutBack() {
    Unhook();
    auto slot = slot_.lock();
    auto parent = parent_.lock();
    if (slot && parent && slot->parent() != parent.get()) {
        MoveKeepingPlace(*slot, *parent);
        // The index counts among the old parent's children, so it is restored after the move;
        // otherwise the slot could end up in another place among its siblings.
        slot->SetSiblingIndex(index_);
    }
    slot_.reset();
    parent_.reset();
    if (Engine::SceneObject* hand = gameObject() ? Pointer.Resolve(*gameObject()) : nullptr) hand->SetActive(false);
}

// A slot still lifted from an earlier run goes home first; otherwise Step would record the board
// as its parent and lose the real one.
void AboutGearSectionBase::Begin() {
    PutBack();
    phase_ = 0;
}

// Takes at least two calls: phase 0 triggers the equipment tab's animation, phase 1 picks the gear
// and lifts its slot. The window is found anew in each call, so one closed or switched to another
// tab in between is noticed.
bool AboutGearSectionBase::Step() {
    UI::Unit::UnitDetailInfo* window = FindWindow();
    if (!window) return true;  // aborted, or ended without a pointer
    if (window->ActiveTabType != UI::Unit::UnitDetailInfo::TabType::Equipment) {
        // The derived section decides whether being off the tab is an error; if not, polling ends
        // with nothing pointed at.
        if (AbortsOffEquipmentTab()) TriggerAbortedEvent(Tut028::kOffTabReason);
        return true;
    }
    if (phase_ == 0) {
        if (auto* animator = window->TabAnimator.ResolveComponent<Engine::ParamAnimator>(*window->gameObject())) {
            // Clears pending triggers, so one left from another tab cannot compete with the one
            // set next.
            animator->ResetTriggers();
            animator->SetTrigger("Equipment");
        }
        phase_ = 1;
        return false;  // one frame for the panel
    }
    auto* panel = window->gameObject()->GetComponentInChildren<UI::Gear::WornEquipInfo>(true);
    World::WorldFacade* world = toolkit_->GetWorldContext();
    const auto* data = world ? world->GameData() : nullptr;
    UI::Icons::GearIcon* target = nullptr;
    GameEnums::GearPart part = GameEnums::GearPart::GA;
    // Stops at the first worn gear, in the panel's order, whose grade reaches Threshold(). Grades
    // are compared as integers, so the enum must run from low to high: with a threshold of value
    // 3, grades 1 and 2 are skipped and 3 is taken. Empty icons and gear without a data record are
    // skipped too.
    if (panel && data)
        for (const auto& [p, icon] : panel->GetGearIcons()) {
            const auto* gear = icon ? data->Get<GameData::JsonObject::Gear>(icon->GearID) : nullptr;
            if (!gear || static_cast<std::int32_t>(gear->GradeName()) < static_cast<std::int32_t>(Threshold()))
                continue;
            target = icon;
            part = p;
            break;
        }
    // The part doubles as the index into kGearSlotPaths, so the bound is tested before each read.
    // The starting value of part has no effect without a target.
    const auto at = static_cast<std::size_t>(part);
    Engine::SceneObject* slot =
        target && at < std::size(kGearSlotPaths) ? FindByPath(toolkit_->GetUIRoot(), kGearSlotPaths[at]) : nullptr;
    Engine::SceneObject* board = TargetBoard.Resolve(*gameObject());
    // A slot missing from a known path is reported with that path; the other misses share the
    // general message below.
    if (target && at < std::size(kGearSlotPaths) && !slot) {
        TriggerAbortedEvent(kMissingObjectReason + std::string(kGearSlotPaths[at]));
        return true;
    }
    if (!slot || !slot->parent() || !board) {
        TriggerAbortedEvent("There is no gear to point at.");
        return true;
    }
    // Parent and index are recorded before the move, since afterwards the slot's parent is the
    // board and PutBack would have no way home.
    parent_ = slot->parent()->Weak();
    index_ = slot->GetSiblingIndex();
    slot_ = slot->Weak();
    MoveKeepingPlace(*slot, *board);
    if (Engine::SceneObject* hand = Pointer.Resolve(*gameObject())) {
        hand->SetActive(true);
        // Placed after the move, so the hand sits on the slot where it now is.
        UI::Place::SetPivotPoint(*hand, UI::Place::PivotPoint(*slot));
    }
    if (auto* animator = PointerAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject()))
        animator->SetTrigger("Touch");
    icon_ = target->gameObject()->Weak();
    // The slot goes back before the event, so the next section finds the window whole. PutBack
    // also removes this listener, so a later press on the icon does not go on again.
    listener_ = target->PointerClickEvent.AddListener([this](Engine::PointerEventData&) {
        PutBack();
        TriggerProceedNextTutorialSectionEvent();
    });
    return true;
}

// ---- the gear upgrade ----

namespace Tut028 {

// Must abort by itself on a miss, because Step takes null to mean that the failure has been dealt
// with.
UI::Unit::UnitDetailInfo* AboutGearUpgradeSection::FindWindow() {
    Engine::SceneObject* o = FindByPath(toolkit_->GetUIRoot(), kUnitDetailPath);
    auto* window = o ? o->GetComponent<UI::Unit::UnitDetailInfo>() : nullptr;
    if (!window) TriggerAbortedEvent(kMissingObjectReason + std::string(kUnitDetailPath));
    return window;
}

// Successor 1 skips the gift when it was taken before; successor 0 leads to it, also when there is
// no world to ask.
TutorialSection* OpenReinforceSection::GetNextTutorialSection() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    return NthSuccessor(world && World::IsOneTimeRewardTaken(*world, kOneTimeRewardID) ? 1 : 0);
}

void GiveMaterialGearSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    asked_ = false;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

// An index past the list or an unresolved page is ignored, so a template with fewer pages does not
// fail here.
void GiveMaterialGearSection::Show(std::size_t index, bool on) {
    if (index >= Subsections.size() || !gameObject()) return;
    if (Engine::SceneObject* page = Subsections[index].Resolve(*gameObject())) page->SetActive(on);
}

// asked_ drops here as well as in Init, so a section entered again can make its request.
void GiveMaterialGearSection::Proceed() {
    asked_ = false;
    Show(0, true);
    Show(1, false);
}

TutorialSection* GiveMaterialGearSection::GetNextTutorialSection() {
    return NextTutorialSections.empty() ? nullptr : NthSuccessor(NextTutorialSections.size() - 1);
}

void GiveMaterialGearSection::OnClickNextButton() {
    if (asked_) return;  // one request, however often Next is pressed
    asked_ = true;
    Show(0, false);
    Show(1, true);
    // The reply may come after the section is destroyed; the weak handle then yields nothing and
    // the reply is dropped.
    std::weak_ptr<GiveMaterialGearSection*> weak = self_;
    ReceiveOneTimeReward(kOneTimeRewardID, [weak](const ZR::Res::FuncResWithAddValuRes& res) {
        GiveMaterialGearSection* self = Running(weak);
        if (!self) return;
        // The waiting page goes on either outcome, before the reward popup or page 0 takes its
        // place.
        self->Show(1, false);
        if (!res.IsOK()) {
            // Page 0 comes back, so that its Next can ask again.
            self->asked_ = false;
            self->Show(0, true);
            return;
        }
        // The upgrade menu open beneath lists what the account holds now, the gift included.
        if (Engine::SceneObject* o = FindByPath(self->toolkit_->GetUIRoot(), kReinforcePath))
            if (auto* menu = o->GetComponent<UI::Gear::GearUpgradeMenu>()) menu->ReloadMaterials();
        // Going on waits for the popup to close, which may also happen after the section is gone,
        // hence the second check.
        self->toolkit_->OpenRewardPopup(res.addValuResults, [weak] {
            if (GiveMaterialGearSection* s = Running(weak)) s->TriggerProceedNextTutorialSectionEvent();
        });
    });
}

// Reads the menu at the moment the successor is asked for, so the choice follows what is selected
// then. A closed or unready menu gives null.
TutorialSection* DoReinforceSection::GetNextTutorialSection() {
    Engine::SceneObject* o = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), kReinforcePath) : nullptr;
    auto* menu = o ? o->GetComponent<UI::Gear::GearUpgradeMenu>() : nullptr;
    return menu && menu->IsReadyToUpgrade() ? NthSuccessor(0) : nullptr;
}

}  // namespace Tut028

// ---- the enchant ----

namespace Tut029 {

// GetComponent aborts on a miss, which meets Step's rule that a null window needs no further
// handling.
UI::Unit::UnitDetailInfo* AboutGearEnchantSection::FindWindow() {
    return GetComponent<UI::Unit::UnitDetailInfo>(kUnitDetailPath);
}

void SelectEnchantMaterialSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    // Only the press sets next_, so going on by any other way leaves no successor.
    next_ = nullptr;
    InitPointer<ZR::Tutorial::IconPointer>(*this, TargetPointer, toolkit, [this](ZR::Tutorial::IconPointer& p) {
        p.Deactivate();
        next_ = NthSuccessor(0);
        TriggerProceedNextTutorialSectionEvent();
    });
}

void SelectEnchantMaterialSection::Proceed() {
    next_ = nullptr;
    auto* menu = GetComponent<UI::Gear::GearMagicEnchant>(kEnchantPath);
    if (!menu) return;  // aborted
    UI::IconGrids::GearEnchantIconGrid* grid = menu->GetIconGrid();
    // Without a grid this makes an empty container of the same type, so both cases take the branch
    // below. The null grid is not dereferenced, since decltype does not evaluate its operand.
    const auto slots = grid ? grid->GetIconSlots() : decltype(grid->GetIconSlots()){};
    if (slots.empty()) {
        TriggerProceedNextTutorialSectionEvent();  // no card to pick: the chapter ends
        return;
    }
    // The first built slot in the grid's order: the lowest index.
    const auto first =
        std::min_element(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // For slots 4, 1 and 7 the search gives 1. If that slot is null or has no icon, the section
    // aborts and does not try the next one.
    Engine::SceneObject* icon = first->second ? first->second->Icon() : nullptr;
    auto* pointer = PointerAt<ZR::Tutorial::IconPointer>(*this, TargetPointer);
    if (!icon || !pointer) {
        TriggerAbortedEvent(kNoMaterialIconReason);
        return;
    }
    pointer->Target = icon;
    Activate(*this, *pointer);
}

void DoGearEnchantSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    next_ = nullptr;
    waiting_ = false;
    InitPointer<ManualBaseButtonTargetPointer>(*this, TargetPointer, toolkit, [this](ManualBaseButtonTargetPointer& p) {
        p.Deactivate();
        waiting_ = false;
        // Uses the state last read before the press, not a fresh one, because the press acts on
        // the same menu and may already have changed it.
        next_ = ready_ ? NthSuccessor(0) : nullptr;
        TriggerProceedNextTutorialSectionEvent();
    });
}

// Looks the menu up with FindByPath, not GetComponent, since it runs from Update: a closed menu
// should read as not ready instead of aborting.
bool DoGearEnchantSection::ReadMenu() {
    Engine::SceneObject* o = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), kEnchantPath) : nullptr;
    auto* menu = o ? o->GetComponent<UI::Gear::GearMagicEnchant>() : nullptr;
    return menu && menu->IsReadyToEnchant();
}

// Reads only while a press is awaited, which freezes ready_ once the handler has dropped waiting_.
void DoGearEnchantSection::Update() {
    if (waiting_) ready_ = ReadMenu();
}

void DoGearEnchantSection::Proceed() {
    next_ = nullptr;
    // Read here too, so a press that comes before the first Update finds a current value.
    ready_ = ReadMenu();
    auto* button = GetComponent<UI::ButtonComponents::BaseButton>(kEnchantButtonPath);
    if (!button) return;                                                  // aborted
    // Called for its abort alone: without the enchant menu there is no point in arming the
    // pointer.
    if (!GetComponent<UI::Gear::GearMagicEnchant>(kEnchantPath)) return;  // aborted
    auto* pointer = PointerAt<ManualBaseButtonTargetPointer>(*this, TargetPointer);
    if (!pointer) {
        TriggerAbortedEvent("Failed to find BaseButton component.\n");
        return;
    }
    pointer->SetTarget(button->gameObject());
    // Goes up before the pointer is armed, so Update keeps ready_ current for as long as a press
    // can come.
    waiting_ = true;
    Activate(*this, *pointer);
}

}  // namespace Tut029

}  // namespace ZR::Tutorial
