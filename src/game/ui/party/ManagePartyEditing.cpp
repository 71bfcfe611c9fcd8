// Party management's card editing: pressing, dragging and dropping member cards between the
// member slots, tapping cards in and out of the party, holding a card for the unit detail; the
// member slot, its drop target and the screen's three popups.
#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/party/DragSupport.h"
#include "game/ui/party/ManageParty.h"
#include "platform/engine/Effects.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {
namespace {

// Turns pointer gestures on cards into edits of the party's guid list. A press on a member card
// sets `holding_`; the drag moves that card and notes its slot in `srcSlot_`; overlap reports and
// the release position settle `dstSlot_`. The end of the drag then builds a new list for
// SetPartyUnitGuids, and it needs `holding_`, so it has to run before the pointer-up clears it.
// Taps add, remove or offer a replacement without a drag. The slots keep plain pointers to their
// cards and listen to the shown unit, while the popups pass the player's choice on through events
// or a callback.
void Bind(Engine::SceneObject* o, std::function<void()> onClick) {
    if (!o) return;
    if (auto* button = o->GetComponent<Engine::Button>()) button->onClick.AddListener(std::move(onClick));
}

}  // namespace

// Letting go of a card, a change from a card to null, recentres its pivot, which the drag had
// moved off-centre. Passing another card while one is held would leave the first one's pivot as it
// is.
void ManageParty::SetHoldingUnitCard(IPartyUnitCard* card) {
    if (holding_ && !card) SetPivot(holding_->CardObject(), {0.5f, 0.5f});
    holding_ = card;
}

// Null once the effect object is destroyed. The pointer does not keep the object alive, so use it
// at once and do not store it.
Engine::SceneObject* ManageParty::PrepareEffect() const { return prepareEffect_.expired() ? nullptr : prepareEffect_.lock().get(); }

void ManageParty::HidePrepareEffect() {
    if (Engine::SceneObject* effect = PrepareEffect()) {
        // During a drag the effect sits below a slot (OnUnitCardSlotPreparedEvent); here it goes
        // back under the screen.
        if (effect->parent() != gameObject()) effect->SetParent(*gameObject(), false);
        effect->SetActive(false);
    }
}

// Only members can be held. Pressing a candidate clears the hold, which makes the drag handlers
// below ignore it; a second press on a member while one is held keeps the first card.
void ManageParty::OnUnitCardPointerDownEvent(IPartyUnitCard& card) {
    if (IsMember(card.UnitGuid())) {
        if (!holding_) SetHoldingUnitCard(&card);
    } else {
        SetHoldingUnitCard(nullptr);
    }
}

void ManageParty::OnUnitCardBeginDrag(IPartyUnitCard&, Engine::Vector2 position) {
    // Comes before the test for a held card, because dragging a candidate card must also cancel
    // the pending hold.
    if (env_.stopHoldEffect) env_.stopHoldEffect();
    if (!holding_) return;
    IPartyUnitCard& held = *holding_;
    SetPivot(held.CardObject(), {0.5f, 0.2f});
    Engine::SceneObject& o = held.CardObject();
    if (Engine::SceneObject* area = CardDragArea.Resolve(*gameObject())) {
        o.SetParent(*area, true);
        o.SetAsFirstSibling();
    }
    MoveToScreenPoint(o, position, env_.screenSize);
    // The slot still has the card as its own although the object now hangs under the drag area, so
    // comparing card pointers finds it. If no slot matches, `srcSlot_` stays null and the drop
    // changes no member.
    srcSlot_ = nullptr;
    for (std::size_t i = 0; i < MemberUnitCardSlots.size() && !srcSlot_; ++i)
        if (ManagePartyUnitCardSlot* s = MemberSlot(i); s && s->GetUnitCard() == &held) srcSlot_ = s;
    // The pick-up effects start at the card one frame later (PlayPickUpEffects): pointer events
    // come before the frame's updates, so the update of this frame counts as the first.
    pickUpCard_ = o.Weak();
    pickUpFrames_ = 2;
    held.SetAnimatorTrigger("PickUp");
    Play("UI_CARD_DISLODGE");
}

// The two pick-up particle systems at the held card, each at its own scale, from their start.
void ManageParty::PlayPickUpEffects() {
    // Held weakly, since the card may be destroyed in the frame between the pick-up and the
    // effects; then nothing plays.
    auto card = pickUpCard_.lock();
    pickUpCard_.reset();
    if (!card) return;
    const std::pair<const Engine::ObjectRef*, Engine::Vector3> effects[] = {
        {&UnitCardSelectBackwardParticleEffect, {65, 130, 1}},
        {&UnitCardSelectFrontParticleEffect, {65, 65, 65}},
    };
    for (const auto& [ref, scale] : effects) {
        Engine::SceneObject* fx = ref->Resolve(*gameObject());
        if (fx == nullptr) continue;
        fx->SetPosition(card->position());
        auto* transform = fx->GetComponent<Engine::LocalTransform>();
        // The scale is stored in this component, so an effect object without one gets it here.
        if (transform == nullptr) transform = &fx->AddComponent<Engine::LocalTransform>();
        transform->localScale = scale;
        fx->SetActive(true);
        if (auto* particles = fx->GetComponent<Engine::ParticleEffect>()) particles->Restart();
    }
}

// Moves the held card, not the one passed in. Without a rect on the held card it still moves, but
// no slot is told of any contact.
void ManageParty::OnUnitCardDrag(IPartyUnitCard&, Engine::Vector2 position) {
    if (!holding_) return;
    MoveToScreenPoint(holding_->CardObject(), position, env_.screenSize);
    // The drop targets: each slot learns whether the dragged card's rect overlaps its own.
    auto* cardRect = holding_->CardObject().GetComponent<Engine::RectTransform>();
    for (std::size_t i = 0; i < MemberUnitCardSlots.size() && cardRect; ++i) {
        ManagePartyUnitCardSlot* slot = MemberSlot(i);
        if (!slot) continue;
        auto* drop = slot->DropHandler.ResolveComponent<ManagePartyDropHandler>(*slot->gameObject());
        auto* slotRect = slot->gameObject()->GetComponent<Engine::RectTransform>();
        // An inactive slot counts as not overlapping, so a contact it had ends. Calling this on
        // each drag event is fine because SetContact raises events only on a change.
        if (drop && slotRect) drop->SetContact(slot->gameObject()->activeInHierarchy() && Engine::RectsOverlap(*cardRect, *slotRect, env_.screenSize));
    }
}

// Among overlapping slots the one entered last becomes the target. Locked slots are refused here
// and again at the drop.
void ManageParty::OnUnitCardSlotPreparedEvent(ManagePartyUnitCardSlot& slot) {
    if (!holding_ || slot.IsLocked()) return;
    dstSlot_ = &slot;
    if (Engine::SceneObject* effect = PrepareEffect()) {
        Engine::SceneObject* parent = slot.DropHandler.Resolve(*slot.gameObject());
        effect->SetParent(parent ? *parent : *slot.gameObject(), false);
        effect->SetAsLastSibling();
        effect->SetActive(true);
    }
}

void ManageParty::OnUnitCardSlotIdleEvent(ManagePartyUnitCardSlot& slot) {
    // Only the current target may clear itself. When the card jumps from slot 1 to slot 0 in one
    // drag event, slot 0 reports prepared first and slot 1 reports idle after it; without the
    // comparison that late report would erase slot 0.
    if (!holding_ || dstSlot_ != &slot || !gameObject()->activeInHierarchy()) return;
    dstSlot_ = nullptr;
    HidePrepareEffect();
}

// Ends in one of three ways: the card goes back to its source slot, moves to an empty slot, or
// swaps with the card in the target slot. The last two build a whole new list and let
// SetPartyUnitGuids apply it.
void ManageParty::OnUnitCardEndDrag(IPartyUnitCard&) {
    if (!holding_) return;
    IPartyUnitCard& held = *holding_;
    held.SetAnimatorTrigger("Drop");
    // The slot whose rect holds the released card's position (the last in slot order); else the
    // one the contacts reported.
    const Engine::Vector2 at = [&] {
        auto* rt = held.CardObject().GetComponent<Engine::RectTransform>();
        return rt ? rt->LocalToScreen({0, 0}, env_.screenSize) : Engine::Vector2{};
    }();
    for (std::size_t i = 0; i < MemberUnitCardSlots.size(); ++i) {
        ManagePartyUnitCardSlot* slot = MemberSlot(i);
        if (!slot || !slot->gameObject()->activeInHierarchy() || slot->IsLocked()) continue;
        auto* rt = slot->gameObject()->GetComponent<Engine::RectTransform>();
        const auto local = rt ? rt->ScreenToLocal(at, env_.screenSize) : std::nullopt;
        if (local && rt->rect().Contains(*local)) dstSlot_ = slot;
    }
    // `dstSlot_` may come from an earlier contact, and the lock follows the panel's present state,
    // so it is tested again.
    if (dstSlot_ && dstSlot_->IsLocked()) dstSlot_ = nullptr;
    if (!dstSlot_ || !srcSlot_) {
        if (srcSlot_) {
            // Brings the card back from the drag area: the slot makes it a child again and resets
            // its position and scale.
            srcSlot_->ReplaceUnitCard(&held, managePartyID_);
            Play("UI_CARD_RESTORE");
        }
    } else {
        // Read before the source slot is emptied, so that a card dropped on its own slot finds
        // itself as the target and takes the swap branch.
        IPartyUnitCard* target = dstSlot_->GetUnitCard();
        // The slot gives up its pointer and its listener before the card is handed back; otherwise
        // it would go on referring to a card it no longer has. The guid and unit id are read from
        // the card after ReturnUnitCard, so that call must leave them readable.
        srcSlot_->ReplaceUnitCard(nullptr, "");
        ReturnUnitCard(held);
        const std::string guid = held.UnitGuid();
        if (!target) {
            std::vector<std::string> list = guids_;
            // Writes the guid at the target and blanks its old position, leaving the others in
            // place. Moving A to position 2 turns {A, B, "", ""} into {"", B, A, ""}. The list
            // needs an entry at the target's index.
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (MemberSlot(i) == dstSlot_) list[i] = guid;
                else if (list[i] == guid) list[i].clear();
            }
            SetPartyUnitGuids(list);
            Play("UI_DECK_INSERT");
        } else {
            const std::int32_t src = held.UnitEid(), dst = target->UnitEid();
            std::vector<std::int32_t> ids = GetPartyUnitEids();
            const auto a = std::find(ids.begin(), ids.end(), src);
            const auto b = std::find(ids.begin(), ids.end(), dst);
            // With ids {7, 9, -1}, dropping 7 on 9 gives {9, 7, -1}. For a card dropped on its own
            // slot both iterators are equal, so the order stays and only the restore sound
            // differs.
            if (a != ids.end() && b != ids.end()) std::iter_swap(a, b);
            std::vector<std::string> list;
            list.reserve(ids.size());
            for (std::int32_t id : ids) {
                // Ids of 0 and up are units; -1 marks an empty position.
                const WorldEntity* unit = UnitByEid(id);
                // Empty positions must stay in the list as empty strings, or the members behind
                // them would move forward.
                list.push_back(unit && unit->hasWorldUnitGuid() ? unit->worldUnitGuid().Value : std::string());
            }
            SetPartyUnitGuids(list);
            Play(src == dst ? "UI_CARD_RESTORE" : "UI_DECK_INSERT");
        }
    }
    srcSlot_ = nullptr;
    dstSlot_ = nullptr;
    HidePrepareEffect();
    // Contacts are reset for the next drag: a handler still in contact would see no change and
    // raise no prepared event. The idle events raised here do nothing, as `dstSlot_` is already
    // null.
    for (std::size_t i = 0; i < MemberUnitCardSlots.size(); ++i)
        if (ManagePartyUnitCardSlot* slot = MemberSlot(i))
            if (auto* drop = slot->DropHandler.ResolveComponent<ManagePartyDropHandler>(*slot->gameObject())) drop->SetContact(false);
}

void ManageParty::OnUnitCardPointerUpEvent(IPartyUnitCard&) {
    if (env_.stopHoldEffect) env_.stopHoldEffect();
    SetHoldingUnitCard(nullptr);
    HidePrepareEffect();
}

// Returns a text id, not the text. A single locked slot is enough to choose the first notice; the
// second means that no slot is locked.
std::string ManageParty::GetFullPartyAlarmMessageText() const {
    for (std::size_t i = 0; i < MemberUnitCardSlots.size(); ++i)
        if (ManagePartyUnitCardSlot* slot = MemberSlot(i); slot && slot->IsLocked()) return "NOTICE_FULL_PARTY";
    return "NOTICE_FULL_PARTY_ALLSLOTS";
}

// The order of the tests matters. The same-family check comes before the full-party check because
// a replacement needs no empty slot, so it is offered in a full party too.
void ManageParty::OnUnitCardClickEvent(IPartyUnitCard& card) {
    // Cleared before any change to the list, so that `holding_` does not point at a card the
    // removal takes out of its slot.
    SetHoldingUnitCard(nullptr);
    const std::string guid = card.UnitGuid();
    if (IsMember(guid)) {
        HidePrepareEffect();
        RemovePartyUnit(guid);
        return;
    }
    WorldEntity* unit = UnitByGuid(guid);
    const std::string family = FamilyOf(unit);
    for (const std::string& member : guids_) {
        // An empty family matches nothing; otherwise units without a family would count as
        // relatives of each other.
        if (member.empty() || family.empty()) continue;
        WorldEntity* memberUnit = UnitByGuid(member);
        if (FamilyOf(memberUnit) != family) continue;
        Engine::SceneObject* popupObject = env_.pushModal ? env_.pushModal(MANAGE_PARTY_SAME_UNIT_CHANGE_PREFAB_PATH) : nullptr;
        auto* popup = popupObject ? popupObject->GetComponentInChildren<ManagePartySameUnitChange>(true) : nullptr;
        if (popup && memberUnit && unit)
            popup->Initialize(*memberUnit, *unit, [this](const std::string& o, const std::string& n) { ReplacePartyUnit(o, n); });
        // Returns even if no popup could be opened, so a tap does not add a second unit of a
        // family.
        return;
    }
    if (GetNextEmptySlotIndex() < 0) {
        if (env_.messagePopup) env_.messagePopup(GetFullPartyAlarmMessageText());
        return;
    }
    // Compares the original party's id, since the editing copy's id carries a suffix and would not
    // match.
    if (originalPartyID_ == "Nightmare" && !family.empty() && family == GetBannedFamilyInNightmare()) {
        Toast("TOASTMSG_NIGHTMARE_NOTUSE_CHARACTER_SLOT");
        return;
    }
    AddPartyUnit(guid);
}

void ManageParty::OnUnitCardHoldEvent(IPartyUnitCard& card, Engine::Vector2 position) {
    bool member = false;
    // Compares the card object rather than its unit: holding the grid card of a unit that is also
    // a member still navigates through the grid.
    for (std::size_t i = 0; i < MemberUnitCardSlots.size() && !member; ++i)
        if (ManagePartyUnitCardSlot* s = MemberSlot(i)) member = s->GetUnitCard() == &card;
    std::vector<std::int32_t> navigation = member ? GetPartyUnitEids() : GridUnitEids();
    // Taken now, with the navigation list, because the detail may open only after the animation,
    // when the card may show something else.
    const std::int32_t eid = card.UnitEid();
    // The hold effect calls back after its animation: by then the screen may be gone.
    const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    auto open = [this, alive, eid, navigation] {
        if (alive.expired() || !env_.openUnitDetail) return;
        env_.openUnitDetail(managePartyID_, eid, navigation, originalPartyID_ == "Default", [this] {
            updatePartyPower_ = true;
            if (env_.contexts) env_.contexts->world().ReplaceWorldUIStatUpdatePartyInfo(managePartyID_, false);
        });
    };
    // Without a hold effect there is nothing to wait for, and the detail opens at once.
    if (env_.playHoldEffect) env_.playHoldEffect(position, open);
    else open();
}

// ---- the member slot ----

ManagePartyUnitCardSlot::ManagePartyUnitCardSlot(const ManagePartyUnitCardSlot& other)
    : Engine::Behaviour(other),
      Slot(other.Slot),
      DropHandler(other.DropHandler),
      JoinMark(other.JoinMark),
      NewTag(other.NewTag),
      LockPanel(other.LockPanel),
      BannedMark(other.BannedMark),
      IsInFieldSlot(other.IsInFieldSlot) {}

// The unit would otherwise keep a listener pointer to a destroyed slot.
ManagePartyUnitCardSlot::~ManagePartyUnitCardSlot() { StopListening(); }

// The unit is looked up again by its id, since it may have gone since the slot began to listen. -1
// means not listening; 0 is a valid id.
void ManagePartyUnitCardSlot::StopListening() {
    if (listeningEid_ < 0 || !contexts) return;
    if (WorldEntity* unit = ContextsExtensions::GetEntityWithId(contexts->world(), listeningEid_);
        unit && unit->isEnabled() && unit->hasWorldConfNewAddedListener())
        unit->RemoveWorldConfNewAddedListener(this);
    listeningEid_ = -1;
}

// Needs the panel and all its parents to be active. A slot without a lock panel is never locked.
bool ManagePartyUnitCardSlot::IsLocked() const {
    Engine::SceneObject* lock = LockPanel.Resolve(*gameObject());
    return lock && lock->activeInHierarchy();
}

// Returns the previous card without moving or hiding it; that is left to the caller. A null card
// empties the slot. `contexts` must be set beforehand, or the slot does not follow the unit's
// new-added flag.
IPartyUnitCard* ManagePartyUnitCardSlot::ReplaceUnitCard(IPartyUnitCard* card, const std::string&) {
    // Must come before `listeningEid_` is overwritten below, or the old unit would go on reporting
    // to this slot.
    StopListening();
    IPartyUnitCard* previous = card_;
    card_ = card;
    if (!card) return previous;
    Engine::SceneObject* parent = Slot.Resolve(*gameObject());
    Engine::SceneObject& o = card->CardObject();
    o.SetParent(parent ? *parent : *gameObject(), false);
    // A dragged card arrives with the position it had in the drag area, so it is put back to the
    // slot's origin at normal scale.
    o.SetLocalPosition({0, 0, 0});
    if (auto* rt = o.GetComponent<Engine::RectTransform>()) {
        rt->anchoredPosition = {0, 0};
        rt->localScale = {1, 1};
    }
    WorldEntity* unit = contexts ? ContextsExtensions::GetEntityWithId(contexts->world(), card->UnitEid()) : nullptr;
    if (unit) {
        // The tag takes the flag's present value here; the listener added next brings later
        // changes.
        if (Engine::SceneObject* tag = NewTag.Resolve(*gameObject()))
            tag->SetActive(unit->hasWorldConfNewAdded() && unit->worldConfNewAdded().Value);
        unit->AddWorldConfNewAddedListener(this);
        listeningEid_ = card->UnitEid();
    }
    return previous;
}

void ManagePartyUnitCardSlot::OnWorldConfNewAdded(WorldEntity*, bool value) {
    if (Engine::SceneObject* tag = NewTag.Resolve(*gameObject())) tag->SetActive(value);
}

void ManagePartyUnitCardSlot::OnClickLock() {
    if (openRequireUnlockToast) openRequireUnlockToast(IsInFieldSlot ? "field_deck_slot" : "standby_deck_slot");
}

// Reports changes only: the calls true, true, false raise one prepared and one idle event. The
// state is stored before the event, so listeners already read the new value from inContact().
void ManagePartyDropHandler::SetContact(bool overlapping) {
    if (overlapping == contact_) return;
    contact_ = overlapping;
    if (overlapping) PreparedEvent.Invoke();
    else IdleEvent.Invoke();
}

// ---- popups ----

void ManagePartySavePopup::Start() {
    // The exit and save buttons only raise their events, so closing after them is up to the
    // listeners; the close button closes the popup itself.
    Bind(ExitButton.Resolve(*gameObject()), [this] { OnClickExitButton(); });
    Bind(SaveNExitButton.Resolve(*gameObject()), [this] { OnClickSaveNExitButton(); });
    Bind(CloseButton.Resolve(*gameObject()), [this] { Close(); });
}

void ManagePartySameUnitChange::Start() {
    Bind(ConfirmButton.Resolve(*gameObject()), [this] { OnClickConfirmButton(); });
    Bind(CloseButton.Resolve(*gameObject()), [this] { OnClickCloseButton(); });
}

// Copies both guids, so confirming later does not need the entities. A unit without a guid gives
// an empty string.
void ManagePartySameUnitChange::Initialize(WorldEntity& oldMember, WorldEntity& newUnit,
                                           std::function<void(const std::string&, const std::string&)> onConfirm) {
    onConfirm_ = std::move(onConfirm);
    oldGuid_ = oldMember.hasWorldUnitGuid() ? oldMember.worldUnitGuid().Value : std::string();
    newGuid_ = newUnit.hasWorldUnitGuid() ? newUnit.worldUnitGuid().Value : std::string();
    // The two units on the popup's cards.
    if (auto* card = OldMemberUnitCard.ResolveComponent<UnitCard::UnitCard>(*gameObject())) card->SetUnitEntity(&oldMember);
    if (auto* card = NewMemberUnitCard.ResolveComponent<UnitCard::UnitCard>(*gameObject())) card->SetUnitEntity(&newUnit);
}

void ManagePartySameUnitChange::OnClickConfirmButton() {
    // The callback is taken out before it runs, so a second click cannot replace the member twice;
    // it would only call Close again.
    auto confirm = std::move(onConfirm_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    onConfirm_ = nullptr;
    if (confirm) confirm(oldGuid_, newGuid_);
    Close();
}

void ManagePartySameUnitChange::OnClickCloseButton() {
    // Dropping the callback makes a confirm click that arrives after closing change nothing.
    onConfirm_ = nullptr;
    Close();
}

void AboutOutFieldDeckEffectPopup::SetBaseEffectText(const std::string& text) {
    if (Engine::SceneObject* o = BaseEffectText.Resolve(*gameObject()))
        if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

void AboutOutFieldDeckEffectPopup::SetBonusEffectText(const std::string& text) {
    if (Engine::SceneObject* o = BonusEffectText.Resolve(*gameObject()))
        if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

}  // namespace UI::Party
