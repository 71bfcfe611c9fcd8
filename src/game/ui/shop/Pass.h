#pragma once
// The shop's passes: a pass page (M4SubTab) drives the pass card (PassProduct) it holds; the card
// shows one pass of the game data for its pass period open now: title, description, background,
// score, the purchase button and one row (CombatMasterPassRow) per level with its free and paid
// rewards and its claim button. Claims go to the server as "shop/claimPass"; buying opens the
// pass popup (MarketPassPopup), which lists the paid rewards paid at once and later and buys the
// pass product with "shop/buyPrdV3".
//
// The card reads the bought flag and the score anew each time it refreshes its rows (a pass
// bought while the card is open can be claimed at once), and a claim refused for a stale pass
// period forgets the cached period, so the card moves on to the one open now.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopRules.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace GameData::JsonObject {
class ShopPass;
class ShopPassRequire;
class ShopPrd;
}  // namespace GameData::JsonObject
namespace UI::Icons {
class Icon;
}

namespace UI::Shop {

// The pass card's kinds; the name picks the background "Market/Component/Bg_<name>".
enum class PassProductType : std::int32_t { CombatMaster = 0, ExpeditionMaster = 1, NightmareEssay = 2 };
const char* PassProductTypeName(PassProductType type);

class PassProduct;

// A pass sub tab: shows its pass on the card it names.
class M4SubTab : public SubTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M4SubTab>(*this); }
    PassProductType PassProductKind = PassProductType::CombatMaster;
    std::int32_t PassIndex = 0;
    Engine::ObjectRef CommonMarket;

    PassProduct* Card() const;
    void OnShown() override;
    // Hidden: so is its card.
    void OnDisable() override;
    void UpdateContent() override;
    void OnClickDisplayRefresh() override {}
};

// One level's row.
class CombatMasterPassRow : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CombatMasterPassRow>(*this); }
    CombatMasterPassRow() = default;
    CombatMasterPassRow(const CombatMasterPassRow& o);
    ~CombatMasterPassRow() override;

    Engine::ObjectRef StageText, PassRowAnim, ButtonText, GetRewardButton;
    std::vector<Engine::ObjectRef> FreeReward, PaidReward;  // RewardIcon slots

    void Start() override;
    // Shown again after its start: its state once more, forced (the animator lost it while
    // hidden).
    void OnEnable() override {
        if (bound_) SetButtonState(_state, true);
    }
    void Initialize(const GameData::JsonObject::ShopPassRequire* dRequire, std::int32_t curMisVal, bool freeTaken, bool paidTaken,
                    bool active);
    PassRowState GetPassRowState() const;
    void SetButtonState(PassRowState state, bool bForce = false);
    void OnClickGetRewardButton();

    const GameData::JsonObject::ShopPassRequire* Level() const { return _dRequire; }
    PassRowState State() const { return _state; }

private:
    void ReturnIcons();
    std::vector<ZR::Types::Valu::ValuObj> FlyIns(const std::vector<Engine::ObjectRef>& slots, const ZR::Types::Valu::ValuList& rewards,
                                                 std::vector<Engine::Vector3>& from) const;
    std::vector<Icons::Icon*> icons;
    const GameData::JsonObject::ShopPassRequire* _dRequire = nullptr;
    std::int32_t _curMisVal = 0;
    bool _freeTaken = false, _paidTaken = false, _active = false;
    PassRowState _state = PassRowState::None;
    bool bound_ = false;
};

// The currency fly-ins of a claimed reward: one per gold, diamond or paid-diamond reward, from
// its slot.
struct PassCustomClass {
    CrnType Crn{};
    std::int32_t Amount = 5;
    Engine::Vector3 StartPos{};
};

class PassProduct : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PassProduct>(*this); }
    PassProduct() = default;
    PassProduct(const PassProduct& o);
    ~PassProduct() override = default;

    static constexpr const char* kRowTemplate = "Market/CombatMasterPassRow";
    static constexpr const char* kPopupTemplate = "Market/MarketPopup/MarketPassPopup";

    Engine::ObjectRef Title, Desc, bgSlot, Content, PurchaseButton, RewardReceiveAnim, ScoreTitleText, ScoreText;

    void Start() override;
    void Initialize(PassProductType passProduct, std::vector<const GameData::JsonObject::ShopPrd*> gdShopPrdList, std::int32_t passIndex);
    // The pass period of the card kind: cached, or the one open now (empty: none is open).
    std::string GetOpenID();
    void OnChangedButtonState(bool active);
    void UpdatePassRowList();
    void SetRewardReceiveAnim();
    void OnClickPurchaseButton();
    bool GetShopProductSoldout() const;

    // The rows' claims.
    void GetAllReward(std::int32_t subLv, bool active, const std::vector<PassCustomClass>& freeCustom,
                      const std::vector<PassCustomClass>& paidCustom);
    void GetPaidReward(std::int32_t subLv, const std::vector<PassCustomClass>& paidCustom);

    const std::vector<CombatMasterPassRow*>& Rows() const { return _combatMasterPassRowList; }
    std::int32_t ShownPass() const { return _passIndex; }

private:
    void CreateRows();
    std::vector<const GameData::JsonObject::ShopPassRequire*> Levels() const;
    void OnClaimFailed(const std::string& fec);
    static void FlyIn(const std::vector<PassCustomClass>& custom);

    PassProductType _passProduct = PassProductType::CombatMaster;
    std::vector<const GameData::JsonObject::ShopPrd*> _gdShopPrdList;
    std::int32_t _passIndex = 0;
    std::vector<CombatMasterPassRow*> _combatMasterPassRowList;
    std::map<PassProductType, Engine::SceneObject*> _gdPassShopBg;
    std::map<PassProductType, std::string> _gdPassShopOpenID;
    bool created_ = false, bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The pass popup: the paid rewards a purchase pays now (levels reached) and later.
class MarketPassPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MarketPassPopup>(*this); }
    MarketPassPopup() = default;
    MarketPassPopup(const MarketPassPopup& o);
    ~MarketPassPopup() override;

    Engine::ObjectRef Title, Head, ReleaseContainer, InstantContainer, PurchaseButton, CloseButton, PriceText;
    std::vector<Engine::ObjectRef> ReleaseIconSlots, InstantIconSlots;

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Initialize(const GameData::JsonObject::ShopPrd& gdShopPrd, std::vector<const GameData::JsonObject::ShopPassRequire*> dRequires,
                    std::int32_t curMisVal);
    ZR::Types::Valu::ValuList GetPassProductReward(bool isClear) const;
    bool CheckClearPass(const GameData::JsonObject::ShopPassRequire& dRequire) const;
    void OnClickPurchaseButton();
    void CallBuyShopPrd();
    void HandleDisplayInactive() { CloseModal(); }

    const std::vector<Icons::Icon*>& ReleaseIcons() const { return releaseIcons_; }
    const std::vector<Icons::Icon*>& InstantIcons() const { return instantIcons_; }

private:
    void Fill(const ZR::Types::Valu::ValuList& valus, const Engine::ObjectRef& container, const std::vector<Engine::ObjectRef>& slots,
              std::vector<Icons::Icon*>& icons);
    void ReturnIcons();
    const GameData::JsonObject::ShopPrd* _gdShopPrd = nullptr;
    std::vector<const GameData::JsonObject::ShopPassRequire*> _dRequires;
    std::int32_t _curMisVal = 0;
    std::vector<Icons::Icon*> releaseIcons_, instantIcons_;
    bool bound_ = false;
};

}  // namespace UI::Shop
