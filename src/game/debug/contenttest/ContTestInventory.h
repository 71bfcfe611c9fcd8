#pragma once
// The console's common inventory ("ContTest/Common/Inventory"): the account's held items of
// one category, a row each ("ContTest/Common/InventoryItem"), with selling, clearing the new
// mark and using them through the ordinary inventory calls; and the single picker
// ("ContTest/Common/SinglePicker"), a list of named choices that hands the chosen one's
// parameters to its opener.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "platform/ecs/Event.h"

namespace Ecs {
class GroupBase;
}

class WorldEntity;
namespace GameData::JsonObject {
class Item;
}

namespace Debug::ContTest {

inline constexpr const char* kRowLoading = "ContTestCommonInventoryItemRow";
inline constexpr const char* kNotEnoughPiecesText = "사용 개수 부족: {0} < {1}";
inline constexpr const char* kPotCostMissingText = "항아리 깨기 재료 부족: {0}";
inline constexpr const char* kPotCostUsedText = "항아리 깨기 재료 사용: {0}";
inline constexpr const char* kPotHammer = "ITEM_POT_HAMMER";

// The picks of a selectable item held `count` times among `choices` valuables: each draw's index
// counted, the indices in the order first drawn. `draw(n)` gives an index in [0, n).
std::vector<std::pair<std::int32_t, std::int32_t>> SelectablePicks(
    std::int32_t count, std::int32_t choices, const std::function<std::int32_t(std::int32_t)>& draw);
// Times a piece item is used: held count divided by the use count, whole (0 for a use count of 0).
std::int32_t PieceUseTimes(std::int32_t held, std::int32_t useCount);

class ContTestCommonInventory final : public ContTestWindowBase,
                                      public IWorldInvenAnyItemIDListener,
                                      public IWorldInvenAnyItemCountListener {
public:
    static constexpr const char* kPath = "Common/Inventory";
    static constexpr const char* kRowTemplate = "ContTest/Common/InventoryItem";
    ContTestCommonInventory() = default;
    ContTestCommonInventory(const ContTestCommonInventory& o) : ContTestWindowBase(o), ItemRows(o.ItemRows) {}
    ~ContTestCommonInventory() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestCommonInventory>(*this);
    }

    Engine::ObjectRef ItemRows;

    void Start() override;
    // The category shown ("" or "NULL_VAL": every category) and a rebuild.
    void SetItems(const std::string& itemCat);
    void UpdateItemRows();
    const std::string& itemCat() const { return _itemCat; }

    void OnWorldInvenAnyItemID(WorldEntity*, const std::string&) override { UpdateItemRows(); }
    void OnWorldInvenAnyItemCount(WorldEntity*, std::int32_t) override { UpdateItemRows(); }
    void OnItemEntityRemoved() { UpdateItemRows(); }

private:
    void StopListening();
    std::string _itemCat = "NULL_VAL";
    WorldEntity* _addListenerE = nullptr;
    Ecs::GroupBase* _itemGroupE = nullptr;  // the group followed, once it is
    Ecs::HandlerToken removedToken_ = 0;
};

class ContTestCommonInventoryItemRow final : public Engine::Behaviour,
                                             public IWorldInvenAnyItemCountListener,
                                             public IWorldConfNewAddedListener {
public:
    ContTestCommonInventoryItemRow() = default;
    ContTestCommonInventoryItemRow(const ContTestCommonInventoryItemRow& o);
    ~ContTestCommonInventoryItemRow() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestCommonInventoryItemRow>(*this);
    }

    Engine::ObjectRef ItemID, ItemName, ItemCount, ItemNew;
    Engine::ObjectRef Sell1Button, SellAllButton, UnitPieceUseButton, GachaPieceUseButton, GachaTicketUseButton,
        StageDropUseButton, ValuBoxUseButton, SelectableUseButton, UnNewButton;

    const GameData::JsonObject::Item* Item() const { return _dItem; }
    void Start() override;
    void SetItem(const GameData::JsonObject::Item& dItem);
    void UpdateItemStatus();

    void OnWorldInvenAnyItemCount(WorldEntity* entity, std::int32_t value) override;
    void OnWorldConfNewAdded(WorldEntity*, bool) override { UpdateItemStatus(); }

    void OnSell1ButtonPressed() { SellItem(1); }
    void OnSellAllButtonPressed();
    void OnUnNewButtonPressed();
    void OnUnitPieceUseButtonPressed();
    void OnGachaPieceUseButtonPressed();
    void OnGachaTicketUseButtonPressed();
    void OnStageDropUseButtonPressed();
    void OnValuBoxUseButtonPressed();
    void OnSelectableUseButtonPressed();
    void OnPotOpenCost1ButtonPressed() { OpenPot(1, 1); }
    void OnPotOpenCost2ButtonPressed() { OpenPot(1, 2); }
    void SellItem(std::int32_t count);
    void OpenPot(std::int32_t count, std::int32_t costNo);

private:
    std::int32_t Held() const;
    WorldEntity* ItemEntity() const;
    void Wire(const Engine::ObjectRef& ref, void (ContTestCommonInventoryItemRow::*handler)());
    const GameData::JsonObject::Item* _dItem = nullptr;
    WorldEntity* _newMarkE = nullptr;  // the item entity whose new mark the row follows
    WorldEntity* _itemCountListenerE = nullptr;
    std::vector<std::pair<UI::AnimationButton*, std::uint64_t>> wired_;
};

class ContTestCommonSinglePicker final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Common/SinglePicker";
    static constexpr const char* kChoiceTemplate = "ContTest/Common/SinglePickerItemBtn";
    ContTestCommonSinglePicker() = default;
    ContTestCommonSinglePicker(const ContTestCommonSinglePicker& o) : ContTestWindowBase(o), ItemRows(o.ItemRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestCommonSinglePicker>(*this);
    }

    Engine::ObjectRef ItemRows;
    ContTestButtonEvent OnPickItem;

    void ClearItems();
    // A choice button under ItemRows showing `name` and handing back `prms` itself.
    void AddItem(const std::string& name, std::shared_ptr<ContTestButtonParams> prms);
    void OnItemButtonPressed(const ContTestButtonParams& prms);
};

}  // namespace Debug::ContTest
