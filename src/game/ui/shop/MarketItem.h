#pragma once
// The item cards of the shop's item page: a card (MarketItem) knows its product only by the
// instance-id prefix of the product's content opening ("GDShopPrd"); from the opening open now
// it reads the product record, its goods, its price, its buy limit (the opening's play count) and
// its end time, and keeps itself current while it is shown. A section (SectionController) shows
// each of its cards exactly while the card's product is open, and checks again when a card says
// its selling time has run out. The goods strip (UIProductGoodsInfo) fills one slot per
// currency, item or unit of the goods; a reset timer (MarketItemResetTimer) writes a card's time
// left into a text of its own.
//
// A card's buy button buys the product with game currency ("shop/buyPrdV2" through the input
// command); the card refreshes on the reply. A product with an in-app price shows its price only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/shop/Shop.h"
#include "game/base/types/Valu.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace GameData::JsonObject {
class ShopPrd;
}
namespace ZR::GameOpera::JsonObject {
struct ContOpenInst;
}
namespace Engine {
class Text;
}
namespace UI {
class LocalizedText;
class SimpleBuyButton;
}  // namespace UI
namespace UI::Badge {
class BadgeDot;
}

namespace UI::Shop {

// The bus event a card raises when its product's selling time has run out.
class ISectionControllEvent {
public:
    virtual ~ISectionControllEvent() = default;
    virtual void RefreshByTimeout() = 0;
};

// Whether a card shows its time-left text: only for products ending within 365 days.
bool ShowsTimeLeft(double secondsToEnd);
// The buy button's state: enabled with a purchase left and the price held (or free).
bool ItemCardBuyable(std::int32_t countLeft, bool priceFree, std::int64_t held, std::int64_t price);

class UIProductGoodsInfo : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIProductGoodsInfo>(*this); }
    UIProductGoodsInfo() = default;
    UIProductGoodsInfo(const UIProductGoodsInfo& o) : Behaviour(o), m_listGoodsObjects(o.m_listGoodsObjects) {}

    struct UIGoods {
        Engine::SceneObject* IconSlotPanel = nullptr;
        Engine::SceneObject* UnitIconSlotPanel = nullptr;
        Engine::Text* CountText = nullptr;
        void Detsroy() {
            IconSlotPanel = nullptr;
            CountText = nullptr;
        }
    };

    std::vector<Engine::ObjectRef> m_listGoodsObjects;

    void Initialize();
    void SetGoodsInfo(const ZR::Types::Valu::ValuList& listValuObj, const std::string& strOpenInstID);
    UIGoods FindUIComponent(Engine::SceneObject& kGoodsObject) const;
    // The icon of a currency or an item under the slot; none for other valuables.
    static Engine::SceneObject* SetItemIcon(const ZR::Types::Valu::ValuObj& kValuObj, Engine::SceneObject& kSlot);
    // The icon template of a valuable ("<bundle>|<path>", the bundle empty for a one-path load);
    // empty when it has none.
    static std::string IconAssetOf(Engine::ServiceSet* services, const ZR::Types::Valu::ValuObj& valu);
    const std::vector<UIGoods>& Goods() const { return m_listGoodsElements; }

private:
    std::vector<UIGoods> m_listGoodsElements;
};

class MarketItem : public Engine::Behaviour, public IWorldProxyAnyServerRespListener {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketItem>(*this); }
    MarketItem() = default;
    MarketItem(const MarketItem& o) : Behaviour(o), OpenInstID(o.OpenInstID), GoodsInfo(o.GoodsInfo) {}
    ~MarketItem() override;

    std::string OpenInstID;
    Engine::ObjectRef GoodsInfo;  // a UIProductGoodsInfo, may be empty

    void Awake() override;
    void Start() override;
    // Shown again: a started card refreshes.
    void OnEnable() override;
    void Update() override;

    bool IsAvail() const;
    ZR::Types::Valu::ValuList GetShopProductValus() const;
    void Refresh();
    void SetGoodsInfo();
    void DestroyMarketItem();
    bool HasGachaItem() const;
    bool IsInAppPackageProduct() const;
    bool IsVaskBuild() const;

    // The card removes itself when it first runs: the publisher edition's store packages holding
    // gacha goods (a limited card: once past the account's deadline).
    virtual bool GoesAtCreation() const;
    virtual void OnBuyButtonClick();
    virtual void UpdateTimeLeftText();
    virtual void UpdatePlayCountLimited(const ZR::GameOpera::JsonObject::ContOpenInst& coInst, const GameData::JsonObject::ShopPrd& dShopPrd);
    virtual void UpdateButtonEnabled(const GameData::JsonObject::ShopPrd& dShopPrd, std::int32_t countLeft);
    virtual std::string GetTimeLeftText() const;
    virtual void SetTimeTextGameObject();

    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;

    // What is shown, for tests and the tour.
    double EndTime() const { return _endTime; }
    const std::string& DrawnHash() const { return _curOperaHash; }
    SimpleBuyButton* BuyButton() const { return _buyButton; }

protected:
    std::string _curOperaHash;
    double _endTime = 0;
    LocalizedText *_nameText = nullptr, *_timeLeftText = nullptr, *_buyCountText = nullptr, *_limitBuyCountInfoText = nullptr,
                  *_discountText = nullptr;
    LocalizedText* texts_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    Engine::SceneObject* _discountFlag = nullptr;
    Badge::BadgeDot* m_kBadge = nullptr;
    Engine::SceneObject* _buyButtonGO = nullptr;
    SimpleBuyButton* _buyButton = nullptr;
    bool _needsRefreshAfterServerCall = false;
    bool _isInitialized = false;
    bool drawn_ = false;  // the texts and price drawn once

private:
    void Unlisten();
    std::string limitTextID_;
    WorldEntity* respListener_ = nullptr;
    bool destroyed_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A beginner package's card: sold for a time counted from the account's game start (the opening's
// `shprLimitTSec`), gone once bought out or past that deadline.
class LimitedShopMarketItem : public MarketItem {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LimitedShopMarketItem>(*this); }
    LimitedShopMarketItem() = default;
    LimitedShopMarketItem(const LimitedShopMarketItem& o) : MarketItem(o) {}

    std::function<void()> m_funcOnBuyProductFinish;

    void Awake() override;
    bool GoesAtCreation() const override;
    // Seconds to the account's deadline (negative once passed).
    double GetProductRemainTime() const;
    void SeOnBuyProductCallBack(std::function<void()> call) { m_funcOnBuyProductFinish = std::move(call); }

    void UpdateTimeLeftText() override;
    void UpdatePlayCountLimited(const ZR::GameOpera::JsonObject::ContOpenInst& coInst, const GameData::JsonObject::ShopPrd& dShopPrd) override;
    std::string GetTimeLeftText() const override;
    void SetTimeTextGameObject() override;

private:
    std::string timeTextID_;
    bool deadlineTold_ = false;
};

// The limited-shop panel: its first sub tab while a beginner package can still be bought, else
// its empty text.
class UILimitedShop : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UILimitedShop>(*this); }
    UILimitedShop() = default;
    UILimitedShop(const UILimitedShop& o)
        : Behaviour(o), m_listSubTabObjects(o.m_listSubTabObjects), m_kEmptyProductTextObject(o.m_kEmptyProductTextObject) {}
    ~UILimitedShop() override;

    std::vector<Engine::ObjectRef> m_listSubTabObjects;
    Engine::ObjectRef m_kEmptyProductTextObject;

    void Awake() override;
    void Start() override;
    void CheckHasBegginerPackageProduct();
    void OnBuyProductFinish();
    const std::vector<std::string>& ProductPrefixes() const { return m_listShopProductOpenInstanceIDs; }

private:
    void ShowSubTab(bool shown);
    std::map<std::int32_t, Engine::SceneObject*> m_dicSubTabObjects;
    std::vector<std::string> m_listShopProductOpenInstanceIDs;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class SectionController : public Engine::Behaviour, public ISectionControllEvent {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SectionController>(*this); }
    SectionController() = default;
    SectionController(const SectionController& o) : Behaviour(o) {}

    void Awake() override;
    void Start() override;
    // Shown: back at its place, listening on the bus, its cards refreshed.
    void OnEnable() override;
    // Hidden: it stops listening.
    void OnDisable() override;
    void RefreshByTimeout() override { Refresh(); }
    void Refresh();
    const std::vector<MarketItem*>& Cards() const { return _marketItems; }

private:
    void Collect();
    std::vector<MarketItem*> _marketItems;
    std::vector<std::weak_ptr<Engine::SceneObject>> alive_;
    bool collected_ = false;
};

// The item page: its sections of item cards, authored in the page; the shop's timer counts the
// page's period.
class ItemCardSubTab : public SubTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ItemCardSubTab>(*this); }
    void OnShown() override;
    void UpdateContent() override {}
    void OnClickDisplayRefresh() override {}
};

class MarketItemResetTimer : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketItemResetTimer>(*this); }
    Engine::ObjectRef timerText, targetMarketItem;
    void Update() override;
};

}  // namespace UI::Shop
