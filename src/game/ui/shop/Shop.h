#pragma once
// The shop: the full-screen menu "MainTabs/MarketTab_02" (Market) with its four main tabs
// (Ordinary, Special, Adventure, Other), each a row of four sub-tab toggles over its pages; the
// pages (SubTab): package pages (M1SubTab) and display pages (M2SubTab) that lay a game-data
// shop page's displays into containers (M1ProductContainer), each stepping through its display's
// products one card (ProductData) at a time; the detail popup "Market/Market_GoodsInfoPopup"
// (M1ProductInfo) that buys a product with game currency or for free ("shop/buyPrdV3"); the shop
// timer (MarketTimer) the pages hand their page to.
//
// Tab rules: a main tab switch to the tab shown changes nothing (not even its sub tab); the
// Special tab opens at its default sub tab (its first sub-tab button not closed for the day)
// whatever sub tab is asked, each time it is entered from another main tab.
//
// Replies and animation ends may come after their screen is gone: the callbacks hold the
// object's life token and do nothing once it has expired.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/types/Valu.h"
#include "game/ui/controls/SmallWidgets.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

class WorldEntity;
namespace GameData::JsonObject {
class IGameData;
class ShopPrd;
class ShopSubscr;
}  // namespace GameData::JsonObject
namespace Engine {
class Text;
}
namespace UI::Icons {
class Icon;
class IconImage;
}  // namespace UI::Icons

namespace UI::Shop {

enum class MainTabType : std::int32_t { None = -1, Ordinary = 0, Special = 1, Adventure = 2, Other = 3 };
enum class SubTabType : std::int32_t { None = -1, Daily = 0, Weekly = 1, Monthly = 2, Jewel = 3 };
enum class JewelDeliveryState : std::int32_t { None = 0, Shoppable = 1, Accessible = 2, Complete = 3 };

class Market;
class MarketTimer;

// ---- pages and containers ----

class SubTab : public Engine::Behaviour {
public:
    std::string Page;       // the game-data shop page
    std::string PageTitle;  // a text id
    MainTabType MainCategory = MainTabType::None;
    SubTabType SubCategory = SubTabType::None;
    Engine::ObjectRef Content;

    Market* GetMarket() const;
    Engine::SceneObject* ContentObject() const;
    void Start() override;
    // Each time the page is shown (itself, its tab or the shop).
    void OnEnable() override { OnShown(); }
    virtual void OnShown() {}
    virtual void UpdateContent() = 0;
    virtual void OnClickDisplayRefresh() = 0;
    bool ContentBuilt() const { return built_; }

protected:
    // The shop's timer counts this page's period down under the given title.
    void ShowPageTimer(const std::string& title) const;
    // The products of the page's display (the last display of the page in table order).
    std::vector<const GameData::JsonObject::ShopPrd*> PageDisplayProducts() const;

    std::shared_ptr<int> life_ = std::make_shared<int>(0);

private:
    bool built_ = false;
};

class ProductData;

class ProductContainer : public Engine::Behaviour {
public:
    std::vector<const GameData::JsonObject::ShopPrd*> _gdShopPrds;
    std::int32_t stepIndex = 0;
    SubTab* TabPage = nullptr;

    void Initialize(std::vector<const GameData::JsonObject::ShopPrd*> products, std::int32_t step, SubTab* page);
    // Destroys the cards and starts again from step 0.
    void Refresh();
    void TabPageRefresh();
    virtual void OnClick() = 0;
    virtual void InitializeContent() = 0;
    virtual void PopProductAnimation() = 0;
    // Each time the container is shown (its page shown included).
    void OnEnable() override { OnShown(); }
    virtual void OnShown() {}
};

class M1ProductContainer : public ProductContainer, public IPurchaseAnimContainer {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1ProductContainer>(*this); }
    M1ProductContainer() = default;
    M1ProductContainer(const M1ProductContainer& o);
    ~M1ProductContainer() override;

    std::vector<Engine::ObjectRef> Contents;
    Engine::ObjectRef BaseButton;
    Engine::ObjectRef Animator;
    bool isPendingAnimationFinished = false;

    void Start() override;
    void OnClick() override;
    void InitializeContent() override;
    void PopProductAnimation() override;
    // Shown again with products: the single- or multi-product look is asked for again.
    void OnShown() override;
    // The end of the pop animation, relayed by the animated object's PurchaseAnim.
    void Finish() override;
    bool GetShopProductSoldout() const;
    void InitializeProduct(Engine::SceneObject& obj, const GameData::JsonObject::ShopPrd* product, std::int32_t round);
    void ReturnIcon();
    ProductData* Product() const { return _product; }

private:
    Engine::SceneObject* CardParent() const;
    Engine::SceneObject* MakeCard(const GameData::JsonObject::ShopPrd& product);
    void SetTrigger(const std::string& trigger);
    void BindButton();
    ProductData* _product = nullptr;
    bool bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class M1SubTab : public SubTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1SubTab>(*this); }
    void UpdateContent() override;
    void OnClickDisplayRefresh() override {}
};

class M2SubTab : public SubTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2SubTab>(*this); }
    Engine::ObjectRef TopContainer, TopProductContainer, SecondContainer, LeftProductContainer, RightProductContainer;
    std::string ContainerPrefab;  // a template of the "ui" package with a ProductContainer
    std::vector<ProductContainer*> _containerList;

    void OnShown() override;
    void UpdateContent() override;
    void OnClickDisplayRefresh() override;
    void ProductContainerRefresh();

private:
    ProductContainer* Fixed(const Engine::ObjectRef& ref) const;
};

// ---- the card ----

class ProductData : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ProductData>(*this); }
    ProductData() = default;
    ProductData(const ProductData& o);
    ~ProductData() override;

    const GameData::JsonObject::ShopPrd* _gdShopPrd = nullptr;
    JewelDeliveryState _state = JewelDeliveryState::None;
    bool _initialize = false;

    void Initialized(const GameData::JsonObject::ShopPrd* product, std::int32_t round);
    void UpdateShopPrd();
    void CleanUp();
    Engine::SceneObject* GetChildObject(const std::string& path) const;
    bool CheckClaim() const;
    void SetAnimationState(JewelDeliveryState state);
    void OnClickRewardButton();
    void SetRound() { SetProductRound(0); }
    void SetProductRound(std::int32_t round);
    // Shown again once initialised: the subscription state is read anew.
    void OnEnable() override {
        if (_initialize) UpdateSubscr();
    }
    void UpdateSubscr();

    // What is shown, for tests and the tour.
    Engine::SceneObject* RoundBadge() const { return _round; }
    const std::vector<Icons::Icon*>& Icons() const { return icons; }
    std::int32_t ShownRound() const { return round_; }

private:
    void AutoSetting();
    void UpdateTag(std::int32_t buyCount);
    void UpdateRewardIcon();
    void UpdateCount(std::int32_t buyCount);
    const GameData::JsonObject::ShopSubscr* Subscription() const;
    WorldEntity* SubscriptionEntity() const;

    Engine::SceneObject *m_kNameText = nullptr, *m_kDescText = nullptr, *m_kPriceText = nullptr, *m_kTimer = nullptr,
                        *m_kTimerText = nullptr, *m_kTag = nullptr, *m_kTagText = nullptr, *m_kSoldout = nullptr,
                        *m_kSubscrDesc01Text = nullptr, *m_kSubscrDesc02Text = nullptr, *m_kSubscrTimerText = nullptr,
                        *m_kRewardButton = nullptr, *m_kRoundSlot = nullptr;
    std::vector<Engine::SceneObject*> m_kCounts;
    std::vector<Engine::SceneObject*> m_kRewardParents;
    std::vector<Icons::Icon*> icons;
    Engine::SceneObject* _round = nullptr;
    std::int32_t round_ = -1;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The price a product shows: the store's price string of an in-app product (no store purchase
// is made), the amount of its game currency, or the free text.
std::string DisplayPrice(Engine::ServiceSet* services, const GameData::JsonObject::ShopPrd& product);

// ---- the detail popup ----

class M1ProductInfo : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1ProductInfo>(*this); }
    M1ProductInfo() = default;
    M1ProductInfo(const M1ProductInfo& o);
    ~M1ProductInfo() override;

    const GameData::JsonObject::ShopPrd* _gdShopPrd = nullptr;
    std::vector<Engine::ObjectRef> iconSlots;
    Engine::ObjectRef TitleText, MsgText, PurchaseButton, CloseButton, PriceText;
    // Shared, so that they can be raised after the popup itself has closed (and is gone).
    std::shared_ptr<Engine::UIEvent<>> PurchaseCompletedEvent = std::make_shared<Engine::UIEvent<>>();
    std::shared_ptr<Engine::UIEvent<>> ShopDisplayInactivatedEvent = std::make_shared<Engine::UIEvent<>>();

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Initialize(const GameData::JsonObject::ShopPrd& product);
    void InitializeProductIcons();
    void OnClickPurchaseButton();
    void CallBuyShopPrd();
    void HandleDisplayInactive();
    void OnPurchaseSuccess();
    void OnPurchaseFail();
    const std::vector<Icons::Icon*>& Icons() const { return icons; }

private:
    void ReturnIcons();
    std::vector<Icons::Icon*> icons;
    bool bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A reward slot with lock and completed overlays (the pass rows).
class RewardIcon : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RewardIcon>(*this); }
    Engine::ObjectRef iconSlot, Lock, Complete;
    Icons::Icon* Initialize(const ZR::Types::Valu::ValuPtr& reward);
    void LockReward();
    void CheckReward();
};

// Deactivates its object at the end of a show animation.
class ShowAnimationFinish : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ShowAnimationFinish>(*this); }
    void OnFinish() { gameObject()->SetActive(false); }
};

// ---- the timer ----

class MarketTimer : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketTimer>(*this); }
    Engine::ObjectRef TimerPanel, TimerText, TitleText;

    void Initialized(const std::string& pageID, MainTabType main, const std::string& pageTitle);
    void Update() override;
    double SecondsLeft() const;
    const std::string& CountedPage() const { return _pageID; }
    const std::string& CountedOpenID() const { return coOpenID_; }

private:
    std::string _pageID;
    bool hasInst_ = false;
    std::string coOpenID_;
    double coEnd_ = 0;
};

// ---- the controller and its tabs ----

class MainTab : public Engine::Behaviour {
public:
    Engine::ObjectRef MarketRef;
    std::vector<Engine::ObjectRef> Toggles;  // indexed by SubTabType
    std::vector<Engine::ObjectRef> TabList;  // the pages
    SubTabType _subTab = SubTabType::None;

    Market* GetMarket() const;
    void Start() override;
    virtual void Initialized(SubTabType sub);
    void SetSwitchTab(SubTabType sub);
    // Shown again: the sub tab it remembers is taken again (its page hears its own showing).
    void OnEnable() override { Initialized(_subTab); }
    std::vector<SubTab*> Pages() const;

protected:
    void MarkToggle(SubTabType sub);
    bool bound_ = false;
};

class OrdinaryTab : public MainTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OrdinaryTab>(*this); }
};
class AdventureTab : public MainTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AdventureTab>(*this); }
};
class OtherTab : public MainTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OtherTab>(*this); }
};

class ControlSubCategory : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ControlSubCategory>(*this); }
    std::string PageID;
    SubTabType SubCategory = SubTabType::None;
    Engine::ObjectRef Button;
    bool IsClose = false;
    void CloseCategory();
};

class SpecialTab : public MainTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SpecialTab>(*this); }
    std::vector<Engine::ObjectRef> ControlSubCategoryList;
    Engine::ObjectRef SubMenu;
    SubTabType _defaultSubTab = SubTabType::None;
    bool _initialized = false;

    void Initialized(SubTabType sub) override;
    // The special tab takes its sub tab from the shop's switch alone.
    void OnEnable() override {}
    void ResetUI() { _initialized = false; }
    // The creation steps: close the categories of the day, then take the default sub tab.
    void Create();

private:
    bool created_ = false;
};

class Market : public MenuUI, public IWorldHeroShopAnyVipLevelListener, public IWorldProxyAnyServerRespListener {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Market>(*this); }
    Market() = default;
    Market(const Market& o);
    ~Market() override;

    static constexpr const char* kTemplate = "MainTabs/MarketTab_02";

    bool _initialized = false;
    MainTabType MainTab = MainTabType::None;
    SubTabType SubTab = SubTabType::None;
    Engine::ObjectRef OrdinaryTabRef, SpecialTabRef, AdventureTabRef, OtherTabRef;
    std::vector<Engine::ObjectRef> MainToggles;
    Engine::ObjectRef AboutRefundGuidePanel, RefundGuideButton, TimerRef, BlessingIconSlot, VipButton, CloseButton;
    std::vector<Engine::ObjectRef> JewelDeliverys;

    void Start() override;
    // Each time the shop is shown the refund guide panel is closed.
    void OnEnable() override { UpdateAboutRefundGuidePanel(); }
    void OnAndroidBackButton() override { OnClickBackButton(); }
    void Initialized(MainTabType main, SubTabType sub);
    void SetSwitchTab(MainTabType main, SubTabType sub);
    void SettingSubTab(SubTabType sub) { SubTab = sub; }
    void OnClickBackButton();
    void OnClickOpenOptionVIPButton();
    void OnClickOpenAboutRefundPageButton();
    void UpdateVipIcon();
    static std::string GetVipIcon(const GameData::JsonObject::IGameData& gameData, std::int32_t level);
    void UpdateAboutRefundGuidePanel();
    // The analytics of a free pack's purchase and of a box's pull (the boxes without an event
    // send nothing; a number that is no box type is refused with an error line).
    void LogMarketBuyEvent(const std::string& cmTypeID) const;
    void LogMarketInAppEvent(std::int32_t marketBoxType) const;
    MarketTimer* Timer() const;
    Engine::SceneObject* VipIcon() const;

    void OnWorldHeroShopAnyVipLevel(WorldEntity* entity, std::int32_t value) override;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;

    // The visible shop of the hub of `services`, if any.
    static Market* Visible(Engine::ServiceSet* services);
    // The jewel button's and the hot links' opener: the visible shop, or a new one pushed.
    static Market* Open(Engine::ServiceSet* services, MainTabType main, SubTabType sub);

private:
    UI::Shop::MainTab* Tab(MainTabType type) const;
    void BindControls();
    void ReturnVipIcon();
    Icons::IconImage* m_kIconImage = nullptr;
    WorldEntity* vipListener_ = nullptr;
    WorldEntity* respListener_ = nullptr;
    bool bound_ = false;
};

}  // namespace UI::Shop
