#pragma once
// The alchemist house, a village building shown in place under the village hub
// ("AlchemistHouse/AlchemistHouse"): the player's monster cards (inventory items of the enchant
// category) in a scrolled grid that keeps card objects only for the cells in sight, a card's
// detail popup ("AlchemistHouse/MonsterCardDetailInfo") and the sale of whole stacks for gold
// ("AlchemistHouse/MonsterCardSellPopup", "inven/sellItems").
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/cards/ItemCardSlots.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/VillagePorts.h"
#include "game/ui/gear/Blacksmith.h"
#include "platform/engine/ObjectRef.h"

namespace UI {
class MonsterCard;
}

namespace UI::Gear {

// ---- the card list ----

// What the card list's order reads of one held monster card.
struct MonsterCardKey {
    std::string itemID;
    std::int32_t grade = 0;    // the grade name's value (higher is better)
    std::string name;          // the name text
    double lastAddDate = 0;    // when the stack last grew
};
// The cards in display order: by acquire time (older first), by class (higher grade first) or
// by name (A to Z) for `Ascend`, each comparison reversed for `Descend`; ties fall back to the
// name, and any other sort type keeps the list's order.
std::vector<std::string> SortMonsterCards(std::vector<MonsterCardKey> cards, UI::CardSlots::SortType type,
                                          UI::CardSlots::SortOrderType order);
// The held monster cards of the account (enchant items held above 0, game-data table order),
// ordered by a sort menu's choice.
std::vector<std::string> HeldMonsterCards(Engine::ServiceSet* at, UI::CardSlots::SortType type,
                                          UI::CardSlots::SortOrderType order);
// The gold of selling whole stacks: the sum of held count × the item's sell price, capped at the
// largest 32-bit value.
std::int32_t MonsterCardSellPrice(Engine::ServiceSet* at, const std::vector<std::string>& itemIDs);

// ---- the grid ----

class MonsterCardClickEvent : public Engine::UIEvent<UI::MonsterCard*> {};

// One cell of the monster card grid (the cards' kit holds it: the collection book pools it too).
using CardSlots::MonsterCardSlot;

// The scrolled grid of monster cards; it sits on the content rectangle it sizes.
class MonsterCardSlotGrid : public Engine::Behaviour {
public:
    MonsterCardSlotGrid() = default;
    MonsterCardSlotGrid(const MonsterCardSlotGrid& o);
    ~MonsterCardSlotGrid() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterCardSlotGrid>(*this); }

    std::string ItemCardSlotPrefab = "AlchemistHouse/MonsterCardSlot";
    std::string ItemCardPrefab = "Common/Valu/MonsterCard";
    Engine::ObjectRef Viewport, SlotGrid;
    GridPadding Padding;
    Engine::Vector2 CellSize{120, 160};
    Engine::Vector2 Spacing;
    float ItemCardSlotScale = 1.0f;
    MonsterCardClickEvent MonsterCardClick;

    // The list starts at its top (the house shown, the popup opened).
    void ResetScrollPosition();
    // Enabled, the list starts at its top.
    void OnEnable() override { ResetScrollPosition(); }
    void SetAllMonsterID(std::vector<std::string> ids);
    void SetAllSelectedMonsterID(std::vector<std::string> ids);
    void UpdateContentSize();
    void UpdateContent();
    const std::map<std::int32_t, MonsterCardSlot*>& GetCells() const { return _cells; }
    const std::vector<std::string>& AllMonsterID() const { return _allMonsterID; }
    std::size_t PooledSlots() const { return _monsterCardSlotPool.size(); }
    void LateUpdate() override;

private:
    CardGridGeometry Geometry() const { return {gameObject(), Viewport, Padding, CellSize, Spacing}; }
    UI::MonsterCard* GetMonsterCard(const std::string& itemID);
    void ReturnMonsterCard(UI::MonsterCard& card);
    MonsterCardSlot* GetMonsterCardSlot();
    void ReturnMonsterCardSlot(MonsterCardSlot& slot);

    std::map<std::int32_t, MonsterCardSlot*> _cells;
    CardGridPool<MonsterCardSlot> _monsterCardSlotPool;
    CardGridPool<UI::MonsterCard> _monsterCardPool;
    std::vector<std::string> _allMonsterID, _allSelectedMonsterID;
    Engine::Vector3 lastPosition_;
    bool havePosition_ = false;
};

// A grid of the held monster cards with its sort menu and empty notice; it follows every change
// of an inventory count. The house and the sell popup each hold one.
class MonsterCardList : public IWorldInvenAnyItemCountListener {
public:
    Engine::ObjectRef SortMenu, SlotGrid, EmptyMonsterCardInventoryAlarmPanel;

    MonsterCardSlotGrid* Grid(Engine::SceneObject& root) const;
    // Binds the sort menu's events and listens to the counts (once); `changed` runs after each
    // refill the list made on its own.
    void Listen(Engine::SceneObject& root, std::function<void()> changed);
    void StopListening();
    void Refill(Engine::SceneObject& root);
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;
    bool Empty() const { return empty_; }

private:
    Engine::SceneObject* root_ = nullptr;
    WorldEntity* listened_ = nullptr;
    std::function<void()> changed_;
    bool bound_ = false, empty_ = true;
};

class MonsterCardInventory : public Engine::Behaviour, public MonsterCardList {
public:
    MonsterCardInventory() = default;
    MonsterCardInventory(const MonsterCardInventory& o);
    ~MonsterCardInventory() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterCardInventory>(*this); }

    void Start() override;
    void UpdateSlotGrid();
    // Opens the card's detail and clears its item's new mark.
    void OnClickMonsterCard(UI::MonsterCard* card);

private:
    bool started_ = false;
};

// The house shown in place under the village hub.
class AlchemistHouse : public UI::MenuUI, public UI::IVillageInPlaceBuilding {
public:
    static constexpr const char* kTemplate = "AlchemistHouse/AlchemistHouse";
    AlchemistHouse() = default;
    AlchemistHouse(const AlchemistHouse& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AlchemistHouse>(*this); }

    Engine::ObjectRef BackButton, SellButton, Inventory;

    void Awake() override;
    // Hiding clears the new marks of every inventory item.
    void Show(bool value) override;
    void SetBackHandler(std::function<void()> onBack) override;
    void OnAndroidBackButton() override;
    void OnClickOpenMonsterCardSellPopupButton();
    MonsterCardInventory* CardInventory() const;

private:
    std::function<void()> onBack_;
    bool wired_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The sale of whole stacks of monster cards: cards are picked and unpicked, the price follows,
// and a sale spends the stacks and adds the gold at once, before the server's reply.
class MonsterCardSellPopup : public UI::ModalUI, public MonsterCardList {
public:
    static constexpr const char* kTemplate = "AlchemistHouse/MonsterCardSellPopup";
    MonsterCardSellPopup() = default;
    MonsterCardSellPopup(const MonsterCardSellPopup& o);
    ~MonsterCardSellPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterCardSellPopup>(*this); }

    Engine::ObjectRef SellButton, SellPriceText, CloseButton;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Init();
    void OnClickMonsterCard(UI::MonsterCard* card);
    void OnClickSellButton();
    const std::vector<std::string>& Selected() const { return _selectedMonsterCardIDList; }

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() != nullptr ? r.Resolve(*gameObject()) : nullptr; }
    void UpdateSellButton();
    void UpdateSellPriceText();
    std::vector<std::string> _selectedMonsterCardIDList;
    bool wired_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Gear
