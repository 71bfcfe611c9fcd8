// The shop's item cards, their sections, goods strips and reset timers.
#include "game/ui/shop/MarketItem.h"

#include <algorithm>
#include <array>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "platform/engine/ParamAnimator.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;
using ZR::GameOpera::ContOpenFeat;
using ZR::GameOpera::JsonObject::ContOpenInst;
using ZR::Types::Valu::Category;
using ZR::Types::Valu::ValuList;
using ZR::Types::Valu::ValuObj;

namespace {

// 365 days of 86400 seconds, the distance from which ShowsTimeLeft stops showing a countdown.
constexpr double kYearSeconds = 31536000.0;

// A template because callers pass different kinds of place: the components pass themselves, while
// IconAssetOf comes through ItemOf with a service set pointer. The result can be null, so callers
// test it before use.
template <class At>
World::WorldFacade* WorldOf(const At& at) {
    return ShopEnv::Of(at).world;
}
template <class At>
const GD::IGameData* GameDataOf(const At& at) {
    return ShopEnv::Of(at).GameData();
}

// Game time in seconds, on the same clock as an instance's edT, so the two can be subtracted
// directly. Without a world it is 0.
template <class At>
double Now(const At& at) {
    World::WorldFacade* world = WorldOf(at);
    return world != nullptr ? world->GameTime() : 0.0;
}

// Names the schedule document in force, or an empty string when the world, its schedules or the
// hash itself is absent.
template <class At>
std::string CurrentHash(const At& at) {
    World::WorldFacade* world = WorldOf(at);
    const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    return contOpens != nullptr ? contOpens->CurrentHash().value_or(std::string()) : std::string();
}

// The open instance of a product prefix under a schedule document (empty: the current one).
template <class At>
std::optional<ContOpenInst> OpenInst(const At& at, const std::string& hash, const std::string& prefix) {
    World::WorldFacade* world = WorldOf(at);
    const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    // An empty prefix is refused before the lookup, so a card with no OpenInstID has no product
    // instead of depending on how an empty prefix would match.
    if (contOpens == nullptr || prefix.empty()) return std::nullopt;
    return contOpens->GetOpenInstWithInstPrefix(hash, ContOpenFeat::GDShopPrd, prefix, Now(at));
}

// The instance's cmTypeID is the key of its ShopPrd record. A non-null result also proves that
// inst.oContOpen is set, which Refresh relies on when it reads the limit.
template <class At>
const GD::ShopPrd* ProductOf(const At& at, const ContOpenInst& inst) {
    const GD::IGameData* gd = GameDataOf(at);
    return gd != nullptr && inst.oContOpen ? gd->Get<GD::ShopPrd>(inst.oContOpen->cmTypeID) : nullptr;
}

// Counted per openID, not per product prefix, so a new opening with another openID has its own
// count. Callers subtract it from cmPlayCnt to get what is left.
template <class At>
std::int32_t PlayCount(const At& at, const std::string& openID) {
    World::WorldFacade* world = WorldOf(at);
    return world != nullptr ? World::GetContOpenPlayCount(*world, openID) : 0;
}

// Returns the first text whose object has exactly this name, or null. A card layout may leave a
// label out: the callers keep the null and test it before each write.
LocalizedText* TextNamed(Engine::SceneObject& root, const std::string& name) {
    for (LocalizedText* t : root.GetComponentsInChildren<LocalizedText>(true))
        if (t->gameObject()->name() == name) return t;
    return nullptr;
}

// Depth first, starting with the root itself: a match deep inside the first child wins over one
// directly under the second. With duplicate names, the order of the children decides.
Engine::SceneObject* ObjectNamed(Engine::SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (const auto& c : root.children())
        if (Engine::SceneObject* found = ObjectNamed(*c, name)) return found;
    return nullptr;
}

template <class At>
const GD::Item* ItemOf(const At& at, const ValuObj& valu) {
    const GD::IGameData* gd = GameDataOf(at);
    return gd != nullptr && valu.ITM ? gd->Get<GD::Item>(valu.ITM->itemID) : nullptr;
}

}  // namespace

// The comparison is strict: an end 364 days away shows a countdown, one exactly 365 days away does
// not. An end already past gives a negative number and still counts as shown.
bool ShowsTimeLeft(double secondsToEnd) { return secondsToEnd < kYearSeconds; }

// The count is a condition even for free goods: 0 left is refused whatever the price. With 1 left,
// holding 100 against a price of 100 is enough, and 99 is not.
bool ItemCardBuyable(std::int32_t countLeft, bool priceFree, std::int64_t held, std::int64_t price) {
    return countLeft >= 1 && (priceFree || held >= price);
}

// ---------------------------------------------------------------- the goods strip

UIProductGoodsInfo::UIGoods UIProductGoodsInfo::FindUIComponent(Engine::SceneObject& kGoodsObject) const {
    // Any of the three parts may be null when the slot object lacks it; SetGoodsInfo tests them
    // one by one.
    UIGoods goods;
    goods.IconSlotPanel = kGoodsObject.Find("Slot");
    goods.UnitIconSlotPanel = kGoodsObject.Find("UnitSlot");
    goods.CountText = kGoodsObject.GetComponentInChildren<Engine::Text>(true);
    return goods;
}

// Keeps m_listGoodsElements index for index with m_listGoodsObjects. A reference that doesn't
// resolve still gets an empty entry, because skipping it would shift later goods into the wrong
// slots.
void UIProductGoodsInfo::Initialize() {
    m_listGoodsElements.clear();
    for (const auto& ref : m_listGoodsObjects)
        if (Engine::SceneObject* o = ref.Resolve(*gameObject())) m_listGoodsElements.push_back(FindUIComponent(*o));
        else m_listGoodsElements.push_back({});
}

// Gives the icon as "bundle|path", or an empty string when the good has no icon. Nothing before
// the bar means that the path is loaded without a bundle, as for a material: "|UIImage/ValuIcons/"
// plus the item id.
std::string UIProductGoodsInfo::IconAssetOf(Engine::ServiceSet* services, const ValuObj& valu) {
    if (valu.category == "CRN" && valu.CRN) return "ui_image|ValuIcons/" + valu.CRN->type;
    if (valu.category != "ITM" || !valu.ITM) return {};
    const GD::Item* item = ItemOf(services, valu);
    if (item == nullptr) return {};
    using C = GameEnums::ItemCategory;
    switch (item->Category()) {
        case C::regpiece: return "ui_image|RegionPieceIcons/" + item->rpRegionID;
        case C::material: return "|UIImage/ValuIcons/" + item->id;
        case C::gachapiece:
        case C::gachaticket:
        case C::stagedrop:
        case C::stagedropall:
        case C::valubox:
        case C::selectable: return "|UIImage/InventoryIcons/" + item->id;
        default: return {};
    }
}

Engine::SceneObject* UIProductGoodsInfo::SetItemIcon(const ValuObj& kValuObj, Engine::SceneObject& kSlot) {
    const std::string asset = IconAssetOf(Engine::ServicesOf(kSlot), kValuObj);
    Meta::IEngineAssetService* assets = FrameEnv::Of(kSlot).assets;
    if (asset.empty() || assets == nullptr) return nullptr;
    // Every non-empty result of IconAssetOf contains a bar, so find succeeds here.
    // "ui_image|ValuIcons/x" splits into bundle "ui_image" and path "ValuIcons/x". A new icon case
    // there must keep the bar.
    const auto bar = asset.find('|');
    const std::string bundle = asset.substr(0, bar), path = asset.substr(bar + 1);
    std::optional<Meta::PrefabAsset> prefab;
    try {
        prefab = bundle.empty() ? assets->LoadAssetPrefab(path) : assets->LoadAssetPrefab(bundle, path);
    } catch (const std::exception&) {
        return nullptr;  // a package without the icon shows none
    }
    return prefab ? &prefab->CreateInst(kSlot, false) : nullptr;
}

void UIProductGoodsInfo::SetGoodsInfo(const ValuList& listValuObj, const std::string&) {
    // Covers a strip that is filled before the card's Awake has called Initialize: the sizes
    // differ then, and the loop below indexes both lists with the same i.
    if (m_listGoodsElements.size() != m_listGoodsObjects.size()) Initialize();
    const Engine::SceneObject& root = *gameObject();
    // All slots are hidden first and the filled ones shown again at the end of their turn, so
    // slots left over from a longer earlier list don't stay visible.
    for (const auto& ref : m_listGoodsObjects)
        if (Engine::SceneObject* o = ref.Resolve(root)) o->SetActive(false);
    // Holds plain pointers into listValuObj, which are good for this call only. Null entries and
    // other categories are dropped here, so they don't use up a slot.
    std::vector<const ValuObj*> kept;
    for (const auto& v : listValuObj)
        if (v && (v->category == "CRN" || v->category == "ITM" || v->category == "UNT")) kept.push_back(v.get());
    // A strip shows as many goods as it has slots.
    const std::size_t n = std::min(kept.size(), m_listGoodsElements.size());
    // With 5 kept goods and 3 slots the first 3 are shown; with 2 goods the third slot stays
    // hidden from the loop above.
    for (std::size_t i = 0; i < n; ++i) {
        const ValuObj& valu = *kept[i];
        UIGoods& goods = m_listGoodsElements[i];
        // A unit uses its own panel and has neither icon nor count set here. Both branches switch
        // the other kind's parts off, since the same slot may have held the other kind before.
        if (valu.category == "UNT") {
            if (goods.CountText != nullptr) goods.CountText->gameObject()->SetActive(false);
            if (goods.IconSlotPanel != nullptr) goods.IconSlotPanel->SetActive(false);
            if (goods.UnitIconSlotPanel != nullptr) goods.UnitIconSlotPanel->SetActive(true);
        } else {
            if (goods.IconSlotPanel != nullptr) {
                // The old icon is destroyed before the new one is made, otherwise each refill
                // would stack another instance in the slot.
                goods.IconSlotPanel->SetActive(true);
                while (goods.IconSlotPanel->childCount() > 0) goods.IconSlotPanel->DestroyChild(*goods.IconSlotPanel->child(0));
                // The result may be dropped: when no icon can be loaded the slot stays empty and
                // the count is still written below.
                SetItemIcon(valu, *goods.IconSlotPanel);
            }
            if (goods.UnitIconSlotPanel != nullptr) goods.UnitIconSlotPanel->SetActive(false);
            if (goods.CountText != nullptr) {
                goods.CountText->gameObject()->SetActive(true);
                goods.CountText->text = std::to_string(valu.GetCount());
            }
        }
        if (Engine::SceneObject* o = m_listGoodsObjects[i].Resolve(root)) o->SetActive(true);
    }
}

// ---------------------------------------------------------------- the card

MarketItem::~MarketItem() { Unlisten(); }

// Runs from DestroyMarketItem and again from the destructor; clearing respListener_ makes the
// second run do nothing. The listener entity is asked whether it still has its listener component
// before the card is removed from it.
void MarketItem::Unlisten() {
    if (respListener_ != nullptr && respListener_->hasWorldProxyAnyServerRespListener())
        respListener_->RemoveWorldProxyAnyServerRespListener(this);
    respListener_ = nullptr;
}

bool MarketItem::IsVaskBuild() const { return ShopEnv::Of(*this).publisherEdition; }

bool MarketItem::IsInAppPackageProduct() const {
    const auto inst = OpenInst(*this, CurrentHash(*this), OpenInstID);
    if (!inst || !inst->oContOpen) return false;
    const std::string& type = inst->oContOpen->cmTypeID;
    // The kind of package is the part of the type before the first underscore: "DailyPak_3" gives
    // "DailyPak". With no underscore, find returns npos and substr keeps the whole string.
    const std::string head = type.substr(0, type.find('_'));
    const GD::ShopPrd* prd = ProductOf(*this, *inst);
    return (head == "BeginnerPak" || head == "DailyPak" || head == "WeeklyPak" || head == "MonthlyPak") && prd != nullptr &&
           prd->IsPriceInApp();
}

bool MarketItem::HasGachaItem() const {
    for (const auto& v : GetShopProductValus()) {
        if (!v || v->category != "ITM") continue;
        const GD::Item* item = ItemOf(*this, *v);
        if (item != nullptr &&
            (item->Category() == GameEnums::ItemCategory::gachapiece || item->Category() == GameEnums::ItemCategory::gachaticket))
            return true;
    }
    return false;
}

// SectionController::Refresh uses this as the card's active state. The destroyed_ test comes
// first, so a card that has gone stays hidden even while its product is open.
bool MarketItem::IsAvail() const { return !destroyed_ && OpenInst(*this, CurrentHash(*this), OpenInstID).has_value(); }

// The list is empty when the product is not open or has no record. Callers then simply find no
// goods, and the strip hides its slots.
ValuList MarketItem::GetShopProductValus() const {
    const auto inst = OpenInst(*this, CurrentHash(*this), OpenInstID);
    const GD::ShopPrd* prd = inst ? ProductOf(*this, *inst) : nullptr;
    return prd != nullptr ? prd->arrValus : ValuList{};
}

// Frees nothing: the object is switched off, and destroyed_ makes Start, OnEnable and Update stop
// early from then on.
void MarketItem::DestroyMarketItem() {
    // The card leaves the page for good: its section never shows it again.
    destroyed_ = true;
    Unlisten();
    gameObject()->SetActive(false);
}

// The card's parts are found when it is made; whether it goes is decided when it first runs in
// the scene (never on the template the package holds, which every card is made from).
bool MarketItem::GoesAtCreation() const { return IsVaskBuild() && IsInAppPackageProduct() && HasGachaItem(); }

void MarketItem::Awake() {
    Engine::SceneObject& root = *gameObject();
    _nameText = TextNamed(root, "NameText");
    static const std::array<const char*, 5> kTexts = {"Text1", "Text2", "Text3", "Text4", "Text5"};
    for (std::size_t i = 0; i < kTexts.size(); ++i) texts_[i] = TextNamed(root, kTexts[i]);
    _timeLeftText = TextNamed(root, "TimeLeftText");
    _buyCountText = TextNamed(root, "BuyCountText");
    _limitBuyCountInfoText = TextNamed(root, "LimitBuyInfoText");
    // Remembers the ID the label was laid out with, because Refresh uses it as the format that the
    // purchase limit is filled into.
    if (_limitBuyCountInfoText != nullptr) limitTextID_ = _limitBuyCountInfoText->TextID;
    _discountFlag = ObjectNamed(root, "DiscountRate");
    // Searched under the flag and not from the card's root, since a name as general as "Text"
    // could match another label first.
    _discountText = _discountFlag != nullptr ? TextNamed(*_discountFlag, "Text") : nullptr;
    if (Engine::SceneObject* badge = ObjectNamed(root, "BadgeDot")) m_kBadge = badge->GetComponent<Badge::BadgeDot>();
    if (auto* goods = GoodsInfo.ResolveComponent<UIProductGoodsInfo>(root)) goods->Initialize();
}

// The order matters. A card that must go leaves before it registers anything; the button has to be
// found before Refresh draws it; and _isInitialized is set last, which holds back OnEnable and the
// expiry step of Update until the first drawing is done.
void MarketItem::Start() {
    if (!destroyed_ && GoesAtCreation()) DestroyMarketItem();
    if (destroyed_) return;
    _buyButtonGO = ObjectNamed(*gameObject(), "BuyButton");
    if (_buyButtonGO != nullptr && _buyButton == nullptr) {
        _buyButton = _buyButtonGO->GetComponent<SimpleBuyButton>();
        // The button's callback can outlive the card. It captures a weak reference to life_ and
        // tests it before touching this.
        std::weak_ptr<int> alive = life_;
        if (_buyButton != nullptr)
            _buyButton->AddListener([this, alive] {
                if (!alive.expired()) OnBuyButtonClick();
            });
    }
    World::WorldFacade* world = WorldOf(*this);
    WorldEntity* listener = world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
    // Registers once, and keeps the entity so that Unlisten removes the card from the same one.
    if (listener != nullptr && respListener_ == nullptr) {
        listener->AddWorldProxyAnyServerRespListener(this);
        respListener_ = listener;
    }
    SetGoodsInfo();
    Refresh();
    _isInitialized = true;
}

// The first enabling can come before Start has found the button, so it is left to Start to draw
// the card.
void MarketItem::OnEnable() {
    if (_isInitialized && !destroyed_) Refresh();
}

void MarketItem::SetGoodsInfo() {
    if (auto* goods = GoodsInfo.ResolveComponent<UIProductGoodsInfo>(*gameObject())) goods->SetGoodsInfo(GetShopProductValus(), OpenInstID);
}

// Works in two parts. Names, texts, price and button look are drawn once per schedule hash; the
// purchase count and the button's enabled state are brought up to date on every call that finds an
// open product.
void MarketItem::Refresh() {
    const std::string hash = CurrentHash(*this);
    const auto inst = OpenInst(*this, hash, OpenInstID);
    // Leaves early without touching _endTime. Update depends on this: after calling Refresh it
    // sees from the unchanged, past _endTime that the product did not open again.
    if (!inst || inst->edT - Now(*this) <= 0) return;
    const GD::ShopPrd* prd = ProductOf(*this, *inst);
    if (prd == nullptr) return;
    // Set before the drawing below, because SetTimeTextGameObject and UpdateTimeLeftText compute
    // from it.
    _endTime = inst->edT;
    if (!drawn_ || _curOperaHash != hash) {
        if (_nameText != nullptr && !prd->nameTextID.empty()) _nameText->SetText(prd->Name());
        const std::array<const std::string*, 5> texts = {&prd->text1, &prd->text2, &prd->text3, &prd->text4, &prd->text5};
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts_[i] != nullptr && !texts[i]->empty()) texts_[i]->SetText(*texts[i]);
        if (_discountFlag != nullptr) _discountFlag->SetActive(!prd->textTag.empty());
        if (_discountText != nullptr && !prd->textTag.empty()) _discountText->SetText(prd->textTag);
        // Has to come before UpdateTimeLeftText, which writes only to a label that is active.
        SetTimeTextGameObject();
        if (_limitBuyCountInfoText != nullptr) {
            const std::array<ZR::Text::FormatArg, 1> limit = {ZR::Text::FormatArg(inst->oContOpen->cmPlayCnt)};
            _limitBuyCountInfoText->SetText(limitTextID_, limit);
        }
        UpdateTimeLeftText();
        if (_buyButtonGO != nullptr && _buyButton != nullptr) {
            if (!prd->IsPriceInApp()) {
                _buyButtonGO->SetActive(true);
                if (prd->priceFree) {
                    _buyButton->SetFreeBuy();
                } else if (prd->priceValu && prd->priceValu->CRN) {
                    _buyButton->SetCrnType(prd->priceValu->CRN->Type());
                    _buyButton->SetText(Utilities::ZRInteger::FormattedStr(prd->priceValu->CRN->amount));
                }
            } else {
                // No store purchase here: the button shows the store price and buys nothing.
                _buyButton->SetText(prd->priceInApp);
                _buyButton->SetEnable(false);
            }
        }
        // Also read by OnBuyButtonClick, which looks up and buys under the schedule the card was
        // drawn from.
        _curOperaHash = hash;
        drawn_ = true;
    }
    UpdatePlayCountLimited(*inst, *prd);
}

void MarketItem::UpdatePlayCountLimited(const ContOpenInst& coInst, const GD::ShopPrd& dShopPrd) {
    // A limit of 0 or less means no limit: the count label is hidden and the method ends there.
    const std::int32_t limit = coInst.oContOpen ? coInst.oContOpen->cmPlayCnt : 0;
    if (_buyCountText != nullptr) _buyCountText->gameObject()->SetActive(limit > 0);
    if (limit <= 0) return;
    // A limit of 5 with 2 purchases leaves 3. The same number goes into the label and into the
    // test for the button.
    const std::int32_t countLeft = limit - PlayCount(*this, coInst.openID);
    if (_buyCountText != nullptr) {
        const std::array<ZR::Text::FormatArg, 1> left = {ZR::Text::FormatArg(countLeft)};
        _buyCountText->SetText("MARKET_BUY_COUNT_LEFT", left);
    }
    UpdateButtonEnabled(dShopPrd, countLeft);
}

void MarketItem::UpdateButtonEnabled(const GD::ShopPrd& dShopPrd, std::int32_t countLeft) {
    // Refresh has already disabled the button of a product with a store price; going on here could
    // enable it again.
    if (dShopPrd.IsPriceInApp() || _buyButton == nullptr) return;
    World::WorldFacade* world = WorldOf(*this);
    // The amount held is looked up with the price object itself, so both numbers are in the same
    // currency or item.
    const std::int64_t held = world != nullptr && dShopPrd.priceValu ? world->GetConsumableInt(*dShopPrd.priceValu) : 0;
    const std::int64_t price = dShopPrd.priceValu ? dShopPrd.priceValu->GetCount() : 0;
    const bool enabled = ItemCardBuyable(countLeft, dShopPrd.priceFree, held, price);
    _buyButton->SetEnable(enabled);
    // The badge follows the button: it is lit exactly when the product can be bought now.
    if (m_kBadge != nullptr) m_kBadge->SetManualOn(enabled);
    // The button's own animator shows the state too, while it is shown.
    if (Engine::SceneObject* button = _buyButton->gameObject(); button != nullptr && button->activeInHierarchy())
        if (auto* animator = button->GetComponent<Engine::ParamAnimator>())
            animator->SetTrigger(enabled ? "Normal" : "Disabled");
}

void MarketItem::OnBuyButtonClick() {
    UIBattle* hub = UIBattle::Of(*this);
    // Looked up under the hash the card was drawn with, which is also the one sent in the command.
    // If that instance has closed, the player gets a toast and the sections are told to check
    // their cards.
    const auto inst = OpenInst(*this, _curOperaHash, OpenInstID);
    if (!inst) {
        if (hub != nullptr) hub->OpenToastMessage("MARKET_BUY_AVAIL_TIME_EXCEEDED");
        if (UI::GameInst::EventManager != nullptr)
            UI::GameInst::EventManager->TriggerEvent<ISectionControllEvent>(
                [](ISectionControllEvent& h) { h.RefreshByTimeout(); });
        return;
    }
    const GD::ShopPrd* prd = ProductOf(*this, *inst);
    if (prd == nullptr || prd->IsPriceInApp()) return;
    // An open product is bought with its currency (or for free) through the input command; the
    // shop shows the outcome and the card refreshes on the reply. Doing nothing here would leave
    // an enabled buy button that buys nothing, and the purchase command with no sender at all.
    // No loading window: the command posts no reply record for a refusal, which would leave one
    // open.
    InputContext* input = FrameEnv::Of(*this).input;
    if (input == nullptr) return;
    // Marks this card as the one waiting. OnWorldProxyAnyServerResp ignores shop replies while the
    // flag is unset, so it must be raised before the command is created.
    _needsRefreshAfterServerCall = true;
    input->CreateEntity()->AddZRInputShopBuyPrdCrn(_curOperaHash, inst->openID, prd->id, prd->sendToMail);
}

// Clamped at 0, so a period that has just ended reads as zero and not as a negative time.
std::string MarketItem::GetTimeLeftText() const {
    return Utilities::TextFormatter::FormatTimeString(std::max(0.0, _endTime - Now(*this)),
                                                      Utilities::TextFormatter::TimeFormat::DHMS);
}

void MarketItem::SetTimeTextGameObject() {
    if (_timeLeftText != nullptr) _timeLeftText->gameObject()->SetActive(ShowsTimeLeft(_endTime - Now(*this)));
}

void MarketItem::UpdateTimeLeftText() {
    if (_timeLeftText != nullptr && _timeLeftText->gameObject()->activeInHierarchy()) _timeLeftText->SetText(GetTimeLeftText());
}

// The countdown is rewritten on every call, but the work below it starts only once the stored end
// time has been reached.
void MarketItem::Update() {
    if (destroyed_) return;
    UpdateTimeLeftText();
    if (!_isInitialized || _endTime - Now(*this) > 0) return;
    // The period is over: a product that opens again at once counts down to its next end; a card
    // with a time text whose product does not asks its section to check its cards.
    Refresh();
    // Tested again after Refresh: a product that reopened has moved _endTime into the future, and
    // no event is sent.
    if (_timeLeftText != nullptr && _endTime - Now(*this) <= 0 && UI::GameInst::EventManager != nullptr)
        UI::GameInst::EventManager->TriggerEvent<ISectionControllEvent>(
            [](ISectionControllEvent& h) { h.RefreshByTimeout(); });
}

// Replies to any server call arrive here. The two shop commands pass the first test, and the flag
// then limits the refresh to a card whose own click is waiting; clearing it makes one click cause
// one refresh.
void MarketItem::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>&) {
    if (apiCmd != "gacha/gachaV3/shop" && apiCmd != "shop/buyPrdV2") return;
    if (!_needsRefreshAfterServerCall) return;
    _needsRefreshAfterServerCall = false;
    Refresh();
}

// ---------------------------------------------------------------- the limited card

double LimitedShopMarketItem::GetProductRemainTime() const {
    World::WorldFacade* world = WorldOf(*this);
    const auto inst = OpenInst(*this, CurrentHash(*this), OpenInstID);
    if (world == nullptr || !inst || !inst->oContOpen) return -1;
    WorldEntity* begin = world->Context().worldHeroGameBeginTimeEntity();
    const double since = begin != nullptr ? begin->worldHeroGameBeginTime().Value : 0.0;
    // The time limit runs from the stored begin time, not from the product's opening. Begun at
    // 1000 with a limit of 3600, at time 2000 there are 2600 seconds left, and at 5000 the result
    // is -400. The -1 above therefore reads as "over" to callers that test for less than 0.
    return since + inst->oContOpen->shprLimitTSec - Now(*this);
}

// A product that is not open also goes, since its remaining time is reported as -1.
bool LimitedShopMarketItem::GoesAtCreation() const { return GetProductRemainTime() < 0; }

void LimitedShopMarketItem::Awake() {
    // The base class finds _timeLeftText, so it must run before the label's ID is kept. That ID is
    // the format the time left is filled into later.
    MarketItem::Awake();
    if (_timeLeftText != nullptr) timeTextID_ = _timeLeftText->TextID;
}

std::string LimitedShopMarketItem::GetTimeLeftText() const {
    return Utilities::TextFormatter::FormatTimeString(std::max(0.0, GetProductRemainTime()), Utilities::TextFormatter::TimeFormat::DHMS);
}

// The deadline does not come from _endTime, so the one-year test of the base card does not apply
// and the label stays on.
void LimitedShopMarketItem::SetTimeTextGameObject() {
    if (_timeLeftText != nullptr) _timeLeftText->gameObject()->SetActive(true);
}

void LimitedShopMarketItem::UpdateTimeLeftText() {
    if (_timeLeftText == nullptr) return;
    // Reached from every Update once the deadline has passed, which is why deadlineTold_ is
    // needed: without it the tab change and the toast would repeat on each call.
    if (GetProductRemainTime() < 0) {
        // Told once: the bottom bar goes back to the main tab with the toast.
        if (deadlineTold_) return;
        deadlineTold_ = true;
        if (const auto& toMain = ShopEnv::Of(*this).toMainTab) toMain();
        if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage("Event_ToastPopup_Eed");
        return;
    }
    const std::array<ZR::Text::FormatArg, 1> left = {ZR::Text::FormatArg(GetTimeLeftText())};
    _timeLeftText->SetText(timeTextID_, left);
}

void LimitedShopMarketItem::UpdatePlayCountLimited(const ContOpenInst& coInst, const GD::ShopPrd&) {
    const std::int32_t limit = coInst.oContOpen ? coInst.oContOpen->cmPlayCnt : 0;
    // Nothing happens without a limit or while a purchase is left. With a limit of 1 and 1
    // purchase, 0 are left and the card goes.
    if (limit < 1 || limit - PlayCount(*this, coInst.openID) >= 1) return;
    // The shop is told before the card is switched off. It counts by its stored prefixes, not by
    // its cards, so it can decide there whether the whole tab is sold out.
    if (m_funcOnBuyProductFinish) m_funcOnBuyProductFinish();
    DestroyMarketItem();
}

// ---------------------------------------------------------------- the limited shop

UILimitedShop::~UILimitedShop() {
    m_dicSubTabObjects.clear();
    m_listShopProductOpenInstanceIDs.clear();
}

// Tab 0 and the "no products" text are opposites: showing one hides the other.
void UILimitedShop::ShowSubTab(bool shown) {
    auto tab = m_dicSubTabObjects.find(0);
    if (tab != m_dicSubTabObjects.end() && tab->second != nullptr) tab->second->SetActive(shown);
    if (Engine::SceneObject* empty = m_kEmptyProductTextObject.Resolve(*gameObject())) empty->SetActive(!shown);
}

void UILimitedShop::Awake() {
    m_dicSubTabObjects.clear();
    // The keys are positions in the list. A reference that doesn't resolve is stored as null,
    // which ShowSubTab tests for.
    for (std::size_t i = 0; i < m_listSubTabObjects.size(); ++i)
        m_dicSubTabObjects[static_cast<std::int32_t>(i)] = m_listSubTabObjects[i].Resolve(*gameObject());
    CheckHasBegginerPackageProduct();
}

void UILimitedShop::CheckHasBegginerPackageProduct() {
    World::WorldFacade* world = WorldOf(*this);
    const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    const GD::IGameData* gd = GameDataOf(*this);
    // Without the data to decide, the tab and the empty text stay as they are.
    if (world == nullptr || contOpens == nullptr || gd == nullptr) return;
    WorldEntity* begin = world->Context().worldHeroGameBeginTimeEntity();
    const double since = begin != nullptr ? begin->worldHeroGameBeginTime().Value : 0.0;
    for (const auto& inst : contOpens->GetOpenInsts(CurrentHash(*this), ContOpenFeat::GDShopPrd, Now(*this))) {
        if (!inst.oContOpen || inst.oContOpen->shprTab != "beginner_pack") continue;
        // The same sum as in GetProductRemainTime, but strictly above 0. One running product is
        // enough to show the tab, so the search stops at the first.
        if (since + inst.oContOpen->shprLimitTSec - Now(*this) > 0) {
            ShowSubTab(true);
            return;
        }
    }
    ShowSubTab(false);
}

void UILimitedShop::Start() {
    std::weak_ptr<int> alive = life_;
    for (LimitedShopMarketItem* card : gameObject()->GetComponentsInChildren<LimitedShopMarketItem>(false)) {
        card->SeOnBuyProductCallBack([this, alive] {
            if (!alive.expired()) OnBuyProductFinish();
        });
        // Kept as prefixes, so OnBuyProductFinish can still check a product after its card has
        // been switched off.
        m_listShopProductOpenInstanceIDs.push_back(card->OpenInstID);
    }
}

void UILimitedShop::OnBuyProductFinish() {
    for (const std::string& prefix : m_listShopProductOpenInstanceIDs) {
        const auto inst = OpenInst(*this, CurrentHash(*this), prefix);
        if (!inst || !inst->oContOpen) continue;
        // One product with purchases left keeps the tab. With limits of 1 and 1 and counts of 1
        // and 0, the second still has 1 left. Products no longer open were skipped above and do
        // not hold it open.
        if (inst->oContOpen->cmPlayCnt - PlayCount(*this, inst->openID) > 0) return;
    }
    ShowSubTab(false);
}

// ---------------------------------------------------------------- the section

void SectionController::Collect() {
    if (collected_) return;
    collected_ = true;
    _marketItems.clear();
    alive_.clear();
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        if (auto* card = child->GetComponent<MarketItem>()) {
            _marketItems.push_back(card);
            // Filled in step with _marketItems, so that the same index gives a card and the weak
            // reference to its object.
            alive_.push_back(child->Weak());
        }
    }
}

void SectionController::Awake() { Collect(); }

void SectionController::Start() {
    // The cards made since it woke are shown or hidden too.
    Collect();
    Refresh();
}

void SectionController::OnEnable() {
    gameObject()->SetLocalPosition({0, 0, 0});
    // Guards against registering the same object twice, which would deliver the event to it twice.
    if (UI::GameInst::EventManager != nullptr &&
        !UI::GameInst::EventManager->IsListening<ISectionControllEvent>(*gameObject()))
        UI::GameInst::EventManager->StartListening<ISectionControllEvent>(*gameObject());
    // OnDisable stops the events, so whatever opened or closed while the section was hidden is
    // caught up here.
    Refresh();
}

void SectionController::OnDisable() {
    if (UI::GameInst::EventManager != nullptr)
        UI::GameInst::EventManager->StopListening<ISectionControllEvent>(*gameObject());
}

void SectionController::Refresh() {
    for (std::size_t i = 0; i < _marketItems.size(); ++i) {
        // The card pointers are plain ones. The weak reference must be tested first, because a
        // card whose object is gone may no longer be dereferenced.
        if (alive_[i].expired()) continue;
        // Works both ways: a card hidden when its product closed stays in the list and is shown
        // again once the product is open.
        _marketItems[i]->gameObject()->SetActive(_marketItems[i]->IsAvail());
    }
}

// ---------------------------------------------------------------- the page


void ItemCardSubTab::OnShown() { ShowPageTimer(PageTitle); }

// ---------------------------------------------------------------- the reset timer

void MarketItemResetTimer::Update() {
    auto* text = timerText.ResolveComponent<LocalizedText>(*gameObject());
    auto* card = targetMarketItem.ResolveComponent<MarketItem>(*gameObject());
    if (text == nullptr || card == nullptr) return;
    const Meta::TextService* texts = ShopEnv::Of(*this).text;
    // Falls back to the second text ID when there is no text service or it lacks the first one.
    const char* id = texts != nullptr && texts->Has("MARKET_TIME_LEFT") ? "MARKET_TIME_LEFT" : "BTL_TIME_LEFT";
    const std::string left = card->GetTimeLeftText();
    const std::array<ZR::Text::FormatArg, 1> values = {ZR::Text::FormatArg(left)};
    text->SetText(id, values);
}

}  // namespace UI::Shop
