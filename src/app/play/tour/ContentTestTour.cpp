// The tour's stops of the content-test console: its main menu, opened as a tester opens it by
// selecting the main tab three times in a row, and the windows it opens.
#include "TourKit.h"

#if ZR_TEST_TOOLS
#include <memory>
#include <type_traits>

#include "game/debug/contenttest/ContTestAccount.h"
#include "game/debug/contenttest/ContTestConnect.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestFriend.h"
#include "game/debug/contenttest/ContTestFriendList.h"
#include "game/debug/contenttest/ContTestMisc.h"
#include "game/debug/contenttest/ContTestSnapshot.h"
#include "game/debug/contenttest/ContTestInventory.h"
#include "game/debug/contenttest/ContTestSystem.h"
#include "game/debug/contenttest/ContTestAbyss.h"
#include "game/debug/contenttest/ContTestField.h"
#include "game/debug/contenttest/ContTestRewardBuff.h"
#include "game/debug/contenttest/ContTestShop.h"
#include "game/debug/contenttest/ContTestDungeon.h"
#include "game/debug/contenttest/ContTestStacks.h"
#include "game/debug/contenttest/ContTestTeam.h"
#include "game/debug/contenttest/ContTestValuable.h"
#include "game/debug/contenttest/ContTestVillage.h"
#include "game/debug/contenttest/ContTestVillageShops.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/SystemPopup.h"
#include "platform/engine/Controls.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace App::Tour {

namespace {

using Debug::ContTest::ContTestCommonInventory;
using Debug::ContTest::ContTestCommonSinglePicker;
using Debug::ContTest::ContTestMain;
using Debug::ContTest::ContTestSystemTimeSlip;

// True a second of the interface's clock after it is first asked: past the tab toggle's block,
// so that the next tap counts.
std::function<bool()> AfterASecond(const TourHost& h) {
    // The start time sits behind a shared pointer because the returned function object may be
    // copied; every copy then counts from the same start. The value -1 marks a wait that has not
    // been asked yet, which no clock reading of zero or more can be mistaken for.
    auto since = std::make_shared<double>(-1);
    return [h, since] {
        // The clock is optional in the host. Without one each reading is 0, so the difference
        // below stays 0 and the answer stays false.
        const double now = h.realSeconds ? h.realSeconds() : 0;
        // The first call only notes the time and answers false; later calls measure from it. Asked
        // first at 12.3, the wait turns true at the first call from 13.3 on. The start is never
        // reset, so one returned predicate serves one wait.
        if (*since < 0) *since = now;
        return now - *since >= 1.0;
    };
}

Engine::SceneObject* MenuButton(const TourHost& h, const char* name) {
    // The menu is looked up anew on each call instead of being kept, since the openers run long
    // after the stop table is built and the window comes and goes in between. The result is null
    // when there is no menu or it holds no object of that name.
    auto* menu = TopModalOf<ContTestMain>(h);
    return menu != nullptr ? UI::FindDeep(*menu->gameObject(), name) : nullptr;
}

template <class T>
Engine::SceneObject* CloseOf(const TourHost& h) {
    // This relies on the naming shared by the console windows: somewhere below the window's root
    // there is an object called CloseButton. A new window type used with this helper has to keep
    // that name, or its closer finds nothing.
    auto* window = TopModalOf<T>(h);
    return window != nullptr ? UI::FindDeep(*window->gameObject(), "CloseButton") : nullptr;
}

// The button below the top window of type T (under `path`) whose first text reads `caption`;
// the first one when `caption` is empty.
template <class T>
Engine::SceneObject* ButtonIn(const TourHost& h, const char* path, const std::string& caption) {
    auto* window = TopModalOf<T>(h);
    // Here `path` is a slash-separated path from the window's own object, such as
    // "Window/ShopPages", unlike the bare names that MenuButton and CloseOf pass to FindDeep.
    // Moving the container inside the window therefore means changing the path at the caller.
    Engine::SceneObject* rows = window != nullptr ? window->gameObject()->Find(path) : nullptr;
    if (rows == nullptr) return nullptr;
    // Only the direct children of the container are candidates. The child itself is returned, not
    // the text object inside it, because the row is what gets pressed.
    for (const auto& c : rows->children()) {
        auto* text = c->GetComponentInChildren<Engine::Text>(false);
        // The comparison is exact, so "DAILY" matches neither "Daily" nor "DAILY 1". With an empty
        // caption the first child is taken even if it has no text at all; with a caption, a child
        // without text is passed over.
        if (caption.empty() || (text != nullptr && text->text == caption)) return c.get();
    }
    // No row carries the caption, which is also the answer while the rows are still being filled
    // in.
    return nullptr;
}

template <class T>
std::function<bool()> ShownOf(const TourHost& h) {
    // Besides the window being there, this waits for Settled, which OpenedOf further down does
    // not. The host is captured by value because the predicate outlives the call that made it.
    return [h] { return TopModalOf<T>(h) != nullptr && Settled(h); };
}

// The friend hub, shot once its friend list came from the server, and the three lists it opens:
// the friends, the recommendations and a search for the players named with an "i".
void ConsoleFriendStops(TourTable& stops, const TourHost& h, const std::function<bool()>& menuShown) {
    using namespace Debug::ContTest;
    // Finds a button of the friend hub by name, as MenuButton does for the main menu. The stops
    // below go through it because the hub stays open under the lists it opens.
    auto hubButton = [h](const char* name) -> Engine::SceneObject* {
        auto* w = TopModalOf<ContTestAccountFriend>(h);
        return w != nullptr ? UI::FindDeep(*w->gameObject(), name) : nullptr;
    };
    // The first argument only carries a type: callers pass a null pointer cast to the window's
    // class, and W is read off its declared type. The pointer is never dereferenced.
    auto rowsOf = [h](auto* typed, const char* rows) {
        using W = std::remove_pointer_t<decltype(typed)>;
        // A list counts as shown once it has at least one row, so a window that opened but still
        // waits for its data is not taken as ready. An account for which the list stays empty does
        // not satisfy this.
        return [h, rows] {
            auto* w = TopModalOf<W>(h);
            Engine::SceneObject* list = w != nullptr ? UI::FindDeep(*w->gameObject(), rows) : nullptr;
            return list != nullptr && list->childCount() > 0 && Settled(h);
        };
    };
    auto hubShown = ShownOf<ContTestAccountFriend>(h);
    // This stop only opens the hub. It has no template path and no closer, since the next stop
    // asks for the friend list inside the same window and the three list windows are opened from
    // it afterwards.
    stops.push_back({.opener = [h] { return MenuButton(h, "AccountFriendButton"); },
                     .shown = hubShown,
                     .label = "tour: console: the friend hub"});
    stops.push_back(
        {.templatePath = "ContTest/Account/Friend",
         .opener = [hubButton] { return hubButton("QueryListButton"); },
         .shown =
             [h] {
                 auto* w = TopModalOf<ContTestAccountFriend>(h);
                 Engine::SceneObject* count = w != nullptr ? UI::FindDeep(*w->gameObject(), "FriendCount") : nullptr;
                 auto* text = count != nullptr ? count->GetComponent<Engine::Text>() : nullptr;
                 // Two tests tell that the answer has arrived. A query that has not started yet
                 // also reads as not querying, so the count text must have changed from its
                 // placeholder as well. The text test comes first: a text found means that `w` is
                 // not null, which makes the call on it valid.
                 return text != nullptr && !w->isQuerying() && text->text != kNoFriendInfoText && Settled(h);
             }});
    // The list is closed by its own close button, and the stop is left when the hub shows again,
    // because the next stop looks for its button in the hub. The two lists that follow keep to the
    // same pattern.
    stops.push_back({.templatePath = "ContTest/Account/FriendList",
                     .opener = [hubButton] { return hubButton("MenuFriendButton"); },
                     .shown = rowsOf(static_cast<ContTestAccountFriendList*>(nullptr), "FriendRows"),
                     .closer = [h] { return CloseOf<ContTestAccountFriendList>(h); },
                     .left = hubShown});
    stops.push_back({.templatePath = "ContTest/Account/FriendRecoList",
                     .opener = [hubButton] { return hubButton("MenuRecomendedButton"); },
                     .shown = rowsOf(static_cast<ContTestAccountFriendRecoList*>(nullptr), "RecoFriendRows"),
                     .closer = [h] { return CloseOf<ContTestAccountFriendRecoList>(h); },
                     .left = hubShown});
    // The predicate does work here as well as answering: it types the keyword as soon as the input
    // field exists and answers true in the same call. The text has to be in the field before the
    // next stop presses the search button. Until the window and its field are found it answers
    // false and types nothing.
    stops.push_back({.opener = [hubButton] { return hubButton("MenuSearchButton"); },
                     .shown =
                         [h] {
                             auto* w = TopModalOf<ContTestAccountFriendSearchList>(h);
                             Engine::SceneObject* field =
                                 w != nullptr ? UI::FindDeep(*w->gameObject(), "KeywordInputField") : nullptr;
                             auto* input = field != nullptr ? field->GetComponent<Engine::InputField>() : nullptr;
                             if (input == nullptr) return false;
                             input->SetText("i");
                             return true;
                         },
                     .label = "tour: console: the player search"});
    // The opener is a button inside the search window, not in the hub: the window is already open
    // from the stop before, and pressing the button fills its result rows. Closing it leads to the
    // hub like the other two lists.
    stops.push_back({.templatePath = "ContTest/Account/FriendSearchList",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* w = TopModalOf<ContTestAccountFriendSearchList>(h);
                         return w != nullptr ? UI::FindDeep(*w->gameObject(), "SearchButton") : nullptr;
                     },
                     .shown = rowsOf(static_cast<ContTestAccountFriendSearchList*>(nullptr), "SearchResultRows"),
                     .closer = [h] { return CloseOf<ContTestAccountFriendSearchList>(h); },
                     .left = hubShown});
    // The hub's own stops have no closer, so it is closed by a stop of its own. The caller goes on
    // with buttons of the main menu, which is why this one waits for the menu.
    stops.push_back({.opener = [h] { return CloseOf<ContTestAccountFriend>(h); },
                     .shown = menuShown,
                     .label = "tour: console: back from the friend hub"});
}

// The reward-buff, shop, field and abyss windows, each opened from the menu by its button and
// its inner windows from their rows; back to the menu after each.
void ShopAndBattleStops(TourTable& stops, const TourHost& h, const std::function<bool()>& menuShown) {
    using namespace Debug::ContTest;
    stops.push_back({.templatePath = "ContTest/Account/RewardBuffs",
                     .opener = [h] { return MenuButton(h, "AccountRewardBuffButton"); },
                     // Shot once the server's rows have their answers.
                     .shown =
                         [h] {
                             auto* w = TopModalOf<ContTestAccountRewardBuff>(h);
                             Engine::SceneObject* rows =
                                 w != nullptr ? w->gameObject()->Find("Window/List/Viewport/Content") : nullptr;
                             // The rows exist before their answers do, so having rows is not
                             // enough. The count is tested before child 0 is read; an empty
                             // container answers false here and never reaches that access.
                             if (rows == nullptr || rows->childCount() == 0 || !Settled(h)) return false;
                             Engine::SceneObject* lines = rows->child(0)->Find("BuffTexts");
                             // Only the first row is examined: its BuffTexts container must hold
                             // at least one line. The other rows are not waited for one by one.
                             return lines != nullptr && lines->childCount() > 0;
                         },
                     .closer = [h] { return CloseOf<ContTestAccountRewardBuff>(h); },
                     .left = menuShown});
    // The shop, its page and its display are opened on top of one another. The shop and page stops
    // have no closer, so each window stays open for the next stop to find its row in; the display
    // closes itself, and the two label-only stops after it close the page and then the shop. That
    // order has to be kept when a level is added.
    stops.push_back({.templatePath = "ContTest/Shop/Shop",
                     .opener = [h] { return MenuButton(h, "ValuShopButton"); },
                     .shown = ShownOf<ContTestShop>(h)});
    stops.push_back({.templatePath = "ContTest/Shop/ShopPage",
                     .opener = [h] { return ButtonIn<ContTestShop>(h, "Window/ShopPages", "DAILY"); },
                     .shown = ShownOf<ContTestShopPage>(h)});
    // The caption is the display's identifier as the row shows it. If the data renames it or drops
    // it from the DAILY page, ButtonIn finds no row and the display window is not opened.
    stops.push_back({.templatePath = "ContTest/Shop/ShopDisplay",
                     .opener = [h] { return ButtonIn<ContTestShopPage>(h, "Window/ShopDisplays", "SD_DAILY_TOP"); },
                     .shown = ShownOf<ContTestShopDisplay>(h),
                     .closer = [h] { return CloseOf<ContTestShopDisplay>(h); },
                     .left = ShownOf<ContTestShopPage>(h)});
    stops.push_back({.opener = [h] { return CloseOf<ContTestShopPage>(h); },
                     .shown = ShownOf<ContTestShop>(h),
                     .label = "tour: console: back to the shop pages"});
    stops.push_back({.opener = [h] { return CloseOf<ContTestShop>(h); },
                     .shown = menuShown,
                     .label = "tour: console: back to the menu from the shop"});
    stops.push_back({.templatePath = "ContTest/Shop/Subscr",
                     .opener = [h] { return MenuButton(h, "ShopSubscrButton"); },
                     .shown = ShownOf<ContTestShopSubscr>(h),
                     .closer = [h] { return CloseOf<ContTestShopSubscr>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/Shop/SpeWorld",
                     .opener = [h] { return MenuButton(h, "ShopSpeWorldButton"); },
                     .shown = ShownOf<ContTestShopSpeWorld>(h)});
    // The empty caption takes whichever group row comes first, so this stop does not depend on the
    // name of a group. It needs the container to have at least one row.
    stops.push_back({.templatePath = "ContTest/Shop/SpeWorldGroup",
                     .opener = [h] { return ButtonIn<ContTestShopSpeWorld>(h, "Window/GroupButtonRows", ""); },
                     .shown = ShownOf<ContTestShopSpeWorldGroup>(h),
                     .closer = [h] { return CloseOf<ContTestShopSpeWorldGroup>(h); },
                     .left = ShownOf<ContTestShopSpeWorld>(h)});
    stops.push_back({.opener = [h] { return CloseOf<ContTestShopSpeWorld>(h); },
                     .shown = menuShown,
                     .label = "tour: console: back to the menu from the exploration groups"});
    stops.push_back({.templatePath = "ContTest/Battle/Field",
                     .opener = [h] { return MenuButton(h, "BattleFieldButton"); },
                     .shown = ShownOf<ContTestBattleField>(h)});
    // As with the groups above, the first area row is taken whatever its text. The popup closes
    // back to the area list, which the following stop closes in turn.
    stops.push_back({.templatePath = "ContTest/Battle/FieldAreaPopup",
                     .opener = [h] { return ButtonIn<ContTestBattleField>(h, "Window/AreaRows", ""); },
                     .shown = ShownOf<ContTestBattleFieldAreaPopup>(h),
                     .closer = [h] { return CloseOf<ContTestBattleFieldAreaPopup>(h); },
                     .left = ShownOf<ContTestBattleField>(h)});
    stops.push_back({.opener = [h] { return CloseOf<ContTestBattleField>(h); },
                     .shown = menuShown,
                     .label = "tour: console: back to the menu from the field areas"});
    stops.push_back({.templatePath = "ContTest/Battle/AbyssMain",
                     .opener = [h] { return MenuButton(h, "BattleAbyssButton"); },
                     .shown = ShownOf<ContTestBattleAbyssMain>(h)});
    // Three windows deep again: the abyss list, the level groups of one abyss, and the floors of
    // one group. The first two stay open, and are closed from the inside out by the two stops
    // after the floors.
    stops.push_back({.templatePath = "ContTest/Battle/AbyssLevelGroup",
                     .opener = [h] { return ButtonIn<ContTestBattleAbyssMain>(h, "Window/AbyssNoRows", "Abyss_1"); },
                     .shown = ShownOf<ContTestBattleAbyssLevelGroup>(h)});
    stops.push_back(
        {.templatePath = "ContTest/Battle/Abyss",
         .opener =
             [h] { return ButtonIn<ContTestBattleAbyssLevelGroup>(h, "Window/AbyssGroupRows", "Abyss_1 Level 1~2"); },
         // Shot once every floor row is made (one a fixed step).
         .shown =
             [h] {
                 // The window is on top well before its rows are complete, so the number of rows
                 // still to be made must have fallen to 0. The null test comes first because
                 // RowsToPopulate is called on the window itself.
                 auto* floors = TopModalOf<ContTestBattleAbyss>(h);
                 return floors != nullptr && floors->RowsToPopulate() == 0 && Settled(h);
             },
         .closer = [h] { return CloseOf<ContTestBattleAbyss>(h); },
         .left = ShownOf<ContTestBattleAbyssLevelGroup>(h)});
    stops.push_back({.opener = [h] { return CloseOf<ContTestBattleAbyssLevelGroup>(h); },
                     .shown = ShownOf<ContTestBattleAbyssMain>(h),
                     .label = "tour: console: back to the abysses"});
    stops.push_back({.opener = [h] { return CloseOf<ContTestBattleAbyssMain>(h); },
                     .shown = menuShown,
                     .label = "tour: console: back to the menu from the abysses"});
}


// The child `index` of the container of that name in the top window of type T.
template <class T>
Engine::SceneObject* ChildOf(const TourHost& h, const char* container, std::size_t index) {
    auto* window = TopModalOf<T>(h);
    // The container is found by bare name anywhere below the window, so callers need not know the
    // layout around it. If the name occurs more than once in a window, the result depends on the
    // search order of FindDeep.
    Engine::SceneObject* rows = window != nullptr ? UI::FindDeep(*window->gameObject(), container) : nullptr;
    // The count must exceed the index: index 1 needs two rows, and with a single row the result is
    // null instead of a read past the end.
    return rows != nullptr && rows->childCount() > index ? rows->child(index) : nullptr;
}

template <class T>
std::function<bool()> OpenedOf(const TourHost& h) {
    // This answers as soon as the window is found, without waiting for Settled. It is also used as
    // the condition for having come back from an inner window to the outer one.
    return [h] { return TopModalOf<T>(h) != nullptr; };
}

// A console window opened by its menu button and closed again.
template <class T>
TourStop MenuWindowStop(const TourHost& h, const char* templatePath, const char* button) {
    // The stop keeps `button` as a pointer, not as a copy of the text, so callers must pass
    // strings that outlive the table; the literals used below do. The same holds for `container`
    // in the function that follows.
    return {.templatePath = templatePath,
            .opener = [h, button] { return MenuButton(h, button); },
            .shown = OpenedOf<T>(h),
            .closer = [h] { return CloseOf<T>(h); },
            .left = [h] { return TopModalOf<ContTestMain>(h) != nullptr; }};
}

// A console window opened by its menu button, then the window its row `index` opens, each
// closed again.
template <class T, class Sub>
void MenuWindowAndSubStops(TourTable& stops, const TourHost& h, const char* templatePath, const char* button,
                           const char* subTemplatePath, const char* container, std::size_t index) {
    // Three stops are made, and their order matters. The outer window has no closer because the
    // inner one is opened from its rows; the inner one closes back to the outer; the last stop
    // closes the outer and waits for the menu, so that the next window's menu button can be found.
    stops.push_back({.templatePath = templatePath,
                     .opener = [h, button] { return MenuButton(h, button); },
                     .shown = OpenedOf<T>(h)});
    stops.push_back({.templatePath = subTemplatePath,
                     .opener = [h, container, index] { return ChildOf<T>(h, container, index); },
                     .shown = OpenedOf<Sub>(h),
                     .closer = [h] { return CloseOf<Sub>(h); },
                     .left = OpenedOf<T>(h)});
    // The template path is part of the label so that the return stops can be told apart, for
    // example "tour: back to the console menu from ContTest/Valu/Item".
    stops.push_back({.opener = [h] { return CloseOf<T>(h); },
                     .shown = [h] { return TopModalOf<ContTestMain>(h) != nullptr; },
                     .label = std::string("tour: back to the console menu from ") + templatePath});
}

// The grant windows and the village windows of the console.
void GrantAndVillageStops(TourTable& stops, const TourHost& h) {
    namespace CT = Debug::ContTest;
    stops.push_back(MenuWindowStop<CT::ContTestValuCurrency>(h, "ContTest/Valu/Currency", "ValuCurrencyButton"));
    // Index 1 is the second category row, so the item window needs at least two categories. The
    // gear, relic, unit and embassy windows below use index 0, their first row.
    MenuWindowAndSubStops<CT::ContTestValuItem, CT::ContTestValuItemPopup>(
        stops, h, "ContTest/Valu/Item", "ValuItemButton", "ContTest/Valu/ItemPopup", "ItemCatRows", 1);
    MenuWindowAndSubStops<CT::ContTestValuGear, CT::ContTestValuGearGearName>(
        stops, h, "ContTest/Valu/Gear", "ValuGearButton", "ContTest/Valu/GearGearName", "NameButtons", 0);
    MenuWindowAndSubStops<CT::ContTestValuRelic, CT::ContTestValuRelicRegion>(
        stops, h, "ContTest/Valu/Relic", "ValuRelicButton", "ContTest/Valu/RelicRegion", "RegionRows", 0);
    MenuWindowAndSubStops<CT::ContTestValuUnitFamily, CT::ContTestValuUnit>(
        stops, h, "ContTest/Valu/UnitFamily", "ValuUnitButton", "ContTest/Valu/Unit", "Content", 0);
    MenuWindowAndSubStops<CT::ContTestVillageEmbassy, CT::ContTestVillageEmbassyRegionPopup>(
        stops, h, "ContTest/Village/Embassy", "VillageEmbassyButton", "ContTest/Village/EmbassyRegionPopup",
        "RegionRows", 0);
    stops.push_back(MenuWindowStop<CT::ContTestVillageGallery>(h, "ContTest/Village/Gallery", "VillageGalleryButton"));
    // The royal market set (the data's second), whose products the account holds.
    MenuWindowAndSubStops<CT::ContTestVillageMarket, CT::ContTestVillageMarketSetPopup>(
        stops, h, "ContTest/Village/Market", "VillageMarketButton", "ContTest/Village/MarketSetPopup", "MarketSetRows",
        1);
    stops.push_back(MenuWindowStop<CT::ContTestVillageStation>(h, "ContTest/Village/Station", "VillageStationButton"));
}

}  // namespace

// The stops form one chain with the console's main menu as its hub. Each group starts with the
// menu on top and ends by waiting for it again, since MenuButton finds nothing without it. A group
// added here must do the same. The closures copy the host because they run after this function has
// returned.
void ContentTestStops(TourTable& stops, const TourHost& h) {
    // This does not ask for Settled, so it is true as soon as the menu is found. The same
    // predicate ends nearly every group below and is handed to the helpers that add the friend,
    // shop and battle windows.
    auto menuShown = [h] { return TopModalOf<ContTestMain>(h) != nullptr; };
    auto mainTab = [h] { return TabToggle(h, "Main"); };
    // The third selection of the main tab in a row opens the console's main menu.
    stops.push_back({.opener = mainTab, .shown = AfterASecond(h), .label = "tour: the main tab, once"});
    // AfterASecond is called again instead of reusing the first stop's predicate. Its start time
    // is fixed at the first question, so a shared one would already have run out and the third tap
    // would follow without a pause.
    stops.push_back({.opener = mainTab, .shown = AfterASecond(h), .label = "tour: the main tab, twice"});
    // No pause is needed after the third tap, because the menu appearing is what ends this stop.
    stops.push_back({.templatePath = "ContTest/ContTestMain", .opener = mainTab, .shown = menuShown});
    // The selectables' button opens the common inventory on that category.
    stops.push_back({.templatePath = "ContTest/Common/Inventory",
                     .opener = [h] { return MenuButton(h, "InvenItemSelectableButton"); },
                     .shown = [h] { return TopModalOf<ContTestCommonInventory>(h) != nullptr; },
                     .closer = [h] { return CloseOf<ContTestCommonInventory>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/System/TimeSlip",
                     .opener = [h] { return MenuButton(h, "SystemTimeSlipButton"); },
                     .shown = [h] { return TopModalOf<ContTestSystemTimeSlip>(h) != nullptr; },
                     .closer = [h] { return CloseOf<ContTestSystemTimeSlip>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/System/Language",
                     .opener = [h] { return MenuButton(h, "SystemLanguageButton"); },
                     .shown = [h] { return TopModalOf<Debug::ContTest::ContTestSystemLanguage>(h) != nullptr; },
                     .closer = [h] { return CloseOf<Debug::ContTest::ContTestSystemLanguage>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/System/Server",
                     .opener = [h] { return MenuButton(h, "SystemServerButton"); },
                     .shown = [h] { return TopModalOf<Debug::ContTest::ContTestSystemServer>(h) != nullptr; },
                     .closer = [h] { return CloseOf<Debug::ContTest::ContTestSystemServer>(h); },
                     .left = menuShown});
    stops.push_back({.templatePath = "ContTest/System/Speed",
                     .opener = [h] { return MenuButton(h, "SystemSpeedButton"); },
                     .shown = [h] { return TopModalOf<Debug::ContTest::ContTestSystemSpeed>(h) != nullptr; },
                     .closer = [h] { return CloseOf<Debug::ContTest::ContTestSystemSpeed>(h); },
                     .left = menuShown});
    // The inventory windows: units, gear, the armory's and the depot's stacks, slot limits.
    auto windowStop = [&stops, h, menuShown](const char* tpl, const char* button, auto shown, auto closer) {
        // The table is captured by reference, which holds because this lambda is called only while
        // the function runs. The closures stored in the stop capture the host and the button name
        // by value, as they are called later.
        stops.push_back({.templatePath = tpl,
                         .opener = [h, button] { return MenuButton(h, button); },
                         .shown = shown,
                         .closer = closer,
                         .left = menuShown});
    };
    // Each call names its window type twice, in the predicate and in the closer, and both must be
    // the type that the button opens. With different types the tour would wait for one window and
    // look for the close button of another.
    windowStop(
        "ContTest/Inven/Team", "InvenTeamButton",
        [h] { return TopModalOf<Debug::ContTest::ContTestInvenTeam>(h) != nullptr; },
        [h] { return CloseOf<Debug::ContTest::ContTestInvenTeam>(h); });
    windowStop(
        "ContTest/Inven/TeamGears", "InvenGearsButton",
        [h] { return TopModalOf<Debug::ContTest::ContTestInvenTeamGears>(h) != nullptr; },
        [h] { return CloseOf<Debug::ContTest::ContTestInvenTeamGears>(h); });
    windowStop(
        "ContTest/Inven/Armory", "InvenArmoryButton",
        [h] { return TopModalOf<Debug::ContTest::ContTestInvenArmory>(h) != nullptr; },
        [h] { return CloseOf<Debug::ContTest::ContTestInvenArmory>(h); });
    windowStop(
        "ContTest/Inven/Depot", "InvenDepotButton",
        [h] { return TopModalOf<Debug::ContTest::ContTestInvenDepot>(h) != nullptr; },
        [h] { return CloseOf<Debug::ContTest::ContTestInvenDepot>(h); });
    windowStop(
        "ContTest/Inven/SlotLimit", "InvenSlotLimitButton",
        [h] { return TopModalOf<Debug::ContTest::ContTestInvenSlotLimit>(h) != nullptr; },
        [h] { return CloseOf<Debug::ContTest::ContTestInvenSlotLimit>(h); });
    // The timed dungeons' windows.
    windowStop(
        "ContTest/Battle/AssaultClash", "BattleAssaultClashButton",
        [h] { return TopModalOf<Debug::ContTest::ContTestBattleAssaultClash>(h) != nullptr; },
        [h] { return CloseOf<Debug::ContTest::ContTestBattleAssaultClash>(h); });
    windowStop(
        "ContTest/Battle/Incident", "BattleIncidentButton",
        [h] { return TopModalOf<Debug::ContTest::ContTestBattleIncident>(h) != nullptr; },
        [h] { return CloseOf<Debug::ContTest::ContTestBattleIncident>(h); });
    windowStop(
        "ContTest/Battle/Nightmare", "BattleNightmareButton",
        [h] { return TopModalOf<Debug::ContTest::ContTestBattleNightmare>(h) != nullptr; },
        [h] { return CloseOf<Debug::ContTest::ContTestBattleNightmare>(h); });
    // The account windows and the resource control.
    auto accountStop = [&stops, h, menuShown](const char* templatePath, const char* button, auto* typed) {
        using W = std::remove_pointer_t<decltype(typed)>;
        // This does the same as windowStop, but takes the window type once, from the declared type
        // of the last argument, and builds both the predicate and the closer from it, so the two
        // cannot differ. The calls below pass null pointers that are used for their type alone.
        stops.push_back({.templatePath = templatePath,
                         .opener = [h, button] { return MenuButton(h, button); },
                         .shown = [h] { return TopModalOf<W>(h) != nullptr; },
                         .closer = [h] { return CloseOf<W>(h); },
                         .left = menuShown});
    };
    accountStop("ContTest/Account/Connect", "AccountConnectButton",
                static_cast<Debug::ContTest::ContTestSystemConnect*>(nullptr));
    accountStop("ContTest/Account/Cheat", "AccountCheatButton",
                static_cast<Debug::ContTest::ContTestAccountCheat*>(nullptr));
    accountStop("ContTest/Account/AccInfo", "AccountInfoButton",
                static_cast<Debug::ContTest::ContTestAccountInfo*>(nullptr));
    // The friend hub has windows of its own, so accountStop, which makes one stop that opens and
    // closes a window, does not fit it. The helper starts from the menu and returns to it, so it
    // can stand between two account windows.
    ConsoleFriendStops(stops, h, menuShown);
    accountStop("ContTest/Account/SocialUser", "AccountSocialUsersButton",
                static_cast<Debug::ContTest::ContTestAccountSocial*>(nullptr));
    accountStop("ContTest/System/ResCtrl", "SystemResCtrlButton",
                static_cast<Debug::ContTest::ContTestSystemResCtrl*>(nullptr));
    accountStop("ContTest/Misc/Exchange", "MiscExchangeButton",
                static_cast<Debug::ContTest::ContTestMiscExchange*>(nullptr));
    accountStop("ContTest/Misc/OTReward", "MiscOneTimeRewardButton",
                static_cast<Debug::ContTest::ContTestMiscOTReward*>(nullptr));
    // The main story's chapters, and the first chapter's stories from its button.
    using Debug::ContTest::ContTestMiscStoryChapter;
    using Debug::ContTest::ContTestMiscStoryMain;
    // There is no closer, because the chapter window of the next stop is opened from this window's
    // rows. It is closed by the label-only stop after the chapter.
    stops.push_back({.templatePath = "ContTest/Misc/StoryMain",
                     .opener = [h] { return MenuButton(h, "MiscStoryButton"); },
                     .shown = [h] { return TopModalOf<ContTestMiscStoryMain>(h) != nullptr; }});
    stops.push_back({.templatePath = "ContTest/Misc/StoryChapter",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* w = TopModalOf<ContTestMiscStoryMain>(h);
                         Engine::SceneObject* rows =
                             w != nullptr ? UI::FindDeep(*w->gameObject(), "StoryMainRows") : nullptr;
                         // The rows may not be made yet when the window is first found, so the
                         // count is tested before the first one is taken.
                         return rows != nullptr && rows->childCount() > 0 ? rows->child(0) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<ContTestMiscStoryChapter>(h) != nullptr; },
                     .closer = [h] { return CloseOf<ContTestMiscStoryChapter>(h); },
                     .left = [h] { return TopModalOf<ContTestMiscStoryMain>(h) != nullptr; }});
    stops.push_back({.opener = [h] { return CloseOf<ContTestMiscStoryMain>(h); },
                     .shown = menuShown,
                     .label = "tour: back to the console's menu"});
    // The snapshot window lists the account's snapshots at the server: the tour saves one first
    // (typed into the name field, saved by the button, the message closed by its OK).
    using Debug::ContTest::ContTestSnapshot;
    // The list counts as read when the window is there and no refresh is running. An empty list
    // passes too, which is right for an account that has no snapshot yet; the stop after saving
    // adds its own test for that.
    auto snapshotListed = [h] {
        auto* w = TopModalOf<ContTestSnapshot>(h);
        return w != nullptr && !w->refreshing();
    };
    // The saved message is looked for in the hub's system popup layer, not with TopModalOf as the
    // console windows are.
    auto systemPopup = [h]() -> UI::MsgPopup* {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        UI::SystemPopup* layer = hub != nullptr ? UI::SystemPopup::Of(*hub) : nullptr;
        // The count must be tested before the line below subtracts 1 from it, as an empty layer
        // has no last child. Each pointer on the way is tested first, because this is asked while
        // the popup is still on its way and again after it has gone.
        if (layer == nullptr || layer->PopupBase == nullptr || layer->PopupBase->childCount() == 0) return nullptr;
        // The last child of the layer is taken: with three children, that is child 2. If that
        // child is no message popup, the result is null and counts as no message.
        return layer->PopupBase->child(layer->PopupBase->childCount() - 1)->GetComponent<UI::MsgPopup>();
    };
    stops.push_back({.opener = [h] { return MenuButton(h, "AccountSnapshotButton"); },
                     .shown =
                         [h, snapshotListed] {
                             // The name is typed only after the first listing has ended. The early
                             // return also guarantees that the window exists for the lookup that
                             // follows.
                             if (!snapshotListed()) return false;
                             auto* w = TopModalOf<ContTestSnapshot>(h);
                             // As in the player search, the typing is done inside the predicate,
                             // since the name must be in the field before the next stop presses
                             // the save button.
                             Engine::SceneObject* field = UI::FindDeep(*w->gameObject(), "SnapshotNameInputField");
                             if (auto* input = field != nullptr ? field->GetComponent<Engine::InputField>() : nullptr)
                                 input->SetText("tour");
                             return true;
                         },
                     .label = "tour: the snapshot window"});
    stops.push_back({.opener =
                         [h] {
                             auto* w = TopModalOf<ContTestSnapshot>(h);
                             return w != nullptr ? UI::FindDeep(*w->gameObject(), "SaveButton") : nullptr;
                         },
                     .shown = [systemPopup] { return systemPopup() != nullptr; },
                     .label = "tour: a snapshot saved"});
    stops.push_back({.opener = [systemPopup]() -> Engine::SceneObject* {
                         UI::MsgPopup* p = systemPopup();
                         return p != nullptr && p->_okButton != nullptr ? p->_okButton->gameObject() : nullptr;
                     },
                     .shown =
                         [h, snapshotListed, systemPopup] {
                             auto* w = TopModalOf<ContTestSnapshot>(h);
                             // The order of the tests matters: snapshotListed answers false
                             // without a window, so `w` is not null when its snapshots are read.
                             // The list must be non-empty for the screenshot in the next stop; a
                             // snapshot from an earlier run satisfies this as well.
                             return systemPopup() == nullptr && snapshotListed() && !w->snapshots().empty();
                         },
                     .label = "tour: the saved message closed"});
    // There is no opener, because the window has been open since the snapshot stops began. This
    // stop takes up the filled window and then closes it.
    stops.push_back({.templatePath = "ContTest/Account/Snapshot",
                     .shown = snapshotListed,
                     .closer = [h] { return CloseOf<ContTestSnapshot>(h); },
                     .left = menuShown});
    // The single picker is opened by windows not built yet (the worn gear's monster card), so
    // the tour opens it over the menu with the account's monster cards as that window would.
    stops.push_back({.templatePath = "ContTest/Common/SinglePicker",
                     .shown =
                         [h] {
                             // The predicate is asked repeatedly and opens the picker itself. One
                             // call opens and fills it and answers false; a later call finds it
                             // here and answers true. This test must stay first, or each further
                             // call would open another picker.
                             if (TopModalOf<ContTestCommonSinglePicker>(h) != nullptr) return true;
                             UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                             // The menu must be back before the picker is opened, so that the
                             // picker lies over it and closing the picker leads to the menu again.
                             if (hub == nullptr || TopModalOf<ContTestMain>(h) == nullptr) return false;
                             Engine::SceneObject* made = hub->OpenContTestUI(ContTestCommonSinglePicker::kPath);
                             auto* picker =
                                 made != nullptr ? made->GetComponent<ContTestCommonSinglePicker>() : nullptr;
                             if (picker == nullptr) return false;
                             World::WorldFacade* world = UI::FrameEnv::Of(HubServicesOf(h)).world;
                             // World and game data may both be missing. The picker is still filled
                             // then, with the card identifiers in place of their names.
                             const auto* data = world != nullptr ? world->GameData() : nullptr;
                             for (const char* card : {"MC_GOBLIN", "MC_ORC"}) {
                                 const auto* item =
                                     data != nullptr ? data->Get<GameData::JsonObject::Item>(card) : nullptr;
                                 // Each card gets its own parameter object. They are handed over
                                 // by shared pointer, so one object reused for both would end up
                                 // with MC_ORC as its itemID for the goblin's entry too.
                                 auto prms = std::make_shared<Debug::ContTest::ContTestButtonParams>();
                                 prms->Strs["itemID"] = card;
                                 // The caption is the item's name, or the identifier when the data
                                 // has no such item, so both cards are listed either way.
                                 picker->AddItem(item != nullptr ? item->NameText() : card, prms);
                             }
                             // The answer is false even though the picker has just been filled:
                             // only a later call that finds it as the top window counts as shown.
                             return false;
                         },
                     .closer = [h] { return CloseOf<ContTestCommonSinglePicker>(h); },
                     .left = menuShown});
    // Both helpers expect the menu on top and leave it there. They must therefore come before the
    // last stop, which closes the menu itself.
    ShopAndBattleStops(stops, h, menuShown);
    GrantAndVillageStops(stops, h);
    // The menu's close button goes back to the lobby.
    stops.push_back({.opener = [h] { return CloseOf<ContTestMain>(h); }, .shown = LobbyShownOf(h)});
}

}  // namespace App::Tour
#else
namespace App::Tour {
// Without the test tools the function still exists, so callers need no condition of their own; it
// adds no stops and leaves the table as it was.
void ContentTestStops(TourTable&, const TourHost&) {}
}  // namespace App::Tour
#endif
