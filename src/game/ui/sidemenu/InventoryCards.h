#pragma once
// The inventory's card slots and their grid, offered beside the icon grid the inventory shows:
// a slot holds one valuable's inventory card under its button, gives the valuable to its
// callback when pressed, and marks a gacha piece the account holds enough of to use; the grid
// lays out such slots in fixed columns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/types/Valu.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "platform/engine/ObjectRef.h"

namespace UI::SideMenu {

class InventoryCardSlot final : public UI::ValuCardSlot, public IWorldInvenAnyItemCountListener {
public:
    using ClickCallback = std::function<void(const ZR::Types::Valu::ValuObj& valuable)>;
    InventoryCardSlot() = default;
    // A copy holds no valuable and listens to nothing yet.
    InventoryCardSlot(const InventoryCardSlot& o)
        : UI::ValuCardSlot(o), IWorldInvenAnyItemCountListener(), Button(o.Button), BadgeDot(o.BadgeDot) {}
    ~InventoryCardSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<InventoryCardSlot>(*this); }

    Engine::ObjectRef Button;    // an engine button
    Engine::ObjectRef BadgeDot;  // put in manual mode, off at first

    void Awake() override;
    void Initialize(ZR::Types::Valu::ValuObj valuable, ClickCallback onClick, float scale);
    // The card goes first under the slot.
    void SetInventoryCard(Engine::SceneObject& card);
    // On when the valuable is a gacha piece of which the account holds at least a use's count.
    bool IsUsable() const;
    const ZR::Types::Valu::ValuObj& Valuable() const { return valuable_; }
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;

private:
    void RefreshBadge();
    void Listen();
    ZR::Types::Valu::ValuObj valuable_;
    ClickCallback onClick_;
    WorldEntity* listener_ = nullptr;
    bool bound_ = false;
};

class InventoryCardSlotGrid final : public Engine::Behaviour {
public:
    static constexpr const char* kSlotTemplate = "Common/Valu/InventoryCardSlot";
    InventoryCardSlotGrid() = default;
    // A copy has made no slot yet.
    InventoryCardSlotGrid(const InventoryCardSlotGrid& o)
        : Engine::Behaviour(o), m_fValuCardSlotScale(o.m_fValuCardSlotScale) {}
    ~InventoryCardSlotGrid() override { Clear(); }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<InventoryCardSlotGrid>(*this); }

    float m_fValuCardSlotScale = 1.0f;

    // Takes the row height, the column count of its grid layout and its vertical place as made.
    void Awake() override;
    // Destroys the slots and cards made so far; presses go to the callback from now on.
    void Initialize(InventoryCardSlot::ClickCallback onClick);
    // A slot with the valuable's inventory card; nothing for a valuable without one.
    void Add(const ZR::Types::Valu::ValuObj& valuable);
    // The height of the rows beyond the first (the first row is the height as made).
    void UpdateContentSize();
    void UpdateContentPosition();
    std::size_t CardCount() const;

private:
    void Clear();
    InventoryCardSlot::ClickCallback onClick_;
    std::vector<UI::CreatedObject> slots_, cards_;
    float rowHeight_ = 0.0f;
    int columns_ = 1;
    float y_ = 0.0f;
};

}  // namespace UI::SideMenu
