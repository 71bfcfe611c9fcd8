#pragma once
// Two more item popups of the inventory: the selectable box, whose choices the player picks (one
// of them, or all boxes spread over them with plus and minus) before opening the boxes with one
// call; and the sale of stored relics of one kind for gold, with an amount slider.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/sidemenu/Inventory.h"

namespace UI::SideMenu {

enum class EMultipleChoiceRewardSelectType { SINGLE_SELECT = 0, MULTIPLE_INCREASE = 1, MULTIPLE_DECREASE = 2 };

// One choice of a selectable box: its icon and either a select button or a count with plus and
// minus.
class MultipleChoiceRewardInfo final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Inven/MultipleChoiceRewardInfo";
    MultipleChoiceRewardInfo() = default;
    MultipleChoiceRewardInfo(const MultipleChoiceRewardInfo& o);
    ~MultipleChoiceRewardInfo() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MultipleChoiceRewardInfo>(*this); }
    Engine::ObjectRef m_kIconBase, m_kCountControlObject, m_kCountText, m_kSelectButtonObject;

    void Initialize(bool onlyInfo, int index, const ZR::Types::Valu::ValuObj& valu, int limitSelectCount, bool multipleChoice,
                    std::function<void(int index, EMultipleChoiceRewardSelectType)> onClickReward);
    void OnClickSelect();
    void OnClickIncrease();
    void OnClickDecrease();
    void UpdateIncrease();
    void UpdateDecrease();
    void SetSelectMark(bool on);
    void SetSelectCount(int n);
    int Index() const { return m_nIndex; }
    int SelectCount() const { return m_nSelectCount; }
    bool Marked() const { return marked_; }
    const ZR::Types::Valu::ValuObj& Valu() const { return m_kValuObj; }

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void SetCountText(int n);
    std::function<void(int, EMultipleChoiceRewardSelectType)> m_funcOnClickReward;
    ZR::Types::Valu::ValuObj m_kValuObj;
    Icons::Icon* m_kRewardIcon = nullptr;
    int m_nMaxPossibleSelectCount = 0, m_nSelectCount = 0, m_nIndex = 0;
    bool marked_ = false, bound_ = false;
};

// The total of the chosen counts after a press on a choice of a box, and how the choices' counts
// and marks change: the rules of the popup, apart from its objects.
struct ChoiceState {
    std::vector<int> counts;
    std::vector<bool> marked;
    int held = 0;
    int last = -1;  // the choice picked last in single choice
    int Total() const;
    // Applies a press on choice i; false when it changes nothing.
    bool Select(int i, EMultipleChoiceRewardSelectType type);
    // {index, count} of every choice with a count above 0, in choice order.
    std::vector<std::pair<int, int>> SelCounts() const;
};

class UIMultipleChoiceRewardPopup final : public UIInventoryPopup {
public:
    static constexpr const char* kTemplate = "Inven/MultipleChoiceRewardBoxSingular";
    static constexpr const char* kLoadingID = "ContTestCommonInventoryItemRow";
    UIMultipleChoiceRewardPopup() = default;
    UIMultipleChoiceRewardPopup(const UIMultipleChoiceRewardPopup& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIMultipleChoiceRewardPopup>(*this); }
    Engine::ObjectRef m_kTotalCountPanelObject, m_kTotalCountText, m_kSingleProductListObject, m_kSingleContentTransform,
        m_kMultipleProductListObject, m_kMultipleContentTransform, m_kCloseButton;

    void Initialize(const ZR::Types::Valu::ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                    const std::string& subNameTextID) override;
    // Information mode lists the choices only (a box's icon elsewhere opens it so).
    void InitializeInfo(const ZR::Types::Valu::ValuObj& valu);
    void SelectReward(int index, EMultipleChoiceRewardSelectType type);
    void OnClickConfirmButton() override;
    int GetTotalSelectRewardCount() const { return state_.Total(); }
    int GetHasRewardBoxCount() const { return state_.held; }
    bool IsMultipleChoice() const { return m_bIsMultipleChoice; }
    const std::vector<MultipleChoiceRewardInfo*>& Rows() const { return rows_; }

private:
    void Setup(bool onlyInfo);
    void UpdateConfirmButton();
    void SetTotalCountText();
    std::vector<MultipleChoiceRewardInfo*> rows_;  // in choice order
    ChoiceState state_;
    bool m_bIsMultipleChoice = false, closeBound_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The sale of stored relics of one kind: how many, and the gold they bring.
class InventoryItemSellPopup final : public ModalUI {
public:
    static constexpr const char* kTemplate = "Inven/InventorySellPopup";
    InventoryItemSellPopup() = default;
    InventoryItemSellPopup(const InventoryItemSellPopup& o);
    ~InventoryItemSellPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<InventoryItemSellPopup>(*this); }
    Engine::ObjectRef m_kSourceIconBase, m_kDestIconBase, m_kCountText, m_kSlider, m_kPlusButton, m_kMinusButton, m_kSellButton,
        m_kSliderTouchBlocker, m_kCloseButton;

    void Initialize(const std::string& relicID);
    void OnClickPlusButton();
    void OnClickMinusButton();
    void OnClickSellButton();
    void OnClickCloseButton() { CloseModal(); }
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    int Value() const;
    std::int64_t GoldShown() const { return gold_; }

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void UpdateSliderValueChanged(float v);
    void UpdateDestItemAmount();
    WorldEntity* GetColdRelicEntity() const;
    std::int64_t PricePerRelic() const;
    // The gold image that flies to the currency strip after a sale.
    static void FlyGold(const Engine::ServiceSet* services);
    std::string m_strRelicID, crID_;
    Icons::Icon *m_kSourceIcon = nullptr, *m_kDestIcon = nullptr;
    std::int64_t gold_ = 0;
    bool bound_ = false, selling_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The slider of a sale of `held` relics: {minimum, maximum, value}; a single relic's slider
// cannot be dragged (minimum 0, value 1).
struct SaleSlider {
    int minimum = 0, maximum = 0, value = 0;
    bool blocked = false;
};
SaleSlider SaleSliderFor(int held);

}  // namespace UI::SideMenu
