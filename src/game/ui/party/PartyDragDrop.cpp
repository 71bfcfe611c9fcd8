// The party panel's drag and drop: which press holds a card, how the card follows the pointer,
// which slot it drops on and the battle command the drop makes.
#include <algorithm>
#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "game/root/Contexts.h"
#include "game/ui/party/DragSupport.h"
#include "game/ui/party/Party.h"
#include "platform/engine/Effects.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {
namespace {

// Accepts null, so the result of resolving an optional reference can be passed in directly.
void SetActive(Engine::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

// Gives -1 both for a list that is not set and for a unit that is not in it; with duplicates the
// first position counts.
std::int32_t IndexIn(const std::optional<std::vector<std::int32_t>>& list, std::int32_t eid) {
    if (!list) return -1;
    const auto it = std::find(list->begin(), list->end(), eid);
    return it == list->end() ? -1 : static_cast<std::int32_t>(it - list->begin());
}

}  // namespace

// The hold event is not subscribed here. The handlers capture this Party, so the listeners must be
// removed before it goes away while the card lives on.
void Party::SetEventHandler(IPartyUnitCard& card) {
    UnitCardEvents& e = card.Events();
    e.pointerDown.AddListener([this](IPartyUnitCard& c) { OnUnitCardPointerDownEvent(c); });
    e.pointerUp.AddListener([this](IPartyUnitCard& c) { OnUnitCardPointerUpEvent(c); });
    e.click.AddListener([this](IPartyUnitCard& c) { OnUnitCardClickEvent(c); });
    e.beginDrag.AddListener([this](IPartyUnitCard& c, Engine::Vector2 p) { OnUnitCardBeginDrag(c, p); });
    e.endDrag.AddListener([this](IPartyUnitCard& c) { OnUnitCardEndDrag(c); });
    e.drag.AddListener([this](IPartyUnitCard& c, Engine::Vector2 p) { OnUnitCardDrag(c, p); });
}

// Empties the whole listener list of each of these six events, including listeners that other code
// added. Hold listeners are left alone.
void Party::UnsetEventHandler(IPartyUnitCard& card) {
    UnitCardEvents& e = card.Events();
    e.pointerDown.RemoveAllListeners();
    e.pointerUp.RemoveAllListeners();
    e.click.RemoveAllListeners();
    e.beginDrag.RemoveAllListeners();
    e.endDrag.RemoveAllListeners();
    e.drag.RemoveAllListeners();
}

// Passing null lets the card go and puts its pivot back to the centre, undoing the lower pivot set
// when a drag begins. The pivot has to be reset before holding_ is overwritten, as the old card is
// no longer known afterwards.
void Party::SetHoldingUnitCard(IPartyUnitCard* card) {
    if (holding_ && !card) SetPivot(holding_->CardObject(), {0.5f, 0.5f});
    holding_ = card;
}

// Field and bench share one numbering: field positions come first and the bench follows, so bench
// index 2 gives MAX_FIELD_PARTY_SIZE + 2. A unit in neither list gives -1.
std::int32_t Party::MemberPanelPosition(std::int32_t worldEid) const {
    const std::int32_t f = IndexIn(inField_, worldEid);
    if (f >= 0) return f;
    const std::int32_t b = IndexIn(outField_, worldEid);
    return b >= 0 ? MAX_FIELD_PARTY_SIZE + b : -1;
}

// Collects what DecideDrop needs to know about one hero. Without a battle, or for a negative id,
// only the id is filled in and the rest keeps its defaults. The join timer and HP come from the
// deck entity, the banished flag from the separate entity of the unit in battle.
DropUnitFacts Party::Facts(std::int32_t worldEid) const {
    DropUnitFacts f;
    f.worldEid = worldEid;
    if (!battle_ || worldEid < 0) return f;
    if (BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(*battle_, worldEid)) {
        f.hasJoinTimer = deck->hasBattleDeckTimerJoinCooltime();
        if (f.hasJoinTimer) f.joinTimer = deck->battleDeckTimerJoinCooltime().Value;
        if (deck->hasBattleDeckUnitHP()) f.deckHP = deck->battleDeckUnitHP().Value;
    }
    if (BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(*battle_, worldEid)) f.onFieldBanished = unit->hasBattleUnitStatusBanish();
    return f;
}

// A negative position counts as available as well, so a unit found in neither list is not refused
// on account of its cover.
bool Party::CoverJoinAvail(std::int32_t panelPosition) const {
    // A slot without a member state panel has no cover to hold the hero back.
    IMemberStatePanel* panel = panelPosition >= 0 ? MemberPanel(static_cast<std::size_t>(panelPosition)) : nullptr;
    return !panel || panel->IsJoinAvail();
}

void Party::OnUnitCardPointerDownEvent(IPartyUnitCard& card) {
    // Cleared before any check, so that even a refused press starts without the drag flag of an
    // earlier one.
    isDragging_ = false;
    // A second press while a card is held is ignored, so one card at a time is carried.
    if (holding_ || !isInCombat_ || !battle_) return;
    BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(*battle_, card.UnitEid());
    // A missing timer refuses the card just like a running one; only a timer at 0 or below lets it
    // be picked up.
    if (!deck || !deck->hasBattleDeckTimerJoinCooltime() || deck->battleDeckTimerJoinCooltime().Value > 0) return;
    // HP must be known and at least 1, so a hero with 0 HP cannot be picked up.
    if (!deck->hasBattleDeckUnitHP() || deck->battleDeckUnitHP().Value < 1) return;
    // The cover keeps a cooldown of its own, so it can still refuse the card when the deck timer
    // has run out.
    if (!CoverJoinAvail(MemberPanelPosition(card.UnitEid()))) return;
    SetHoldingUnitCard(&card);
}

void Party::HidePrepareEffect() {
    // The effect is held weakly, so it may already be destroyed; in that case there is nothing to
    // hide.
    if (Engine::SceneObject* effect = prepareEffect_.expired() ? nullptr : prepareEffect_.lock().get()) {
        // An effect attached to some other object is brought back under the party first, so that
        // it does not stay tied to that object's lifetime and visibility.
        if (effect->parent() && effect->parent() != gameObject()) effect->SetParent(*gameObject(), false);
        effect->SetActive(false);
    }
}

// Release comes after the end of a drag, so the drop has already been handled when the card is let
// go here.
void Party::OnUnitCardPointerUpEvent(IPartyUnitCard&) {
    SetHoldingUnitCard(nullptr);
    HidePrepareEffect();
}

void Party::OnUnitCardClickEvent(IPartyUnitCard&) {
    if (!isDragging_) SetHoldingUnitCard(nullptr);
}

// Queues the effect with no delay instead of starting it at once. The position is read when the
// queued step runs, so the effect appears where the card is by then.
void Party::PlayPickUpEffect(const Engine::ObjectRef& ref, IPartyUnitCard& card) {
    Engine::SceneObject* effect = ref.Resolve(*gameObject());
    if (!effect) return;
    std::weak_ptr<Engine::SceneObject> effectAlive = effect->Weak(), cardAlive = card.CardObject().Weak();
    Engine::SceneObject* cardObject = &card.CardObject();
    delayed_.push_back({0, [effect, effectAlive, cardAlive, cardObject] {
                            // The raw pointers may be used only after both weak handles prove
                            // alive, because either object can be destroyed between queueing and
                            // running.
                            if (effectAlive.expired() || cardAlive.expired()) return;
                            effect->SetPosition(cardObject->position());
                            effect->SetActive(true);
                            if (auto* particles = effect->GetComponent<Engine::ParticleEffect>()) particles->Restart();
                        }});
}

void Party::OnUnitCardBeginDrag(IPartyUnitCard& card, Engine::Vector2 position) {
    (void)card;
    // A press that was refused left holding_ empty, so its drag does nothing. From here on the
    // held card is used, not the one passed with the event.
    if (!holding_) return;
    IPartyUnitCard& held = *holding_;
    SetPivot(held.CardObject(), {0.5f, 0.2f});
    isDragging_ = true;
    Engine::SceneObject& object = held.CardObject();
    if (Engine::SceneObject* layer = ShuffleLayer.Resolve(*gameObject())) {
        object.SetParent(*layer, true);
        object.SetAsFirstSibling();
    }
    MoveTo(object, position);
    srcSlot_ = nullptr;
    // Must run before the card is taken out below, since the source slot is recognised by the card
    // it still contains.
    for (std::size_t i = 0; i < UnitCardSlots.size(); ++i) {
        IPartyCardSlot* slot = Slot(i);
        if (slot && slot->GetUnitCard() == &held) {
            srcSlot_ = slot;
            break;
        }
    }
    for (std::size_t i = 0; i < MemberStatePanels.size(); ++i) {
        IMemberStatePanel* panel = MemberPanel(i);
        // The panel is found by the unit it is bound to, not by slot position, and is unbound so
        // that it shows no gauges for a hero in the air.
        if (panel && panel->BoundUnitEid() == held.UnitEid()) {
            panel->UnsetUnitEntity();
            break;
        }
    }
    if (srcSlot_) {
        srcSlot_->ReplaceUnitCard(nullptr, "");
        // Void marks the slot as vacated by the drag; RestoreUnitCard sets it back to Using if the
        // card returns.
        srcSlot_->SetState(SlotState::Void);
    }
    PlayPickUpEffect(UnitCardSelectBackwardParticleEffect, held);
    PlayPickUpEffect(UnitCardSelectFrontParticleEffect, held);
    held.SetAnimatorTrigger("PickUp");
    Play("UI_CARD_DISLODGE");
}

void Party::OnUnitCardDrag(IPartyUnitCard&, Engine::Vector2 position) {
    if (!holding_) return;
    MoveTo(holding_->CardObject(), position);
    Engine::SceneObject* sign = DestinationUnitCardSlotSign.Resolve(*gameObject());
    IPartyCardSlot* dst = GetDstUnitCardSlot(*holding_);
    // The side is taken from the party list, which a drag does not change, while the slot itself
    // has already been emptied.
    const bool heldInField = IndexIn(inField_, holding_->UnitEid()) >= 0;
    if (dst && dst->IsInFieldSlot() != heldInField) {
        if (sign) {
            sign->SetPosition(dst->SlotObject().position());
            sign->SetActive(true);
        }
    } else if (sign) {
        // Also reached when no slot is near enough, so the sign disappears as soon as the card
        // leaves a valid target.
        sign->SetActive(false);
    }
}

Engine::Vector2 Party::CenterOf(Engine::SceneObject& object) const {
    auto* rt = object.GetComponent<Engine::RectTransform>();
    // Without a RectTransform there are no corners to measure, so the object's own position stands
    // in for the centre.
    if (!rt) return {object.position().x, object.position().y};
    Engine::Vector2 c[4];
    rt->GetWorldCorners(c, env_.screenSize);
    // The midpoint of the top-left and the bottom-right corners.
    return {(c[1].x + c[3].x) * 0.5f, (c[1].y + c[3].y) * 0.5f};
}

float Party::HeightOf(Engine::SceneObject& object) const {
    auto* rt = object.GetComponent<Engine::RectTransform>();
    if (!rt) return 0;
    Engine::Vector2 c[4];
    rt->GetWorldCorners(c, env_.screenSize);
    // Measures the edge between corners 0 and 1 as a length, so a rotated rectangle still gives
    // its true height. From (100, 100) to (100, 300) the result is 200.
    const float dx = c[1].x - c[0].x, dy = c[1].y - c[0].y;
    return std::sqrt(dx * dx + dy * dy);
}

void Party::MoveTo(Engine::SceneObject& object, Engine::Vector2 screen) const { MoveToScreenPoint(object, screen, env_.screenSize); }

// Finds the nearest slot on the other side, field or bench, from the slot the card was lifted
// from. Distances run from the centre of the card, not from the pointer. Null means no valid
// target, which is also the answer outside a drag.
IPartyCardSlot* Party::GetDstUnitCardSlot(IPartyUnitCard& card) {
    if (!srcSlot_) return nullptr;
    const Engine::Vector2 centre = CenterOf(card.CardObject());
    IPartyCardSlot* best = nullptr;
    float bestDistance = 0;
    for (std::size_t i = 0; i < UnitCardSlots.size(); ++i) {
        IPartyCardSlot* slot = Slot(i);
        if (!slot || !slot->SlotObject().activeInHierarchy() || slot->State() == SlotState::Locked || slot == srcSlot_) continue;
        // Moves within the field or within the bench are not offered, so a card dropped there goes
        // back to its source.
        if (slot->IsInFieldSlot() == srcSlot_->IsInFieldSlot()) continue;
        const Engine::Vector2 c = CenterOf(slot->SlotObject());
        const float dx = c.x - centre.x, dy = c.y - centre.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (!best || d < bestDistance) {  // equal distances: the earlier slot stays
            best = slot;
            bestDistance = d;
        }
    }
    // The nearest slot counts only if its centre is closer than the slot's own height: with a
    // height of 200, a distance of 199 hits and exactly 200 misses. A slot without a RectTransform
    // has height 0 and can never be hit.
    if (!best || !(bestDistance < HeightOf(best->SlotObject()))) return nullptr;
    return best;
}

// Uses the same numbering as MemberPanelPosition, so the result indexes the member panels
// directly.
std::size_t Party::PositionOfSlot(const IPartyCardSlot& slot) const {
    return static_cast<std::size_t>(slot.IsInFieldSlot() ? slot.Index() : MAX_FIELD_PARTY_SIZE + slot.Index());
}

// Undoes what beginning the drag did to the slot and its panel: the card goes back in, the slot is
// in use again and the panel is bound to the unit.
void Party::RestoreUnitCard(IPartyUnitCard& card) {
    if (!srcSlot_) return;
    srcSlot_->ReplaceUnitCard(&card, PartyID());
    srcSlot_->SetState(SlotState::Using);
    if (IMemberStatePanel* panel = MemberPanel(PositionOfSlot(*srcSlot_))) panel->SetUnitEntity(card.UnitEid());
    Play("UI_CARD_RESTORE");
}

void Party::OnUnitCardEndDrag(IPartyUnitCard&) {
    // Also ends here when combat finished during the drag, since OnCombatFinished has already
    // returned the card and cleared holding_.
    if (!holding_ || !srcSlot_) return;
    IPartyUnitCard& held = *holding_;
    isDragging_ = false;
    held.SetAnimatorTrigger("Drop");
    dstSlot_ = GetDstUnitCardSlot(held);
    // Stays -1 unless a move takes place, which tells the delayed step at the end that no panel
    // should glow.
    std::int32_t replaceIndex = -1;
    if (!dstSlot_) {
        if (IMemberStatePanel* panel = MemberPanel(PositionOfSlot(*srcSlot_))) panel->SetUnitEntity(held.UnitEid());
        RestoreUnitCard(held);
    } else {
        // Gathers everything the decision depends on before any card or list changes, so
        // DecideDrop and ApplyDrop see the state from before the drop.
        DropQuery q;
        q.dstIsField = dstSlot_->IsInFieldSlot();
        q.dstIndex = dstSlot_->Index();
        IPartyUnitCard* otherCard = dstSlot_->GetUnitCard();
        q.dstOccupied = otherCard != nullptr;
        q.src = Facts(held.UnitEid());
        if (otherCard) q.other = Facts(otherCard->UnitEid());
        q.srcIsField = IndexIn(inField_, held.UnitEid()) >= 0;
        q.inFieldCount = inField_ ? GetInFieldUnitCount(*inField_) : 0;
        q.paused = IsPaused();
        // The cover checked is that of the target slot: bench index 1 looks at panel
        // MAX_FIELD_PARTY_SIZE + 1.
        q.dstCoverJoinAvailable = CoverJoinAvail(q.dstIsField ? q.dstIndex : MAX_FIELD_PARTY_SIZE + q.dstIndex);
        const DropDecision decision = DecideDrop(q);
        if (decision.outcome == DropOutcome::Restore) {
            RestoreUnitCard(held);
            // An empty toast means the card goes back without a message.
            if (!decision.toast.empty()) Toast(decision.toast);
        } else {
            // Both cards are given back before the lists change; a card in the target slot is
            // first taken out of it.
            ReturnUnitCard(held);
            if (otherCard) {
                dstSlot_->ReplaceUnitCard(nullptr, "");
                ReturnUnitCard(*otherCard);
            }
            // Read before inField_ is replaced, because the retreat command needs the position the
            // hero had before the move.
            const std::int32_t fieldIndex = IndexIn(inField_, held.UnitEid());
            const DropEdit edit = ApplyDrop(decision.outcome, q, inField_.value_or(std::vector<std::int32_t>{}),
                                            outField_.value_or(std::vector<std::int32_t>{}));
            // The panel's own lists are updated at once, ahead of the command created below.
            inField_ = edit.inField;
            outField_ = edit.outField;
            replaceIndex = edit.replaceIndex;
            // While paused the panel brings covers and cards up to date itself: the covers named
            // by the edit are set to their full cooldown and the slots are refilled from the new
            // lists.
            if (q.paused) {
                for (std::int32_t p : edit.forcedFullCovers)
                    if (IMemberStatePanel* panel = MemberPanel(static_cast<std::size_t>(p))) panel->ForceSetMaxJoinCooltime();
                UpdateUnitCardSlotsAsync(MemberList());
            }
            // The name on the battle entity takes precedence; battleName_ is used when there is no
            // battle or it carries no name.
            const std::string name = battle_ && battle_->hasBattleName() ? battle_->battleName().Value : battleName_;
            InputEntity* command = env_.contexts->input().CreateEntity();
            switch (decision.outcome) {
                case DropOutcome::Join: command->AddZRInputBattleJoin(q.src.worldEid, q.dstIndex, name); break;
                case DropOutcome::Retreat: command->AddZRInputBattleRetreat(q.src.worldEid, fieldIndex, q.dstIndex, name); break;
                // The two swap cases pass the ids in opposite order, so the hero leaving the field
                // comes first whichever of the two was dragged. Only the swap into the field
                // raises TrySwapEvent.
                case DropOutcome::SwapIntoField:
                    command->AddZRInputBattleSwap(name, q.other.worldEid, q.src.worldEid);
                    TrySwapEvent.Invoke();
                    break;
                case DropOutcome::SwapOutToBench: command->AddZRInputBattleSwap(name, q.src.worldEid, q.other.worldEid); break;
                // Not reached, as Restore took the other branch above; it is listed so that the
                // switch names each outcome.
                case DropOutcome::Restore: break;
            }
            Play("UI_CARD_REPLACE");
        }
    }
    // Clearing the source slot also makes GetDstUnitCardSlot return null until the next drag finds
    // a new one.
    srcSlot_ = nullptr;
    dstSlot_ = nullptr;
    SetActive(DestinationUnitCardSlotSign.Resolve(*gameObject()), false);
    HidePrepareEffect();
    // The swap glow: the panel of the slot that received the moved hero, a moment later.
    delayed_.push_back({kMemberReplaceDelay, [this, replaceIndex] {
                            if (replaceIndex < 0) return;
                            if (IMemberStatePanel* panel = MemberPanel(static_cast<std::size_t>(replaceIndex))) panel->SetAnimationState("glow");
                        }});
}

void Party::OnCombatFinished() {
    // Set before anything else, so that new presses are refused from here on, even if no card is
    // held.
    isInCombat_ = false;
    if (!holding_) return;
    // A card pressed but not yet dragged is still in its slot: letting it go is enough, and the
    // drag that may follow finds no held card, as a press outside combat would.
    if (!srcSlot_) {
        SetHoldingUnitCard(nullptr);
        HidePrepareEffect();
        return;
    }
    // A card in the middle of a drag goes back to its source slot whatever it is hovering over; no
    // drop is decided and no battle command is created.
    IPartyUnitCard& held = *holding_;
    if (IMemberStatePanel* panel = MemberPanel(PositionOfSlot(*srcSlot_))) panel->SetUnitEntity(held.UnitEid());
    RestoreUnitCard(held);
    held.SetAnimatorTrigger("Drop");
    // With no card held, the drag and end-drag events still to come from this gesture return at
    // their first check.
    SetHoldingUnitCard(nullptr);
    HidePrepareEffect();
}

}  // namespace UI::Party
