// The tour's stops of the shop.
#include "TourKit.h"

#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/shop/AreaPass.h"
#include "game/ui/shop/GachaBox.h"
#include "game/ui/shop/Pass.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/social/VipScreen.h"
#include "game/world/WorldMarket.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends the stops that walk the shop from the lobby: its main tabs and their pages, the popups
// opened from them, several purchases and claims, and the way back to the lobby. The stops hold
// lambdas that find the live shop, page or popup when they are called, and the captured host is a
// copy. A stop may end by a button that leads on instead of closing, and the stop after it then
// has no opener and picks up the screen that appeared. Their order is therefore part of the tour,
// as each sub page also needs its main tab opened before.
void ShopStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The shop, from the currency strip's jewel button, at its jewel page; then each main tab
    // by its button, a product's detail popup and the blessing popup; its close button leaves.
    auto shop = [h] { return TopMenuOf<UI::Shop::Market>(h); };
    // Resolves a path below the shop's root, or gives null when there is no shop menu. The paths
    // depend on the names in the shop's template, so a renamed object there breaks the stops that
    // use it.
    auto inShop = [shop](const char* path) -> Engine::SceneObject* {
        UI::Shop::Market* m = shop();
        return m != nullptr ? Below(m->gameObject(), path) : nullptr;
    };
    // Builds the check for one page. Finding the page is not enough: it must be active, as a page
    // of another tab may exist while hidden, and its content must be built, so that the next
    // opener finds its cards and buttons. The path is kept as a pointer and has to be a string
    // literal.
    auto pageShown = [h, inShop](const char* page) {
        return [h, inShop, page] {
            Engine::SceneObject* o = inShop(page);
            auto* p = o != nullptr ? o->GetComponent<UI::Shop::SubTab>() : nullptr;
            return p != nullptr && o->activeInHierarchy() && p->ContentBuilt();
        };
    };
    stops.push_back({.templatePath = "MainTabs/MarketTab_02",
                     .opener =
                         [h] {
                             // The board comes as an interface that is not used as a scene object
                             // itself, so a dynamic_cast finds the component behind it. The cast
                             // of a null pointer is null, which lets a missing hub or board end in
                             // the one test below.
                             UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                             UI::IValuBoard* board = hub != nullptr ? hub->GetValuBoardManager() : nullptr;
                             auto* owner = dynamic_cast<Engine::Component*>(board);
                             return owner != nullptr ? Below(owner->gameObject(), "JewelShop") : nullptr;
                         },
                     .shown = pageShown("Tabs/OrdinaryTab/Pages/JewelPage")});
    // A sub toggle within the ordinary tab, which the stop before has opened. The main tabs
    // further down go through MainToggles instead.
    stops.push_back({.templatePath = "MainTabs/MarketTab_02/Daily",
                     .opener = [inShop] { return inShop("Tabs/OrdinaryTab/SubToggles/Daily"); },
                     .shown = pageShown("Tabs/OrdinaryTab/Pages/DailyPage")});
    // The closer is the purchase button, so this stop ends by buying the product and not by
    // closing the popup. It is left once the rewards popup is up, which the next stop takes over
    // without an opener.
    stops.push_back(
        {.templatePath = "Market/Market_GoodsInfoPopup",
         .opener = [inShop] { return inShop("Tabs/OrdinaryTab/Pages/DailyPage/Top/TopContainer/BaseButton"); },
         .shown = [h] { return TopModalOf<UI::Shop::M1ProductInfo>(h) != nullptr; },
         .closer =
             [h] {
                 auto* popup = TopModalOf<UI::Shop::M1ProductInfo>(h);
                 return popup != nullptr ? RefOf(popup, popup->PurchaseButton) : nullptr;
             },
         .left = [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr; }});
    // The purchase's rewards, over the shop; the back key closes them.
    stops.push_back({.templatePath = "Common/CommonScrollPopup",
                     .shown = [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    // The special main tab is recognised by its offers page: the check asks for the page and its
    // content, not for the state of the toggle.
    stops.push_back({.templatePath = "MainTabs/MarketTab_02/Special",
                     .opener = [inShop] { return inShop("MainToggles/Special"); },
                     .shown = pageShown("Tabs/SpecialTab/Pages/OffersPage")});
    stops.push_back({.templatePath = "MainTabs/MarketTab_02/Adventure",
                     .opener = [inShop] { return inShop("MainToggles/Adventure"); },
                     .shown = pageShown("Tabs/AdventureTab/Pages/AdventurePage")});
    // The adventure tab's pass page, and the pass popup from its purchase button.
    stops.push_back({.templatePath = "MainTabs/MarketTab_02/Pass",
                     .opener = [inShop] { return inShop("Tabs/AdventureTab/SubToggles/Pass"); },
                     .shown = pageShown("Tabs/AdventureTab/Pages/PassPage")});
    // Left by its close button, without a tap on a purchase in the popup. Leaving asks for
    // UI::ModalUI, the general modal, so that the next toggle is tapped with no popup over the
    // shop.
    stops.push_back({.templatePath = UI::Shop::PassProduct::kPopupTemplate,
                     .opener = [inShop] { return inShop("Tabs/AdventureTab/Pages/PassPage/Card/PurchaseButton"); },
                     .shown = [h] { return TopModalOf<UI::Shop::MarketPassPopup>(h) != nullptr; },
                     .closer =
                         [h] {
                             auto* popup = TopModalOf<UI::Shop::MarketPassPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                         },
                     .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    // The adventure tab's exploration page.
    stops.push_back({.templatePath = "MainTabs/MarketTab_02/Explore",
                     .opener = [inShop] { return inShop("Tabs/AdventureTab/SubToggles/Explore"); },
                     .shown = pageShown("Tabs/AdventureTab/Pages/ExplorePage")});
    {
        // The adventure tab's area pass page with its two chapter lists and cards; then the grow-up
        // pass's claimable chapter claimed by its button, its rewards over the shop closed by the
        // back key.
        const char* list = "Tabs/AdventureTab/Pages/AreaPassPage/GrowUp/GrowUpPass";
        // Gives the receive button of the first row, in the order of Rows(), that shows its
        // Obtainable look, or null when there is none.
        auto claimable = [inShop, list]() -> Engine::SceneObject* {
            Engine::SceneObject* o = inShop(list);
            auto* grow = o != nullptr ? o->GetComponent<UI::Shop::GrowUpPass>() : nullptr;
            if (grow == nullptr) return nullptr;
            for (const auto& [i, row] : grow->Rows())
                if (row->Shown() != nullptr && std::string_view(row->Shown()) == "Obtainable")
                    return Below(row->gameObject(), "Looks/Obtainable/ReceiveRewardButton");
            return nullptr;
        };
        auto page = pageShown("Tabs/AdventureTab/Pages/AreaPassPage");
        // The page counts as shown only when a claimable row is there too, because the next stop
        // taps that row's button. For an account with nothing to claim this check stays false.
        stops.push_back({.templatePath = "MainTabs/MarketTab_02/AreaPass",
                         .opener = [inShop] { return inShop("Tabs/AdventureTab/SubToggles/AreaPass"); },
                         .shown = [page, claimable, h] { return page() && claimable() != nullptr && Settled(h); }});
        // The opener searches for the row again when it is called, so it does not depend on a row
        // found earlier. The tap claims the reward for real, and the back key closes the rewards.
        stops.push_back({.templatePath = "MainTabs/MarketTab_02/AreaPassClaimed",
                         .opener = claimable,
                         .shown = [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr && Settled(h); },
                         .closeByBackKey = true,
                         .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    }
    // The other main tab opens at its subscription page; the items and boxes pages below are
    // reached from it by sub toggles.
    stops.push_back({.templatePath = "MainTabs/MarketTab_02/Other",
                     .opener = [inShop] { return inShop("MainToggles/Other"); },
                     .shown = pageShown("Tabs/OtherTab/Pages/SubscrPage")});
    {
        // The other tab's item page, and its first card bought with diamonds: the shop's message
        // once the server answered, closed by its OK button.
        const char* card = "Tabs/OtherTab/Pages/ItemsPage/Section/Card0";
        stops.push_back({.templatePath = "MainTabs/MarketTab_02/Items",
                         .opener = [inShop] { return inShop("Tabs/OtherTab/SubToggles/Items"); },
                         .shown = pageShown("Tabs/OtherTab/Pages/ItemsPage")});
        // The path is joined to Card0/BuyButton when the opener runs. The temporary string lives
        // until inShop has returned, which is long enough, as the result is a scene object and not
        // the text.
        stops.push_back({.templatePath = "MainTabs/MarketTab_02/ItemBought",
                         .opener = [inShop, card] { return inShop((std::string(card) + "/BuyButton").c_str()); },
                         .shown = [h] { return TopModalOf<UI::MsgPopup>(h) != nullptr && Settled(h); },
                         .closer =
                             [h] {
                                 auto* popup = TopModalOf<UI::MsgPopup>(h);
                                 return popup != nullptr ? ButtonObject(popup->_okButton) : nullptr;
                             },
                         .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    }
    {
        // The other tab's box page with its hero box: its drop chances from the chance button,
        // closed by its button; then the box bought, opened by its button, the card opening
        // skipped and the result of ten heroes closed by its button once usable.
        using UI::Shop::NewGachaBoxOpen;
        const char* card = "Tabs/OtherTab/Pages/BoxesPage/Section/Card0";
        stops.push_back({.templatePath = "MainTabs/MarketTab_02/Boxes",
                         .opener = [inShop] { return inShop("Tabs/OtherTab/SubToggles/Boxes"); },
                         .shown = pageShown("Tabs/OtherTab/Pages/BoxesPage")});
        // The box opening is looked up as a menu, unlike the modal popups around it. That is why
        // the last of its stops waits for the menu to be gone instead of for a modal to close.
        auto box = [h] { return TopMenuOf<NewGachaBoxOpen>(h); };
        auto inBox = [box](const char* path) -> Engine::SceneObject* {
            NewGachaBoxOpen* b = box();
            return b != nullptr ? Below(b->gameObject(), path) : nullptr;
        };
        // Returns a check to be called later, true while the object of that phase is active. It
        // can stand directly as shown or left.
        auto phase = [inBox](const char* path) {
            return [inBox, path] {
                Engine::SceneObject* o = inBox(path);
                return o != nullptr && o->activeInHierarchy();
            };
        };
        // Answers at once, unlike phase, so the stops wrap it in a lambda. The button must be
        // interactable as well as active: a button that is visible but still locked would not take
        // the tap.
        auto usable = [inBox](const char* path) {
            Engine::SceneObject* o = inBox(path);
            auto* b = o != nullptr ? o->GetComponent<Engine::Button>() : nullptr;
            return b != nullptr && b->interactable && o->activeInHierarchy();
        };
        // The chances are shown before the box is bought, while its card is still on the shop's
        // page. Leaving waits until no modal is up, so that the buy button is free for the next
        // stop.
        stops.push_back(
            {.templatePath = UI::Shop::UIBoxRoomProbabilityPopup::kTemplate,
             .opener = [inShop, card] { return inShop((std::string(card) + "/PossibilityButton").c_str()); },
             .shown = [h] { return TopModalOf<UI::Shop::UIBoxRoomProbabilityPopup>(h) != nullptr && Settled(h); },
             .closer =
                 [h] {
                     auto* popup = TopModalOf<UI::Shop::UIBoxRoomProbabilityPopup>(h);
                     return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                 },
             .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
        // Buys the box and waits until its open button can be used. The closer taps that button,
        // which does not close the menu but moves it on to the card phase.
        stops.push_back({.templatePath = NewGachaBoxOpen::kTemplate,
                         .opener = [inShop, card] { return inShop((std::string(card) + "/BuyButton").c_str()); },
                         .shown = [usable] { return usable("PhaseBoxOpen/OpenButton"); },
                         .closer = [inBox] { return inBox("PhaseBoxOpen/OpenButton"); },
                         .left = phase("PhaseCardOpen")});
        // No opener, as the tap of the stop before has already started this phase. The skip button
        // ends the card opening and leads to the result.
        stops.push_back({.templatePath = "Market/PlayMarket/CardOpen",
                         .shown = phase("PhaseCardOpen"),
                         .closer = [inBox] { return inBox("PhaseCardOpen/SkipButton"); },
                         .left = phase("PhaseResult")});
        // Waits for the result button to be usable and not just for the phase to be active, as the
        // result stands before its button takes a tap. The stop is left when the box menu has
        // gone.
        stops.push_back({.templatePath = "Market/PlayMarket/Result",
                         .shown = [usable] { return usable("PhaseResult/ResultButton"); },
                         .closer = [inBox] { return inBox("PhaseResult/ResultButton"); },
                         .left = [box] { return box() == nullptr; }});
    }
    // The icon lies directly under the shop's root and not in a tab, so the page last opened does
    // not matter. The popup has to be gone before the shop's own close button is tapped.
    stops.push_back({.templatePath = "Market/BlessingBenefitPopup",
                     .opener = [inShop] { return inShop("BlessingIcon"); },
                     .shown = [h] { return TopModalOf<UI::OptionVIP>(h) != nullptr; },
                     .closer =
                         [h] {
                             auto* popup = TopModalOf<UI::OptionVIP>(h);
                             return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                         },
                     .left = [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    // The shop's close button is the opener here, and the lobby is the screen it opens.
    stops.push_back({.opener = [inShop] { return inShop("CloseButton"); }, .shown = lobbyShown});
}

}  // namespace App::Tour
