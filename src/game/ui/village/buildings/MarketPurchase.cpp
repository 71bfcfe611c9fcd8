// The market's product card and its purchase: the buy popup, the buyer's guide before a
// diamond price, "market/buyPrd", and the reroll popup of a paid reroll.
#include <algorithm>

#include "contexts/WorldContext.h"
#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "contexts/WorldEntity.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/TextService.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/ui/village/buildings/BuildingEnv.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldHelpers.h"
#include "game/world/WorldMarket.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/UIControls.h"

namespace UI::Village::Market {

namespace GD = GameData::JsonObject;
using ButtonComponents::BaseButton;
using ButtonComponents::DarkableButton;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

namespace {

// Used by SetupPricePanel for a price the player cannot pay. The channels run from 0 to 1, so 104
// / 255 gives about 0.41 and 75 / 255 about 0.29.
const Engine::Color kPriceRed{1.0f, 104 / 255.0f, 75 / 255.0f, 1.0f};
const Engine::Color kPriceWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Takes a component or a services handle, so the card, the popups and the bridge share these
// helpers. The result can be null, and callers check it before use.
template <class At>
World::WorldFacade* WorldOf(const At& at) {
    return BuildingEnv::Of(at).world;
}

// Accepts a null entity, so a failed lookup can be passed straight in. The result is nullopt
// without a World, without the entity's product record or without the content openings, and
// callers then leave the display or the purchase alone.
template <class At>
std::optional<World::Market::MarketPrdState> StateOf(const At& at, WorldEntity* prdE) {
    World::WorldFacade* world = WorldOf(at);
    if (world == nullptr || prdE == nullptr || !prdE->hasWorldMarketPrdInst() || world->ContOpens() == nullptr) return std::nullopt;
    return World::GetMarketPrdState(*world, *world->ContOpens(), *prdE);
}

// A null price counts as not held: the buy button is then dark and RequestBuyMarketProduct stops
// before sending.
template <class At>
bool Holds(const At& at, const ValuPtr& price) {
    World::WorldFacade* world = WorldOf(at);
    return price && world != nullptr && World::HasConsumable(*world, *price);
}

// The tab's name as the game log writes it.
const char* MarketTypeName(EMarketType type) {
    // There is no default case, and NONE breaks out to the final return, so a value outside the
    // enum is also logged as "NONE".
    switch (type) {
        case EMarketType::STUFF_NORMAL: return "STUFF_NORMAL";
        case EMarketType::STUFF_SPECIAL: return "STUFF_SPECIAL";
        case EMarketType::COIN_MARKET: return "COIN_MARKET";
        case EMarketType::EXPEDITION: return "EXPEDITION";
        case EMarketType::NONE: break;
    }
    return "NONE";
}

// Gives a currency only for a "CRN" valuable with a non-zero amount and a type name that parses. A
// price of 0 diamonds therefore yields nullopt, just as an item price does.
std::optional<CrnType> PricedCurrency(const ValuPtr& price) {
    if (!price || price->category != "CRN" || !price->CRN || price->CRN->amount == 0) return std::nullopt;
    return ZR::TryParseEnum<CrnType>(price->CRN->type);
}

// Borrows an icon from the pool and puts it under the slot. Null means no pool or no icon for this
// valuable; anything else has to go back through ReturnIcon.
Icons::Icon* TakeIcon(const Engine::SceneObject* at, const ValuObj& valu, Engine::SceneObject& slot) {
    auto* pool = Icons::IconPool::Of(at);
    if (pool == nullptr) return nullptr;
    Icons::Icon* icon = nullptr;
    try {
        icon = pool->Get(valu, &slot, false);
    } catch (const std::exception&) {
        return nullptr;  // a valuable without an icon type shows no icon
    }
    if (icon == nullptr) return nullptr;
    // A pooled icon can carry the placement of its last use, so position and scale are set anew
    // for this slot.
    icon->gameObject()->SetLocalPosition({0, 0, 0});
    if (auto* rect = icon->gameObject()->GetComponent<Engine::RectTransform>()) {
        rect->anchoredPosition = {0, 0};
        rect->localScale = {1, 1};
    }
    icon->gameObject()->SetActive(true);
    icon->SetTouchPanelActive(true);
    return icon;
}

// Takes the pointer by reference and nulls it, so a second call does nothing. Clear followed by
// the destructor relies on this. Without a pool the pointer is just dropped.
void ReturnIcon(const Engine::SceneObject* at, Icons::Icon*& icon) {
    if (icon == nullptr) return;
    if (auto* pool = Icons::IconPool::Of(at)) pool->Return(icon);
    icon = nullptr;
}

// The lack-of-diamond message popup whose OK opens the shop's jewel page after `before`.
template <class At>
void OfferDiamondShop(const At& at, std::function<void()> before) {
    // The popup's callback captures the services and not `at`, because the component that asked
    // may be gone by the time OK is pressed.
    UIBattle* hub = UIBattle::Of(at);
    if (hub == nullptr) return;
    Engine::SceneObject* o = hub->OpenMsgPopup(
        "POPUP_LACK_DIA_TITLE", "POPUP_LACK_DIA_DESC", UI::MsgPopup::ButtonFlag::OK,
        [services = Engine::ServicesOf(at), before = std::move(before)] {
            // The caller's step runs before the shop opens, so the popup it closes is not left
            // over the shop page.
            if (before) before();
            const auto& shop = BuildingEnv::Of(services).openShop;
            if (shop) shop(BuildingEnv::kShopOrdinary, BuildingEnv::kShopJewel);
        },
        "UI_MESSAGE_POPUP");
    if (auto* popup = o != nullptr ? o->GetComponent<UI::MsgPopup>() : nullptr)
        popup->SetButtonText(UI::MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_HOTLINK");
}

// Without a board or a cost nothing is written, and the board keeps what it showed before.
void SetCostOn(const Engine::ObjectRef& ref, const Engine::SceneObject& root, const ValuPtr& cost) {
    auto* board = ref.ResolveComponent<UI::CostBoard>(root);
    if (board == nullptr || !cost) return;
    board->SetCostValu(*cost, false);
}

}  // namespace

// ---------------------------------------------------------------- the card

MarketProduct::MarketProduct(const MarketProduct& o)
    : Engine::Behaviour(o),
      m_kIconBase(o.m_kIconBase),
      m_kCurrencyImageBase(o.m_kCurrencyImageBase),
      m_kPriceText(o.m_kPriceText),
      m_kSoldOutObject(o.m_kSoldOutObject),
      m_kProductObject(o.m_kProductObject),
      m_kDiscountAlertObject(o.m_kDiscountAlertObject),
      m_kDiscountPercentText(o.m_kDiscountPercentText),
      m_kRefreshParticleSystem(o.m_kRefreshParticleSystem),
      m_kLockedPanel(o.m_kLockedPanel),
      m_kNormalPanel(o.m_kNormalPanel),
      Button(o.Button) {}

// Hands back the pooled icon and price image, then leaves the product entity. The stored pointer
// is first compared with a fresh lookup by GUID and is followed only when both match, since the
// entity may have been destroyed in the meantime.
MarketProduct::~MarketProduct() {
    ReturnIcon(gameObject(), m_kValuIcon);
    ReturnPriceImage();
    World::WorldFacade* world = WorldOf(*this);
    // The product entity may have left the World with its set's list.
    if (listening_ != nullptr && world != nullptr && !m_strMarketProductGUID.empty() &&
        World::GetMarketPrdEntity(*world, m_strMarketProductGUID) == listening_ && listening_->hasWorldMarketPrdInstListener()) {
        listening_->RemoveWorldMarketPrdInstListener(this);
    }
    listening_ = nullptr;
}

// Looked up by GUID on every call instead of being cached, so an entity that has left the World
// comes back as null and not as a stale pointer.
WorldEntity* MarketProduct::Entity() const {
    World::WorldFacade* world = WorldOf(*this);
    return world != nullptr && !m_strMarketProductGUID.empty() ? World::GetMarketPrdEntity(*world, m_strMarketProductGUID) : nullptr;
}

// Sets the card up once: it stores the product, draws the sold-out mark, icon and price, wires the
// clicks and then listens to the product entity. The bridge is held weakly, so a card does not
// keep the purchase alive.
void MarketProduct::Initialize(EMarketType eMarketType, const std::string& strMarketProductGUID,
                               std::shared_ptr<MarketBuyProcessBridge> kBuyBridge, bool bIsReroll) {
    // A set GUID marks a used card. A second run would add the click listeners again and open the
    // buy popup twice per click. Clear does not empty the GUID, so a cleared card cannot be set up
    // again either.
    if (!m_strMarketProductGUID.empty()) throw ZRException("reusing Initialize not supported.");
    m_eMarketType = eMarketType;
    m_strMarketProductGUID = strMarketProductGUID;
    m_kBuyProcessBridge = kBuyBridge;
    WorldEntity* prdE = Entity();
    const auto state = StateOf(*this, prdE);
    if (Engine::SceneObject* o = m_kDiscountAlertObject.Resolve(*gameObject())) o->SetActive(false);
    if (state) SetSoldOut(state->IsOverLimit());
    SetLocked(false);
    if (state && state->dMarketPrd != nullptr && state->dMarketPrd->valu) {
        if (m_kValuIcon == nullptr) {
            if (Engine::SceneObject* base = m_kIconBase.Resolve(*gameObject()))
                m_kValuIcon = TakeIcon(gameObject(), *state->dMarketPrd->valu, *base);
            if (m_kValuIcon != nullptr) {
                // The icon belongs to the pool and outlives the card, so its listener checks the
                // card's life token before it touches `this`.
                std::weak_ptr<int> alive = life_.p;
                m_kValuIcon->PointerClickEvent.AddListener([this, alive](Engine::PointerEventData&) {
                    if (!alive.expired()) OnClickIcon();
                });
            }
        } else {
            if (auto* valuIcon = dynamic_cast<Icons::IValuIcon*>(m_kValuIcon)) valuIcon->SetValuObj(*state->dMarketPrd->valu);
        }
    }
    // The card's button leads to the same buy popup as the icon, so a product whose icon could not
    // be made can still be opened.
    if (auto* b = Button.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickIcon(); });
    // Only cards of the special tab get a click on their lock panel; it tells the player what
    // opens that market.
    if (eMarketType == EMarketType::STUFF_SPECIAL) {
        Engine::SceneObject* locked = m_kLockedPanel.Resolve(*gameObject());
        auto* lockButton = locked != nullptr ? locked->GetComponentInChildren<BaseButton>(true) : nullptr;
        if (lockButton != nullptr) lockButton->onClick.AddListener([this] { OnClickLockIconButton(); });
    }
    SetupPricePanel();
    if (bIsReroll) {
        refreshPlayed_ = true;
        if (Engine::SceneObject* fx = m_kRefreshParticleSystem.Resolve(*gameObject())) fx->SetActive(true);
    }
    if (prdE != nullptr) {
        // From here on a change of the product record reaches OnWorldMarketPrdInst. The raw
        // pointer is kept so that the destructor can tell whether the World still has this very
        // entity.
        prdE->AddWorldMarketPrdInstListener(this);
        listening_ = prdE;
    }
}

void MarketProduct::ReturnPriceImage() {
    if (m_kPriceIconImage == nullptr) return;
    if (auto* pool = Icons::IconImagePool::Of(*this)) pool->Return(m_kPriceIconImage);
    m_kPriceIconImage = nullptr;
}

// Draws the currency image and the amount. It runs at set-up and again from UpdatePricePanel, so
// it must cope with an image that is already there. Without a state or a price it returns early
// and the old display stays.
void MarketProduct::SetupPricePanel() {
    const auto state = StateOf(*this, Entity());
    World::WorldFacade* world = WorldOf(*this);
    if (!state || world == nullptr) return;
    const ValuPtr price = state->PriceValu();
    if (!price) return;
    // The former image goes back before a new one is taken; otherwise each refresh would leave one
    // more image under the same base.
    ReturnPriceImage();
    Engine::SceneObject* base = m_kCurrencyImageBase.Resolve(*gameObject());
    auto* pool = Icons::IconImagePool::Of(*this);
    if (base != nullptr && pool != nullptr && world->GameData() != nullptr) {
        try {
            m_kPriceIconImage = pool->Get(World::GetIconImagePath(*world->GameData(), *price), base, false);
        } catch (const std::exception&) {
            m_kPriceIconImage = nullptr;  // a price without a thumbnail shows its amount only
        }
        if (m_kPriceIconImage != nullptr) m_kPriceIconImage->gameObject()->SetActive(true);
    }
    Engine::SceneObject* textObject = m_kPriceText.Resolve(*gameObject());
    auto* text = textObject != nullptr ? textObject->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) return;
    // The diamond format is used only for a non-zero diamond amount; a price of 0 diamonds is
    // written in the default format.
    const bool diamond = price->IsCurrencyWithAmt(CrnType::diamond) && price->GetCount() != 0;
    text->text = Utilities::ZRInteger::FormattedStr(price->GetCount(), diamond ? Utilities::ZRInteger::FormatType::Diamond
                                                                                : Utilities::ZRInteger::FormatType::Default);
    // The colour reflects what the player holds at this moment. It does not follow later changes
    // of the balance until the panel is drawn again.
    text->color = Holds(*this, price) ? kPriceWhite : kPriceRed;
}

void MarketProduct::UpdatePricePanel() {
    const auto state = StateOf(*this, Entity());
    if (!state) return;
    // A limit of 0 is no limit, as the purchase checks count it.
    const bool soldOut = state->IsOverLimit();
    SetSoldOut(soldOut);
    // A sold-out card keeps the price it last showed, because only a product that can still be
    // bought has its price drawn again.
    if (!soldOut) SetupPricePanel();
}

// Gives the pooled objects back early but keeps the GUID and the entity listener, which the
// destructor still needs to unregister.
void MarketProduct::Clear() {
    ReturnIcon(gameObject(), m_kValuIcon);
    ReturnPriceImage();
}

void MarketProduct::SetSoldOut(bool b) {
    if (Engine::SceneObject* o = m_kSoldOutObject.Resolve(*gameObject())) o->SetActive(b);
    // The product object stays active whether or not the product is sold out; only the sold-out
    // object is switched.
    if (Engine::SceneObject* o = m_kProductObject.Resolve(*gameObject())) o->SetActive(true);
}

void MarketProduct::SetLocked(bool b) {
    if (Engine::SceneObject* o = m_kLockedPanel.Resolve(*gameObject())) o->SetActive(b);
    if (Engine::SceneObject* o = m_kNormalPanel.Resolve(*gameObject())) o->SetActive(!b);
}

// The scene object itself holds this state, with no separate flag. A card without a sold-out
// object reports false.
bool MarketProduct::IsSoldOut() const {
    Engine::SceneObject* o = m_kSoldOutObject.Resolve(*gameObject());
    return o != nullptr && o->activeSelf();
}

bool MarketProduct::IsLocked() const {
    Engine::SceneObject* o = m_kLockedPanel.Resolve(*gameObject());
    return o != nullptr && o->activeSelf();
}

std::string MarketProduct::PriceShown() const {
    Engine::SceneObject* o = m_kPriceText.Resolve(*gameObject());
    auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
    return t != nullptr ? t->text : std::string();
}

// A sold-out card still opens the popup, since only the lock is checked here. The limit is
// enforced later, in RequestBuyMarketProduct. Once the bridge is gone, a click does nothing.
void MarketProduct::OnClickIcon() {
    if (IsLocked()) return;
    if (auto bridge = m_kBuyProcessBridge.lock()) bridge->OpenBuyPopup(m_eMarketType, m_strMarketProductGUID);
}

// Explains the lock with a toast. If the special market open now belongs to a region, the toast
// names that region; with no open set, no row for it or no region on it, the general embassy-level
// message appears.
void MarketProduct::OnClickLockIconButton() {
    World::WorldFacade* world = WorldOf(*this);
    UIBattle* hub = UIBattle::Of(*this);
    if (world == nullptr || hub == nullptr || world->ContOpens() == nullptr) return;
    const auto special = World::GetSpecialMarketSetForNow(*world, *world->ContOpens());
    const GD::MarketSet* set =
        special && special->oContOpen ? World::AreaData::Row<GD::MarketSet>(*world, special->oContOpen->cmTypeID) : nullptr;
    if (set == nullptr || set->Region == GameEnums::Region::NULL_VAL) {
        hub->OpenToastMessage("TOASTMSG_MARKET_OPEN_NEED_EMBASSY_LEVEL");
        return;
    }
    const Meta::TextService* text = BuildingEnv::Of(*this).text;
    const std::string id = "UNIT_REGION_" + ZR::EnumToString(set->Region);
    // Without a text service the text id itself fills the placeholder, so the toast still opens.
    const ZR::Text::FormatArg args[] = {text != nullptr ? text->Get(id) : id};
    hub->OpenToastMessage("TOASTMSG_MARKET_OPEN_NEED_REGION_LEVEL", args);
}

// The arguments are ignored and the state is read afresh, so the mark follows the same limit rule
// as at set-up. The price is not redrawn here.
void MarketProduct::OnWorldMarketPrdInst(WorldEntity*, const std::shared_ptr<ContextRecord::MarketMarketPrd>&, std::int32_t) {
    const auto state = StateOf(*this, Entity());
    if (state) SetSoldOut(state->IsOverLimit());
}

// ---------------------------------------------------------------- the bridge

WorldEntity* MarketBuyProcessBridge::GetMarketPrdEntity(const std::string& guid) const {
    World::WorldFacade* world = WorldOf(services_);
    if (guid.empty() || world == nullptr) return nullptr;
    return World::GetMarketPrdEntity(*world, guid);
}

// Records the tab and the product on the bridge before the popup opens, because the purchase, its
// log entry and the final list update read them from here. One bridge thus handles one purchase at
// a time. shared_from_this requires the bridge to be owned by a shared_ptr.
void MarketBuyProcessBridge::OpenBuyPopup(EMarketType eMarketType, const std::string& guid) {
    m_eMarketType = eMarketType;
    m_strMarketProductGUID = guid;
    UIBattle* hub = UIBattle::Of(services_);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(UIMarketBuyPopup::kTemplate) : nullptr;
    if (auto* popup = o != nullptr ? o->GetComponent<UIMarketBuyPopup>() : nullptr) popup->Initialize(guid, shared_from_this());
}

// The state and the holding are read again at the click, since both may have changed while the
// popup was open. A price that is held leads to the request, through the guide for diamonds; one
// that is not held leads to a toast and perhaps the shop.
void MarketBuyProcessBridge::OnClickBuyButton(ModalUI& popup) {
    const auto state = StateOf(services_, GetMarketPrdEntity(m_strMarketProductGUID));
    if (!state) return;
    const ValuPtr price = state->PriceValu();
    const bool has = Holds(services_, price);
    // The currency is stored because it decides on the guide just below and, after the reply, on
    // the sound in PlayBuySfxByCurrencyType.
    if (const auto crn = PricedCurrency(price)) m_eProductPriceType = *crn;
    if (has) {
        if (m_eProductPriceType == CrnType::diamond) OpenBuyAlertPopup();
        else RequestBuyMarketProduct(m_strMarketProductGUID);
        return;
    }
    UIBattle* hub = UIBattle::Of(services_);
    if (hub != nullptr && price) hub->OpenValuNotEnoughToastMessage({*price});
    World::WorldFacade* world = WorldOf(services_);
    // The shop is offered only when it is unlocked and diamonds are what is lacking. For gold or
    // an item the toast above is all the player gets.
    if (world != nullptr && World::IsUnlocked(*world, "cashshop_open") && PricedCurrency(price) == CrnType::diamond) {
        // The message popup may outlive the buy popup, so its callback holds the object weakly and
        // closes it only if it still exists.
        const auto weak = popup.gameObject()->Weak();
        OfferDiamondShop(services_, [weak] {
            if (auto o = weak.lock())
                if (auto* m = o->GetComponent<UIMarketBuyPopup>()) m->CloseModal();
        });
    }
}

// The guide is skipped while the player's "not today" choice holds.
// UIMarketBuyAlertPopup::OnClickBuyButton stores that choice under the same key.
void MarketBuyProcessBridge::OpenBuyAlertPopup() {
    World::WorldFacade* world = WorldOf(services_);
    if (world != nullptr && world->GetUserConfigBoolValue(kUcfgNoConfirm)) {
        RequestBuyMarketProduct(m_strMarketProductGUID);
        return;
    }
    UIBattle* hub = UIBattle::Of(services_);
    Engine::SceneObject* o = hub != nullptr ? hub->PushModal(UIMarketBuyAlertPopup::kTemplate) : nullptr;
    auto* guide = o != nullptr ? o->GetComponent<UIMarketBuyAlertPopup>() : nullptr;
    if (guide == nullptr) return;
    // The guide's callback holds the bridge weakly, so an open popup neither keeps it alive nor
    // calls into a destroyed one.
    std::weak_ptr<MarketBuyProcessBridge> self = weak_from_this();
    guide->Initialize([self] {
        if (auto s = self.lock()) s->OnClickBuyButtonByAlertPopup();
    });
}

// Sends the purchase after checking expiry, limit and price once more, because time may have
// passed in the guide. The loading window opens only after these checks, so their early returns
// have nothing to close.
void MarketBuyProcessBridge::RequestBuyMarketProduct(const std::string& guid) {
    World::WorldFacade* world = WorldOf(services_);
    UIBattle* hub = UIBattle::Of(services_);
    WorldEntity* prdE = GetMarketPrdEntity(guid);
    const auto state = StateOf(services_, prdE);
    if (world == nullptr || !state) return;
    if (state->IsExpired()) {
        // The toast says that the product has expired and that a refresh is needed.
        if (hub != nullptr) hub->OpenToastMessage("상품 만료. 새로고침 필요.");
        return;
    }
    // A product at its limit ends the attempt without a message; the card already carries the
    // sold-out mark for it.
    if (state->IsOverLimit()) return;
    const ValuPtr price = state->PriceValu();
    if (!Holds(services_, price)) {
        if (hub != nullptr) {
            const std::string id = state->dMarketPrd != nullptr ? state->dMarketPrd->id : std::string();
            const ZR::Text::FormatArg args[] = {id, price ? price->ToString() : std::string()};
            // The message says that the cost of the product is not covered: {0} becomes the
            // product id and {1} the price as text.
            hub->OpenToastMessage(ZR::Text::FormatComposite("{0} 구매 비용 ({1}) 부족.", args));
        }
        return;
    }
    // The loading window is opened and closed by this one key, so each of the three reply
    // callbacks has to use it. Being constexpr, it needs no capture in the lambdas.
    constexpr const char* kLoading = "market/buyPrd";
    if (hub != nullptr) hub->OpenLoadingWindow(kLoading, false);
    ZR::Param::MarketBuyPrd prm;
    prm.guid = guid;
    std::weak_ptr<MarketBuyProcessBridge> self = weak_from_this();
    // The purchase's record: the tab, the product and its price now; the rewards join it on the reply.
    auto record = std::make_shared<ZR::GameLog::LogData::shop::shop_buy>(
        MarketTypeName(m_eMarketType), state->dMarketPrd != nullptr ? state->dMarketPrd->id : std::string(),
        price != nullptr ? std::optional(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetPrData(*price))
                         : std::nullopt);
    World::ReplySteps<ZR::Endpoint::MarketBuyPrd> steps;
    // The record is shared with this callback because it was filled with the price at the time of
    // the request and is written only now, when the rewards are known. Rewards without a valuable
    // are left out.
    steps.afterApply = [world, guid, record](const ZR::Res::MarketBuyPrd& reply) {
        std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> rewards;
        for (const auto& r : reply.addValuResults)
            if (r.valuObj) rewards.push_back(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetRewardData(r));
        record->AddRewardData(std::move(rewards));
        world->WriteLog(World::GameLogRecord::FromCatalogue(*record, world->LogAccountValues()));
        // The entity is looked up again by GUID and not captured, since it may have left the World
        // while the request was under way. The new count is the one the reply carries.
        if (WorldEntity* e = World::GetMarketPrdEntity(*world, guid))
            World::UpdateMarketPrdBoughtCount(*e, reply.newBoughtCnt);
    };
    // A refused purchase only removes the loading window here; the buy popup is not closed.
    steps.onNotOK = [services = services_](const ZR::Res::MarketBuyPrd&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
    };
    // Order matters: the loading window and the purchase popups close first and the reward popup
    // opens last, or closing all modals would take the rewards with it. If the bridge is gone, the
    // modals are closed directly, without the sound and the list update.
    steps.onSuccess = [self, services = services_](const ZR::Res::MarketBuyPrd& reply) {
        UIBattle* h = UIBattle::Of(services);
        if (h != nullptr) h->CloseLoadingWindow(kLoading);
        if (auto s = self.lock()) s->OnFinishBuyProcess();
        else if (h != nullptr) h->ForceCloseAllModals();
        if (h != nullptr) h->OpenCommonValuPopupUI(reply.addValuResults, "", "");
    };
    // No reply, or one that could not be read (logged as such): the purchase did not complete as
    // far as the client knows, and the buy popup stays with a word that it failed.
    world->SendSeq<ZR::Endpoint::MarketBuyPrd>(prm, std::move(steps), [services = services_] {
        UIBattle* h = UIBattle::Of(services);
        if (h == nullptr) return;
        h->CloseLoadingWindow(kLoading);
        h->OpenToastMessage(kPurchaseFailedText);
    });
}

// Only gold and diamond have a sound; other prices are silent. It reads the stored currency, so it
// has to run before OnFinishBuyProcess resets it.
void MarketBuyProcessBridge::PlayBuySfxByCurrencyType() {
    const auto& play = BuildingEnv::Of(services_).playSound;
    if (!play) return;
    if (m_eProductPriceType == CrnType::gold) play("UI_USE_GOLD");
    else if (m_eProductPriceType == CrnType::diamond) play("UI_USE_CRYSTAL");
}

void MarketBuyProcessBridge::OnFinishBuyProcess() {
    PlayBuySfxByCurrencyType();
    if (UIBattle* hub = UIBattle::Of(services_)) hub->ForceCloseAllModals();
    // The tab is copied and handed to the list update before the fields are reset, so the update
    // receives the tab that was bought from and not NONE.
    const EMarketType type = m_eMarketType;
    if (FuncUpdateMarketProducts) FuncUpdateMarketProducts(type, false);
    m_eMarketType = EMarketType::NONE;
    m_eProductPriceType = CrnType::none;
    m_strMarketProductGUID.clear();
}

// The update callback becomes an empty function, so a reply that arrives later refreshes no list.
// With the GUID emptied, the entity lookup returns null and a click on a buy button still open
// stops there.
void MarketBuyProcessBridge::Destroy() {
    FuncUpdateMarketProducts = [](EMarketType, bool) {};
    m_strMarketProductGUID.clear();
}

// ---------------------------------------------------------------- the buy popup

UIMarketBuyPopup::UIMarketBuyPopup(const UIMarketBuyPopup& o)
    : ModalUI(o),
      m_kIconBase(o.m_kIconBase),
      m_kProductNameText(o.m_kProductNameText),
      m_kGradeText(o.m_kGradeText),
      m_kCostBoard(o.m_kCostBoard),
      m_kBuyButton(o.m_kBuyButton),
      CloseButton(o.CloseButton) {}

UIMarketBuyPopup::~UIMarketBuyPopup() { ReturnIcon(gameObject(), m_kValuIcon); }

void UIMarketBuyPopup::Bind() {
    // Initialize calls this each time, and the flag keeps the listeners single. A second listener
    // on the buy button would start two purchases with one click.
    if (bound_) return;
    bound_ = true;
    if (auto* b = m_kBuyButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickBuyButton(); });
    if (auto* b = CloseButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickCloseButton(); });
}

// Fills the popup for one product and may be run again for another. Without a state the buttons
// are bound, so the popup can be closed, but its texts and icon stay as they were.
void UIMarketBuyPopup::Initialize(const std::string& guid, std::shared_ptr<MarketBuyProcessBridge> kBuyBridge) {
    Bind();
    m_strMarketProductGUID = guid;
    m_kBuyProcessBridge = kBuyBridge;
    World::WorldFacade* world = WorldOf(*this);
    const auto state = StateOf(*this, world != nullptr ? World::GetMarketPrdEntity(*world, guid) : nullptr);
    if (!state || state->dMarketPrd == nullptr) return;
    const ValuPtr valu = state->dMarketPrd->valu;
    if (valu) {
        // An icon from an earlier run goes back first; otherwise the pointer would be overwritten
        // and that icon never returned.
        ReturnIcon(gameObject(), m_kValuIcon);
        if (Engine::SceneObject* base = m_kIconBase.Resolve(*gameObject()))
            m_kValuIcon = TakeIcon(gameObject(), *valu, *base);
        // The listener captures the valuable and not the popup, so it does not depend on the
        // popup's lifetime.
        if (m_kValuIcon != nullptr)
            m_kValuIcon->PointerClickEvent.AddListener([valu](Engine::PointerEventData& e) { UIIconInfoHelper::OpenInfoTooltipOrPopup(e, *valu); });
        const BuildingEnv& env = BuildingEnv::Of(*this);
        const std::string name = env.valuName ? env.valuName(*valu) : std::string();
        if (!name.empty())
            if (auto* t = m_kProductNameText.ResolveComponent<Engine::Text>(*gameObject())) t->text = name;
        // The grade in its colour, or the category (in the text's own colour) for an ungraded valuable.
        const ValuGradeLine grade = env.valuGrade ? env.valuGrade(*valu) : ValuGradeLine{};
        auto* gradeText = m_kGradeText.ResolveComponent<Engine::Text>(*gameObject());
        if (gradeText != nullptr && !grade.textID.empty()) {
            // `world` needs no check here: StateOf gives a state only when a World exists, and
            // without one this method has already returned.
            gradeText->text = env.text != nullptr ? env.text->Get(grade.textID) : world->Text(grade.textID);
            if (grade.coloured) gradeText->color = Engine::Color{grade.r, grade.g, grade.b, grade.a};
        }
    }
    const ValuPtr price = state->PriceValu();
    SetCostOn(m_kCostBoard, *gameObject(), price);
    // The look is set once, at opening. The bridge checks the holding again at the click, so the
    // button's state does not decide whether a purchase is sent.
    if (auto* b = m_kBuyButton.ResolveComponent<DarkableButton>(*gameObject()))
        b->SetButtonState(Holds(*this, price) ? DarkableButton::ButtonState::Normal : DarkableButton::ButtonState::Dark,
                          true);
}

void UIMarketBuyPopup::OnClickBuyButton() {
    if (auto bridge = m_kBuyProcessBridge.lock()) bridge->OnClickBuyButton(*this);
}

// ---------------------------------------------------------------- the buyer's guide

void UIMarketBuyAlertPopup::Bind() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = CheckButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickCheckNotShowTodayButton(); });
    if (auto* b = BuyButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickBuyButton(); });
    if (auto* b = CloseButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickCloseButton(); });
}

// The tick starts off at each opening, in the flag and in the mark alike, so an earlier choice is
// not carried over.
void UIMarketBuyAlertPopup::Initialize(std::function<void()> funcRequestBuy) {
    Bind();
    m_funcOnClickBuyButton = std::move(funcRequestBuy);
    m_bIsCheckNotShowToday = false;
    if (Engine::SceneObject* mark = CheckMark.Resolve(*gameObject())) mark->SetActive(false);
}

// Changes only the popup's own flag. Nothing is stored until the player buys, so closing the guide
// discards the tick.
void UIMarketBuyAlertPopup::OnClickCheckNotShowTodayButton() {
    m_bIsCheckNotShowToday = !m_bIsCheckNotShowToday;
    if (Engine::SceneObject* mark = CheckMark.Resolve(*gameObject())) mark->SetActive(m_bIsCheckNotShowToday);
}

void UIMarketBuyAlertPopup::OnClickBuyButton() {
    World::WorldFacade* world = WorldOf(*this);
    // Stored before the purchase goes on, so the choice holds even if the request then fails.
    if (m_bIsCheckNotShowToday && world != nullptr) world->SetUserConfigBoolForToday(MarketBuyProcessBridge::kUcfgNoConfirm, true);
    if (m_funcOnClickBuyButton) m_funcOnClickBuyButton();
}

UIMarketBuyAlertPopup::~UIMarketBuyAlertPopup() {
    m_funcOnClickBuyButton = nullptr;
    m_bIsCheckNotShowToday = false;
}

// ---------------------------------------------------------------- the reroll popup

ValuPtr UIMarketProductRerollPopup::GetCostValu() const {
    // The cost is worked out on every call, from the set's row and the rerolls already done in its
    // current period. It is null when the set or the content openings are missing, and Holds then
    // answers false.
    World::WorldFacade* world = WorldOf(*this);
    if (world == nullptr) return nullptr;
    const auto* set = World::AreaData::Row<GD::MarketSet>(*world, m_strMarketSetID);
    if (set == nullptr || world->ContOpens() == nullptr) return nullptr;
    const auto period = World::GetMarketSetCOInstNow(*world, *world->ContOpens(), m_strMarketSetID);
    // The cost asked for is that of the next reroll: with 2 done it is the cost of the 3rd.
    // Without a current period the count is 0, which gives the cost of the first.
    const std::int32_t done = period ? World::GetMarketSetRefreshCountDone(*world, period->openID) : 0;
    return set->GetRefreshCostFor(done + 1);
}

void UIMarketProductRerollPopup::Bind() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = m_kRerollButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickRerollButton(); });
    if (auto* b = CloseButton.ResolveComponent<BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickCloseButton(); });
}

// Stores the set and the action to run, then shows the cost as it stands now. The stored holding
// only sets the button's look; OnClickRerollButton works out both again.
void UIMarketProductRerollPopup::Initialize(const std::string& strMarketSetID, std::function<void()> funcOnClickRerollButton) {
    Bind();
    m_strMarketSetID = strMarketSetID;
    m_funcOnClickRerollButton = std::move(funcOnClickRerollButton);
    const ValuPtr cost = GetCostValu();
    m_bHasConsumable = Holds(*this, cost);
    if (cost && cost->category == "CRN")
        if (auto* board = m_kCostBoard.ResolveComponent<UI::CostBoard>(*gameObject())) board->SetCost(CrnType::diamond, cost->GetCount(), false);
    if (auto* b = m_kRerollButton.ResolveComponent<DarkableButton>(*gameObject()))
        b->SetButtonState(m_bHasConsumable ? DarkableButton::ButtonState::Normal : DarkableButton::ButtonState::Dark, true);
}

void UIMarketProductRerollPopup::OnClickRerollButton() {
    const ValuPtr cost = GetCostValu();
    if (Holds(*this, cost)) {
        // The action is copied out before the popup closes, because closing may destroy the popup
        // and its members with it. It runs afterwards, so whatever it opens is not affected by
        // this close.
        auto action = m_funcOnClickRerollButton;
        CloseModal();
        if (action) action();
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    if (hub != nullptr && cost) hub->OpenValuNotEnoughToastMessage({*cost});
    World::WorldFacade* world = WorldOf(*this);
    // As with a purchase, the shop is offered only for a lack of diamonds and only once it is
    // unlocked. This popup stays open behind the message and closes when the player goes to the
    // shop.
    if (world != nullptr && World::IsUnlocked(*world, "cashshop_open") && PricedCurrency(cost) == CrnType::diamond) {
        const auto weak = gameObject()->Weak();
        OfferDiamondShop(*this, [weak] {
            if (auto o = weak.lock())
                if (auto* m = o->GetComponent<UIMarketProductRerollPopup>()) m->CloseModal();
        });
    }
}

}  // namespace UI::Village::Market
