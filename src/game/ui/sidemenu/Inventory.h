#pragma once
// The inventory: the full-screen menu "Inven/Inventory" listing the account's stored
// currencies, items, stored relics and stored gear in one icon grid with three filters, and the
// item popups its icons open: the plain information popup, the enchant item's detail, and the use
// popups with an amount slider and press-and-hold steppers (stage-drop items and value boxes;
// gacha pieces, unit pieces and gacha tickets).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/sidemenu/InventoryRules.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI::Icons {
class Icon;
class IconImage;
}  // namespace UI::Icons
namespace UI::IconInfos {
class IconInfo;
}

namespace UI::SideMenu {

enum class EInventoryFilter { ALL = 0, ITEM = 1, GEAR = 2 };
enum class EInventoryPopupType { NONE = 0, CURRENCY_POPUP = 1, INVEITEM_POPUP = 2, GEAR_POPUP = 3, RELIC_POPUP = 4 };

// The press-and-hold stepper beside a button (plus and minus of the amount slider).
class UIRepeatEventButton final : public Engine::Behaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIRepeatEventButton>(*this); }
    float m_fDelayDuration = 1.0f, m_fPressedDuration = 0.16f;
    void Initialize(std::function<void()> onClick);
    void SetInteratableButton(bool on) { timer_.SetInteractable(on); }
    void OnPointerDown(Engine::PointerEventData&) override;
    void OnPointerUp(Engine::PointerEventData&) override;
    void Update() override;

private:
    RepeatTimer timer_;
    std::function<void()> onClick_;
    bool hooked_ = false;
};

// The base of the item popups: the icon, the name, the grade line, the held count and the
// description, and the cancel and confirm buttons.
class UIInventoryPopup : public ModalUI {
public:
    UIInventoryPopup() = default;
    UIInventoryPopup(const UIInventoryPopup& o);
    ~UIInventoryPopup() override;
    Engine::ObjectRef m_kCancelButton, m_kConfirmButton, m_kCardSlot, m_kItemNameText, m_kSubNameBg, m_kSubNameText, m_kHasCountText,
        m_kInfoText;

    virtual void Initialize(const ZR::Types::Valu::ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                            const std::string& subNameTextID);
    virtual void OnClickConfirmButton() = 0;
    virtual void OnClickCancelButton() { CloseModal(); }
    void OnAndroidBackButton() override { OnClickCancelButton(); }
    void Start() override;
    const ZR::Types::Valu::ValuObj& Valu() const { return m_kValuObj; }

protected:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void SetMainIcon();
    void SetItemNameText();
    void SetSubNameText();
    // The grade's text id in the grade's colour.
    void ShowGrade(Engine::SceneObject& text, GameEnums::GradeName grade);
    void SetHasCountText(std::int64_t amount);
    void SetDescriptionText();
    ZR::Types::Valu::ValuObj m_kValuObj;
    std::string m_strName, m_strSubNameTextID, m_strDescTextID;
    Icons::Icon* m_kIcon = nullptr;
    bool bound_ = false;
};

class UIInventoryItemInfoPopup final : public UIInventoryPopup {
public:
    static constexpr const char* kTemplate = "Inven/InventoryUnavailablePopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIInventoryItemInfoPopup>(*this); }
    void Initialize(const ZR::Types::Valu::ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                    const std::string& subNameTextID) override;
    void OnClickConfirmButton() override { CloseModal(); }
};

// The base of the use popups: an amount slider with press-and-hold steppers, and the use call
// that closes the popup and shows the rewards on an OK reply.
class UIInventoryPopupWithSlider : public UIInventoryPopup {
public:
    static constexpr const char* kLoadingID = "ContTestCommonInventoryItemRow";
    UIInventoryPopupWithSlider() = default;
    UIInventoryPopupWithSlider(const UIInventoryPopupWithSlider& o);
    Engine::ObjectRef m_kSlider, m_kPlusButton, m_kMinusButton, m_kCountText, m_kSliderTouchBlocker;

    void Initialize(const ZR::Types::Valu::ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                    const std::string& subNameTextID) override;
    void OnClickPlusButton();
    void OnClickMinusButton();
    int Value() const;
    int Maximum() const;

protected:
    virtual void UpdateSliderValueChanged(float v);
    virtual void UpdateItemCountText(int current, int maximum) = 0;
    // Minimum 0, the maximum, the value at the maximum; the count text for (0, maximum), then the
    // value-changed step.
    void SetSliderToMaximum(int maximum);
    void SetBlockSlider(bool on);
    // The held count of the popup's item on the account.
    int HeldCount() const;
    // Sends a use call of the endpoint with the loading window up (see Inventory.cpp).
    template <class Endpoint, class Param>
    void OpenResultPopup(const Param& prm);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The popup of stage-drop items and value boxes: how many to open, and what they give.
class UIInventoryCurruncyItemPopup final : public UIInventoryPopupWithSlider {
public:
    static constexpr const char* kTemplate = "Inven/InventoryCurrencyPopup";
    UIInventoryCurruncyItemPopup() = default;
    UIInventoryCurruncyItemPopup(const UIInventoryCurruncyItemPopup& o) : UIInventoryPopupWithSlider(o), StageDropList(o.StageDropList) {}
    ~UIInventoryCurruncyItemPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIInventoryCurruncyItemPopup>(*this); }
    // Each entry with "ValueText" and its currency's picture under "ImageBase" (the entry itself
    // without one).
    std::vector<Engine::ObjectRef> StageDropList;

    void Initialize(const ZR::Types::Valu::ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                    const std::string& subNameTextID) override;
    void OnClickConfirmButton() override;
    std::vector<std::int64_t> Expected() const { return expected_; }

private:
    void UpdateSliderValueChanged(float v) override;
    void UpdateItemCountText(int current, int maximum) override;
    void UpdateExpected(int n);
    // The entry's picture from the icon image pool, given back when the popup goes.
    void SetEntryImage(Engine::SceneObject& entry, const std::string& path);
    std::vector<std::int64_t> expected_;
    std::vector<std::pair<Icons::IconImage*, std::weak_ptr<Engine::SceneObject>>> images_;
};

// The popup of gacha pieces, unit pieces and gacha tickets: how many batches (pieces) or tickets
// to use.
class UIInventoryAccumulateItemPopup final : public UIInventoryPopupWithSlider {
public:
    static constexpr const char* kTemplate = "Inven/InventoryAvailablePopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIInventoryAccumulateItemPopup>(*this); }
    // The count text's colour when not one batch can be used.
    Engine::Color m_kCountTextColor{0.94f, 0.35f, 0.26f, 1.0f};

    void Initialize(const ZR::Types::Valu::ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                    const std::string& subNameTextID) override;
    void OnClickConfirmButton() override;

private:
    void UpdateItemCountText(int current, int maximum) override;
};

// The detail of an enchant item: its grade and the lines of its passive effects.
class UInventorySoulDetailInfoPopup final : public UIInventoryPopup {
public:
    static constexpr const char* kTemplate = "Inven/InventorySoulDetailPopup";
    UInventorySoulDetailInfoPopup() = default;
    UInventorySoulDetailInfoPopup(const UInventorySoulDetailInfoPopup& o) : UIInventoryPopup(o), m_kStatText(o.m_kStatText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UInventorySoulDetailInfoPopup>(*this); }
    Engine::ObjectRef m_kStatText;
    void Initialize(const ZR::Types::Valu::ValuObj& valu, const std::string& nameText, const std::string& descTextID,
                    const std::string& subNameTextID) override;
    void OnClickConfirmButton() override {}
};

// The slider maximum of an accumulate item: batches for pieces (0 when a batch is 0 pieces),
// the held count for tickets.
int AccumulateMaximum(const std::string& category, int held, int perBatch);
// The popup template an item of the category opens from the inventory.
const char* PopupPathOf(const std::string& category);
// "<color=#RRGGBBAA>" of a colour.
std::string ColorTag(const Engine::Color& c);

// The icon records of the list of a filter, built from the World and the game data.
std::vector<std::shared_ptr<const IconInfos::IconInfo>> InventoryIconInfos(const Engine::SceneObject* at,
                                                                           EInventoryFilter filter);
// The expected amount of a stage-drop item for n items: max(least amount, per clear × clears) × n.
std::int64_t StageDropExpected(std::int64_t minAmount, double perClear, std::int32_t clearCount, int n);

// Told on the event bus that the inventory's content changed (a relic sale): the inventory
// screen rebuilds its list.
class IInventoryEventHandler {
public:
    virtual ~IInventoryEventHandler() = default;
    virtual void UpdateInventory() = 0;
};

class UIInventroy final : public MenuUI,
                          public IWorldInvenAnyItemCountListener,
                          public IWorldInvenAnyItemForInvenListener,
                          public IWorldAnyVaultValueListener,
                          public IWorldDepotAnyColdRelicCountListener,
                          public IInventoryEventHandler {
public:
    static constexpr const char* kTemplate = "Inven/Inventory";
    UIInventroy() = default;
    UIInventroy(const UIInventroy& o);
    ~UIInventroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIInventroy>(*this); }
    Engine::ObjectRef m_kSubTitleText, InvenIconGrid, m_kEmptyTextPanel, AllButton, ItemButton, GearButton, BackButton;

    void Initialize();
    void SetIconInfos(EInventoryFilter filter);
    void UpdateInventory() override { SetIconInfos(m_eCurrentFocusFilter); }
    void OnClickIcon(std::int32_t index);
    void OnClickBackButton();
    void OnAndroidBackButton() override { OnClickBackButton(); }
    EInventoryFilter Filter() const { return m_eCurrentFocusFilter; }
    std::int32_t Count() const { return m_nTotalIconCount; }
    const std::vector<std::shared_ptr<const IconInfos::IconInfo>>& Shown() const { return shown_; }
    static UIInventoryPopup* OpenPopup(const Engine::SceneObject* at, EInventoryPopupType type,
                                       const IconInfos::IconInfo& info);

    void OnWorldInvenAnyItemCount(WorldEntity*, int32_t) override;
    void OnWorldInvenAnyItemForInven(WorldEntity*) override;
    void OnWorldAnyVaultValue(WorldEntity*, const std::shared_ptr<ZR::Res::VaultCrn>&) override;
    // A stored relic stack changed (a sale lowers it at once).
    void OnWorldDepotAnyColdRelicCount(WorldEntity*, int32_t) override;

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void OnFilter(EInventoryFilter filter);
    void Listen(bool on);
    EInventoryFilter m_eCurrentFocusFilter = EInventoryFilter::ALL;
    std::vector<std::shared_ptr<const IconInfos::IconInfo>> shown_;  // the grid's records, in its order
    std::int32_t m_nTotalIconCount = 0;
    bool listening_ = false, bound_ = false, initialized_ = false;
    WorldEntity* worldListener_ = nullptr;
};

}  // namespace UI::SideMenu
