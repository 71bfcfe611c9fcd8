// The shop's pages, containers, cards, the detail popup with its purchase and the timer.
#include <algorithm>
#include <array>

#include "contexts/WorldContext.h"
#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "contexts/WorldEntity.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/shop/ShopRules.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldShop.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;
using ButtonComponents::BaseButton;
using ZR::Types::Valu::ValuPtr;

namespace {

// The search begins at the object itself and climbs parent by parent, so the nearest holder of a T
// wins. A null start, or a chain without a T, gives null.
template <class T>
T* FindInParents(const Engine::SceneObject* o) {
    for (const Engine::SceneObject* at = o; at != nullptr; at = at->parent())
        if (T* t = at->GetComponent<T>()) return t;
    return nullptr;
}

// Without a text service the id itself comes back, so a label shows its key instead of going
// blank.
template <class At>
std::string Text(const At& at, const std::string& id) {
    const Meta::TextService* text = ShopEnv::Of(at).text;
    return text != nullptr ? text->Get(id) : id;
}

// Without a text service the id itself serves as the format pattern for the values.
template <class At>
std::string Text(const At& at, const std::string& id, std::initializer_list<ZR::Text::FormatArg> values) {
    const Meta::TextService* text = ShopEnv::Of(at).text;
    if (text != nullptr) return text->Get(id, values);
    return ZR::Text::FormatComposite(id, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
}

// Writes a label: through its localised text when it has one, else the text itself.
void SetLabel(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<LocalizedText>()) lt->SetText(value);
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

// Writes past a LocalizedText on the same object, so the string is shown as given. SetLabel hands
// the string to that component instead.
void SetRawLabel(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

template <class At>
World::WorldFacade* WorldOf(const At& at) {
    return ShopEnv::Of(at).world;
}

// Borrows an icon from the pool: the caller has to keep the pointer and give it back through
// ReturnIcon. Null means there is no pool, no icon type for the valuable, or nothing from the
// pool; callers then leave the slot empty.
Icons::Icon* TakeIcon(const Engine::SceneObject* at, const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& slot) {
    auto* pool = Icons::IconPool::Of(at);
    if (pool == nullptr) return nullptr;
    Icons::Icon* icon = nullptr;
    try {
        icon = pool->Get(valu, &slot, false);
    } catch (const std::exception&) {
        return nullptr;  // a valuable without an icon type shows no icon
    }
    if (icon == nullptr) return nullptr;
    // A pooled icon may still carry the place, scale or hidden state of its last use, so these are
    // reset under the new slot.
    icon->gameObject()->SetLocalPosition({0, 0, 0});
    if (auto* rect = icon->gameObject()->GetComponent<Engine::RectTransform>()) {
        rect->anchoredPosition = {0, 0};
        rect->localScale = {1, 1};
    }
    icon->gameObject()->SetActive(true);
    return icon;
}

// The pool is found from the icon itself, so an owner need not remember where it borrowed it. Null
// is accepted.
void ReturnIcon(Icons::Icon* icon) {
    if (icon == nullptr) return;
    if (auto* pool = Icons::IconPool::Of(*icon)) pool->Return(icon);
}

void OpenInfoOnTap(Icons::Icon& icon, const ValuPtr& valu) {
    icon.SetTouchPanelActive(true);
    // The listener holds its own copy of the pointer, because the tap comes after the caller's
    // reference may have gone.
    icon.PointerClickEvent.AddListener([valu](Engine::PointerEventData& e) {
        if (valu) UIIconInfoHelper::OpenInfoTooltipOrPopup(e, *valu);
    });
}

// Empty when there is no world, no content openings, no display named by the product, or no active
// opening of that display; CallBuyShopPrd treats these alike. Otherwise the string is the opening
// id that goes out with the purchase.
template <class At>
std::optional<std::string> DisplayOpenIDNow(const At& at, const GD::ShopPrd& product) {
    World::WorldFacade* world = WorldOf(at);
    const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    if (world == nullptr || contOpens == nullptr || product.display.empty()) return std::nullopt;
    return World::IsShopDisplayActiveNow(*world, *contOpens, product.display);
}

// The price as the card and the popup show it: the store's price string, the amount of game
// currency, or free.
template <class At>
std::string PriceLabel(const At& at, const GD::ShopPrd& product) {
    // The order decides: a free product shows the free text even if it also has a store price, and
    // a store price wins over game currency. A priceValu of 300 gives "300", and no price of any
    // kind gives an empty label.
    if (product.priceFree) return Text(at, "MARKET_PRICE_FREE");
    if (product.IsPriceInApp()) return product.priceInApp;
    return product.priceValu ? std::to_string(product.priceValu->GetCount()) : std::string();
}

// The currency a price is paid in, beside the price: the card's price icon holder
// ("Content/PricePanel/PriceIcon", when the card has one) gets the currency's icon, and hides
// for a free or store-priced product.
void ShowPriceCurrency(const Engine::Component& card, const GD::ShopPrd& product) {
    Engine::SceneObject* holder = card.gameObject()->Find("Content/PricePanel/PriceIcon");
    if (holder == nullptr) return;
    // The asset path below is built from CRN, so both pointers must be set. A price in another
    // kind of valuable hides the holder.
    const bool inCurrency =
        !product.priceFree && !product.IsPriceInApp() && product.priceValu && product.priceValu->CRN;
    holder->SetActive(inCurrency);
    Meta::IEngineAssetService* assets = FrameEnv::Of(card).assets;
    if (!inCurrency || assets == nullptr) return;
    auto icon = assets->LoadAssetPrefab("ui_image", "ValuIcons/" + product.priceValu->CRN->type);
    // The old picture goes only after the new one has loaded, so a missing asset leaves the holder
    // as it was. Emptying the holder first keeps repeated calls from stacking icons.
    if (!icon) return;
    while (Engine::SceneObject* shown = holder->child(0)) holder->DestroyChild(*shown);
    icon->CreateInst(*holder, false);
}

// The static empty string gives the reference something lasting to point at when the product or
// its Display is null, so callers can compare the page without a null check.
const std::string& PageOf(const GD::ShopPrd* product) {
    static const std::string none;
    return product != nullptr && product->Display != nullptr ? product->Display->page : none;
}

}  // namespace

// ---------------------------------------------------------------- pages

Market* SubTab::GetMarket() const { return FindInParents<Market>(gameObject()); }

// A page without a content object of its own takes its containers directly.
Engine::SceneObject* SubTab::ContentObject() const {
    Engine::SceneObject* content = Content.Resolve(*gameObject());
    return content != nullptr ? content : gameObject();
}

void SubTab::ShowPageTimer(const std::string& title) const {
    if (Market* market = GetMarket())
        if (MarketTimer* timer = market->Timer()) timer->Initialized(Page, MainCategory, title);
}

std::vector<const GD::ShopPrd*> SubTab::PageDisplayProducts() const {
    std::vector<const GD::ShopPrd*> products;
    const GD::IGameData* gd = ShopEnv::Of(*this).GameData();
    if (gd == nullptr) return products;
    // The scan does not stop at a match: with displays A and then B on this page, B is kept and
    // only B's products are returned, in the order of the game data.
    const GD::ShopDisplay* display = nullptr;
    for (const GD::ShopDisplay* d : gd->GetList<GD::ShopDisplay>())
        if (d->page == Page) display = d;
    if (display != nullptr)
        for (const GD::ShopPrd* p : gd->GetList<GD::ShopPrd>())
            if (p->display == display->id) products.push_back(p);
    return products;
}

// The flag is set before the content is built, so a second Start does not add the containers
// again.
void SubTab::Start() {
    if (built_) return;
    built_ = true;
    UpdateContent();
}

// The fields must be in place before InitializeContent runs, since it picks the card from the
// products and the step.
void ProductContainer::Initialize(std::vector<const GD::ShopPrd*> products, std::int32_t step, SubTab* page) {
    _gdShopPrds = std::move(products);
    stepIndex = step;
    TabPage = page;
    InitializeContent();
}

// Cards are gathered first because destroying them changes the tree being walked. Icons go back to
// the pool before that, or they would be destroyed along with their card. The step drops to 0, so
// the container starts again at its first product unless the display is sold out.
void ProductContainer::Refresh() {
    std::vector<Engine::SceneObject*> cards;
    for (ProductData* card : gameObject()->GetComponentsInChildren<ProductData>(false)) cards.push_back(card->gameObject());
    if (auto* self = dynamic_cast<M1ProductContainer*>(this)) self->ReturnIcon();
    for (Engine::SceneObject* card : cards)
        if (Engine::SceneObject* parent = card->parent()) parent->DestroyChild(*card);
    stepIndex = 0;
    InitializeContent();
}

void ProductContainer::TabPageRefresh() {
    if (TabPage != nullptr) TabPage->OnClickDisplayRefresh();
}

void M1SubTab::UpdateContent() {
    const ShopEnv& env = ShopEnv::Of(*this);
    const GD::IGameData* gd = env.GameData();
    if (gd == nullptr || !env.instantiate) return;
    const auto& products = gd->GetList<GD::ShopPrd>();
    for (const GD::ShopDisplay* display : gd->GetList<GD::ShopDisplay>()) {
        if (display->page != Page) continue;
        // One template stands for the whole display, and its first product supplies the prefab: a
        // display with three products makes one object, a display with none is skipped.
        const auto first = std::find_if(products.begin(), products.end(), [&](const GD::ShopPrd* p) { return p->display == display->id; });
        if (first == products.end()) continue;
        env.instantiate((*first)->prefabPath, *ContentObject());
    }
    Engine::RebuildLayout(*ContentObject());
}

ProductContainer* M2SubTab::Fixed(const Engine::ObjectRef& ref) const { return ref.ResolveComponent<ProductContainer>(*gameObject()); }

// Its containers and cards hear their own showing.
void M2SubTab::OnShown() { ShowPageTimer(PageTitle); }

// Fixed displays fill containers that already stand in the page, while an ordinary display gets a
// new one made from ContainerPrefab. Both begin at the step the world holds for the display, not
// at the first product.
void M2SubTab::UpdateContent() {
    const ShopEnv& env = ShopEnv::Of(*this);
    const GD::IGameData* gd = env.GameData();
    World::WorldFacade* world = env.world;
    if (gd == nullptr || world == nullptr) return;
    const PageLayout layout = LayOutPage(gd->GetList<GD::ShopDisplay>(), gd->GetList<GD::ShopPrd>(), Page);
    auto has = [&](const char* slot) {
        // If the page's fixed displays use TOP alone, the top wrapper shows and the second one
        // hides, so no empty frame is left standing.
        return std::any_of(layout.fixed.begin(), layout.fixed.end(), [&](const PageDisplay& d) { return d.display->subSlot == slot; });
    };
    if (Engine::SceneObject* top = TopContainer.Resolve(*gameObject())) top->SetActive(has("TOP"));
    if (Engine::SceneObject* second = SecondContainer.Resolve(*gameObject())) second->SetActive(has("LEFT_BLOCK"));
    for (const PageDisplay& d : layout.fixed) {
        ProductContainer* container = nullptr;
        if (d.display->subSlot == "TOP") container = Fixed(TopProductContainer);
        else if (d.display->subSlot == "LEFT_BLOCK") container = Fixed(LeftProductContainer);
        else if (d.display->subSlot == "RIGHT_BLOCK") container = Fixed(RightProductContainer);
        if (container != nullptr) container->Initialize(d.products, World::GetShopDisplayStepIdx(*world, d.display->id), this);
    }
    for (const PageDisplay& d : layout.ordinary) {
        const std::int32_t step = World::GetShopDisplayStepIdx(*world, d.display->id);
        Engine::SceneObject* made = env.instantiate ? env.instantiate(ContainerPrefab, *ContentObject()) : nullptr;
        auto* container = made != nullptr ? made->GetComponent<ProductContainer>() : nullptr;
        // A missing template, or one without a ProductContainer, is passed over, so _containerList
        // holds no null and ProductContainerRefresh can call its entries unchecked.
        if (container == nullptr) continue;
        container->Initialize(d.products, step, this);
        _containerList.push_back(container);
    }
    Engine::RebuildLayout(*ContentObject());
}

// Asks the server for new displays, records them in the world, then redraws the containers. The
// loading window opens after the early returns, so a page with no refresh opening now cannot leave
// it up.
void M2SubTab::OnClickDisplayRefresh() {
    World::WorldFacade* world = WorldOf(*this);
    const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    if (world == nullptr || contOpens == nullptr) return;
    const auto inst = World::GetShopPageRefreshInstForNow(*world, *contOpens, Page);
    if (!inst) return;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow("shop/refreshPage", false);
    ZR::Param::ShopRefreshPage prm;
    prm.pageOpenID = inst->openID;
    World::ReplySteps<ZR::Endpoint::ShopRefreshPage> steps;
    // The callbacks may run after the tab has gone: alive tells whether `this` may still be
    // touched, and services reaches the hub without the tab.
    std::weak_ptr<int> alive = life_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [services](const ZR::Res::ShopRefreshPage&) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow("shop/refreshPage");
    };
    steps.beforeApply = [services](const ZR::Res::ShopRefreshPage&) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow("shop/refreshPage");
    };
    // Captures the world alone, so the new displays are recorded even if the tab has gone. The
    // redraw depends on these records, because the sold-out check reads the display's loop count
    // from the world.
    steps.afterApply = [world](const ZR::Res::ShopRefreshPage& reply) {
        for (const auto& d : reply.newDisplays) World::UpdateShopDisplayEntity(*world, d);
    };
    steps.onSuccess = [this, alive](const ZR::Res::ShopRefreshPage& reply) {
        // A reply without new displays leaves the cards and their steps untouched.
        if (alive.expired() || reply.newDisplays.empty()) return;
        ProductContainerRefresh();
    };
    // The last argument closes the window too, so closing it does not hang on the reply steps
    // alone.
    world->SendSeq<ZR::Endpoint::ShopRefreshPage>(prm, std::move(steps), [services] {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow("shop/refreshPage");
    });
}

void M2SubTab::ProductContainerRefresh() {
    // A fixed container without products was not filled for this page and is passed over. Those in
    // _containerList were initialised when UpdateContent made them.
    for (const Engine::ObjectRef* ref : {&TopProductContainer, &LeftProductContainer, &RightProductContainer})
        if (ProductContainer* c = Fixed(*ref); c != nullptr && !c->_gdShopPrds.empty()) c->Refresh();
    for (ProductContainer* c : _containerList) c->Refresh();
}

// ---------------------------------------------------------------- the package container

M1ProductContainer::M1ProductContainer(const M1ProductContainer& o)
    : ProductContainer(o), Contents(o.Contents), BaseButton(o.BaseButton), Animator(o.Animator) {
    // The base copy brings over the source's products, step and page. They are dropped so that a
    // clone starts empty and waits for its own Initialize.
    _gdShopPrds.clear();
    stepIndex = 0;
    TabPage = nullptr;
}

M1ProductContainer::~M1ProductContainer() {
    ReturnIcon();
    _product = nullptr;
}

// Reached from both Start and SetTrigger, whichever comes first, so a container filled before its
// Start already answers taps. Without the flag one tap would run OnClick twice.
void M1ProductContainer::BindButton() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = BaseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClick(); });
}

void M1ProductContainer::Start() { BindButton(); }

void M1ProductContainer::SetTrigger(const std::string& trigger) {
    BindButton();
    if (Engine::SceneObject* animated = Animator.Resolve(*gameObject()))
        if (auto* animator = animated->GetComponent<Engine::ParamAnimator>()) {
            // A trigger the animator did not take (its state was already shown) must not fire later.
            for (const char* t : {"SingleProduct", "MultiProduct", "PopProduct"}) animator->ResetTrigger(t);
            animator->SetTrigger(trigger);
        }
}

Engine::SceneObject* M1ProductContainer::CardParent() const {
    // Searched from the back, so the last entry that resolves takes the card: with three entries
    // and the third missing, it is the second. If none resolves, the container itself is the
    // parent.
    for (auto it = Contents.rbegin(); it != Contents.rend(); ++it)
        if (Engine::SceneObject* o = it->Resolve(*gameObject())) return o;
    return gameObject();
}

Engine::SceneObject* M1ProductContainer::MakeCard(const GD::ShopPrd& product) {
    const auto& instantiate = ShopEnv::Of(*this).instantiate;
    return instantiate ? instantiate(product.prefabPath, *CardParent()) : nullptr;
}

// The loop count belongs to the product's display, not to the product. The clamp keeps a step past
// the end usable: with 3 products, step 3 reads index 2. No products, no Display or no world
// counts as not sold out.
bool M1ProductContainer::GetShopProductSoldout() const {
    if (_gdShopPrds.empty()) return false;
    const auto last = static_cast<std::int32_t>(_gdShopPrds.size()) - 1;
    const GD::ShopPrd* product = _gdShopPrds[static_cast<std::size_t>(std::clamp(stepIndex, 0, last))];
    World::WorldFacade* world = WorldOf(*this);
    if (product == nullptr || product->Display == nullptr || world == nullptr) return false;
    return IsDisplaySoldOut(product->Display->buyCount, World::GetShopDisplayLoopCount(*world, product->display));
}

void M1ProductContainer::InitializeContent() {
    if (_gdShopPrds.empty()) return;
    SetTrigger(_gdShopPrds.size() == 1 ? "SingleProduct" : "MultiProduct");
    const bool soldOut = GetShopProductSoldout();
    const auto last = static_cast<std::int32_t>(_gdShopPrds.size()) - 1;
    // With 3 products and stepIndex 1 the card shows index 1, or index 2 once the display is sold
    // out. The round is worked out from the unclamped step.
    const GD::ShopPrd* product = _gdShopPrds[static_cast<std::size_t>(soldOut ? last : std::clamp(stepIndex, 0, last))];
    Engine::SceneObject* card = MakeCard(*product);
    if (card != nullptr) InitializeProduct(*card, product, ProductRound(_gdShopPrds.size(), stepIndex, soldOut));
}

void M1ProductContainer::InitializeProduct(Engine::SceneObject& obj, const GD::ShopPrd* product, std::int32_t round) {
    auto* data = obj.GetComponent<ProductData>();
    // A card template may come without ProductData; adding it gives the container something to
    // update later.
    if (data == nullptr) data = &obj.AddComponent<ProductData>();
    data->Initialized(product, round);
    if (product != nullptr && PageOf(product) == "SUBSCR") {
        // The card's price button takes the container's tap; the body no longer does.
        if (auto* base = BaseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
            if (Engine::SceneObject* touch = base->TouchPanel.Resolve(*base->gameObject())) touch->SetActive(false);
        if (Engine::SceneObject* price = obj.Find("Content/Right/Shoppable/PricePanel"))
            if (auto* button = price->GetComponent<ButtonComponents::BaseButton>()) {
                // Cleared first so that one tap gives one OnClick, whatever was bound to the
                // button before.
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([this] { OnClick(); });
            }
    }
    // Kept because PopProductAnimation, Finish and ReturnIcon act on this card later. It does not
    // own the card: the scene does.
    _product = data;
}

// Opens the detail popup for the product at the current step and listens to its outcome. A
// sold-out display opens nothing, although its card stays visible.
void M1ProductContainer::OnClick() {
    if (_gdShopPrds.empty() || GetShopProductSoldout()) return;
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal("Market/Market_GoodsInfoPopup", true, "UI_POPUP") : nullptr;
    auto* info = popup != nullptr ? popup->GetComponent<M1ProductInfo>() : nullptr;
    if (info == nullptr) return;
    const auto last = static_cast<std::int32_t>(_gdShopPrds.size()) - 1;
    info->Initialize(*_gdShopPrds[static_cast<std::size_t>(std::clamp(stepIndex, 0, last))]);
    // The popup can outlast this container, so both listeners test the token before touching
    // `this`. A completed purchase starts the card animation; a display that is no longer active
    // makes the page ask for new displays.
    std::weak_ptr<int> alive = life_;
    info->PurchaseCompletedEvent->AddListener([this, alive] {
        if (!alive.expired()) PopProductAnimation();
    });
    info->ShopDisplayInactivatedEvent->AddListener([this, alive] {
        if (!alive.expired()) TabPageRefresh();
    });
}

// First half of the card change: the trigger starts the animation and the flag arms Finish. A lone
// product has no successor, so its tag, icons and counts are brought up to date in place. With 3
// products at step 0, stepIndex becomes 1 while the old card is still on show.
void M1ProductContainer::PopProductAnimation() {
    isPendingAnimationFinished = true;
    if (_gdShopPrds.size() == 1) {
        SetTrigger("SingleProduct");
        if (_product != nullptr) _product->UpdateShopPrd();
        return;
    }
    SetTrigger("PopProduct");
    ++stepIndex;
    // Asked after the step has moved, so it judges the product now due. The null product keeps the
    // old card's contents, and round 0 puts the sold-out cover over them.
    if (GetShopProductSoldout() && _product != nullptr) _product->Initialized(nullptr, 0);
}

// Being shown sets the resting trigger again by the number of products: one gives SingleProduct,
// two or more give MultiProduct.
void M1ProductContainer::OnShown() {
    if (!_gdShopPrds.empty()) SetTrigger(_gdShopPrds.size() == 1 ? "SingleProduct" : "MultiProduct");
}

// Second half of the card change. The flag lets it act once per completed purchase, and calls with
// nothing pending do nothing. A sold-out display or a lone product keeps its card; otherwise the
// card of the new step replaces the old one.
void M1ProductContainer::Finish() {
    if (!isPendingAnimationFinished) return;
    isPendingAnimationFinished = false;
    if (GetShopProductSoldout()) {
        if (_product != nullptr) _product->Initialized(nullptr, 0);
        return;
    }
    if (_gdShopPrds.size() == 1) return;
    // Icons must go back while _product still points at the card, and the card is destroyed after
    // that. Clearing the pointer last means nothing reaches the dead card if MakeCard gives none.
    ReturnIcon();
    if (_product != nullptr)
        if (Engine::SceneObject* parent = _product->gameObject()->parent()) parent->DestroyChild(*_product->gameObject());
    _product = nullptr;
    const auto last = static_cast<std::int32_t>(_gdShopPrds.size()) - 1;
    // With 3 products, two purchases from step 0 lead to index 2. A third, if the display is still
    // not sold out, leaves stepIndex at 3 and the clamp shows index 2 again.
    const GD::ShopPrd* product = _gdShopPrds[static_cast<std::size_t>(std::clamp(stepIndex, 0, last))];
    if (Engine::SceneObject* card = MakeCard(*product))
        InitializeProduct(*card, product, ProductRound(_gdShopPrds.size(), stepIndex, false));
}

// The card itself stays; CleanUp gives back its borrowed icons and removes its round badge.
void M1ProductContainer::ReturnIcon() {
    if (_product != nullptr) _product->CleanUp();
}

// ---------------------------------------------------------------- the card

ProductData::ProductData(const ProductData& o) : Engine::Behaviour(o), _state(o._state) {}

// The pool's icons have to leave before the card does.
ProductData::~ProductData() { CleanUp(); }

Engine::SceneObject* ProductData::GetChildObject(const std::string& path) const { return gameObject()->Find(path); }

// Parts are found by fixed paths in the card template, so renaming a child there leaves its
// pointer null and that part is no longer updated. The lists are cleared because a card can be
// initialised more than once.
void ProductData::AutoSetting() {
    m_kNameText = GetChildObject("Content/NameTextBg/NameText");
    m_kDescText = GetChildObject("Content/DescBg/DescText");
    // Card layouts keep the price in different places: the first path that exists is taken, and a
    // label already found is kept.
    if (m_kPriceText == nullptr)
        for (const char* path : {"Content/PricePanel/Text", "Content/PricePanel/Content/Img/Text", "Content/Right/Shoppable/PricePanel/Content/Img/Text"})
            if ((m_kPriceText = GetChildObject(path)) != nullptr) break;
    m_kTimer = GetChildObject("Content/Timer");
    m_kTimerText = GetChildObject("Content/Timer/TimeLeftText");
    m_kTag = GetChildObject("Content/Tag");
    m_kTagText = GetChildObject("Content/Tag/Text");
    m_kSoldout = GetChildObject("Content/Soldout");
    m_kRewardParents.clear();
    // A child without the slot adds no entry, so positions count found slots rather than children:
    // if the second of three lacks one, the third child's slot is at index 1. The count labels
    // below are gathered the same way.
    if (Engine::SceneObject* goods = GetChildObject("Content/Goods"))
        for (const auto& child : goods->children())
            if (Engine::SceneObject* slot = child->Find("ValuIcon/Slot")) m_kRewardParents.push_back(slot);
    m_kCounts.clear();
    if (Engine::SceneObject* counts = GetChildObject("Content/Count"))
        for (const auto& child : counts->children())
            if (child->GetComponent<Engine::Text>() != nullptr) m_kCounts.push_back(child.get());
    m_kSubscrDesc01Text = GetChildObject("Content/Right/Shoppable/DescBg/DescText");
    m_kSubscrDesc02Text = GetChildObject("Content/Right/Shoppable/DescBg/DescText (1)");
    m_kSubscrTimerText = GetChildObject("Content/Right/Shoppable/Timer/TimeLeftText");
    m_kRewardButton = GetChildObject("Content/Left/JewelIconSlot/PossibilityButton");
    m_kRoundSlot = GetChildObject("Content/Image/RoundSlot");
}

// Fills the card. With a null product the earlier product and its texts stay, and just the timer,
// the cover and the badge change, which is how a container marks its card sold out. AutoSetting
// has to run first, since the rest works on the parts it finds.
void ProductData::Initialized(const GD::ShopPrd* product, std::int32_t round) {
    AutoSetting();
    if (m_kPriceText != nullptr)
        if (auto* lt = m_kPriceText->GetComponent<LocalizedText>()) {
            // The price is shown as it is, never as a text id.
            lt->TextID.clear();
            lt->enabled = false;
        }
    if (m_kSoldout != nullptr)
        if (auto* lt = m_kSoldout->GetComponentInChildren<LocalizedText>(true)) lt->SetText("MARKET_ITEM_SOLD_OUT");
    World::WorldFacade* world = WorldOf(*this);
    if (product != nullptr) {
        _gdShopPrd = product;
        const std::int32_t buyCount = world != nullptr ? World::GetShopShopBuyCount(*world, product->id) : 0;
        SetRawLabel(m_kNameText, Text(*this, product->Name()));
        SetRawLabel(m_kPriceText, PriceLabel(*this, *product));
        ShowPriceCurrency(*this, *product);
        UpdateTag(buyCount);
        UpdateRewardIcon();
        UpdateCount(buyCount);
        UpdateSubscr();
    }
    if (m_kTimer != nullptr) m_kTimer->SetActive(false);
    // Round 0 stands for sold out here; another round uncovers the card.
    if (m_kSoldout != nullptr) m_kSoldout->SetActive(round == 0);
    SetProductRound(round);
    _initialize = true;
}

// A lighter step than Initialized, for a card whose product stays: it reads the buy count afresh
// and redraws what depends on it, leaving the name, price and badge alone.
void ProductData::UpdateShopPrd() {
    World::WorldFacade* world = WorldOf(*this);
    if (_gdShopPrd == nullptr || world == nullptr) return;
    const std::int32_t buyCount = World::GetShopShopBuyCount(*world, _gdShopPrd->id);
    UpdateTag(buyCount);
    UpdateRewardIcon();
    UpdateCount(buyCount);
}

// The ribbon belongs to a product not yet bought: with a tag text it shows at a buy count of 0 and
// goes at 1.
void ProductData::UpdateTag(std::int32_t buyCount) {
    if (m_kTag == nullptr || _gdShopPrd == nullptr) return;
    // A product without a tag text shows no ribbon: an empty one would say nothing.
    const bool shown = buyCount <= 0 && !_gdShopPrd->textTag.empty();
    m_kTag->SetActive(shown);
    if (shown) SetRawLabel(m_kTagText, _gdShopPrd->textTag);
}

void ProductData::UpdateRewardIcon() {
    if (_gdShopPrd == nullptr) return;
    // The old icons go back before new ones are borrowed, or a repeated call would put two in one
    // slot.
    for (Icons::Icon* icon : icons) ReturnIcon(icon);
    icons.clear();
    // Each reward slot shows the valuable its count label tells of: a first purchase's bonus
    // ("+ 50") stands in the second slot with its own picture while it is still to be had.
    World::WorldFacade* world = WorldOf(*this);
    const std::int32_t buyCount = world != nullptr ? World::GetShopShopBuyCount(*world, _gdShopPrd->id) : 0;
    // The loop below indexes m_kRewardParents by the result, so PopupSlotValus must not return
    // more entries than the slot count it is given. A null entry leaves its slot empty.
    const std::vector<ValuPtr> shown = PopupSlotValus(*_gdShopPrd, buyCount, m_kRewardParents.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]) continue;
        if (Icons::Icon* icon = TakeIcon(gameObject(), *shown[i], *m_kRewardParents[i])) icons.push_back(icon);
    }
}

void ProductData::UpdateCount(std::int32_t buyCount) {
    if (_gdShopPrd == nullptr) return;
    // The same bound applies to the count labels. An entry without a value leaves that label's
    // present text alone.
    const auto texts = CountLabelTexts(*_gdShopPrd, buyCount, m_kCounts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i]) SetRawLabel(m_kCounts[i], *texts[i]);
}

const GD::ShopSubscr* ProductData::Subscription() const {
    const GD::IGameData* gd = ShopEnv::Of(*this).GameData();
    if (_gdShopPrd == nullptr || gd == nullptr) return nullptr;
    // The first item valuable decides. If its item or subscription record is not found the answer
    // is null, and later valuables are not tried. With a currency first and an item second, the
    // item is used.
    for (const ValuPtr& v : _gdShopPrd->arrValus) {
        if (!v || v->category != "ITM" || !v->ITM) continue;
        const auto* item = gd->Get<GD::Item>(std::string_view(v->ITM->itemID));
        return item != nullptr ? gd->Get<GD::ShopSubscr>(std::string_view(item->subsSubscrID)) : nullptr;
    }
    return nullptr;
}

// A non-null entity also proves that the subscription and the world were found, which lets callers
// test less.
WorldEntity* ProductData::SubscriptionEntity() const {
    const GD::ShopSubscr* subscr = Subscription();
    World::WorldFacade* world = WorldOf(*this);
    return subscr != nullptr && world != nullptr ? World::GetShopSubscrEntity(*world, subscr->id) : nullptr;
}

// Acts on cards of the SUBSCR page alone. An active subscription shows the daily amount, whether
// today's claim is open and the time left; an inactive one shows the offer text and the Shoppable
// state.
void ProductData::UpdateSubscr() {
    if (PageOf(_gdShopPrd) != "SUBSCR") return;
    const GD::ShopSubscr* subscr = Subscription();
    WorldEntity* e = SubscriptionEntity();
    World::WorldFacade* world = WorldOf(*this);
    if (subscr == nullptr || e == nullptr || world == nullptr) return;
    const bool active = World::IsShopSubscrActiveForNow(*world, *e);
    if (m_kRewardButton != nullptr)
        if (auto* button = m_kRewardButton->GetComponent<ButtonComponents::BaseButton>()) {
            // The card may be filled again, and a second listener would run the claim twice on one
            // tap.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { OnClickRewardButton(); });
        }
    // Taken from the first currency valuable, not summed: 500 followed by 50 gives 500. Without a
    // currency it stays 0.
    std::int64_t firstCurrency = 0;
    for (const ValuPtr& v : _gdShopPrd->arrValus)
        if (v && v->category == "CRN") {
            firstCurrency = v->GetCount();
            break;
        }
    const std::int64_t daily = subscr->dailyValuObj ? subscr->dailyValuObj->GetCount() : 0;
    SetRawLabel(m_kSubscrDesc01Text, Text(*this, "SPN_INAPPSHOP_SUBSCR_PREMIUM_PRDDESC_01", {firstCurrency}));
    if (active) {
        SetRawLabel(m_kSubscrDesc02Text, Text(*this, "SPN_INAPPSHOP_SUBSCR_PREMIUM_PRDDESC_02", {daily}));
        // An active subscription with nothing to claim now is shown as Complete.
        SetAnimationState(CheckClaim() ? JewelDeliveryState::Accessible : JewelDeliveryState::Complete);
        const std::int32_t day = World::GetShopSubscrDayForNow(*world, *e);
        // An entity without a record counts 0 active days, so the time left is still worked out
        // without touching a null value.
        const std::int32_t count = e->hasWorldShopSubscr() && e->worldShopSubscr().Value ? e->worldShopSubscr().Value->activeDayCount : 0;
        SetRawLabel(m_kSubscrTimerText, Utilities::TextFormatter::FormatTimeString(SubscriptionSecondsLeft(day, count),
                                                                                   Utilities::TextFormatter::TimeFormat::SINGLE));
    } else {
        SetRawLabel(m_kSubscrDesc02Text, Text(*this, "INAPPSHOP_SUBSCR_PACKAGE_POPUP_PRD_REWAND_PREMIUM", {daily}));
        SetAnimationState(JewelDeliveryState::Shoppable);
    }
}

// Asked when the card is drawn and again at the tap, since the day or the record may have changed
// in between. A missing entity, world or record means there is nothing to claim.
bool ProductData::CheckClaim() const {
    WorldEntity* e = SubscriptionEntity();
    World::WorldFacade* world = WorldOf(*this);
    if (e == nullptr || world == nullptr || !e->hasWorldShopSubscr() || !e->worldShopSubscr().Value) return false;
    const auto& record = *e->worldShopSubscr().Value;
    return CanClaimSubscription(World::IsShopSubscrActiveForNow(*world, *e), World::GetShopSubscrDayForNow(*world, *e),
                                record.activeDayCount, record.lastClaimDay);
}

void ProductData::SetAnimationState(JewelDeliveryState state) {
    if (PageOf(_gdShopPrd) != "SUBSCR") return;
    auto* animator = gameObject()->GetComponent<Engine::ParamAnimator>();
    // Without an animator _state keeps its old value, because it is written after this check.
    if (animator == nullptr) return;
    _state = state;
    for (const char* trigger : {"Shoppable", "Accessible", "Complete"}) animator->ResetTrigger(trigger);
    switch (state) {
        case JewelDeliveryState::Shoppable: animator->SetTrigger("Shoppable"); break;
        case JewelDeliveryState::Accessible: animator->SetTrigger("Accessible"); break;
        case JewelDeliveryState::Complete: animator->SetTrigger("Complete"); break;
        case JewelDeliveryState::None: break;
    }
}

void ProductData::OnClickRewardButton() {
    // A true answer means the world and the entity exist, and an entity needs a subscription, so
    // the three pointers below are used without tests.
    if (!CheckClaim()) return;
    const GD::ShopSubscr* subscr = Subscription();
    WorldEntity* e = SubscriptionEntity();
    World::WorldFacade* world = WorldOf(*this);
    ZR::Param::ShopSUbscrClaimSubscr prm;
    prm.subscrID = subscr->id;
    prm.claimDay = World::GetShopSubscrDayForNow(*world, *e);
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow("shop/claimSubscr", false);
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Works through the services rather than the card, so the loading window closes even if the
    // card is gone when the reply arrives. It serves the two reply steps and the last argument of
    // SendSeq.
    auto close = [services] {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow("shop/claimSubscr");
    };
    World::ReplySteps<ZR::Endpoint::ShopClaimSubscr> steps;
    steps.onNotOK = [close](const ZR::Res::ShopSUbscrClaimSubscr&) { close(); };
    steps.beforeApply = [close](const ZR::Res::ShopSUbscrClaimSubscr&) { close(); };
    // Holds the world and a copy of the id, not the card, so the new record is stored whether or
    // not the card still exists.
    steps.afterApply = [world, id = subscr->id](const ZR::Res::ShopSUbscrClaimSubscr& reply) {
        World::GetShopSubscrEntity(*world, id)->ReplaceWorldShopSubscr(std::make_shared<ContextRecord::ShopSubscr>(reply.newSubscr));
    };
    std::weak_ptr<int> alive = life_;
    steps.onSuccess = [this, alive, services](const ZR::Res::ShopSUbscrClaimSubscr& reply) {
        // The reward popup needs the hub alone and opens in either case; just the change of the
        // card's own state waits for the token.
        if (UIBattle* hub = UIBattle::Of(services)) hub->OpenCommonValuPopupUI(reply.addValuResults, "", "");
        if (!alive.expired()) SetAnimationState(JewelDeliveryState::Complete);
    };
    world->SendSeq<ZR::Endpoint::ShopClaimSubscr>(prm, std::move(steps), close);
}

// The old badge is destroyed first, so a card never shows two. The number is stored even when the
// card has no badge slot or no template can be made.
void ProductData::SetProductRound(std::int32_t round) {
    if (_round != nullptr)
        if (Engine::SceneObject* parent = _round->parent()) parent->DestroyChild(*_round);
    _round = nullptr;
    round_ = round;
    const auto& instantiate = ShopEnv::Of(*this).instantiate;
    if (m_kRoundSlot == nullptr || !instantiate) return;
    _round = instantiate("Market/MarketIcon/" + RoundBadgeName(round), *m_kRoundSlot);
}

// May run more than once: the list is emptied and the badge pointer cleared, so a second call
// finds nothing to do. That matters because both the container and the destructor call it.
void ProductData::CleanUp() {
    for (Icons::Icon* icon : icons) ReturnIcon(icon);
    icons.clear();
    if (_round != nullptr)
        if (Engine::SceneObject* parent = _round->parent()) parent->DestroyChild(*_round);
    _round = nullptr;
}

// Gives callers outside this file the same price rules as the cards. A service set can stand in
// for the component, since it is used just to look up the environment.
std::string DisplayPrice(Engine::ServiceSet* services, const GD::ShopPrd& product) {
    return PriceLabel(services, product);
}

// ---------------------------------------------------------------- the detail popup

M1ProductInfo::M1ProductInfo(const M1ProductInfo& o)
    : ModalUI(o), iconSlots(o.iconSlots), TitleText(o.TitleText), MsgText(o.MsgText), PurchaseButton(o.PurchaseButton),
      CloseButton(o.CloseButton), PriceText(o.PriceText) {}

M1ProductInfo::~M1ProductInfo() { ReturnIcons(); }

void M1ProductInfo::ReturnIcons() {
    for (Icons::Icon* icon : icons) ReturnIcon(icon);
    icons.clear();
}

// Initialize calls this directly, so the buttons work as soon as the popup is filled. The flag
// keeps a later call from binding them again.
void M1ProductInfo::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClickPurchaseButton(); });
    if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

void M1ProductInfo::Initialize(const GD::ShopPrd& product) {
    Start();
    // Keeps the address, not a copy, so the product must outlive the popup.
    _gdShopPrd = &product;
    InitializeProductIcons();
}

void M1ProductInfo::InitializeProductIcons() {
    // Icons go back and the slots are hidden before anything is filled, so a product with fewer
    // rewards than the last one leaves no old picture behind.
    ReturnIcons();
    std::vector<Engine::SceneObject*> slots;
    for (const auto& ref : iconSlots)
        if (Engine::SceneObject* slot = ref.Resolve(*gameObject())) {
            slot->SetActive(false);
            slots.push_back(slot);
        }
    if (_gdShopPrd == nullptr) return;
    World::WorldFacade* world = WorldOf(*this);
    const std::int32_t buyCount = world != nullptr ? World::GetShopShopBuyCount(*world, _gdShopPrd->id) : 0;
    // The loop runs over the slots and indexes this result, so it needs an entry for each slot,
    // null where there is nothing to show.
    const auto valus = PopupSlotValus(*_gdShopPrd, buyCount, slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!valus[i]) continue;
        Icons::Icon* icon = TakeIcon(gameObject(), *valus[i], *slots[i]);
        // A slot is switched on after its icon is in place, so a failed icon leaves the slot
        // hidden rather than empty on screen.
        if (icon == nullptr) continue;
        OpenInfoOnTap(*icon, valus[i]);
        icons.push_back(icon);
        slots[i]->SetActive(true);
    }
    SetLabel(TitleText.Resolve(*gameObject()), Text(*this, _gdShopPrd->Name()));
    SetRawLabel(PriceText.Resolve(*gameObject()), PriceLabel(*this, *_gdShopPrd));
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::DarkableButton>(*gameObject()))
        b->SetButtonState(ButtonComponents::DarkableButton::ButtonState::Normal, false);
    SetLabel(MsgText.Resolve(*gameObject()), "INAPPSHOP_POPUP_MSG_PURCHASE_CONFIRM");
}

void M1ProductInfo::OnClickPurchaseButton() {
    // An in-app price has no store purchase here: the button shows its price only.
    if (_gdShopPrd == nullptr || _gdShopPrd->IsPriceInApp()) return;
    CallBuyShopPrd();
}

// Listeners hear of it before the popup closes. The event is taken into a local first, so the call
// does not read it from the popup while they run.
void M1ProductInfo::HandleDisplayInactive() {
    const auto inactivated = ShopDisplayInactivatedEvent;
    inactivated->Invoke();
    CloseModal();
}

void M1ProductInfo::CallBuyShopPrd() {
    // Looked up at the tap, because the popup may have stayed open past the display's end. Without
    // an id nothing is sent and the page is told to refresh.
    const auto openID = DisplayOpenIDNow(*this, *_gdShopPrd);
    World::WorldFacade* world = WorldOf(*this);
    if (!openID || world == nullptr) {
        HandleDisplayInactive();
        return;
    }
    ZR::Param::ShopBuyPrdV3 prm;
    prm.pageOpenID = *openID;
    prm.shopPrdID = _gdShopPrd->id;
    World::ReplySteps<ZR::Endpoint::ShopBuyPrdV3> steps;
    std::weak_ptr<int> alive = life_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Copied because the reply arrives later, when the popup and its product pointer may be gone.
    const std::string productID = _gdShopPrd->id;
    steps.onNotOK = [this, alive](const ZR::Res::ShopBuyPrdV3&) {
        if (!alive.expired()) OnPurchaseFail();
    };
    // Needs the world and the id alone, so the log and the new display record are written even if
    // the popup has been closed meanwhile. Rewards without a valuable are left out of the log.
    steps.afterApply = [world, productID](const ZR::Res::ShopBuyPrdV3& reply) {
        ZR::GameLog::LogData::shop::shop_buy record("SHOP_FREE", productID, std::nullopt);
        std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> rewards;
        for (const auto& r : reply.addValuResults)
            if (r.valuObj) rewards.push_back(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetRewardData(r));
        record.AddRewardData(std::move(rewards));
        world->WriteLog(World::GameLogRecord::FromCatalogue(record, world->LogAccountValues()));
        World::UpdateShopDisplayEntity(*world, reply.newDisplay);
    };
    steps.onSuccess = [this, alive, services](const ZR::Res::ShopBuyPrdV3& reply) {
        if (alive.expired()) return;
        // Goods sent by mail have no reward popup: a message is shown instead, and this popup
        // stays until its OK is tapped.
        if (reply.mailSent) {
            OnPurchaseSuccess();
            return;
        }
        // The popup goes first: the reward popup replaces it on the modal stack.
        const auto completed = PurchaseCompletedEvent;
        // Closing may end this popup, so from here on the callback uses just its captures, the
        // reply and the event taken beforehand.
        CloseModal();
        if (UIBattle* hub = UIBattle::Of(services)) hub->OpenCommonValuPopupUI(reply.addValuResults, "", "");
        completed->Invoke();
    };
    world->SendSeq<ZR::Endpoint::ShopBuyPrdV3>(prm, std::move(steps));
}

void M1ProductInfo::OnPurchaseSuccess() {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    std::weak_ptr<int> alive = life_;
    const std::string name = Text(*this, _gdShopPrd->Name());
    const std::array<ZR::Text::FormatArg, 1> args{ZR::Text::FormatArg(name)};
    // The completion event waits for the OK tap, so the card's animation does not start behind the
    // message. The popup may be gone by then, hence the token.
    hub->OpenMsgPopup("INAPPSHOP_POPUP_TITLE_SUCCESS_TO_BUY", "INAPPSHOP_POPUP_MSG_SUCCESS_TO_BUY_TO_MAIL", MsgPopup::ButtonFlag::OK,
                      [this, alive] {
                          if (alive.expired()) return;
                          const auto completed = PurchaseCompletedEvent;
                          CloseModal();
                          completed->Invoke();
                      },
                      "UI_MESSAGE_POPUP", args);
}

// Neither closes the detail popup nor fires an event, so the card keeps its step and the purchase
// can be tried again.
void M1ProductInfo::OnPurchaseFail() {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    Engine::SceneObject* popup = hub->OpenMsgPopup("INAPPSHOP_POPUP_TITLE_FAILED_TO_BUY", "INAPPSHOP_POPUP_MSG_FAILED_TO_BUY",
                                                   MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
    if (auto* msg = popup != nullptr ? popup->GetComponent<MsgPopup>() : nullptr) msg->SetButtonText(MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_CONFIRM");
}

// ---------------------------------------------------------------- reward icon

Icons::Icon* RewardIcon::Initialize(const ValuPtr& reward) {
    // The icon is handed to the caller and not kept here, so the caller must return it to the
    // pool. A null reward or a missing slot gives null, yet the lock and the tick are still
    // hidden.
    Engine::SceneObject* slot = iconSlot.Resolve(*gameObject());
    Icons::Icon* icon = reward && slot != nullptr ? TakeIcon(gameObject(), *reward, *slot) : nullptr;
    if (icon != nullptr) OpenInfoOnTap(*icon, reward);
    if (Engine::SceneObject* o = Lock.Resolve(*gameObject())) o->SetActive(false);
    if (Engine::SceneObject* o = Complete.Resolve(*gameObject())) o->SetActive(false);
    return icon;
}

// Independent of CheckReward: neither mark hides the other, and Initialize is what takes both
// away.
void RewardIcon::LockReward() {
    if (Engine::SceneObject* o = Lock.Resolve(*gameObject())) o->SetActive(true);
}

void RewardIcon::CheckReward() {
    if (Engine::SceneObject* o = Complete.Resolve(*gameObject())) o->SetActive(true);
}

// ---------------------------------------------------------------- the timer

namespace {

// Pages whose countdown runs to the end of their current refresh opening.
const std::vector<std::string>& TimerPages() {
    static const std::vector<std::string> pages = {"DAILY", "WEEKLY", "MONTHLY", "MONTHLY_PASSATYPE_1", "MONTHLY_PASSATYPE_2",
                                                   "MONTHLY_PASSATYPE_3"};
    return pages;
}
// Pages whose countdown runs to the closing time of the page itself.
const std::vector<std::string>& ClosingPages() {
    static const std::vector<std::string> pages = {"SUBMENU_3"};
    return pages;
}
bool In(const std::vector<std::string>& list, const std::string& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Colour channels from 0 to 255 scaled to 0 to 1: 104 becomes about 0.41.
constexpr Engine::Color kRed{255 / 255.0f, 104 / 255.0f, 75 / 255.0f, 1};
constexpr Engine::Color kWhite{219 / 255.0f, 217 / 255.0f, 211 / 255.0f, 1};

}  // namespace

// Sets up the title and what to count down to; Update then does the counting. The panel is hidden
// first and comes back just for a page in one of the two lists.
void MarketTimer::Initialized(const std::string& pageID, MainTabType main, const std::string& pageTitle) {
    if (Engine::SceneObject* title = TitleText.Resolve(*gameObject())) {
        title->SetActive(main == MainTabType::Ordinary || main == MainTabType::Special);
        SetLabel(title, pageTitle);
    }
    Engine::SceneObject* panel = TimerPanel.Resolve(*gameObject());
    if (panel != nullptr) panel->SetActive(false);
    World::WorldFacade* world = WorldOf(*this);
    if (In(TimerPages(), pageID)) {
        if (panel != nullptr) panel->SetActive(true);
        const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
        const auto inst = contOpens != nullptr ? World::GetShopPageRefreshInstForNow(*world, *contOpens, pageID) : std::nullopt;
        // Without a current opening the end time is 0 and hasInst_ is false, so SecondsLeft does
        // not count towards it.
        hasInst_ = inst.has_value();
        coOpenID_ = inst ? inst->openID : std::string();
        coEnd_ = inst ? inst->edT : 0;
    } else if (In(ClosingPages(), pageID)) {
        if (panel != nullptr) panel->SetActive(true);
        _pageID = pageID;
        // Must be cleared, since SecondsLeft tests it first and a leftover opening would win over
        // the page's closing time.
        hasInst_ = false;
        coOpenID_.clear();
    }
}

double MarketTimer::SecondsLeft() const {
    World::WorldFacade* world = WorldOf(*this);
    const double now = world != nullptr ? world->GameTime() : 0;
    // An end of 1000 gives 60 at time 940 and 0 at time 1005, so the display never runs below zero
    // here.
    if (hasInst_) return coEnd_ - now > 0 ? coEnd_ - now : 0;
    if (!_pageID.empty() && world != nullptr) return World::GetShopPageCloseTime(*world, _pageID) - now;
    return 0;
}

void MarketTimer::Update() {
    auto* text = TimerText.ResolveComponent<Engine::Text>(*gameObject());
    if (text == nullptr) return;
    const double left = SecondsLeft();
    const Engine::Color colour = IsTimerRed(left) ? kRed : kWhite;
    // The colour is written only when it changes, while the text is written on each call.
    if (!(text->color == colour)) text->color = colour;
    text->text = Utilities::TextFormatter::FormatTimeStringByInGame(left);
}

}  // namespace UI::Shop
