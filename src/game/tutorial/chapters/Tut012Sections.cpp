/*
 * Drives the steps of a tutorial chapter played over the party menu. A section starts work in
 * Proceed, finds the menu by path under the UI root, and leaves through either the proceed event
 * or the aborted event. The first three sections then wait for a reply or a button, while the drag
 * and new-member sections move through a small step enum in Update. Those two also borrow from the
 * menu, its drag area or one grid cell, and must hand it back in CleanUp or PutBack. Menu objects
 * can die before a section does, so pointers kept across frames are paired with weak handles.
 */
#include "game/tutorial/chapters/Tut012Sections.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/FuncRes.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/RewardSections.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyCards.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"

namespace ZR::Tutorial::Tut012 {

namespace {

// A relative path from one object to another of the same tree (up to their common ancestor,
// then down by names).
std::string PathBetween(const Engine::SceneObject& from, const Engine::SceneObject& to) {
    // The list starts with the object itself, so a target below it gives a path without any "..".
    std::vector<const Engine::SceneObject*> up;
    for (const Engine::SceneObject* o = &from; o; o = o->parent()) up.push_back(o);
    std::vector<std::string> down;
    const Engine::SceneObject* at = &to;
    // Climbs from the target until it meets the first chain, which leaves `at` on the common
    // ancestor. From A/B/C to A/D/E, `down` becomes E, D and `at` is A; C and B each give a "..",
    // and the reversed names complete "../../D/E".
    while (at && std::find(up.begin(), up.end(), at) == up.end()) {
        down.push_back(at->name());
        at = at->parent();
    }
    std::string path;
    for (const Engine::SceneObject* o : up) {
        if (o == at) break;
        path += path.empty() ? ".." : "/..";
    }
    for (auto it = down.rbegin(); it != down.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

Engine::SceneObject* SlotObject(UI::Party::ManageParty& menu, std::size_t i) {
    auto* slot = menu.MemberSlot(i);
    return slot ? slot->gameObject() : nullptr;
}

// Null stands both for a missing slot and for a slot without a card; callers that must tell them
// apart check SlotObject first.
UI::Party::IPartyUnitCard* CardIn(UI::Party::ManageParty& menu, std::size_t i) {
    auto* slot = menu.MemberSlot(i);
    return slot ? slot->GetUnitCard() : nullptr;
}

Engine::Vector2 Centre(const Engine::SceneObject& o) {
    const auto* rect = o.GetComponent<Engine::RectTransform>();
    if (!rect) return {o.position().x, o.position().y};
    Engine::Vector2 c[4];
    UI::Place::Corners(*rect, c);
    // Corners 1 and 3 are opposite, so their midpoint is the centre wherever the pivot lies: (10,
    // 50) and (30, 10) give (20, 30).
    return {(c[1].x + c[3].x) / 2, (c[1].y + c[3].y) / 2};
}

}  // namespace

int DragSourceSlot(const std::vector<bool>& holdsCard) {
    // The size becomes an int before 1 is taken off, so an empty list starts at -1 and skips the
    // loop instead of wrapping round. Entries past index 4 are ignored. With cards in 0, 1 and 3
    // the answer is 3.
    for (int i = std::min<int>(4, static_cast<int>(holdsCard.size()) - 1); i >= 0; --i)
        if (holdsCard[static_cast<std::size_t>(i)]) return i;
    return -1;
}

// ---- the common base ----

void LastSuccessorSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    // The flag keeps a repeated Init from adding a second listener, which would make one click
    // proceed twice. It is set only once a button was found, and the copy constructor leaves it
    // out, so a clone hooks its own button.
    if (!hooked_ && gameObject())
        if (auto* button = NextButton.ResolveComponent<Engine::Button>(*gameObject())) {
            // The call is virtual, so a section that overrides OnClickNextButton can tidy up
            // before it proceeds.
            button->onClick.AddListener([this] { OnClickNextButton(); });
            hooked_ = true;
        }
}

TutorialSection* LastSuccessorSection::GetNextTutorialSection() {
    // The empty case has to be answered first, because size() - 1 on an unsigned zero would wrap
    // to a huge index.
    return NextTutorialSections.empty() ? nullptr : NthSuccessor(NextTutorialSections.size() - 1);
}

UI::Party::ManageParty* LastSuccessorSection::Menu(const std::string& path) const {
    Engine::SceneObject* o = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), path) : nullptr;
    return o ? o->GetComponent<UI::Party::ManageParty>() : nullptr;
}

// ---- the gift ----

void GiveUnitsSection::Proceed() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    // A reward already taken is not asked for again, so replaying the chapter passes straight
    // through here.
    if (!world || World::IsOneTimeRewardTaken(*world, kInternsReward)) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    // The callback may arrive after the section is gone. It holds only a weak handle, which
    // expires together with the section, and it also ignores replies that arrive while the
    // section's object is inactive.
    std::weak_ptr<GiveUnitsSection*> weak = self_;
    ReceiveOneTimeReward(kInternsReward, [weak](const ZR::Res::FuncResWithAddValuRes& res) {
        const auto self = weak.lock();
        if (!self || !(*self)->gameObject() || !(*self)->gameObject()->activeSelf()) return;
        GiveUnitsSection* s = *self;
        if (!res.IsOK()) {
            // Waiting on would hold the chapter (and the back key) for good: it ends instead.
            s->TriggerAbortedEvent(std::string(kRewardFailedReason) + kInternsReward);
            return;
        }
        // The popup stays open for an unknown time, so its callback repeats the liveness checks
        // instead of reusing `s`.
        s->toolkit_->OpenRewardPopup(res.addValuResults, [weak] {
            const auto alive = weak.lock();
            if (!alive || !(*alive)->gameObject() || !(*alive)->gameObject()->activeSelf()) return;
            // The menu is looked up afresh; if it is missing the filter step is skipped, but the
            // section still proceeds.
            if (auto* menu = (*alive)->Menu("BattleSceneUI/MenuWinBase/ManageParty")) menu->ApplyRegionFilter(GameEnums::Region::NULL_VAL);
            (*alive)->TriggerProceedNextTutorialSectionEvent();
        });
    });
}

// ---- the standby deck ----

void M1AboutStandbyDeckSection::Proceed() {
    auto* menu = Menu("BattleSceneUI/MenuWinBase/ManageParty");
    Engine::SceneObject* first = menu ? SlotObject(*menu, kFirstStandbySlot) : nullptr;
    Engine::SceneObject* last = menu ? SlotObject(*menu, kLastHoleSlot) : nullptr;
    Engine::SceneObject* hole = gameObject() ? Hole.Resolve(*gameObject()) : nullptr;
    Engine::SceneObject* panel = gameObject() ? HolePanelRectTransform.Resolve(*gameObject()) : nullptr;
    auto* firstRect = first ? first->GetComponent<Engine::RectTransform>() : nullptr;
    auto* lastRect = last ? last->GetComponent<Engine::RectTransform>() : nullptr;
    auto* holeRect = hole ? hole->GetComponent<Engine::RectTransform>() : nullptr;
    auto* panelRect = panel ? panel->GetComponent<Engine::RectTransform>() : nullptr;
    auto* ownRect = gameObject() ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!firstRect || !lastRect || !holeRect || !panelRect) return;  // nothing to show; Next still goes on
    Engine::Vector2 a[4], b[4];
    UI::Place::Corners(*firstRect, a);
    UI::Place::Corners(*lastRect, b);
    // Both corners are brought into the panel's local space, so that the size and the midpoint
    // below are measured in the same units.
    const Engine::Vector2 topLeft = UI::Place::ToLocal(*panelRect, a[1]);
    const Engine::Vector2 bottomRight = UI::Place::ToLocal(*panelRect, b[3]);
    // With both anchors on one point, sizeDelta is the full size rather than an addition to the
    // parent's. The centred pivot lets the midpoint serve directly as the position.
    holeRect->anchorMin = holeRect->anchorMax = holeRect->pivot = {0.5f, 0.5f};
    holeRect->anchoredPosition = {0, 0};
    // Corners (100, 300) and (400, 200) give a hole of 300 by 100, placed at (250, 250) by the
    // next step.
    holeRect->sizeDelta = {std::fabs(bottomRight.x - topLeft.x), std::fabs(bottomRight.y - topLeft.y)};
    hole->SetLocalPosition({(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2, 0});
    KeepToastClearOf(toolkit_, *hole, true);
    // The dimming panel covers the section's rect from the canvas origin.
    panelRect->anchorMin = panelRect->anchorMax = {0.5f, 0.5f};
    panelRect->pivot = {0, 0};
    // The section's own rect is optional: without it the panel keeps its size and the hole is
    // still shown.
    if (ownRect) panelRect->sizeDelta = ownRect->size();
    UI::Place::SetPivotPoint(*panel, {0, 0});
}

void M2AboutStandbyDeckSection::Init(ITutorialToolkit& toolkit) {
    LastSuccessorSection::Init(toolkit);
    for (const Engine::ObjectRef& ref : TargetSelectors)
        if (auto* s = gameObject() ? ref.ResolveComponent<M2ManualTargetSelector>(*gameObject()) : nullptr) s->Init(toolkit);
    // Covers a proceed that does not come from the Next button; after a click Deactivate has
    // already run once.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { Deactivate(); });
}

void M2AboutStandbyDeckSection::Proceed() {
    auto* menu = Menu("BattleSceneUI/MenuWinBase/ManageParty");
    if (!menu || !gameObject()) return;
    try {
        // Selector 0 takes slot 6, selector 1 slot 7, and so on. A pair lacking its slot or its
        // selector is skipped without stopping the others, and each target is set before its
        // selector is activated.
        for (std::size_t i = 0; i < TargetSelectors.size(); ++i) {
            Engine::SceneObject* slot = SlotObject(*menu, kFirstStandbySlot + i);
            auto* s = TargetSelectors[i].ResolveComponent<M2ManualTargetSelector>(*gameObject());
            if (!slot || !s) continue;
            s->SetTarget(slot);
            s->Activate();
        }
    } catch (const SelectorError& e) {
        TriggerAbortedEvent(e.message);
    }
}

void M2AboutStandbyDeckSection::Deactivate() {
    if (!gameObject()) return;
    // The try sits inside the loop, so a selector that throws does not keep the remaining ones
    // from being put down.
    for (const Engine::ObjectRef& ref : TargetSelectors)
        if (auto* s = ref.ResolveComponent<M2ManualTargetSelector>(*gameObject())) try {
                s->Deactivate();
            } catch (const SelectorError& e) {
                TriggerAbortedEvent(e.message);
            }
}

// ---- the drag lesson ----

DragUnitCardSection::~DragUnitCardSection() {
    // The hand's sequence loops without end and belongs to the shared runner, so it has to be
    // killed explicitly when the section goes.
    if (animation_) animation_->Kill();
}

void DragUnitCardSection::Init(ITutorialToolkit& toolkit) {
    LastSuccessorSection::Init(toolkit);
    step_ = Step::Idle;
    for (const Engine::ObjectRef& ref : TargetSelectors)
        if (auto* s = gameObject() ? ref.ResolveComponent<M2ManualTargetSelector>(*gameObject()) : nullptr) s->Init(toolkit);
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { CleanUp(); });
}

void DragUnitCardSection::Proceed() {
    menu_ = Menu(ManagePartyPath);
    if (!menu_) {
        TriggerAbortedEvent("Failed to find target. Check below path.\n" + ManagePartyPath);
        return;
    }
    // `menu_` is a raw pointer kept across frames; Update and CleanUp test this handle before they
    // use it.
    menuAlive_ = menu_->gameObject()->Weak();
    std::vector<bool> holds;
    for (std::size_t i = 0; i < 5; ++i) holds.push_back(CardIn(*menu_, i) != nullptr);
    const int source = DragSourceSlot(holds);
    Engine::SceneObject* from = source >= 0 ? SlotObject(*menu_, static_cast<std::size_t>(source)) : nullptr;
    Engine::SceneObject* to = SlotObject(*menu_, kFirstStandbySlot);
    // A source of -1 leaves `from` null, so an empty field ends here, before any selector is
    // lifted.
    if (!from || !to) {
        TriggerAbortedEvent("There is no field member to drag into the standby deck.");
        return;
    }
    // The card is remembered by the address of its object, which Update later looks for in the
    // standby slots. CardIn cannot be null here, since DragSourceSlot picked a slot that holds a
    // card.
    card_ = &CardIn(*menu_, static_cast<std::size_t>(source))->CardObject();
    dragFrom_ = card_->Weak();
    dragTo_ = to->Weak();
    try {
        // Both targets are set before any selector is activated.
        if (TargetSelectors.size() >= 2) {
            if (auto* s = TargetSelectors[0].ResolveComponent<M2ManualTargetSelector>(*gameObject())) s->SetTarget(from);
            if (auto* s = TargetSelectors[1].ResolveComponent<M2ManualTargetSelector>(*gameObject())) s->SetTarget(to);
        }
        for (const Engine::ObjectRef& ref : TargetSelectors)
            if (auto* s = ref.ResolveComponent<M2ManualTargetSelector>(*gameObject())) s->Activate();
    } catch (const SelectorError& e) {
        TriggerAbortedEvent(e.message);
        return;
    }
    // The hand: from the source's centre to the destination's in a straight line, for ever.
    Engine::SceneObject* hand = Pointer.Resolve(*gameObject());
    Engine::SceneObject* fx = PointerFx.Resolve(*gameObject());
    if (hand) {
        hand->SetActive(true);
        // The centres are read once, after the selectors were activated; the hand does not follow
        // a slot that moves later.
        const Engine::Vector2 a = Centre(*from), b = Centre(*to);
        std::weak_ptr<Engine::SceneObject> handAlive = hand->Weak();
        std::weak_ptr<Engine::SceneObject> fxAlive = fx ? fx->Weak() : std::weak_ptr<Engine::SceneObject>();
        animation_ = Engine::TweenRunner::Unscaled().Sequence("tutorial drag hand");
        animation_->Append(
            kDragPass,
            [handAlive, a, b]() -> Engine::TweenSequence::Apply {
                // Linear blend of the two centres: from x = 100 to x = 500, t = 0.25 puts the hand
                // at 200. The weak handle turns the step into a no-op once the hand is gone.
                return [handAlive, a, b](float t) {
                    if (auto h = handAlive.lock()) UI::Place::SetPivotPoint(*h, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
                };
            },
            Engine::Ease::Linear);
        const auto showFx = [fxAlive](bool on) {
            return [fxAlive, on] {
                if (auto f = fxAlive.lock()) f->SetActive(on);
            };
        };
        // Each pass lasts 1.7: the effect is off at 0, on at 0.07 and off again at 1.63, so it is
        // hidden while the hand jumps back to the start.
        animation_->InsertCallback(0, showFx(false));
        animation_->InsertCallback(kFxOn, showFx(true));
        animation_->InsertCallback(kFxOff, showFx(false));
        animation_->SetLoops(-1, Engine::TweenSequence::LoopType::Restart);
    }
    // The dragged card is held in the tutorial layer, above the dimming layer.
    if (Engine::SceneObject* area = CardDragArea.Resolve(*gameObject())) {
        // The menu's own reference is saved first, for CleanUp to restore. The replacement is
        // written as a path relative to the menu's object.
        oldCardDragArea_ = menu_->CardDragArea;
        menu_->CardDragArea = Engine::ObjectRef{PathBetween(*menu_->gameObject(), *area), true};
    }
    // Set last, so that an aborted Proceed leaves Update idle and DragShown empty.
    step_ = Step::Watching;
}

void DragUnitCardSection::Update() {
    if (step_ == Step::Done) {
        // The step is reset before the event fires, so later frames cannot proceed a second time.
        // The event also runs CleanUp through the listener added in Init.
        step_ = Step::Idle;
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    if (step_ != Step::Watching || menuAlive_.expired()) return;
    // Any slot from 6 upwards completes the lesson, not just the one the hand points to. Moving
    // the card from field slot 4 to 2 does not count, and neither does dropping another card on
    // the standby deck.
    for (std::size_t i = kFirstStandbySlot; i < menu_->MemberUnitCardSlots.size(); ++i) {
        UI::Party::IPartyUnitCard* card = CardIn(*menu_, i);
        if (card && &card->CardObject() == card_) {
            step_ = Step::Done;  // proceeds on the next frame
            return;
        }
    }
}

DragUnitCardSection::ShownDrag DragUnitCardSection::DragShown() const {
    if (step_ != Step::Watching) return {};
    auto from = dragFrom_.lock();
    auto to = dragTo_.lock();
    // Returns nothing as soon as either end is gone. The returned pointers are not owning, so they
    // should not be kept across frames.
    if (!from || !to) return {};
    return {from.get(), to.get()};
}

void DragUnitCardSection::CleanUp() {
    dragFrom_.reset();
    dragTo_.reset();
    if (gameObject())
        for (const Engine::ObjectRef& ref : TargetSelectors)
            if (auto* s = ref.ResolveComponent<M2ManualTargetSelector>(*gameObject())) try {
                    s->Deactivate();
                } catch (const SelectorError& e) {
                    TriggerAbortedEvent(e.message);
                }
    // The handle is cleared as well as killed, because IsAnimating only tests it for null.
    if (animation_) {
        animation_->Kill();
        animation_.reset();
    }
    // Writes to the menu only while it lives. The saved value is dropped either way, so a second
    // call cannot overwrite a drag area set since.
    if (oldCardDragArea_ && !menuAlive_.expired()) menu_->CardDragArea = *oldCardDragArea_;
    oldCardDragArea_.reset();
    step_ = Step::Idle;
}

// ---- new members ----

SelectNewMemberSection::~SelectNewMemberSection() {
    // The listener captures this section, so it must come off a card that outlives it.
    if (card_ && !cardAlive_.expired()) card_->ClickEvent.RemoveListener(listener_);
}

void SelectNewMemberSection::Proceed() { step_ = Step::Judge; }  // judged a frame later

void SelectNewMemberSection::Update() {
    // Idle and Pointing do nothing here; while pointing, the section waits for the click on the
    // card.
    if (step_ == Step::Judge)
        Judge();
    else if (step_ == Step::Point)
        Point();
}

void SelectNewMemberSection::Judge() {
    // Going idle first means that each early exit below leaves no step running; only a successful
    // choice moves on to Point.
    step_ = Step::Idle;
    auto* menu = Menu(ManagePartyPath);
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    auto* grid = menu ? menu->GetUnitCardGrid() : nullptr;
    if (!menu || !world || !grid) {
        TriggerAbortedEvent("Failed to find target. Check below path.\n" + ManagePartyPath);
        return;
    }
    // One pass notes whether an unlocked slot is free and which units and families are already in
    // the party. A card with a negative unit id counts as an empty slot.
    bool empty = false;
    std::set<std::int32_t> ids;
    std::set<std::string> families;
    for (std::size_t i = 0; i < menu->MemberUnitCardSlots.size(); ++i) {
        Engine::SceneObject* slot = SlotObject(*menu, i);
        if (!slot || !slot->activeSelf()) continue;
        // A locked slot shows its lock and takes no hero: the menu fills unlocked slots only.
        if (menu->MemberSlot(i)->IsLocked()) continue;
        UI::Party::IPartyUnitCard* card = CardIn(*menu, i);
        if (!card || card->UnitEid() < 0) {
            empty = true;
            continue;
        }
        ids.insert(card->UnitEid());
        const WorldEntity* u = ContextsExtensions::GetEntityWithId(world->Context(), card->UnitEid());
        if (u && u->hasWorldGDUnit() && u->worldGDUnit().GDUnit) families.insert(u->worldGDUnit().GDUnit->FamilyName());
    }
    // This is the normal way out. Each click on a pointed card leads back here, so the section
    // repeats until no active, unlocked slot is empty.
    if (!empty) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    chosen_ = -1;
    // Takes the first unit in grid order that is neither in the party nor of a family already
    // there. With units 3 (family A) and 7 (family B) in the party, a grid of 7, 9 (A), 12 (C)
    // yields 12.
    for (std::int32_t eid : grid->GetUnitEids()) {
        const WorldEntity* u = ContextsExtensions::GetEntityWithId(world->Context(), eid);
        const auto* gd = u && u->hasWorldGDUnit() ? u->worldGDUnit().GDUnit : nullptr;
        if (!gd || ids.contains(eid) || families.contains(gd->FamilyName())) continue;
        chosen_ = eid;
        break;
    }
    if (chosen_ < 0) {
        TriggerAbortedEvent("There is no hero of a new family to fill the party.");
        return;
    }
    menu->FocusUnitCard(chosen_);
    step_ = Step::Point;  // the cell is built a frame later
}

void SelectNewMemberSection::Point() {
    step_ = Step::Idle;
    auto* menu = Menu(ManagePartyPath);
    auto* grid = menu ? menu->GetUnitCardGrid() : nullptr;
    UI::CardSlots::UnitCardSlot* cell = nullptr;
    if (grid)
        for (const auto& [index, slot] : grid->GetCells())
            if (slot && slot->GetUnitCard() && slot->GetUnitCard()->UnitEid() == chosen_) {
                cell = slot;
                break;
            }
    if (!cell) {
        TriggerAbortedEvent("Failed to find the unit card of the hero to add.");
        return;
    }
    card_ = cell->GetUnitCard();
    // This one handle guards both the card and its cell in PutBack.
    cardAlive_ = card_->gameObject()->Weak();
    cell_ = cell->gameObject();
    // Parent and sibling index must be noted before the move to the board, as they are all PutBack
    // has to restore the cell's place.
    cellParent_ = cell_->parent();
    cellIndex_ = cell_->GetSiblingIndex();
    if (Engine::SceneObject* board = TargetBoard.Resolve(*gameObject())) MoveKeepingPlace(*cell_, *board);
    if (Engine::SceneObject* hand = Pointer.Resolve(*gameObject())) {
        hand->SetActive(true);
        // Read after the move, so the hand lands where the card is now shown.
        UI::Place::SetPivotPoint(*hand, UI::Place::PivotPoint(*card_->gameObject()));
    }
    if (auto* animator = PointerAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) animator->SetTrigger("Touch");
    listener_ = card_->ClickEvent.AddListener([this](UI::UnitCard::UnitCard*) {
        // The cell returns to the grid before Judge chooses and focuses another unit.
        PutBack();
        step_ = Step::Judge;  // judged again a frame later
    });
    step_ = Step::Pointing;
}

void SelectNewMemberSection::PutBack() {
    // Runs on the click and again at the chapter's end. The pointers are cleared below, so a
    // repeated call does nothing.
    if (card_ && !cardAlive_.expired()) card_->ClickEvent.RemoveListener(listener_);
    if (cell_ && cellParent_ && !cardAlive_.expired()) {
        MoveKeepingPlace(*cell_, *cellParent_);
        // The index counts among the siblings of the old parent, so it can only be set after the
        // cell is back under it.
        cell_->SetSiblingIndex(cellIndex_);
    }
    card_ = nullptr;
    cell_ = cellParent_ = nullptr;
}

}  // namespace ZR::Tutorial::Tut012
