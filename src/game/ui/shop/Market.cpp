// The shop's controller and its main tabs.
#include "game/ui/shop/Shop.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/protocol/SharedReply.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/shop/GachaBox.h"
#include "game/ui/shop/JewelDelivery.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/shop/ShopRules.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldShop.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;
using ButtonComponents::BaseButton;
using ButtonComponents::BaseToggle;

namespace {

// The search begins at the object itself, then climbs; the nearest match wins.
template <class T>
T* FindInParents(const Engine::SceneObject* o) {
    for (const Engine::SceneObject* at = o; at != nullptr; at = at->parent())
        if (T* t = at->GetComponent<T>()) return t;
    return nullptr;
}

// A reference that resolves to no button is skipped, so a layout may leave a button out.
void OnClick(const Engine::SceneObject& root, const Engine::ObjectRef& ref, std::function<void()> fn) {
    if (auto* b = ref.ResolveComponent<BaseButton>(root)) b->onClick.AddListener(std::move(fn));
}

// The event also reports other states. Without the filter, the toggle being switched off would ask
// for its own tab as well.
void OnSelected(BaseToggle* toggle, std::function<void()> fn) {
    if (toggle == nullptr) return;
    toggle->ToggleStateChangedEvent.AddListener([fn = std::move(fn)](BaseToggle::ToggleState state) {
        if (state == BaseToggle::ToggleState::Selected) fn();
    });
}

}  // namespace

// ---------------------------------------------------------------- main tabs

Market* MainTab::GetMarket() const {
    // An explicit reference wins; otherwise the shop is found among the tab's parents.
    if (Market* m = MarketRef.ResolveComponent<Market>(*gameObject())) return m;
    return FindInParents<Market>(gameObject());
}

// Unresolved references are dropped, so an index here need not match TabList. SetSwitchTab
// therefore picks pages by SubCategory, not by position.
std::vector<SubTab*> MainTab::Pages() const {
    std::vector<SubTab*> pages;
    for (const auto& ref : TabList)
        if (auto* page = ref.ResolveComponent<SubTab>(*gameObject())) pages.push_back(page);
    return pages;
}

void MainTab::Start() {
    if (bound_) return;
    bound_ = true;
    // Toggle i stands for the SubTabType of value i, so the order of Toggles must follow the enum.
    for (std::size_t i = 0; i < Toggles.size(); ++i) {
        const auto sub = static_cast<SubTabType>(i);
        OnSelected(Toggles[i].ResolveComponent<BaseToggle>(*gameObject()), [this, sub] { SetSwitchTab(sub); });
    }
}

// Marks without notifying: the listener bound in Start would otherwise call SetSwitchTab from
// inside the marking. None and values beyond the toggle list mark nothing.
void MainTab::MarkToggle(SubTabType sub) {
    const auto i = static_cast<std::size_t>(sub);
    if (sub == SubTabType::None || i >= Toggles.size()) return;
    if (auto* t = Toggles[i].ResolveComponent<BaseToggle>(*gameObject()))
        t->SetToggleStateWithoutNotify(BaseToggle::ToggleState::Selected, true);
}

void MainTab::Initialized(SubTabType sub) {
    if (sub == SubTabType::None) return;
    MarkToggle(sub);
    SetSwitchTab(sub);
}

// Shows the pages of one category and hides the rest, then writes the choice back to the shop,
// whose SubTab may hold a different requested value.
void MainTab::SetSwitchTab(SubTabType sub) {
    if (sub == _subTab) return;
    _subTab = sub;
    for (SubTab* page : Pages()) page->gameObject()->SetActive(page->SubCategory == sub);
    if (Market* m = GetMarket()) m->SubTab = sub;
}

// Moving the category to the end matters as much as hiding its button: SpecialTab::Create takes
// the first category in the menu as its default.
void ControlSubCategory::CloseCategory() {
    if (IsClose) return;
    World::WorldFacade* world = ShopEnv::Of(*this).world;
    if (world == nullptr || !World::IsShopPageClosedByDay(*world, PageID)) return;
    if (Engine::SceneObject* button = Button.Resolve(*gameObject())) button->SetActive(false);
    gameObject()->SetAsLastSibling();
}

// Closed categories go to the back before the default is chosen. With A, B, C in the menu and A
// closed by day, the order becomes B, C, A and the default is B's sub tab. The closing loop walks
// the reference list, not the menu's children, because it reorders siblings as it goes.
void SpecialTab::Create() {
    if (created_) return;
    created_ = true;
    for (const auto& ref : ControlSubCategoryList)
        if (auto* category = ref.ResolveComponent<ControlSubCategory>(*gameObject())) category->CloseCategory();
    _defaultSubTab = SubTabType::None;
    Engine::SceneObject* menu = SubMenu.Resolve(*gameObject());
    if (menu == nullptr) return;
    // The buttons in their new order.
    Engine::RebuildLayout(*menu);
    for (const auto& child : menu->children())
        if (auto* category = child->GetComponent<ControlSubCategory>()) {
            _defaultSubTab = category->SubCategory;
            break;
        }
}

// While _initialized is false, the requested sub tab is replaced by the default from Create; later
// calls honour the request. So when Market asks for Daily on the first showing, the first category
// in the menu opens instead. None returns before the flag is set, leaving the next call to count
// as the first.
void SpecialTab::Initialized(SubTabType sub) {
    Create();
    if (sub == SubTabType::None) return;
    if (_initialized) {
        MarkToggle(sub);
        SetSwitchTab(sub);
        return;
    }
    MarkToggle(_defaultSubTab);
    if (_defaultSubTab != SubTabType::None) SetSwitchTab(_defaultSubTab);
    _initialized = true;
}

// ---------------------------------------------------------------- the controller

Market::Market(const Market& o)
    : MenuUI(o),
      OrdinaryTabRef(o.OrdinaryTabRef),
      SpecialTabRef(o.SpecialTabRef),
      AdventureTabRef(o.AdventureTabRef),
      OtherTabRef(o.OtherTabRef),
      MainToggles(o.MainToggles),
      AboutRefundGuidePanel(o.AboutRefundGuidePanel),
      RefundGuideButton(o.RefundGuideButton),
      TimerRef(o.TimerRef),
      BlessingIconSlot(o.BlessingIconSlot),
      VipButton(o.VipButton),
      CloseButton(o.CloseButton),
      JewelDeliverys(o.JewelDeliverys) {
    // The copy takes just the template's references. Listeners, the VIP icon and the bound flag
    // keep their defaults, so a copy binds its own controls, and its destructor does not return an
    // icon that the source still holds.
    isUsingFullScreen = true;
}

Market::~Market() {
    // Each listener is removed from the entity it was added to, and only if that entity still has
    // the listener component.
    if (vipListener_ != nullptr && vipListener_->hasWorldHeroShopAnyVipLevelListener())
        vipListener_->RemoveWorldHeroShopAnyVipLevelListener(this);
    if (respListener_ != nullptr && respListener_->hasWorldProxyAnyServerRespListener())
        respListener_->RemoveWorldProxyAnyServerRespListener(this);
    ReturnVipIcon();
}

// The World listeners are taken when the shop first runs in the scene (never by the template the
// package holds), and given back when it is destroyed.
void Market::Start() {
    BindControls();
    World::WorldFacade* world = ShopEnv::Of(*this).world;
    WorldEntity* listener = world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
    // Each registration has its own guard, so running Start again adds neither listener twice.
    if (listener != nullptr && vipListener_ == nullptr) {
        listener->AddWorldHeroShopAnyVipLevelListener(this);
        vipListener_ = listener;
    }
    if (listener != nullptr && respListener_ == nullptr) {
        listener->AddWorldProxyAnyServerRespListener(this);
        respListener_ = listener;
    }
    // Drawn once here, because after this the icon is redrawn only when a VIP level event arrives.
    UpdateVipIcon();
    // Delivery button i shows the i-th jewel subscription of the game data.
    const GD::IGameData* gd = ShopEnv::Of(*this).GameData();
    const auto* subscrs = gd != nullptr ? &gd->GetList<GD::ShopSubscr>() : nullptr;
    // Buttons beyond the table get null: with three buttons and two subscriptions, the third has
    // nothing to claim.
    for (std::size_t i = 0; i < JewelDeliverys.size(); ++i)
        if (auto* delivery = JewelDeliverys[i].ResolveComponent<JewelDeliveryButton>(*gameObject()))
            delivery->Initialized(subscrs != nullptr && i < subscrs->size() ? (*subscrs)[i] : nullptr);
}

// Called from both Start and Initialized, as Open may fill the shop before it first runs; bound_
// keeps the listeners single.
void Market::BindControls() {
    if (bound_) return;
    bound_ = true;
    const Engine::SceneObject& root = *gameObject();
    OnClick(root, CloseButton, [this] { OnClickBackButton(); });
    OnClick(root, VipButton, [this] { OnClickOpenOptionVIPButton(); });
    OnClick(root, RefundGuideButton, [this] { OnClickOpenAboutRefundPageButton(); });
    for (std::size_t i = 0; i < MainToggles.size(); ++i) {
        // As with the sub tabs, the position in MainToggles is the enum value. A main tab chosen
        // by hand asks for Daily.
        const auto main = static_cast<MainTabType>(i);
        OnSelected(MainToggles[i].ResolveComponent<BaseToggle>(root), [this, main] { SetSwitchTab(main, SubTabType::Daily); });
    }
}

// The type is written with its namespace because the shop's own member MainTab hides the name
// here. None and unresolved references give null.
UI::Shop::MainTab* Market::Tab(MainTabType type) const {
    switch (type) {
        case MainTabType::Ordinary: return OrdinaryTabRef.ResolveComponent<UI::Shop::MainTab>(*gameObject());
        case MainTabType::Special: return SpecialTabRef.ResolveComponent<UI::Shop::MainTab>(*gameObject());
        case MainTabType::Adventure: return AdventureTabRef.ResolveComponent<UI::Shop::MainTab>(*gameObject());
        case MainTabType::Other: return OtherTabRef.ResolveComponent<UI::Shop::MainTab>(*gameObject());
        case MainTabType::None: break;
    }
    return nullptr;
}

MarketTimer* Market::Timer() const { return TimerRef.ResolveComponent<MarketTimer>(*gameObject()); }

// The toggle is marked without notifying so that sub survives. A notified toggle would first
// switch to this main tab with Daily, and the SetSwitchTab call below would then return early
// because the main tab already matches.
void Market::Initialized(MainTabType main, SubTabType sub) {
    BindControls();
    const auto i = static_cast<std::size_t>(main);
    if (main != MainTabType::None && i < MainToggles.size())
        if (auto* t = MainToggles[i].ResolveComponent<BaseToggle>(*gameObject()))
            t->SetToggleStateWithoutNotify(BaseToggle::ToggleState::Selected, true);
    SetSwitchTab(main, sub);
    const ShopEnv& env = ShopEnv::Of(*this);
    // Saved before the shop's music replaces it, so that OnClickBackButton can restore it. Each
    // hook of the environment is optional.
    if (env.saveMusic) env.saveMusic();
    if (env.playShopMusic) env.playShopMusic();
    if (env.playInsertSfx) env.playInsertSfx("UI_MARKET_ORDINARY");
}

void Market::SetSwitchTab(MainTabType main, SubTabType sub) {
    // The first call goes through even if main equals the starting value of MainTab. After that, a
    // call for the main tab already shown returns before sub is looked at.
    if (!_initialized) _initialized = true;
    else if (main == MainTab) return;
    // Written before the tabs run: MainTab::SetSwitchTab may replace SubTab with the page really
    // shown, and setting it afterwards would undo that.
    MainTab = main;
    SubTab = sub;
    for (MainTabType t : {MainTabType::Ordinary, MainTabType::Special, MainTabType::Adventure, MainTabType::Other})
        if (UI::Shop::MainTab* tab = Tab(t)) tab->gameObject()->SetActive(t == main);
    // The cast gives null for a missing tab as well as for one of another type, so both cases are
    // skipped below.
    auto* special = dynamic_cast<SpecialTab*>(Tab(MainTabType::Special));
    if (main == MainTabType::Special) {
        if (special != nullptr) special->Initialized(sub);
        return;
    }
    // Reached when a tab other than Special is chosen, so the special tab is reset each time the
    // shop moves to another one.
    if (special != nullptr) special->ResetUI();
    if (UI::Shop::MainTab* tab = Tab(main)) tab->Initialized(sub);
}

void Market::OnClickBackButton() {
    const ShopEnv& env = ShopEnv::Of(*this);
    if (env.restoreMusic) env.restoreMusic();
    if (env.returnToLobby) env.returnToLobby();
    // Closing comes last, so nothing here touches the shop once it has been closed.
    CloseMenu();
}

void Market::OnClickOpenOptionVIPButton() {
    if (UIBattle* hub = UIBattle::Of(*this)) hub->PushModal("Market/BlessingBenefitPopup", false, "");
}

void Market::OnClickOpenAboutRefundPageButton() {
    if (const auto& open = ShopEnv::Of(*this).openRefundPage) open();
}

void Market::UpdateAboutRefundGuidePanel() {
    if (Engine::SceneObject* panel = AboutRefundGuidePanel.Resolve(*gameObject())) panel->SetActive(false);
}

// The loop does not stop at a match, so the last row of that level wins. An icon named "a" gives
// "BlessingIcon/a"; a level without a row gives the bare prefix.
std::string Market::GetVipIcon(const GD::IGameData& gameData, std::int32_t level) {
    const GD::VipLevel* row = nullptr;
    for (const GD::VipLevel* r : gameData.GetList<GD::VipLevel>())
        if (r->level == level) row = r;
    return "BlessingIcon/" + (row != nullptr ? row->icon : std::string());
}

// The pointer is cleared even when no pool is found, so a second call does nothing. Both the
// redraw and the destructor depend on that.
void Market::ReturnVipIcon() {
    if (m_kIconImage == nullptr) return;
    if (auto* pool = Icons::IconImagePool::Of(*this)) pool->Return(m_kIconImage);
    m_kIconImage = nullptr;
}

Engine::SceneObject* Market::VipIcon() const { return m_kIconImage != nullptr ? m_kIconImage->gameObject() : nullptr; }

// Logs nothing when the type maps to no event or no logger is set.
void Market::LogMarketBuyEvent(const std::string& cmTypeID) const {
    const auto event = MarketBuyEventOf(cmTypeID);
    if (const auto& log = ShopEnv::Of(*this).logPurchase; event && log) log(event->category, event->item, 0);
}

void Market::LogMarketInAppEvent(std::int32_t marketBoxType) const {
    // Logged rather than raised: the box type comes from the server, and a bad one must not stop
    // the purchase's screens.
    if (!IsMarketBoxType(marketBoxType)) {
        ZR::Log::Error("shop: marketBoxType " + std::to_string(marketBoxType) + " is no box type");
        return;
    }
    const auto event = MarketInAppEventOf(marketBoxType);
    if (const auto& log = ShopEnv::Of(*this).logEvent; event && log) log(event->category, event->item);
}

void Market::UpdateVipIcon() {
    // The old icon goes back before anything can return early, so a failed redraw leaves the slot
    // empty instead of showing an outdated level.
    ReturnVipIcon();
    const ShopEnv& env = ShopEnv::Of(*this);
    const GD::IGameData* gd = env.GameData();
    Engine::SceneObject* slot = BlessingIconSlot.Resolve(*gameObject());
    auto* pool = Icons::IconImagePool::Of(*this);
    if (env.world == nullptr || gd == nullptr || slot == nullptr || pool == nullptr) return;
    const std::int32_t level = World::GetShopVipLevel(*env.world);
    try {
        m_kIconImage = pool->Get(GetVipIcon(*gd, level), slot, false);
    } catch (const std::exception&) {
        m_kIconImage = nullptr;  // an icon the package lacks shows no icon
    }
    if (m_kIconImage == nullptr) return;
    m_kIconImage->gameObject()->SetActive(true);
    // Set on every redraw, since an image from the pool may still carry the number of an earlier
    // use.
    if (auto* text = m_kIconImage->gameObject()->GetComponentInChildren<Engine::Text>(true)) text->text = std::to_string(level);
}

// The level passed in is ignored; UpdateVipIcon reads it from the World, so the first drawing and
// later ones share one source.
void Market::OnWorldHeroShopAnyVipLevel(WorldEntity*, std::int32_t) { UpdateVipIcon(); }

// Finishes purchases for the shop on screen: closes the loading window, reports a failure, then
// shows either the box opening or a message. While the shop is hidden or there is no hub, replies
// are ignored here.
void Market::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr || gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
    if (apiCmd == "gacha/gachaV3/shop") {
        // The window's key is shorter than the command; it has to match the key the window was
        // opened with.
        hub->CloseLoadingWindow("gacha/gacha");
        return;
    }
    if (apiCmd != "shop/buyPrdV2") return;
    // Closed before the outcome is examined, so the failure paths below do not leave the loading
    // window up.
    hub->CloseLoadingWindow("shop/buyPrd");
    // A missing reply counts as a failed purchase, the same as any code other than OK.
    if (!resp || resp->fec != "OK") {
        hub->OpenToastMessage("MARKET_FAILED_TO_BUY");
        return;
    }
    const auto reply = ZR::ReplyAs<ZR::Res::ShopBuyPrdV2>(resp);
    if (reply == nullptr) {
        ZR::Log::Warning("shop/buyPrdV2 came as another record type");
        hub->OpenToastMessage("MARKET_FAILED_TO_BUY");
        return;
    }
    const bool toMail = reply->sendToMail;
    // Goods that were a gacha box open it with what it held, in place of the message: the
    // message alone would show nowhere what the box drew.
    std::vector<GachaResult> pulled;
    // Draws from all grants are joined into one list: one plain grant and one grant with ten draws
    // give ten cards. Plain grants add none.
    for (const auto& r : reply->addValuResults)
        if (r.FromGacha())
            for (const auto& g : r.addedValusByGacha) pulled.emplace_back(g);
    // The empty test comes first, so a purchase without draws does not try to open a box. If the
    // box screen cannot open, control falls through to the message and the buyer still gets an
    // answer.
    if (!pulled.empty() &&
        OpenGachaOpenUI(Engine::ServicesOf(*this), std::move(pulled), reply->marketBoxType, 0) != nullptr) {
        if (!toMail) hub->OpenToastForSlotFullMailSent(reply->addValuResults);
        return;
    }
    hub->OpenMsgPopup(toMail ? "MARKET_SUCCESS_TO_BUY" : "MARKET_SUCCESS_TO_BUY_NOMAIL", MsgPopup::ButtonFlag::OK, nullptr,
                      "UI_USE_CRYSTAL");
    // The toast about full slots is for goods granted directly; a purchase sent wholly to mail
    // skips it, here and after a box.
    if (!toMail) hub->OpenToastForSlotFullMailSent(reply->addValuResults);
}

// Null when there is no hub or it reports no shop window; Open then pushes a new one.
Market* Market::Visible(Engine::ServiceSet* services) {
    UIBattle* hub = UIBattle::Of(services);
    return hub != nullptr ? hub->IsWindowOfTypeObject<Market>() : nullptr;
}

// Reuses a visible shop instead of stacking a second one. Initialized runs either way, so an open
// shop moves to the requested main tab; if that tab is already shown, its sub tab stays. Null
// means that no hub, menu or Market component was found.
Market* Market::Open(Engine::ServiceSet* services, MainTabType main, SubTabType sub) {
    Market* shop = Visible(services);
    if (shop == nullptr) {
        UIBattle* hub = UIBattle::Of(services);
        Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu(std::string(kTemplate)) : nullptr;
        shop = menu != nullptr ? menu->GetComponent<Market>() : nullptr;
    }
    if (shop != nullptr) shop->Initialized(main, sub);
    return shop;
}

}  // namespace UI::Shop
