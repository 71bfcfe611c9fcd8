#pragma once
// The village market "VillageMarket/VillageMarket": four tabs, each bound to one market set of
// the game data (sundry goods "MISC", the embassy's regional special goods, the hero-coin market
// "HERO_COIN" and the expedition market "DUNGEON_COIN"). Each tab asks the server to open its
// set's current list ("market/openSet"), lays the products out as cards
// ("VillageMarket/MarketProduct") on its shelves, counts down to the list's end and rerolls the
// list ("market/refreshSet": free once the set's period has moved on, else the set's next refresh
// price after the reroll popup). A card opens the buy popup; a diamond price asks the buyer's guide
// first (which the player may mute for the game day); the purchase is "market/buyPrd".
//
// Replies may come after their screen is gone: the callbacks hold the object's life token and
// change only the World once it has expired.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/VillagePorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

class WorldEntity;
namespace GameData::JsonObject {
class MarketSet;
}
namespace UI::Icons {
class Icon;
class IconImage;
}  // namespace UI::Icons
namespace World {
class WorldFacade;
}

namespace UI::Village::Market {

enum class EMarketType : std::int32_t { NONE = 0, STUFF_NORMAL = 1, STUFF_SPECIAL = 2, COIN_MARKET = 3, EXPEDITION = 4 };
enum class ERequestRerollState : std::int32_t { NONE = 0, REQUEST_START = 1, REQUEST_FINISH = 2 };

// The rules of the screen that need no screen.
namespace Rules {
// The shelf of the n-th card (from 0) a coin or expedition tab creates in one pass: four to a
// shelf, wrapping to the first shelf after the last.
std::size_t CoinShelfFor(std::size_t createdBefore, std::size_t shelfCount);
// p = rate x 100 cut toward zero; the discount text shows only from 1 on.
std::int32_t DiscountPercent(double rate);
// Seconds left of a list: max(0, end - now).
double SecondsLeft(double endTime, double now);
// The remaining time is red from 3600 s left down.
bool RemainingTimeIsRed(double secondsLeft);
// What the reroll button does.
enum class RerollStep { Nothing, Free, NoneLeft, AskPaid };
RerollStep RerollStepFor(bool hasPeriod, bool listIsStale, bool paidRefreshable, std::int32_t refreshesLeft);
// The number of special cards unlocked: the region's market slots (or, for a set without region,
// the unlocked slot keys), at least 1 once any region's embassy stands at level 10.
std::int32_t SpecialUnlockedSlots(std::int32_t slots, bool anyRegionAtTen);
}  // namespace Rules

class MarketBuyProcessBridge;

// A life token for the callbacks of one object: a copy (a template's clone) gets its own.
struct LifeToken {
    std::shared_ptr<int> p = std::make_shared<int>(0);
    LifeToken() = default;
    LifeToken(const LifeToken&) : p(std::make_shared<int>(0)) {}
    LifeToken& operator=(const LifeToken&) {
        p = std::make_shared<int>(0);
        return *this;
    }
};

// One product card.
class MarketProduct : public Engine::Behaviour, public IWorldMarketPrdInstListener {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketProduct>(*this); }
    MarketProduct() = default;
    MarketProduct(const MarketProduct& o);
    ~MarketProduct() override;

    static constexpr const char* kTemplate = "VillageMarket/MarketProduct";

    Engine::ObjectRef m_kIconBase, m_kCurrencyImageBase, m_kPriceText, m_kSoldOutObject, m_kProductObject,
        m_kDiscountAlertObject, m_kDiscountPercentText, m_kRefreshParticleSystem, m_kLockedPanel, m_kNormalPanel, Button;
    std::string m_strMarketProductGUID;
    EMarketType m_eMarketType = EMarketType::NONE;

    // Fails with ZRException "reusing Initialize not supported." on a card that has a guid.
    void Initialize(EMarketType eMarketType, const std::string& strMarketProductGUID, std::shared_ptr<MarketBuyProcessBridge> kBuyBridge,
                    bool bIsReroll);
    void UpdatePricePanel();
    void Clear();
    void SetSoldOut(bool b);
    void SetLocked(bool b);
    void OnClickIcon();
    void OnClickLockIconButton();
    void OnWorldMarketPrdInst(WorldEntity* entity, const std::shared_ptr<ContextRecord::MarketMarketPrd>& inst, std::int32_t order) override;

    bool IsSoldOut() const;
    bool IsLocked() const;
    bool RefreshPlayed() const { return refreshPlayed_; }
    Icons::Icon* ValuIcon() const { return m_kValuIcon; }
    std::string PriceShown() const;

private:
    void SetupPricePanel();
    void ReturnPriceImage();
    WorldEntity* Entity() const;
    Icons::Icon* m_kValuIcon = nullptr;
    Icons::IconImage* m_kPriceIconImage = nullptr;
    std::weak_ptr<MarketBuyProcessBridge> m_kBuyProcessBridge;
    WorldEntity* listening_ = nullptr;
    bool refreshPlayed_ = false;
    LifeToken life_;
};

// One tab.
class MarketBase : public Engine::Behaviour {
public:
    static constexpr std::size_t LIMIT_HORIZONTAL_PRODUCT_COUNT = 4;

    Engine::ObjectRef m_kSubTitleText, m_kRemainTimeText, m_kLoadingCurtainObject, RerollButton;
    std::string m_strMarketSetID;
    std::map<std::string, Engine::SceneObject*> m_dicMarketProducts;
    std::vector<std::string> cardOrder_;  // the card table's guids in creation order
    ERequestRerollState m_eRequestRerollState = ERequestRerollState::NONE;
    std::function<void()> m_funcUpdateMarketSetID;

    virtual EMarketType Type() const = 0;
    virtual void Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge);
    virtual void ShowMarketProducts(bool bIsReroll) = 0;
    void Update() override;
    virtual void RefreshTimeLeft();
    void OnClickRerollButton();
    virtual void RequestRerollMarketProduct();
    virtual void SetVisible(bool bVisible);
    virtual void DestroyStep();
    virtual void UpdateRerollButton();
    void UpdateMarketProductPrice();
    void ClearMarketProducts();
    void ClearMarketProductList();
    WorldEntity* GetMarketPrdEntity(const std::string& guid) const;
    std::vector<MarketProduct*> Cards() const;
    std::string RemainTimeShown() const;
    bool RemainTimeRed() const;

protected:
    const GameData::JsonObject::MarketSet* SetRow() const;
    void SetSubTitle(const std::string& textID);
    // The common pass: cards for new products (on the shelf `shelfFor` picks for the n-th new
    // card), the cards of products gone destroyed, the price panels refreshed.
    void LayOut(bool bIsReroll, const std::function<Engine::SceneObject*(std::size_t createdBefore)>& shelfFor);
    void BindReroll();
    std::shared_ptr<MarketBuyProcessBridge> m_kBuyBridge;
    LifeToken life_;
    bool rerollBound_ = false;
};

class MarketNormalStuff : public MarketBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketNormalStuff>(*this); }
    Engine::ObjectRef m_kTopShelfBase, m_kBottomShelfBase;
    EMarketType Type() const override { return EMarketType::STUFF_NORMAL; }
    void Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) override;
    void ShowMarketProducts(bool bIsReroll) override;
};

class MarketShelves : public MarketBase {
public:
    std::vector<Engine::ObjectRef> m_listShelf;
    void ShowMarketProducts(bool bIsReroll) override;
};

class MarketCoin : public MarketShelves {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketCoin>(*this); }
    EMarketType Type() const override { return EMarketType::COIN_MARKET; }
    void Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) override;
};

class MarketExpedition : public MarketShelves {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketExpedition>(*this); }
    EMarketType Type() const override { return EMarketType::EXPEDITION; }
    void Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) override;
};

class MarketSpecialStuff : public MarketBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketSpecialStuff>(*this); }
    Engine::ObjectRef m_kShelfBase, m_kRegionImageSlot, m_kDiscountRateText, LockPanel, NormalPanel, RightPanel, TitleText;
    EMarketType Type() const override { return EMarketType::STUFF_SPECIAL; }
    void Initialize(const std::string& strMarketSetID, std::shared_ptr<MarketBuyProcessBridge> kBridge) override;
    void ShowMarketProducts(bool bIsReroll) override;
    void DestroyStep() override;
    void UpdateRerollButton() override {}
    void OnClickLocker();
    void UpdateMarketSetID();
    bool IsUnlocked() const;
    std::int32_t UnlockedSlots() const;
    Engine::SceneObject* RegionIcon() const { return m_kRegionIconObject; }

private:
    Engine::SceneObject* m_kRegionIconObject = nullptr;
};

// The purchase of one product at a time (owned by the screen).
class MarketBuyProcessBridge : public std::enable_shared_from_this<MarketBuyProcessBridge> {
public:
    static constexpr const char* kUcfgNoConfirm = "ucfg#b#no_market_purchase_confirm_popup";
    // The toast of a purchase that ended without a readable reply.
    static constexpr const char* kPurchaseFailedText = "MARKET_FAILED_TO_BUY";

    EMarketType m_eMarketType = EMarketType::NONE;
    std::string m_strMarketProductGUID;
    CrnType m_eProductPriceType = CrnType::none;
    std::function<void(EMarketType, bool)> FuncUpdateMarketProducts = [](EMarketType, bool) {};

    // `services`: the hub's set of the market screen that owns the bridge (what its steps read).
    void Initialize(Engine::ServiceSet* services) { services_ = services; }
    void OpenBuyPopup(EMarketType eMarketType, const std::string& strMarketProductGUID);
    void OnClickBuyButton(ModalUI& popup);
    void OpenBuyAlertPopup();
    void OnClickBuyButtonByAlertPopup() { RequestBuyMarketProduct(m_strMarketProductGUID); }
    void RequestBuyMarketProduct(const std::string& strMarketProductGUID);
    WorldEntity* GetMarketPrdEntity(const std::string& strMarketProductGUID) const;
    void OnFinishBuyProcess();
    void PlayBuySfxByCurrencyType();
    void Destroy();

private:
    Engine::ServiceSet* services_ = nullptr;
};

// The screen.
class VillageMarket : public MenuUI, public IVillageBuildingMenu {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VillageMarket>(*this); }
    VillageMarket() = default;
    VillageMarket(const VillageMarket& o);
    ~VillageMarket() override;

    static constexpr const char* kTemplate = "VillageMarket/VillageMarket";

    std::vector<Engine::ObjectRef> m_listMarkets;  // normal, special, coin, expedition
    std::map<EMarketType, MarketBase*> m_dicMarkets;
    Engine::ObjectRef StuffMarketToggle, CoinMarketToggle, ExpeditionMarketToggle, CloseButton;

    void Initialize(std::function<void(bool)> onClose) override;
    void OnClickStuffMarketTab();
    void OnClickCoinMarketTab();
    void OnClickExpeditionMarektTab();
    void OnClickBackButton();
    void OnAndroidBackButton() override { OnClickBackButton(); }
    void OnFinishUpdateMarket(EMarketType eType, bool bIsReroll);
    // Selects the coin tab (the lost-coin panel's way in).
    void SelectCoinMarketTab();
    MarketBase* Tab(EMarketType type) const;
    const std::shared_ptr<MarketBuyProcessBridge>& Bridge() const { return m_kBuyBridge; }

private:
    void OnClickTab(EMarketType eType, const std::vector<int>& currencyTypes);
    void BindToggles();
    std::shared_ptr<MarketBuyProcessBridge> m_kBuyBridge;
    bool togglesBound_ = false;
    LifeToken life_;
};

// The buy popup "VillageMarket/VillageMarketPopup".
class UIMarketBuyPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIMarketBuyPopup>(*this); }
    UIMarketBuyPopup() = default;
    UIMarketBuyPopup(const UIMarketBuyPopup& o);
    ~UIMarketBuyPopup() override;
    static constexpr const char* kTemplate = "VillageMarket/VillageMarketPopup";

    Engine::ObjectRef m_kIconBase, m_kProductNameText, m_kGradeText, m_kCostBoard, m_kBuyButton, CloseButton;
    std::string m_strMarketProductGUID;

    void Initialize(const std::string& strMarketProductGUID, std::shared_ptr<MarketBuyProcessBridge> kBuyBridge);
    void OnClickBuyButton();
    void OnClickCloseButton() { CloseModal(); }
    void OnAndroidBackButton() override { CloseModal(); }

private:
    void Bind();
    Icons::Icon* m_kValuIcon = nullptr;
    std::weak_ptr<MarketBuyProcessBridge> m_kBuyProcessBridge;
    bool bound_ = false;
};

// The buyer's guide "VillageMarket/BuyersGuidePopup" before a diamond purchase.
class UIMarketBuyAlertPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIMarketBuyAlertPopup>(*this); }
    static constexpr const char* kTemplate = "VillageMarket/BuyersGuidePopup";

    Engine::ObjectRef CheckButton, CheckMark, BuyButton, CloseButton;
    std::function<void()> m_funcOnClickBuyButton;
    bool m_bIsCheckNotShowToday = false;

    void Initialize(std::function<void()> funcRequestBuy);
    void OnClickBuyButton();
    void OnClickCheckNotShowTodayButton();
    void OnClickCloseButton() { CloseModal(); }
    void OnAndroidBackButton() override { CloseModal(); }
    ~UIMarketBuyAlertPopup() override;

private:
    void Bind();
    bool bound_ = false;
};

// The reroll popup "VillageMarket/VillageMarketGoodsResetPopup".
class UIMarketProductRerollPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIMarketProductRerollPopup>(*this); }
    static constexpr const char* kTemplate = "VillageMarket/VillageMarketGoodsResetPopup";

    Engine::ObjectRef m_kRerollButton, m_kCostBoard, CloseButton;
    std::function<void()> m_funcOnClickRerollButton;
    bool m_bHasConsumable = false;
    std::string m_strMarketSetID;

    void Initialize(const std::string& strMarketSetID, std::function<void()> funcOnClickRerollButton);
    ZR::Types::Valu::ValuPtr GetCostValu() const;
    void OnClickRerollButton();
    void OnClickCloseButton() { CloseModal(); }
    void OnAndroidBackButton() override { CloseModal(); }

private:
    void Bind();
    bool bound_ = false;
};

// The button that opens the shop's daily page, refreshing the shop pages once per daily period
// ("shop/refreshAllPages").
class MarketButton : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketButton>(*this); }
    void Start() override;
    void OnClick();

private:
    LifeToken life_;
};

}  // namespace UI::Village::Market
