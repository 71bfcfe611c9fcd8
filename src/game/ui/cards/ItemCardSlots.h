#pragma once
// The card slots of the item card grids: one cell holding a gear card or a monster card, with a
// new-tag that follows the new-item mark of the card's gear or item, and a selection mark (the
// gear slot also a lock mark). The blacksmith's and the alchemist's grids hold them, and the
// collection book's gear and monster catalogues pool them for their cells.
#include <cstdint>
#include <memory>

#include "contexts/WorldComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI {
class GearCard;
class MonsterCard;
}  // namespace UI

namespace UI::CardSlots {

// One cell of a gear card grid: the card it holds, a new-tag, a selection mark and a lock mark.
class GearCardSlot : public Engine::Behaviour, public IWorldConfNewAddedListener {
public:
    GearCardSlot() = default;
    GearCardSlot(const GearCardSlot& o);
    ~GearCardSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearCardSlot>(*this); }

    Engine::ObjectRef SelectMarkPanel, LockPanel, NewTag;

    // Holds the card under the slot's rectangle (local placement) as its first child.
    void SetGearCardByCollectBook(UI::GearCard* kCard);
    void SetSlotScale(float value);
    void SetLocalPosition(Engine::Vector3 vecLocalPosition);
    // As SetGearCardByCollectBook, then follows the new-added mark of the card's gear.
    void SetGearCard(UI::GearCard* card);
    void UnsetGearCard();
    void UpdateNewTag();
    void OnWorldConfNewAdded(WorldEntity* entity, bool value) override;

    UI::GearCard* GetGearCard() const { return _gearCard; }
    std::int32_t SlotIndex() const { return m_nSlotIndex; }
    void SetSlotIndex(std::int32_t i) { m_nSlotIndex = i; }
    void SetActiveSelectMarkPanel(bool on) const;
    void SetActiveLockPanel(bool on) const;
    void CleanUp() {}

private:
    WorldEntity* CardEntity() const;
    UI::GearCard* _gearCard = nullptr;
    std::int32_t m_nSlotIndex = 0;
};

// One cell of a monster card grid: the card it holds, a selection mark and the new mark of the
// card's item.
class MonsterCardSlot : public Engine::Behaviour, public IWorldConfNewAddedListener {
public:
    MonsterCardSlot() = default;
    MonsterCardSlot(const MonsterCardSlot& o);
    ~MonsterCardSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterCardSlot>(*this); }

    Engine::ObjectRef SelectMarkPanel, NewTag;

    // Anchors the slot's rectangle at its parent's top-left corner, a cell large, at `fCardSlotScale`.
    void Initialize(Engine::Vector2 vecCellSize, float fCardSlotScale);
    void SetMonsterCard(UI::MonsterCard* card);
    void UnsetMonsterCard();
    UI::MonsterCard* GetMonsterCard() const { return _monsterCard; }
    void SetSlotScale(float value);
    void SetSlotIndex(std::int32_t i) { m_nSlotIndex = i; }
    std::int32_t SlotIndex() const { return m_nSlotIndex; }
    void SetActiveSelectMarkPanel(bool on) const;
    void SetLocalPosition(Engine::Vector3 position);
    void UpdateNewTag();
    void OnWorldConfNewAdded(WorldEntity* entity, bool value) override;
    void CleanUp() {}

private:
    WorldEntity* ItemEntity() const;
    UI::MonsterCard* _monsterCard = nullptr;
    WorldEntity* _listened = nullptr;
    std::int32_t m_nSlotIndex = 0;
};

}  // namespace UI::CardSlots
