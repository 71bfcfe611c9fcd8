/*
 * Adapts cards, card slots and member state panels to the interfaces the party screens use. Each
 * link is a component on the same object as its target and holds a raw pointer to it; the static
 * On functions find or add the link and set that pointer. Card events are passed on with the link
 * as sender, and calls go the other way to the target. Without a target, most calls do nothing or
 * return a neutral value.
 */
#include "game/ui/party/UnitCardLinks.h"

#include "game/meta/AssetService.h"

#include "contexts/WorldEntity.h"
#include "game/ui/cards/BattleCovers.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/party/boards/MemberState.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::Party {
namespace {

// Drops z; the party events carry two-dimensional positions.
Engine::Vector2 Flat(const Engine::Vector3& p) { return {p.x, p.y}; }

}  // namespace

// Looking for an existing link first keeps Connect from running twice on a card, which would raise
// every forwarded event twice.
UnitCardLink& UnitCardLink::On(UnitCard::UnitCard& card) {
    if (UnitCardLink* link = Of(&card)) return *link;
    auto& link = card.gameObject()->AddComponent<UnitCardLink>();
    link.Connect(card);
    return link;
}

UnitCardLink* UnitCardLink::Of(UnitCard::UnitCard* card) {
    if (!card || !card->gameObject()) return nullptr;
    auto* link = card->gameObject()->GetComponent<UnitCardLink>();
    // A link counts only when it is connected to this very card; a fresh one from Clone has a null
    // card_.
    return link && link->card_ == card ? link : nullptr;
}

// The listeners capture this and are not removed here, so the link has to live for as long as the
// card raises events.
void UnitCardLink::Connect(UnitCard::UnitCard& card) {
    card_ = &card;
    card.PointerDownEvent.AddListener([this](UnitCard::UnitCard*) { events_.pointerDown.Invoke(*this); });
    card.PointerUpEvent.AddListener([this](UnitCard::UnitCard*) { events_.pointerUp.Invoke(*this); });
    card.ClickEvent.AddListener([this](UnitCard::UnitCard*) { events_.click.Invoke(*this); });
    card.EndDragEvent.AddListener([this](UnitCard::UnitCard*) { events_.endDrag.Invoke(*this); });
    card.BeginDragEvent.AddListener([this](UnitCard::UnitCard*, Engine::Vector3 p) { events_.beginDrag.Invoke(*this, Flat(p)); });
    card.DragEvent.AddListener([this](UnitCard::UnitCard*, Engine::Vector3 p) { events_.drag.Invoke(*this, Flat(p)); });
    card.HoldEvent.AddListener([this](UnitCard::UnitCard*, Engine::Vector3 p) { events_.hold.Invoke(*this, Flat(p)); });
}

std::int32_t UnitCardLink::UnitEid() const { return card_ ? card_->UnitEid() : -1; }

// Empty when there is no card, no unit entity or no guid on the entity.
std::string UnitCardLink::UnitGuid() const {
    WorldEntity* e = card_ ? card_->GetUnitEntity() : nullptr;
    return e && e->hasWorldUnitGuid() ? e->worldUnitGuid().Value : std::string();
}

void UnitCardLink::SetHoldTime(float seconds) {
    if (card_) card_->HoldTime = seconds;
}

void UnitCardLink::SetDragThreshold(float x, float y) {
    if (card_) card_->Threshold = {x, y};
}

// The animator is looked up on the link's own object, which is also the card's; without one the
// trigger is dropped.
void UnitCardLink::SetAnimatorTrigger(const std::string& trigger) {
    if (auto* animator = gameObject()->GetComponent<Engine::ParamAnimator>()) animator->SetTrigger(trigger);
}

void UnitCardLink::SetRegionIconEffectGrade(std::int32_t grade) {
    if (card_) card_->SetRegionIconEffectGrade(grade);
}

void UnitCardLink::SetActivePowerPanel(bool active) {
    if (card_) card_->SetIsActivePowerPanel(active);
}

UnitCardSlotLink* UnitCardSlotLink::On(Engine::SceneObject& slotObject) {
    if (auto* link = slotObject.GetComponent<UnitCardSlotLink>()) return link;
    auto* slot = slotObject.GetComponent<UnitCard::UnitCardSlot>();
    if (!slot) return nullptr;
    auto& link = slotObject.AddComponent<UnitCardSlotLink>();
    link.slot_ = slot;
    return &link;
}

bool UnitCardSlotLink::IsInFieldSlot() const { return slot_ && slot_->IsInFieldSlot; }
std::int32_t UnitCardSlotLink::Index() const { return slot_ ? slot_->Index : 0; }
SlotState UnitCardSlotLink::State() const {
    // The two state enums are converted by number, so their values must stay aligned. A link
    // without a slot reports Locked.
    return slot_ ? static_cast<SlotState>(static_cast<std::int32_t>(slot_->GetState())) : SlotState::Locked;
}
void UnitCardSlotLink::SetState(SlotState state) {
    if (slot_) slot_->SetState(static_cast<UnitCard::UnitCardSlot::State>(static_cast<std::int32_t>(state)));
}
IPartyUnitCard* UnitCardSlotLink::GetUnitCard() const {
    UnitCard::UnitCard* card = slot_ ? slot_->GetUnitCard() : nullptr;
    return card ? &UnitCardLink::On(*card) : nullptr;
}
IPartyUnitCard* UnitCardSlotLink::ReplaceUnitCard(IPartyUnitCard* card, const std::string& partyID) {
    if (!slot_) return nullptr;
    // A null card, or one that is not a UnitCardLink, becomes null here, and the slot is then
    // given no card. The card that was in the slot comes back wrapped in its link.
    auto* link = dynamic_cast<UnitCardLink*>(card);
    UnitCard::UnitCard* previous = slot_->ReplaceUnitCard(link ? &link->Card() : nullptr, partyID);
    return previous ? &UnitCardLink::On(*previous) : nullptr;
}

MemberStatePanelLink* MemberStatePanelLink::On(Engine::SceneObject& panelObject) {
    if (auto* link = panelObject.GetComponent<MemberStatePanelLink>()) return link;
    auto* panel = panelObject.GetComponent<MemberStatePanel>();
    if (!panel) return nullptr;
    auto& link = panelObject.AddComponent<MemberStatePanelLink>();
    link.panel_ = panel;
    return &link;
}

void MemberStatePanelLink::Init(const std::string& battleName, const std::string& partyID) {
    if (panel_) panel_->Init(battleName, partyID);
}

void MemberStatePanelLink::SetUnitEntity(std::int32_t worldUnitEid) {
    if (!panel_) return;
    // A negative id skips the entity lookup and goes straight to unbinding.
    if (WorldEntity* unit = worldUnitEid >= 0 ? CardEnv::Of(*this).Entity(worldUnitEid) : nullptr)
        panel_->SetUnitEntity(*unit);
    else
        panel_->UnsetUnitEntity();
}

void MemberStatePanelLink::UnsetUnitEntity() {
    if (panel_) panel_->UnsetUnitEntity();
}

// Yields -1 when nothing is bound or the unit has no id, a value SetUnitEntity takes as "unbind".
std::int32_t MemberStatePanelLink::BoundUnitEid() const {
    WorldEntity* unit = panel_ ? panel_->GetUnitEntity() : nullptr;
    return unit && unit->hasId() ? unit->id().Value : -1;
}

// Resolved anew on each call rather than cached, and null if the panel, the referenced object or
// its cover component is absent.
UnitCard::JoinCooltimeCover* MemberStatePanelLink::Cover() const {
    Engine::SceneObject* object = panel_ ? panel_->JoinCooltimeCover.Resolve(*panel_->gameObject()) : nullptr;
    return object ? object->GetComponent<UnitCard::JoinCooltimeCover>() : nullptr;
}

bool MemberStatePanelLink::IsJoinAvail() const {
    UnitCard::JoinCooltimeCover* cover = Cover();
    return !cover || cover->IsJoinAvail();
}

void MemberStatePanelLink::ForceSetMaxJoinCooltime() {
    if (UnitCard::JoinCooltimeCover* cover = Cover()) cover->ForceSetMaxJoinCooltime();
}

void MemberStatePanelLink::SetAnimationState(const std::string& name) {
    if (UnitCard::JoinCooltimeCover* cover = Cover()) cover->SetAnimationState(name);
}

IPartyUnitCard* CreatePartyUnitCard(Meta::IEngineAssetService& assets, Engine::SceneObject& parent, WorldEntity& unit) {
    auto prefab = assets.LoadAssetPrefabUI("UnitCard/UnitCard");
    if (!prefab) return nullptr;
    Engine::SceneObject& object = prefab->CreateInst(parent, false);
    auto* card = object.GetComponent<UnitCard::UnitCard>();
    if (card == nullptr) {
        // The instance is already a child of the parent at this point, so it has to be removed or
        // a useless object would stay in the scene.
        parent.DestroyChild(object);
        return nullptr;
    }
    // The unit is set before the object is hidden, and the link is added last. The caller shows
    // the card when it is needed.
    card->SetUnitEntity(&unit);
    object.SetActive(false);
    return &UnitCardLink::On(*card);
}

}  // namespace UI::Party
