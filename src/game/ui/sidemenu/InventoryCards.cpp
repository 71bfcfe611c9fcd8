/*
 * Fills the inventory's card grid and keeps the badge of its slots in step with the account's item
 * counts. The grid is emptied by Initialize, which also sets the press callback, then takes one
 * slot and card per Add; UpdateContentSize belongs after the last Add because it works from the
 * cards made. A slot hands its valuable to that callback when pressed. It also registers itself on
 * a world listener entity, so a count change reaches it directly and it works out its badge again,
 * and its destructor ends that registration.
 */
#include "game/ui/sidemenu/InventoryCards.h"

#include <exception>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/sidemenu/SideMenuData.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI::SideMenu {

InventoryCardSlot::~InventoryCardSlot() {
    // The listener entity holds a plain pointer to this slot, so the slot must be taken off before
    // it dies. The component is checked first, as the entity may no longer carry it.
    if (listener_ != nullptr && listener_->hasWorldInvenAnyItemCountListener())
        listener_->RemoveWorldInvenAnyItemCountListener(this);
}

void InventoryCardSlot::Awake() {
    // Binding happens once; a second run would add another click listener and report each press
    // twice.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    if (auto* button = Button.ResolveComponent<Engine::Button>(*gameObject()))
        button->onClick.AddListener([this] {
            // The callback and valuable are read at press time, so Initialize may run after this
            // binding or replace both later. An unset callback makes the press do nothing.
            if (onClick_) onClick_(valuable_);
        });
    if (auto* badge = BadgeDot.ResolveComponent<Badge::BadgeDot>(*gameObject())) {
        // Manual mode comes first, since from here on RefreshBadge alone decides the dot through
        // SetManualOn.
        badge->Manual = true;
        badge->SetManualOn(false);
    }
}

void InventoryCardSlot::Initialize(ZR::Types::Valu::ValuObj valuable, ClickCallback onClick, float scale) {
    valuable_ = std::move(valuable);
    onClick_ = std::move(onClick);
    if (gameObject() != nullptr) {
        if (auto* rect = gameObject()->GetComponent<Engine::RectTransform>()) rect->localScale = {scale, scale};
        if (Engine::SceneObject* button = Button.Resolve(*gameObject()))
            if (auto* rect = button->GetComponent<Engine::RectTransform>()) rect->localScale = {scale, scale};
    }
    // Repeated calls register once, because Listen returns early when a listener is already kept.
    // The badge is refreshed right after, as no count change may arrive to set its first state.
    Listen();
    RefreshBadge();
}

void InventoryCardSlot::SetInventoryCard(Engine::SceneObject& card) {
    if (gameObject() == nullptr) return;
    card.SetParent(*gameObject(), false);
    card.SetAsFirstSibling();
}

// Any missing link (no item in the valuable, no item row, no world) answers false, which leaves
// the badge off. An item without a held entity or count component counts as 0. With a gpCount of
// 50, holding 50 is enough and 49 is not.
bool InventoryCardSlot::IsUsable() const {
    if (!valuable_.ITM || gameObject() == nullptr) return false;
    const auto* item = SideMenuRow<GameData::JsonObject::Item>(gameObject(), valuable_.ITM->itemID);
    World::WorldFacade* f = SideMenuEnv::Of(*gameObject()).world;
    if (item == nullptr || item->category != "gachapiece" || f == nullptr) return false;
    WorldEntity* held = f->GetItemEntity(valuable_.ITM->itemID);
    const int count = held != nullptr && held->hasWorldInvenItemCount() ? held->worldInvenItemCount().Value : 0;
    return count >= item->gpCount;
}

void InventoryCardSlot::OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t) {
    // The notice comes for any item of the account, so the slot drops those that are not about its
    // own item id.
    if (entity == nullptr || !valuable_.ITM || !entity->hasWorldInvenItemID() ||
        entity->worldInvenItemID().Value != valuable_.ITM->itemID)
        return;
    RefreshBadge();
}

void InventoryCardSlot::RefreshBadge() {
    if (gameObject() == nullptr) return;
    if (auto* badge = BadgeDot.ResolveComponent<Badge::BadgeDot>(*gameObject())) badge->SetManualOn(IsUsable());
}

void InventoryCardSlot::Listen() {
    if (listener_ != nullptr || gameObject() == nullptr) return;
    if (WorldEntity* l = SideMenuListener(gameObject())) {
        l->AddWorldInvenAnyItemCountListener(this);
        listener_ = l;
    }
}

void InventoryCardSlotGrid::Awake() {
    if (gameObject() == nullptr) return;
    // Row height and position are taken here, before UpdateContentSize changes the height; they
    // are the base for later sizing and for going back to the starting position.
    if (const auto* rect = gameObject()->GetComponent<Engine::RectTransform>()) {
        rowHeight_ = rect->height();
        y_ = rect->anchoredPosition.y;
    }
    // A layout without a fixed, positive column count leaves columns_ at 1, so the division in
    // UpdateContentSize never meets zero.
    if (const auto* grid = gameObject()->GetComponent<Engine::GridLayoutGroup>();
        grid != nullptr && grid->constraint == Engine::GridLayoutGroup::Constraint::FixedColumnCount &&
        grid->constraintCount > 0)
        columns_ = grid->constraintCount;
}

void InventoryCardSlotGrid::Clear() {
    // Cards go before slots because each card is a child of its slot. An object that is already
    // gone or has no parent is skipped.
    for (auto* list : {&cards_, &slots_})
        for (const UI::CreatedObject& c : *list)
            if (Engine::SceneObject* o = c.get(); o != nullptr && o->parent() != nullptr) o->parent()->DestroyChild(*o);
    cards_.clear();
    slots_.clear();
}

void InventoryCardSlotGrid::Initialize(InventoryCardSlot::ClickCallback onClick) {
    Clear();
    onClick_ = std::move(onClick);
}

void InventoryCardSlotGrid::Add(const ZR::Types::Valu::ValuObj& valuable) {
    const auto& instantiate = SideMenuEnv::Of(*this).instantiate;
    Engine::SceneObject* slotObject =
        instantiate && gameObject() != nullptr ? instantiate(kSlotTemplate, *gameObject()) : nullptr;
    auto* slot = slotObject != nullptr ? slotObject->GetComponent<InventoryCardSlot>() : nullptr;
    if (slot == nullptr) {
        ZR::Log::Warning(std::string("inventory: no card slot template ") + kSlotTemplate);
        // An instantiated object that lacks the slot component is removed again, so no stray child
        // stays in the grid's layout.
        if (slotObject != nullptr && slotObject->parent() != nullptr) slotObject->parent()->DestroyChild(*slotObject);
        return;
    }
    UI::CreatedObject keptSlot;
    keptSlot.Set(slotObject);
    slots_.push_back(keptSlot);
    slot->Initialize(valuable, onClick_, m_fValuCardSlotScale);
    Engine::SceneObject* card = nullptr;
    // An exception while making one card is logged and ends this Add only, so the rest of the list
    // can still be filled.
    try {
        card = UI::ValuCardGrid::CreateValuCardByInventory(valuable, *slotObject);
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("inventory: no card for a valuable: ") + e.what());
    }
    if (card == nullptr) return;
    slot->SetInventoryCard(*card);
    UI::CreatedObject keptCard;
    keptCard.Set(card);
    cards_.push_back(keptCard);
}

void InventoryCardSlotGrid::UpdateContentSize() {
    auto* rect = gameObject() != nullptr ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const auto count = static_cast<int>(CardCount());
    // Rounds up to whole rows: 12 cards in 5 columns give (12 + 4) / 5 = 3 rows, so the height
    // becomes twice the row height.
    const int rows = (count + columns_ - 1) / columns_;
    rect->SetSizeWithCurrentAnchors(1, rowHeight_ * static_cast<float>(rows - 1));
}

void InventoryCardSlotGrid::UpdateContentPosition() {
    if (auto* rect = gameObject() != nullptr ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr)
        rect->anchoredPosition.y = y_;
}

std::size_t InventoryCardSlotGrid::CardCount() const {
    std::size_t n = 0;
    // Counts only cards whose object still exists, not every handle kept.
    for (const UI::CreatedObject& c : cards_)
        if (c) ++n;
    return n;
}

}  // namespace UI::SideMenu
