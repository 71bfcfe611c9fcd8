/*
 * Holds a gear or monster card in a slot object and switches the marks shown with it. Setting a
 * card parents it under the slot, registers the slot as a listener on the entity behind the card
 * and refreshes the new mark; a later change to that entity runs the same refresh. Unsetting drops
 * the slot's link to the card but leaves the card's object where it is parented.
 */
#include "game/ui/cards/ItemCardSlots.h"

#include "game/ui/cards/CardEnv.h"
#include "game/ui/cards/ValuCard.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::CardSlots {

namespace {

void Show(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

void Scale(Engine::SceneObject* o, float value) {
    if (auto* rt = o != nullptr ? o->GetComponent<Engine::RectTransform>() : nullptr) rt->localScale = {value, value};
}

}  // namespace

// ---- GearCardSlot ----

GearCardSlot::GearCardSlot(const GearCardSlot& o)
    : Engine::Behaviour(o),
      IWorldConfNewAddedListener(),
      SelectMarkPanel(o.SelectMarkPanel),
      LockPanel(o.LockPanel),
      NewTag(o.NewTag) {}

GearCardSlot::~GearCardSlot() { UnsetGearCard(); }

WorldEntity* GearCardSlot::CardEntity() const {
    return _gearCard != nullptr ? CardEnv::Of(*this).Entity(_gearCard->GetGearEid()) : nullptr;
}

// Attaches the card only: no listener is added and the new mark is not refreshed, which
// SetGearCard does on top of this. A null card just empties the pointer.
void GearCardSlot::SetGearCardByCollectBook(UI::GearCard* kCard) {
    _gearCard = kCard;
    if (kCard == nullptr || kCard->gameObject() == nullptr || gameObject() == nullptr) return;
    kCard->gameObject()->SetParent(*gameObject(), false);
    kCard->gameObject()->SetAsFirstSibling();
}

void GearCardSlot::SetSlotScale(float value) { Scale(gameObject(), value); }

void GearCardSlot::SetLocalPosition(Engine::Vector3 vecLocalPosition) {
    if (gameObject() != nullptr) gameObject()->SetLocalPosition(vecLocalPosition);
}

void GearCardSlot::SetGearCard(UI::GearCard* card) {
    SetGearCardByCollectBook(card);
    if (WorldEntity* e = CardEntity()) e->AddWorldConfNewAddedListener(static_cast<IWorldConfNewAddedListener*>(this));
    UpdateNewTag();
}

void GearCardSlot::UnsetGearCard() {
    if (WorldEntity* e = CardEntity())
        e->RemoveWorldConfNewAddedListener(static_cast<IWorldConfNewAddedListener*>(this));
    // Cleared last, because CardEntity() finds the entity to unregister from through this pointer.
    _gearCard = nullptr;
}

// With no entity the tag keeps the state it had. Otherwise it shows only if the component is
// present and its value is true.
void GearCardSlot::UpdateNewTag() {
    WorldEntity* e = CardEntity();
    if (e == nullptr || gameObject() == nullptr) return;
    Show(NewTag.Resolve(*gameObject()), e->hasWorldConfNewAdded() && e->worldConfNewAdded().Value);
}

void GearCardSlot::OnWorldConfNewAdded(WorldEntity*, bool) { UpdateNewTag(); }

void GearCardSlot::SetActiveSelectMarkPanel(bool on) const {
    if (gameObject() != nullptr) Show(SelectMarkPanel.Resolve(*gameObject()), on);
}

void GearCardSlot::SetActiveLockPanel(bool on) const {
    if (gameObject() != nullptr) Show(LockPanel.Resolve(*gameObject()), on);
}

// ---- MonsterCardSlot ----

MonsterCardSlot::MonsterCardSlot(const MonsterCardSlot& o)
    : Engine::Behaviour(o), IWorldConfNewAddedListener(), SelectMarkPanel(o.SelectMarkPanel), NewTag(o.NewTag) {}

MonsterCardSlot::~MonsterCardSlot() { UnsetMonsterCard(); }

// The entity is found by the card's monster ID, so a card whose ID is still empty has none.
WorldEntity* MonsterCardSlot::ItemEntity() const {
    World::WorldFacade* w = CardEnv::Of(*this).facade;
    return w != nullptr && _monsterCard != nullptr && !_monsterCard->GetMonsterID().empty()
               ? w->GetItemEntity(_monsterCard->GetMonsterID())
               : nullptr;
}

void MonsterCardSlot::Initialize(Engine::Vector2 vecCellSize, float fCardSlotScale) {
    if (auto* rt = gameObject() != nullptr ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr) {
        // With both anchors on the top left corner, sizeDelta is the slot's full size rather than
        // an addition to the parent's. A cell of 100 by 120 at scale 0.5 then appears as 50 by 60.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = vecCellSize;
    }
    SetSlotScale(fCardSlotScale);
}

void MonsterCardSlot::SetMonsterCard(UI::MonsterCard* card) {
    // The old registration goes first, so setting the same card twice still leaves one.
    UnsetMonsterCard();
    _monsterCard = card;
    if (card == nullptr || card->gameObject() == nullptr || gameObject() == nullptr) return;
    card->gameObject()->SetParent(*gameObject(), false);
    card->gameObject()->SetAsFirstSibling();
    // The entity is remembered so that unsetting reaches the one registered on, even if the card's
    // monster ID has changed since.
    if ((_listened = ItemEntity()) != nullptr)
        _listened->AddWorldConfNewAddedListener(static_cast<IWorldConfNewAddedListener*>(this));
    UpdateNewTag();
}

void MonsterCardSlot::UnsetMonsterCard() {
    if (_listened != nullptr && _listened->isEnabled())
        _listened->RemoveWorldConfNewAddedListener(static_cast<IWorldConfNewAddedListener*>(this));
    _listened = nullptr;
    _monsterCard = nullptr;
}

void MonsterCardSlot::SetSlotScale(float value) { Scale(gameObject(), value); }

void MonsterCardSlot::SetActiveSelectMarkPanel(bool on) const {
    if (gameObject() != nullptr) Show(SelectMarkPanel.Resolve(*gameObject()), on);
}

void MonsterCardSlot::SetLocalPosition(Engine::Vector3 position) {
    if (gameObject() != nullptr) gameObject()->SetLocalPosition(position);
}

void MonsterCardSlot::UpdateNewTag() {
    WorldEntity* e = ItemEntity();
    if (e == nullptr || gameObject() == nullptr) return;
    Show(NewTag.Resolve(*gameObject()), World::WorldFacade::IsWorldConfNewAdded(*e));
}

// The passed value is ignored; the refresh reads the state from the entity again.
void MonsterCardSlot::OnWorldConfNewAdded(WorldEntity*, bool) { UpdateNewTag(); }

}  // namespace UI::CardSlots
