/*
 * Builds the scripted tour of the game's screens as one ordered list of stops and turns it into
 * steps for the scripted player. A stop holds closures that look up the object to press and test
 * whether the screen is up or gone; they run long after the list is built, so they copy the host
 * and search the live UI afresh at each call. AddTourSteps makes one opening step per stop, and a
 * closing step only where the stop has a test for being left. Order matters: stops left open are
 * the ground for the next ones, and several purchases, pulls and battles change the account that
 * later stops find. Stops whose screen the account cannot reach are passed over by a test asked at
 * run time, not while the list is built.
 */
#include "TourSteps.h"

#include <algorithm>
#include <optional>
#include <memory>
#include <utility>

#include "game/ui/account/AccountPopups.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/dungeon/NightmareScreens.h"
#include "game/ui/dungeon/IncidentBattle.h"
#include "game/ui/dungeon/IncidentScreens.h"
// The abyss.
#include "game/ui/battle/BattleUI.h"
#include "game/ui/dungeon/AbyssBattle.h"
#include "game/ui/dungeon/AbyssScreens.h"
// The assault and clash rooms.
#include "game/ui/dungeon/AssaultClashBattle.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/framework/BattleScreenEnv.h"
// The arena.
#include "game/ui/arena/ArenaScreens.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/gear/AlchemistHouse.h"
#include "game/ui/gear/ConcertHall.h"
#include "game/ui/gear/SetRelicPopup.h"
#include "game/ui/gear/Blacksmith.h"
#include "game/ui/gear/GearDetailInfoPopup.h"
#include "game/ui/gear/GearEquipSelectPopup.h"
#include "game/ui/gear/GearMagicEnchant.h"
#include "game/ui/gear/GearUpgradeMenu.h"
#include "game/ui/gear/RelicDetailInfoPopup.h"
#include "game/ui/gear/ExpandInventoryPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/hall/DecompositionTab.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/ProbabilityPopups.h"
#include "game/ui/hall/ResetTab.h"
#include "game/ui/hall/SoulExtractionTab.h"
#include "game/meta/AssetService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "contexts/WorldEntityIndices.h"
#include "game/ui/hall/TempleBoards.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/cards/UnitCard.h"
#include "contexts/WorldEntity.h"
#include "game/ui/hall/UnitDisassembly.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/lobby/IdleBattleRewardPopup.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/shop/AreaPass.h"
#include "game/ui/shop/GachaBox.h"
#include "game/ui/shop/Pass.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/sidemenu/BeginnersQuest.h"
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"
#include "game/ui/sidemenu/EventEntry.h"
#include "game/ui/sidemenu/EventPosters.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/sidemenu/Mission.h"
#include "game/ui/social/Chat.h"
#include "game/ui/social/FriendMenu.h"
#include "game/ui/social/FriendProfile.h"
#include "game/ui/social/MailDetail.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/Mailbox.h"
#include "game/ui/social/NicknameChange.h"
#include "game/ui/social/OptionMenu.h"
#include "game/ui/social/VipScreen.h"
#include "game/ui/social/AccountLink.h"
#include "game/ui/social/OptionWindows.h"
#include "game/ui/unit/UnitBaseInfo.h"
#include "game/ui/unit/UnitDetailInfo.h"
// The village.
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/RegionChangePopups.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/ui/village/VillageUI.h"
#include "game/ui/unit/UnitHashtags.h"
#include "game/ui/unit/UnitUpperPassive.h"
// The library.
#include "game/ui/library/ItemCollectBooks.h"
#include "game/ui/library/StoryBooks.h"
#include "game/ui/library/UnitCollectBook.h"
#include "game/ui/library/VillageLibrary.h"
#include "game/base/gamedata/UnitRecords.h"
// The village's building screens.
#include "game/ui/village/buildings/Embassy.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/ui/worldmap/ZoneInfoPopup.h"
#include "game/world/WorldMarket.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"
#if ZR_TEST_TOOLS
#include "contexts/BattleContext.h"
#include "contexts/BattleMatcher.h"
#include "game/base/GameConsts.h"
#include "game/debug/TestTools.h"
#include "game/debug/battlelog/TestBattleLogPopup.h"
#include "game/root/Contexts.h"
#endif

namespace App {

namespace {

// One screen of the tour: its template, the click (or back key) that opens it and the one that
// leaves it. A stop without an opener is shot where the tour stands; one without a way out is
// left open for the next stop, which opens from it.
struct TourStop {
    // Names the stop, its screenshot and its entry in the list of shots; nothing here loads a
    // template by it. That is why it may carry a suffix for a second view of one screen, as in
    // "MainTabs/MarketTab_02/Daily". Empty means that the stop only moves the tour on and takes no
    // picture.
    std::string templatePath;
    // Looks up the object to press at the moment of the step, and answers null while it does not
    // exist yet. It returns a fresh lookup and not a stored pointer, because screens are created
    // and destroyed between the building of the list and the step.
    std::function<Engine::SceneObject*()> opener;
    // With a null opener and this false, the opening step presses nothing and waits for `shown`.
    // Results that come up by themselves, such as a battle's victory, are stops of that kind.
    bool openByBackKey = false;
    // For a stop with a template path, AddTourSteps also demands that the UI is settled before it
    // counts this as true. A stop without a path is done as soon as this is true, so its test has
    // to ask for Settled itself where that matters.
    std::function<bool()> shown;
    // This is read only when `left` is set. A closer need not close anything: for some stops it is
    // the button that buys, equips or confirms, and `left` then tests for the screen which that
    // press brings.
    std::function<Engine::SceneObject*()> closer;
    bool closeByBackKey = false;
    // Decides whether there is a closing step at all: without it the screen stays open and both
    // closer and closeByBackKey go unused. With it but with neither closer nor back key, the
    // closing step just waits, as for an animation that ends in a popup by itself.
    std::function<bool()> left;
    // Real seconds the opener is held (a hold on a card); 0: a click.
    double holdSeconds = 0;
    // The step's name when it shoots no screen (none: "back to the lobby").
    std::string label = {};
    // When it answers true the stop is passed over (a screen the account cannot reach).
    std::function<bool()> skip = {};
};

// Answers null in three cases alike: no hub, no modal open, or a top modal of another type. A
// modal covered by another one is therefore not found. Asked for the base type UI::ModalUI it
// tells whether there is a modal at all, and `== nullptr` is the usual test here for "no popup is
// open".
template <class T>
T* TopModalOf(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? dynamic_cast<T*>(hub->TopModal()) : nullptr;
}

// The menu counterpart of TopModalOf. Menus and modals are looked up apart, so a menu is still
// found here while a popup lies over it; a test for a menu in plain view has to ask for the
// missing modal as well.
template <class T>
T* TopMenuOf(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? dynamic_cast<T*>(hub->TopMenu()) : nullptr;
}

// Nothing is opening or loading: the top menu's and modal's opening animations are over and no
// loading window covers the screen (a screen that asks the server first shows its data then).
// A battle screen's party panel makes its cards one a frame: it is settled once all are in
// their slots.
bool Settled(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    // Without a hub the answer is false, so a test that joins Settled with "no modal on top"
    // cannot pass merely because the hub is gone and every lookup gives null.
    if (hub == nullptr || hub->IsAnyLoadingWindowOpened()) return false;
    const UI::ModalUI* modal = hub->TopModal();
    const UI::MenuUI* menu = hub->TopMenu();
    // Only a top menu that is a battle screen gets this extra test. One party still making its
    // cards is enough to hold the answer back, since a picture taken then would show some slots
    // without their cards.
    if (const auto* battle = dynamic_cast<const UI::BattleUIBase*>(menu); battle != nullptr && battle->gameObject() != nullptr)
        for (const UI::Party::Party* party : battle->gameObject()->GetComponentsInChildren<UI::Party::Party>(false))
            if (party->isRefreshing()) return false;
    // A reward popup shows its cards one after another after it opened: it is settled once the
    // last is shown.
    const auto* rewards = dynamic_cast<const UI::CommonValuPopup*>(modal);
    // A missing modal or menu counts as at rest, so the plain lobby is settled too. Settled says
    // nothing about which screen is up; its callers add their own test for that.
    return (modal == nullptr || !modal->IsPlayingOpeningAnimation) && (rewards == nullptr || !rewards->IsObtaining()) &&
           (menu == nullptr || !menu->IsPlayingOpeningAnimation);
}

// Gives the object of the main tab from the hub's tab panel, or null without a hub or panel. It
// does not tell whether the lobby is in front: the paths below it can be resolved while something
// covers it, and lobbyShown is the test for that.
Engine::SceneObject* Lobby(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    UI::IMainTabPanel* tabs = hub != nullptr ? hub->GetMainTabPanel() : nullptr;
    return tabs != nullptr ? tabs->MainTabObject() : nullptr;
}

// Passes null on, so lookups can be nested without a check at each level: a missing parent gives a
// missing child, which an opener returns as "nothing to press yet".
Engine::SceneObject* Below(Engine::SceneObject* o, const char* path) { return o != nullptr ? o->Find(path) : nullptr; }

// The bottom menu's toggle of a main tab ("Expedition", "Main", "Village", "Units" ...).
Engine::SceneObject* TabToggle(const TourHost& h, const std::string& tab) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    // The bar is searched for by its name below the hub, while the rest is a fixed path from it.
    // For the tab "Main" that path is "Main/Btn/TogglePanel/Toggle", so `tab` must be the exact
    // object name, as "Unit" is for the heroes.
    Engine::SceneObject* bar = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "BottomMenu_02") : nullptr;
    return Below(bar, (tab + "/Btn/TogglePanel/Toggle").c_str());
}

// The world map shown and at rest, with no popup over it (and, when asked, no menu either).
bool WorldMapShown(const TourHost& h, bool noMenu) {
    // The map is taken from its own Active() and not from the hub's menus, because it is not
    // looked up as a top menu here. With noMenu false, a menu over the map is accepted; the
    // dungeon stops pass true so that a dungeon's screen still open over the map does not count as
    // being back on it.
    UI::WorldMap::NewWorldMap* map = UI::WorldMap::NewWorldMap::Active();
    return map != nullptr && map->IsShown() && !map->IsPlayingMoveToAreaAnimation() && Settled(h) &&
           TopModalOf<UI::ModalUI>(h) == nullptr && (!noMenu || TopMenuOf<UI::MenuUI>(h) == nullptr);
}

// A reference is resolved relative to the object that owns it, so the owner must be the component
// that declares the field. No owner, or an owner without an object, gives null and not a lookup
// from elsewhere.
Engine::SceneObject* RefOf(Engine::Component* owner, const Engine::ObjectRef& ref) {
    return owner != nullptr && owner->gameObject() != nullptr ? ref.Resolve(*owner->gameObject()) : nullptr;
}

// For popups that hold their buttons as pointers instead of references; it gives openers and
// closers the same null rule as RefOf.
Engine::SceneObject* ButtonObject(Engine::Button* b) { return b != nullptr ? b->gameObject() : nullptr; }

// The first shown icon below an object (a grid's first valuable).
Engine::SceneObject* FirstIconBelow(Engine::SceneObject* o) {
    // A hidden object ends the search of its whole branch, so an icon in a switched-off panel is
    // not returned.
    if (o == nullptr || !o->activeInHierarchy()) return nullptr;
    if (o->GetComponent<UI::Icons::Icon>() != nullptr) return o;
    // Depth first in child order: the first child's whole branch is searched before the second
    // child. The object passed in counts too, so a grid cell that is itself an icon is returned as
    // it stands.
    for (const auto& child : o->children())
        if (Engine::SceneObject* icon = FirstIconBelow(child.get())) return icon;
    return nullptr;
}

// The tooltip belongs to its own manager and is not a menu or modal, so neither TopModalOf nor
// TopMenuOf sees it. Stops that show one need this test both for opening and for closing.
bool TooltipOpen(const TourHost& h) {
    UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr && hub->GetTooltipManager() != nullptr && hub->GetTooltipManager()->IsTooltipOpened();
}

// The stops from `from` on are passed over also while `when` holds (a screen the account cannot
// reach yet), besides their own reasons.
void PassOverWhen(std::vector<TourStop>& stops, std::size_t from, const std::function<bool()>& when) {
    // Works by index on what is in the list now, so it has to be called after the last stop of its
    // group was added; stops added later are not covered.
    for (std::size_t i = from; i < stops.size(); ++i) {
        // The stop's earlier reason is copied before skip is replaced, as the new closure would
        // otherwise call itself. Both reasons then count: with `when` false the stop's own test
        // still decides, and a stop without one is kept.
        std::function<bool()> own = stops[i].skip;
        stops[i].skip = [when, own] { return when() || (own && own()); };
    }
}

// Fills the list in the order in which the tour walks the game; each block starts from the lobby
// and ends there. The closures kept in the stops copy `h` and their helper lambdas, since they
// outlive this call. Helpers that capture `stops` by reference only add stops while the list is
// being built and must not be stored in one.
std::vector<TourStop> TourStops(const TourHost& h) {
    std::vector<TourStop> stops;
    // A host without this function makes the answer false, so the stops that wait for the lobby
    // would not be done. Nearly every block's last step ends on this test, which gives the next
    // block a known place to start from.
    auto lobbyShown = [h] { return h.lobbyShown && h.lobbyShown(); };

    // The first stop presses nothing: it waits for the lobby the game starts in and shoots it. No
    // closing step follows, as `left` is null.
    stops.push_back({"MainLobby/MainLobby", nullptr, false, lobbyShown, nullptr, false, nullptr});

    // The chest sits below the main tab's object. The popup is closed by its own button and the
    // closing step waits for the lobby, so the back key of the next stop meets no open popup.
    stops.push_back({"MainLobby/AutoHuntingRewardPopup",
                     [h] { return Below(Lobby(h), "ProgressMap/ChestBox"); }, false,
                     [h] { return TopModalOf<UI::UIIdleBattleRewardPopup>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::UIIdleBattleRewardPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->m_kCloseButton) : nullptr;
                     },
                     false, lobbyShown});

    // The back key on the lobby asks whether to quit; "No" stays.
    stops.push_back({"Common/Popup", nullptr, true, [h] { return TopModalOf<UI::MsgPopup>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::MsgPopup>(h);
                         return popup != nullptr ? ButtonObject(popup->_noButton) : nullptr;
                     },
                     false, lobbyShown});

    // The stops reached through the zone entry popup are passed over while the account stands
    // at the game's last zone, where the lobby offers no zone to enter (a new account's tour
    // after the tutorial's road).
    auto noZoneAhead = [h] { return h.zoneAhead && !h.zoneAhead(); };
    // Captures the list by reference and is called only inside this function, first for the zone
    // popup's stops and again for the gear stops, which come through the same popup.
    const auto passOverWithoutZone = [&stops, noZoneAhead](std::size_t from) { PassOverWhen(stops, from, noZoneAhead); };
    // An index is kept and not an iterator or a pointer, as each push_back may move the vector's
    // storage.
    const std::size_t zoneStopsFrom = stops.size();
    // The zone entry popup is a menu over the lobby.
    auto zonePopupShown = [h] {
        auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
        return popup != nullptr && h.reachable(RefOf(popup, popup->EnterButton));
    };
    // Stays open: the reward tooltip, party management and the hero's detail are all reached from
    // it, and the last step of this group closes it with the back key.
    stops.push_back({"MainLobby/ZoneEnterPopup", [h] { return Below(Lobby(h), "EnterButton"); }, false, zonePopupShown,
                     nullptr, false, nullptr});

    // A tap on the zone's first reward tells what it is; the back key closes the box first.
    stops.push_back({"MainLobby/Text_ToolTip",
                     [h] {
                         auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                         return popup != nullptr ? FirstIconBelow(RefOf(popup, popup->RewardIconGrid)) : nullptr;
                     },
                     false, [h] { return TooltipOpen(h); }, nullptr, true,
                     [h, zonePopupShown] { return !TooltipOpen(h) && zonePopupShown(); }});

    // Shown as soon as the menu is on top; as the stop has a template path, its picture still
    // waits for Settled. It stays open for the hold on a member's card.
    stops.push_back({"Party/ManageParty",
                     [h] {
                         auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->EditPartyButton) : nullptr;
                     },
                     false, [h] { return TopMenuOf<UI::Party::ManageParty>(h) != nullptr; }, nullptr, false, nullptr});

    // A hold on the first member's card opens its hero's detail; the back key goes back to
    // party management, and then to the zone entry popup.
    auto managePartyShown = [h] { return TopMenuOf<UI::Party::ManageParty>(h) != nullptr && Settled(h); };
    // The opener walks from the menu to place 0, to the card in it and to the card's object, and
    // gives null as long as one of them is missing. A filled detail has a unit id of 0 or more, so
    // an open but still empty detail does not count. The 1.5 makes it a hold, where 0 would be a
    // click.
    stops.push_back({"BattleSceneUI/MenuWinBase/UnitDetailInfo",
                     [h]() -> Engine::SceneObject* {
                         auto* manage = TopMenuOf<UI::Party::ManageParty>(h);
                         auto* slot = manage != nullptr ? manage->MemberSlot(0) : nullptr;
                         UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                         return card != nullptr ? &card->CardObject() : nullptr;
                     },
                     false,
                     [h] {
                         auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                         return detail != nullptr && detail->GetUnitEid() >= 0;
                     },
                     nullptr, true, managePartyShown, 1.5});
    // Goes one level up, from party management to the zone popup. The label gives the step its
    // name; without one it would be reported as "back to the lobby", which is where the following
    // step leads.
    stops.push_back({"", nullptr, true, zonePopupShown, nullptr, false, nullptr, 0, "tour: Party/ManageParty closed"});

    // Back to the lobby: the zone entry popup closes on the back key.
    stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
    // Called here because the range runs from zoneStopsFrom to the present end of the list. The
    // whole group has to go together: the back keys in it would otherwise be pressed on the bare
    // lobby, where they bring up the quit question.
    passOverWithoutZone(zoneStopsFrom);

    // The mail box from the currency board's mail button, with its rows shown; a row's detail
    // and the delete-all confirmation open over it; the back key leaves it.
    auto mailRows = [h]() -> std::vector<UI::Mailbox::MailboxRow*> {
        auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
        Engine::SceneObject* view = box != nullptr ? RefOf(box, box->mailScrollView) : nullptr;
        auto* scroll = view != nullptr ? view->GetComponent<UI::Mailbox::MailScrollView>() : nullptr;
        return scroll != nullptr ? scroll->GetRows() : std::vector<UI::Mailbox::MailboxRow*>{};
    };
    // The same walk for the notices, which have a view and a list component of their own. Their
    // rows are of the same type, so the stops treat both lists alike.
    auto noticeRows = [h]() -> std::vector<UI::Mailbox::MailboxRow*> {
        auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
        Engine::SceneObject* view = box != nullptr ? RefOf(box, box->noticeScrollView) : nullptr;
        auto* scroll = view != nullptr ? view->GetComponent<UI::Mailbox::NoticeScrollView>() : nullptr;
        return scroll != nullptr ? scroll->GetRows() : std::vector<UI::Mailbox::MailboxRow*>{};
    };
    // Tells the two pages of one menu apart by which panel is active, as the menu itself is the
    // same for both. `notices` true asks for the notice panel, false for the mail panel.
    auto mailPageShown = [h](bool notices) {
        auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
        Engine::SceneObject* page = box != nullptr ? RefOf(box, notices ? box->_noticePanel : box->_mailPanel) : nullptr;
        return page != nullptr && page->activeInHierarchy();
    };
    // The mail page in front with at least one row and no popup over it. The closing steps of the
    // mail's detail and of the delete question return to this state.
    auto mailboxShown = [h, mailRows, mailPageShown] {
        UIBattle* hub = h.hub ? h.hub() : nullptr;
        return TopMenuOf<UI::Mailbox::Mailbox>(h) != nullptr && hub != nullptr && hub->TopModal() == nullptr && !mailRows().empty() &&
               mailPageShown(false);
    };
    // The box opens at the notices while a notice holds valuables to receive (the local server
    // publishes such a notice beside its chat server), else at the mail.
    auto boxShown = [h, mailRows, noticeRows] {
        UIBattle* hub = h.hub ? h.hub() : nullptr;
        return TopMenuOf<UI::Mailbox::Mailbox>(h) != nullptr && hub != nullptr && hub->TopModal() == nullptr &&
               (!mailRows().empty() || !noticeRows().empty());
    };
    // The currency board shows the mail box's entry once the mail's tutorial is done.
    const std::size_t mailStopsFrom = stops.size();
    // The entry is found by name anywhere below the hub, then its button by path. The box is left
    // open until the back key at the end of the group.
    stops.push_back({"Mailbox/Mailbox",
                     [h]() -> Engine::SceneObject* {
                         UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* entry = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "MailBoxEntry") : nullptr;
                         return Below(entry, "Panel/MailButton");
                     },
                     false, boxShown, nullptr, false, nullptr});
    // A notice's detail from its row, closed by its button; then the mail tab.
    TourStop noticeDetail{"Mailbox/MailDetailInfo-Notice",
                          [noticeRows]() -> Engine::SceneObject* {
                              const auto rows = noticeRows();
                              return rows.empty() ? nullptr : Below(rows.front()->gameObject(), "Button");
                          },
                          false,
                          [h] { return TopModalOf<UI::Mailbox::MailDetailInfo>(h) != nullptr; },
                          [h] {
                              auto* popup = TopModalOf<UI::Mailbox::MailDetailInfo>(h);
                              return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                          },
                          false,
                          [h, mailPageShown] {
                              UIBattle* hub = h.hub ? h.hub() : nullptr;
                              return hub != nullptr && hub->TopModal() == nullptr && mailPageShown(true);
                          }};
    // Where the box opened at the mail, the notice page is not active and this stop is passed
    // over. The same test is given to the closing step, so a notice that was not opened is not
    // waited for when closing either.
    noticeDetail.skip = [mailPageShown, noticeRows] { return !mailPageShown(true) || noticeRows().empty(); };
    stops.push_back(noticeDetail);
    TourStop mailTab{"",
                     [h]() -> Engine::SceneObject* {
                         auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
                         return box != nullptr ? RefOf(box, box->MailToggle) : nullptr;
                     },
                     false, mailboxShown, nullptr, false, nullptr};
    mailTab.label = "tour: Mailbox/Mailbox mail tab";
    // Nothing to do when the mail page is already in front. With the stop above this covers both
    // ways the box can open: notices first walks the detail and the tab, mail first passes over
    // both.
    mailTab.skip = [mailPageShown] { return mailPageShown(false); };
    stops.push_back(mailTab);
    // Shares its popup type with the notice's detail; what tells them apart is the list the row
    // came from and the page that must be back afterwards.
    stops.push_back({"Mailbox/MailDetailInfo",
                     [mailRows]() -> Engine::SceneObject* {
                         const auto rows = mailRows();
                         return rows.empty() ? nullptr : Below(rows.front()->gameObject(), "Button");
                     },
                     false, [h] { return TopModalOf<UI::Mailbox::MailDetailInfo>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::Mailbox::MailDetailInfo>(h);
                         return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                     },
                     false, mailboxShown});
    // Only the question is opened. It is left by its close button, so the mails stay.
    stops.push_back({"Mailbox/MailboxAllDeleteAlertPopup",
                     [h] {
                         auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
                         return box != nullptr ? RefOf(box, box->AllDeleteMail1Button) : nullptr;
                     },
                     false, [h] { return TopModalOf<UI::Mailbox::MailboxDeleteMessageAlertPopup>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::Mailbox::MailboxDeleteMessageAlertPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                     },
                     false, mailboxShown});
    // A step with neither path nor label: it is named "tour: back to the lobby" and does its work
    // with the back key alone.
    stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
    // Added on top of the skips of the notice and tab stops, which go on working. Without a
    // tutorialDone function in the host the test is false and the mail is walked.
    PassOverWhen(stops, mailStopsFrom, [h] { return h.tutorialDone && !h.tutorialDone("TUT_002"); });
    {
        // The friend menu from the lobby's side menu (after its friend query), at the player's
        // friends; a friend's profile from his row, closed by its button; the manage tab at its
        // recommendations, then the received requests; the back key leaves the menu.
        namespace S = UI::Social;
        // Looks the menu up again at each call; the lambdas after it copy this one and not the
        // pointer it returns.
        auto menu = [h] { return TopMenuOf<S::FriendMenu>(h); };
        auto in = [menu](const char* path) -> Engine::SceneObject* {
            S::FriendMenu* m = menu();
            return m != nullptr ? Below(m->gameObject(), path) : nullptr;
        };
        // The rows of a shown list once every row's player has his information.
        auto rowsOf = [in](const char* list) -> std::vector<S::FriendRow*> {
            Engine::SceneObject* o = in(list);
            auto* panel = o != nullptr && o->activeInHierarchy() ? o->GetComponent<S::FriendListPanel>() : nullptr;
            if (panel == nullptr) return {};
            for (const S::FriendRow* r : panel->Rows())
                if (!r->IsPlayerInfoReady()) return {};
            return panel->Rows();
        };
        const char* myList = "MainPanel/MenuContents/MyFriend/FriendList";
        // The missing modal is asked for here because the test also closes the profile popup's
        // stop: the list under the popup is filled all the while and would pass by itself.
        auto myFriendsShown = [h, rowsOf, myList] { return !rowsOf(myList).empty() && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h); };
        // The entry is reached through the side menu's slot of that name. The side menu is
        // searched for anew by each block which starts from it, as no pointer to it is kept.
        stops.push_back({"Friend/Friend",
                         [h]() -> Engine::SceneObject* {
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
                             Engine::SceneObject* side = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                             return Below(side, "NormalPanel/SideMenu/Slot/Friend");
                         },
                         false, myFriendsShown, nullptr, false, nullptr});
        // Presses the touch area inside the first row, and only once the whole list is ready, as
        // rowsOf gives no rows before that.
        stops.push_back({"Friend/FriendUserInfoPopup",
                         [rowsOf, myList]() -> Engine::SceneObject* {
                             const auto rows = rowsOf(myList);
                             return rows.empty() ? nullptr : Below(rows.front()->gameObject(), "RowButton/ButtonPanel/Touch");
                         },
                         false, [h] { return TopModalOf<S::UserInfoPopup>(h) != nullptr; },
                         [h] {
                             auto* popup = TopModalOf<S::UserInfoPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                         },
                         false, myFriendsShown});
        const char* recoList = "MainPanel/MenuContents/FriendManage/FriendRequest/FriendList";
        const char* rcvdList = "MainPanel/MenuContents/FriendManage/ReceivedRequest/FriendList";
        // A change of tab inside the open menu, so the stop has no closing step. The path's last
        // part only names this view; the test is that the recommendation list has its rows.
        stops.push_back({"Friend/Friend/FriendManage", [in] { return in("MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch"); }, false,
                         [h, rowsOf, recoList] { return !rowsOf(recoList).empty() && Settled(h); }, nullptr, false, nullptr});
        // Second level of tabs: this toggle lies inside the manage tab, so the stop before it has
        // to come first. The received list is filled only when it is in view, since rowsOf refuses
        // a hidden one.
        stops.push_back({"Friend/Friend/ReceivedRequest",
                         [in] { return in("MainPanel/MenuContents/FriendManage/SubTabs/RequestReceivedToggle/TogglePanel/Touch"); }, false,
                         [h, rowsOf, rcvdList] { return !rowsOf(rcvdList).empty() && Settled(h); }, nullptr, false, nullptr});
        stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
    }

    // The shop, from the currency strip's jewel button, at its jewel page; then each main tab
    // by its button, a product's detail popup and the blessing popup; its close button leaves.
    auto shop = [h] { return TopMenuOf<UI::Shop::Market>(h); };
    auto inShop = [shop](const char* path) -> Engine::SceneObject* {
        UI::Shop::Market* m = shop();
        return m != nullptr ? Below(m->gameObject(), path) : nullptr;
    };
    // Makes a test out of a page's path and does not test by itself. `page` is kept as a bare
    // pointer, so it must be a string literal, as in the calls below. A page counts once it is
    // active and its content is built, which keeps an empty frame out of the pictures.
    auto pageShown = [h, inShop](const char* page) {
        return [h, inShop, page] {
            Engine::SceneObject* o = inShop(page);
            auto* p = o != nullptr ? o->GetComponent<UI::Shop::SubTab>() : nullptr;
            return p != nullptr && o->activeInHierarchy() && p->ContentBuilt();
        };
    };
    // The board is known only by its interface, which has no object of its own to search from. The
    // cast across to Engine::Component gives that object; a board that is no component leaves the
    // opener without a target.
    stops.push_back({"MainTabs/MarketTab_02",
                     [h] {
                         UIBattle* hub = h.hub ? h.hub() : nullptr;
                         UI::IValuBoard* board = hub != nullptr ? hub->GetValuBoardManager() : nullptr;
                         auto* owner = dynamic_cast<Engine::Component*>(board);
                         return owner != nullptr ? Below(owner->gameObject(), "JewelShop") : nullptr;
                     },
                     false, pageShown("Tabs/OrdinaryTab/Pages/JewelPage"), nullptr, false, nullptr});
    stops.push_back({"MainTabs/MarketTab_02/Daily", [inShop] { return inShop("Tabs/OrdinaryTab/SubToggles/Daily"); }, false,
                     pageShown("Tabs/OrdinaryTab/Pages/DailyPage"), nullptr, false, nullptr});
    // The closer is the purchase button and not a close button, so leaving this popup buys the
    // product. The closing step is done when the reward popup has taken its place, which is the
    // state the next stop starts from.
    stops.push_back({"Market/Market_GoodsInfoPopup", [inShop] { return inShop("Tabs/OrdinaryTab/Pages/DailyPage/Top/TopContainer/BaseButton"); },
                     false, [h] { return TopModalOf<UI::Shop::M1ProductInfo>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::Shop::M1ProductInfo>(h);
                         return popup != nullptr ? RefOf(popup, popup->PurchaseButton) : nullptr;
                     },
                     false, [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr; }});
    // The purchase's rewards, over the shop; the back key closes them.
    stops.push_back({"Common/CommonScrollPopup", nullptr, false, [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr && Settled(h); },
                     nullptr, true, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    // Three main tabs follow in this way, each by its toggle below "MainToggles"; pages inside a
    // tab have their toggles below "Tabs/.../SubToggles". A sub page's stop works only after the
    // stop that selected its main tab.
    stops.push_back({"MainTabs/MarketTab_02/Special", [inShop] { return inShop("MainToggles/Special"); }, false,
                     pageShown("Tabs/SpecialTab/Pages/OffersPage"), nullptr, false, nullptr});
    stops.push_back({"MainTabs/MarketTab_02/Adventure", [inShop] { return inShop("MainToggles/Adventure"); }, false,
                     pageShown("Tabs/AdventureTab/Pages/AdventurePage"), nullptr, false, nullptr});
    // The adventure tab's pass page, and the pass popup from its purchase button.
    stops.push_back({"MainTabs/MarketTab_02/Pass", [inShop] { return inShop("Tabs/AdventureTab/SubToggles/Pass"); }, false,
                     pageShown("Tabs/AdventureTab/Pages/PassPage"), nullptr, false, nullptr});
    // The template's name comes from the class that opens it. The pass is only looked at: the
    // purchase button of the card opens the popup, and the popup's close button leaves it.
    stops.push_back({UI::Shop::PassProduct::kPopupTemplate, [inShop] { return inShop("Tabs/AdventureTab/Pages/PassPage/Card/PurchaseButton"); },
                     false, [h] { return TopModalOf<UI::Shop::MarketPassPopup>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::Shop::MarketPassPopup>(h);
                         return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                     },
                     false, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    // The adventure tab's exploration page.
    stops.push_back({"MainTabs/MarketTab_02/Explore", [inShop] { return inShop("Tabs/AdventureTab/SubToggles/Explore"); }, false,
                     pageShown("Tabs/AdventureTab/Pages/ExplorePage"), nullptr, false, nullptr});
    {
        // The adventure tab's area pass page with its two chapter lists and cards; then the grow-up
        // pass's claimable chapter claimed by its button, its rewards over the shop closed by the
        // back key.
        const char* list = "Tabs/AdventureTab/Pages/AreaPassPage/GrowUp/GrowUpPass";
        // Answers the claim button of the first row whose look is "Obtainable", or null if there
        // is none. The look may be null for a row, which is tested before it is made into a string
        // view for the comparison.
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
        // Waits for a claimable chapter as well as for the page, so the next stop has something to
        // press. An account without one would stop the tour here and not at the claim.
        stops.push_back({"MainTabs/MarketTab_02/AreaPass", [inShop] { return inShop("Tabs/AdventureTab/SubToggles/AreaPass"); }, false,
                         [page, claimable, h] { return page() && claimable() != nullptr && Settled(h); }, nullptr, false, nullptr});
        // Opens on the claim itself, which takes the chapter's reward; the chapter is no longer
        // claimable in a later picture. The back key closes the rewards and the shop stays open.
        stops.push_back({"MainTabs/MarketTab_02/AreaPassClaimed", claimable, false,
                         [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                         [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    }
    stops.push_back({"MainTabs/MarketTab_02/Other", [inShop] { return inShop("MainToggles/Other"); }, false,
                     pageShown("Tabs/OtherTab/Pages/SubscrPage"), nullptr, false, nullptr});
    {
        // The other tab's item page, and its first card bought with diamonds: the shop's message
        // once the server answered, closed by its OK button.
        const char* card = "Tabs/OtherTab/Pages/ItemsPage/Section/Card0";
        stops.push_back({"MainTabs/MarketTab_02/Items", [inShop] { return inShop("Tabs/OtherTab/SubToggles/Items"); }, false,
                         pageShown("Tabs/OtherTab/Pages/ItemsPage"), nullptr, false, nullptr});
        // Buys the first card for real against the server. The path is put together as a temporary
        // string, which lives until inShop has returned. The message popup is the sign that the
        // answer has come.
        stops.push_back({"MainTabs/MarketTab_02/ItemBought",
                         [inShop, card] { return inShop((std::string(card) + "/BuyButton").c_str()); }, false,
                         [h] { return TopModalOf<UI::MsgPopup>(h) != nullptr && Settled(h); },
                         [h] {
                             auto* popup = TopModalOf<UI::MsgPopup>(h);
                             return popup != nullptr ? ButtonObject(popup->_okButton) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    }
    {
        // The other tab's box page with its hero box: its drop chances from the chance button,
        // closed by its button; then the box bought, opened by its button, the card opening
        // skipped and the result of ten heroes closed by its button once usable.
        using UI::Shop::NewGachaBoxOpen;
        const char* card = "Tabs/OtherTab/Pages/BoxesPage/Section/Card0";
        // The stops below depend on each other: the chances popup and the purchase both start from
        // the first card on this page, and the box screen goes through its phases in a fixed
        // order.
        stops.push_back({"MainTabs/MarketTab_02/Boxes", [inShop] { return inShop("Tabs/OtherTab/SubToggles/Boxes"); }, false,
                         pageShown("Tabs/OtherTab/Pages/BoxesPage"), nullptr, false, nullptr});
        auto box = [h] { return TopMenuOf<NewGachaBoxOpen>(h); };
        auto inBox = [box](const char* path) -> Engine::SceneObject* {
            NewGachaBoxOpen* b = box();
            return b != nullptr ? Below(b->gameObject(), path) : nullptr;
        };
        // Makes a test for "this phase is in view" from the path of its object. It tells which
        // part of the box screen is up, but not whether that part already takes a press; `usable`
        // is for that.
        auto phase = [inBox](const char* path) {
            return [inBox, path] {
                Engine::SceneObject* o = inBox(path);
                return o != nullptr && o->activeInHierarchy();
            };
        };
        // A button must exist, be interactable and be in view. A button can be drawn before it
        // takes a press, so the opening and result stops wait for this and not just for the phase.
        auto usable = [inBox](const char* path) {
            Engine::SceneObject* o = inBox(path);
            auto* b = o != nullptr ? o->GetComponent<Engine::Button>() : nullptr;
            return b != nullptr && b->interactable && o->activeInHierarchy();
        };
        // Reached from the card's own chance button, before the box is bought. Its closing test
        // wants no modal left, because the purchase button lies under the popup.
        stops.push_back({UI::Shop::UIBoxRoomProbabilityPopup::kTemplate,
                         [inShop, card] { return inShop((std::string(card) + "/PossibilityButton").c_str()); }, false,
                         [h] { return TopModalOf<UI::Shop::UIBoxRoomProbabilityPopup>(h) != nullptr && Settled(h); },
                         [h] {
                             auto* popup = TopModalOf<UI::Shop::UIBoxRoomProbabilityPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
        // The purchase opens this screen as a menu. Its closer opens the box, and the stop is left
        // when the card phase comes up, which is the very test the next stop begins with.
        stops.push_back({NewGachaBoxOpen::kTemplate, [inShop, card] { return inShop((std::string(card) + "/BuyButton").c_str()); }, false,
                         [usable] { return usable("PhaseBoxOpen/OpenButton"); }, [inBox] { return inBox("PhaseBoxOpen/OpenButton"); }, false,
                         phase("PhaseCardOpen")});
        // The picture is of the cards being opened. The skip button then cuts the phase short, and
        // the result phase ends the closing step.
        stops.push_back({"Market/PlayMarket/CardOpen", nullptr, false, phase("PhaseCardOpen"),
                         [inBox] { return inBox("PhaseCardOpen/SkipButton"); }, false, phase("PhaseResult")});
        // Shown only when the result button can be pressed, which is later than the phase's
        // appearance. Pressing it closes the whole box screen, so the test for being left is that
        // the menu is gone.
        stops.push_back({"Market/PlayMarket/Result", nullptr, false, [usable] { return usable("PhaseResult/ResultButton"); },
                         [inBox] { return inBox("PhaseResult/ResultButton"); }, false, [box] { return box() == nullptr; }});
    }
    // Opened from an icon directly below the shop and not from a tab, so it does not matter which
    // page is in front. The same popup is met again from the options menu.
    stops.push_back({"Market/BlessingBenefitPopup", [inShop] { return inShop("BlessingIcon"); }, false,
                     [h] { return TopModalOf<UI::OptionVIP>(h) != nullptr; },
                     [h] {
                         auto* popup = TopModalOf<UI::OptionVIP>(h);
                         return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                     },
                     false, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr; }});
    // Leaves the shop by its button where many other menus are left by the back key, so that this
    // button is walked too.
    stops.push_back({"", [inShop] { return inShop("CloseButton"); }, false, lobbyShown, nullptr, false, nullptr});
    {
        // The world map from the tab bar's expedition tab, once its first move has ended; a flag's
        // zone info popup over it, closed by the back key; the main tab brings the lobby back.
        auto worldMap = [] { return UI::WorldMap::NewWorldMap::Active(); };
        // Passes false for noMenu: in this block nothing but the zone's popup is opened, which is
        // a modal and is excluded anyway.
        auto mapShown = [h] { return WorldMapShown(h, false); };
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        stops.push_back({"NewWorldMap", [tabButton] { return tabButton("Expedition"); }, false, mapShown, nullptr, false, nullptr});
        // Presses the flag of one fixed area by its path in the map, so the map data must have
        // "FieldArea_1". The popup is closed by the back key, after which the map itself must be
        // at rest again.
        stops.push_back({"WorldMap/ZoneInfoPopup",
                         [worldMap]() -> Engine::SceneObject* {
                             UI::WorldMap::NewWorldMap* map = worldMap();
                             return map != nullptr ? map->gameObject()->Find("Scroll View/Viewport/Content/Map/Zones/FieldArea_1/Button") : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::WorldMap::ZoneInfoPopup>(h) != nullptr && Settled(h); }, nullptr, true, mapShown});
        // The tab bar holds back a second tap for a moment: the main tab is tapped until the map is
        // gone.
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; },
                         nullptr, false, nullptr});
    }

    {
        // The nightmare dungeon from the expedition bar's nightmare button (a first tap selects
        // and moves the map, a second opens it once the bar has stopped); its challenge button
        // opens the stage's lobby; its close button leads back to the map.
        auto worldMap = [] { return UI::WorldMap::NewWorldMap::Active(); };
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        // Asks for no menu, unlike the block before: the dungeon's screens are menus over the map,
        // and this test has to tell the bare map from the map with one of them on it.
        auto mapShown = [h] { return WorldMapShown(h, true); };
        // The bar's buttons are told apart by the number in their name; this one is
        // DungeonButton_4. The button is the target twice, once to select it and once to open the
        // dungeon.
        auto barButton = [worldMap]() -> Engine::SceneObject* {
            UI::WorldMap::NewWorldMap* map = worldMap();
            return map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel/DungeonButton_4") : nullptr;
        };
        auto popup = [h] { return TopMenuOf<UI::NightmareDungeonPopup>(h); };
        // Opened() is asked besides the menu's presence, so the popup counts only once it reports
        // itself open. The test serves for arriving and for coming back from the stage's lobby.
        auto popupShown = [h, popup] { return popup() != nullptr && popup()->Opened() && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
        stops.push_back({"", [tabButton] { return tabButton("Expedition"); }, false, mapShown, nullptr, false, nullptr, 0, "tour: nightmare: the map"});
        // Selecting only. The step is done when the list's animationEnd is set while the map is
        // still bare, so the second press does not fall into the bar's movement, where it would
        // not open the dungeon.
        stops.push_back({"", barButton, false,
                         [worldMap, mapShown] {
                             UI::WorldMap::NewWorldMap* map = worldMap();
                             Engine::SceneObject* list = map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel") : nullptr;
                             auto* carousel = list != nullptr ? list->GetComponent<UI::AutoFocusingGameObjectListPanel>() : nullptr;
                             return mapShown() && carousel != nullptr && carousel->animationEnd;
                         },
                         nullptr, false, nullptr, 0, "tour: nightmare: the bar's nightmare button selected"});
        // The same button as in the step before, now already selected, opens the dungeon. This is
        // why the selecting step must not be dropped.
        stops.push_back({"Dungeon/DungeonNightmareMain", barButton, false, popupShown, nullptr, false, nullptr});
        // The stage is not entered: the stop after this one goes back from the lobby. It has no
        // closing step because the return is a labelled step of its own.
        stops.push_back({"Dungeon/NightmareDungeonLobby",
                         [popup] { return popup() != nullptr ? RefOf(popup(), popup()->ChallengeButton) : nullptr; }, false,
                         [h] { return TopMenuOf<UI::NightmareDungeonLobby>(h) != nullptr && Settled(h); }, nullptr, false, nullptr});
        // The fixture account has no nightmare party (and its default party's archer is banned by
        // the fixture ladder): the tour leaves the lobby by the back key; NightmareClientTest
        // fights the stage.
        stops.push_back({"", nullptr, true, popupShown, nullptr, false, nullptr, 0, "tour: nightmare: back to the popup"});
        // Closes the popup with its button; mapShown then demands that no menu is left, so a popup
        // that is still closing does not pass.
        stops.push_back({"", [popup] { return popup() != nullptr ? RefOf(popup(), popup()->CloseButton) : nullptr; }, false, mapShown, nullptr,
                         false, nullptr, 0, "tour: nightmare: back to the map"});
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; },
                         nullptr, false, nullptr});
    }

    {
        // The incident dungeons from the expedition bar's first button (a first tap selects, a
        // second opens the incident menu); the gold incident's lobby, its battle fought to the
        // victory result, the auto-finish popup over the record just made, whose finish uses the
        // last play, and then the refill popup; the back key and the close buttons lead back.
        auto worldMap = [] { return UI::WorldMap::NewWorldMap::Active(); };
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        auto mapShown = [h] { return WorldMapShown(h, true); };
        auto barButton = [worldMap]() -> Engine::SceneObject* {
            UI::WorldMap::NewWorldMap* map = worldMap();
            return map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel/DungeonButton_0") : nullptr;
        };
        auto menu = [h] { return TopMenuOf<UI::Incident::IncidentDungeonMenu>(h); };
        auto menuShown = [h, menu] { return menu() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
        // The lobby is one class for the gold, crystal and essence rooms, so this lookup and
        // subShown serve the later loop as well.
        auto lobby = [h] { return TopMenuOf<UI::Incident::IncidentDungeonLobby>(h); };
        auto subShown = [h, lobby] { return lobby() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
        auto battle = [h] { return TopMenuOf<UI::Incident::IncidentDpsBattleUI>(h); };
        // Asks for the common base of the victory results, which lets the same lambda find the
        // result of each kind of room.
        auto victory = [h] { return TopModalOf<UI::Incident::IncidentBattleVictoryResultBase>(h); };
        auto mopup = [h] { return TopModalOf<UI::Incident::AutoFinishIncidentDungeonPopup>(h); };
        auto charge = [h] { return TopModalOf<UI::Incident::RefillTicketPopup>(h); };
        // An account without a gold incident party cannot start a run (nor make the record the
        // auto finish needs): the tour leaves the lobby by the back key instead.
        auto noParty = [] {
            World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Current().world;
            return world == nullptr || world->GetUserParty("IncidentDps") == nullptr;
        };
        stops.push_back({"", [tabButton] { return tabButton("Expedition"); }, false, mapShown, nullptr, false, nullptr, 0, "tour: incident: the map"});
        stops.push_back({"", barButton, false,
                         [worldMap, mapShown] {
                             UI::WorldMap::NewWorldMap* map = worldMap();
                             Engine::SceneObject* list = map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel") : nullptr;
                             auto* carousel = list != nullptr ? list->GetComponent<UI::AutoFocusingGameObjectListPanel>() : nullptr;
                             return mapShown() && carousel != nullptr && carousel->animationEnd;
                         },
                         nullptr, false, nullptr, 0, "tour: incident: the bar's incident button selected"});
        // Left open as the place to which the lobby of each room returns. The CloseButton near the
        // end of the block is what closes it.
        stops.push_back({"Dungeon/Dungeon", barButton, false, menuShown, nullptr, false, nullptr});
        // The lobby counts once it shows opponents, so the picture is not of an empty stage. This
        // stop has no skip: an account without a party can still open the lobby, and only the
        // fight is left out.
        stops.push_back({"Dungeon/DungeonSub", [menu] { return menu() != nullptr ? RefOf(menu(), menu()->DpsDungeonButton) : nullptr; }, false,
                         [lobby, subShown] { return subShown() && lobby()->ShownOpponents() > 0; }, nullptr, false, nullptr});
        // The give-up button in view is used as the sign that the battle screen is ready. Settled
        // adds the wait for the party panel's cards. The battle is not left here; it runs on into
        // the next stop.
        stops.push_back({"Incident/IncidentDpsBattle", [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EnterButton) : nullptr; }, false,
                         [h, battle] {
                             UI::Incident::IncidentDpsBattleUI* b = battle();
                             Engine::SceneObject* giveUp = b != nullptr ? RefOf(b, b->GiveUpButton) : nullptr;
                             return giveUp != nullptr && giveUp->activeInHierarchy() && Settled(h);
                         },
                         nullptr, false, nullptr});
        // Sets the reason on the stop just pushed, so this line has to follow its push_back
        // directly. A stop put between the two would take over the skip, and the fight would lose
        // it.
        stops.back().skip = noParty;
        // The gold run is fought to its end; the result's buttons show after a moment.
        stops.push_back({"Incident/IncidentDpsBattleVictoryResult", nullptr, false,
                         [h, victory] {
                             UI::Incident::IncidentBattleVictoryResultBase* r = victory();
                             Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                             return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
                         },
                         [victory] { return victory() != nullptr ? RefOf(victory(), victory()->homeButton) : nullptr; }, false, subShown});
        stops.back().skip = noParty;
        // Needs the record that the fight just made, and so must come after it. It is shown once
        // the popup lists rewards, which is later than its appearance.
        stops.push_back({"Dungeon/DungeonMopupPopup", [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->AutoFinishButton) : nullptr; },
                         false, [h, mopup] { return mopup() != nullptr && !mopup()->ShownRewards().empty() && Settled(h); }, nullptr, false, nullptr});
        stops.back().skip = noParty;
        // Finishing is seen in two signs at once: the popup is gone and another modal has come in
        // its place. Testing only for the first would also pass in the moment between them, when
        // the rewards are still to come.
        stops.push_back({"", [mopup] { return mopup() != nullptr ? RefOf(mopup(), mopup()->AutoFinishButton) : nullptr; }, false,
                         [h, mopup] { return mopup() == nullptr && TopModalOf<UI::ModalUI>(h) != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: incident: a play finished without a battle"});
        stops.back().skip = noParty;
        // Closes the rewards by the back key, back to the lobby. It is a step of its own and not
        // the closing part of the one before, whose path is empty.
        stops.push_back({"", nullptr, true, subShown, nullptr, false, nullptr, 0, "tour: incident: the rewards closed"});
        stops.back().skip = noParty;
        // The same lobby now offers the refill, as the auto finish has used the last play. The
        // popup counts only when it has a price to show; it is then closed without paying.
        stops.push_back({"Dungeon/DungeonChargePopup", [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->RefillButton) : nullptr; }, false,
                         [h, charge] { return charge() != nullptr && charge()->ShownPrice().has_value() && Settled(h); },
                         [charge] { return charge() != nullptr ? RefOf(charge(), charge()->CloseButton) : nullptr; }, false, subShown});
        stops.back().skip = noParty;
        // No skip here: with or without a party the tour stands in the lobby at this point, and
        // the back key is the way to the menu for both.
        stops.push_back({"", nullptr, true, menuShown, nullptr, false, nullptr, 0, "tour: incident: back to the menu"});
        // The crystal and essence rooms (their openings are `scripts/run`'s extra tables): each
        // lobby, its battle fought to the victory result, whose home button leads back to the
        // lobby, and the back key to the menu. Passed over where the account has no party of the
        // kind or the game data no opening.
        struct OtherRoom {
            // A pointer to a member of the menu, so that one loop body can press a different
            // button for each room. It is turned into an object only when the step runs, through
            // the menu that is open then.
            Engine::ObjectRef UI::Incident::IncidentDungeonMenu::*button;
            const char* prefix;
            const char* party;
            const char* battle;
            const char* result;
        };
        for (const OtherRoom& room : {OtherRoom{&UI::Incident::IncidentDungeonMenu::SlimeDungeonButton, "inci_slime_crystal", "IncidentSlime",
                                                "Incident/IncidentSlimeBattle", "Incident/IncidentSlimeBattleVictoryResult"},
                                      OtherRoom{&UI::Incident::IncidentDungeonMenu::DefDungeonButton, "inci_def_essence", "IncidentDef",
                                                "Incident/IncidentDefenseBattle", "Incident/IncidentDefenseBattleVictoryResult"}}) {
            // Copied into strings the closures can own. `room` refers to an element of the loop's
            // temporary list, which is gone when the steps run; button and the paths are copied
            // for the same reason.
            const std::string prefix = room.prefix, party = room.party;
            // Two conditions beyond the gold room's: a party of the right kind and an opening for
            // the prefix in the game data. Either one missing passes over all stops of that room,
            // including the one that opens its lobby.
            auto unreachable = [prefix, party] {
                World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Current().world;
                return world == nullptr || world->GetUserParty(party) == nullptr || !UI::Incident::OpeningOf(*world, prefix).has_value();
            };
            auto anyBattle = [h] { return TopMenuOf<UI::Incident::IncidentBattleUIBase>(h); };
            auto button = room.button;
            // Moves into the room's lobby without a picture, since the lobby's look has been shot
            // for the gold room. The battle's stop below starts from here.
            stops.push_back({"", [menu, button] { return menu() != nullptr ? RefOf(menu(), menu()->*button) : nullptr; }, false, subShown, nullptr,
                             false, nullptr, 0, std::string("tour: incident: the ") + party + " lobby"});
            stops.back().skip = unreachable;
            // Tests through the base class of the incident battles, so one lambda fits both rooms;
            // the picture's name is what differs.
            stops.push_back({room.battle, [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EnterButton) : nullptr; }, false,
                             [h, anyBattle] {
                                 UI::Incident::IncidentBattleUIBase* b = anyBattle();
                                 Engine::SceneObject* giveUp = b != nullptr ? RefOf(b, b->GiveUpButton) : nullptr;
                                 return giveUp != nullptr && giveUp->activeInHierarchy() && Settled(h);
                             },
                             nullptr, false, nullptr});
            stops.back().skip = unreachable;
            // The same wait as for the gold result: the panel of buttons appears after the popup
            // does, and the home button can be pressed only then.
            stops.push_back({room.result, nullptr, false,
                             [h, victory] {
                                 UI::Incident::IncidentBattleVictoryResultBase* r = victory();
                                 Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                                 return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
                             },
                             [victory] { return victory() != nullptr ? RefOf(victory(), victory()->homeButton) : nullptr; }, false, subShown});
            stops.back().skip = unreachable;
            // Has the room's skip, unlike the gold room's way back: when the room is passed over,
            // its lobby was not opened, and the back key would close the menu instead.
            stops.push_back({"", nullptr, true, menuShown, nullptr, false, nullptr, 0, std::string("tour: incident: back to the menu from ") + party});
            stops.back().skip = unreachable;
        }
        // The menu is closed by its own button, and the bare map must be back before the main tab
        // is pressed.
        stops.push_back({"", [menu] { return menu() != nullptr ? RefOf(menu(), menu()->CloseButton) : nullptr; }, false, mapShown, nullptr, false,
                         nullptr, 0, "tour: incident: back to the map"});
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; },
                         nullptr, false, nullptr});
    }

    {
        // The abyss from the expedition bar's abyss button (a first tap selects, a second opens
        // its main screen once the floor view has loaded the floor's enemies); the buff reset
        // popup, whose reset makes a buff pick due, the pick with a kind chosen, the floor's lobby
        // with its buff list, the floor's battle fought to its victory result, the next floor given
        // up, then won, and the top floor lost to its defeat result.
        auto worldMap = [] { return UI::WorldMap::NewWorldMap::Active(); };
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        auto mapShown = [h] { return WorldMapShown(h, true); };
        auto barButton = [worldMap]() -> Engine::SceneObject* {
            UI::WorldMap::NewWorldMap* map = worldMap();
            return map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel/DungeonButton_1") : nullptr;
        };
        auto menu = [h] { return TopMenuOf<UI::Abyss::AbyssMenu>(h); };
        // The floor view loads its enemies after the screen is up, so the test waits for it to
        // exist and to stop loading. It is asked anew after each buff pick and floor, when the
        // view may load again.
        auto menuShown = [h, menu] {
            UI::Abyss::AbyssMenu* m = menu();
            return m != nullptr && m->FloorView() != nullptr && !m->FloorView()->IsLoading() && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
        };
        auto pick = [h] { return TopModalOf<UI::Abyss::AbyssBattleBuffSelect>(h); };
        auto lobby = [h] { return TopMenuOf<UI::Abyss::AbyssLobby>(h); };
        auto battle = [h] { return TopMenuOf<UI::Abyss::AbyssBattleUI>(h); };
        stops.push_back({"", [tabButton] { return tabButton("Expedition"); }, false, mapShown, nullptr, false, nullptr, 0, "tour: abyss: the map"});
        stops.push_back({"", barButton, false,
                         [worldMap, mapShown] {
                             UI::WorldMap::NewWorldMap* map = worldMap();
                             Engine::SceneObject* list = map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel") : nullptr;
                             auto* carousel = list != nullptr ? list->GetComponent<UI::AutoFocusingGameObjectListPanel>() : nullptr;
                             return mapShown() && carousel != nullptr && carousel->animationEnd;
                         },
                         nullptr, false, nullptr, 0, "tour: abyss: the bar's abyss button selected"});
        // Second press on the selected button. The screen then stays open under everything in this
        // block; the lobby, the popups and the battles all come back to it.
        stops.push_back({"Dungeon/DungeonAbyssMain", barButton, false, menuShown, nullptr, false, nullptr});
        // Left open, because its own reset button is what the next step presses. The reset is
        // carried out, so the account's earlier buffs are gone after this group.
        stops.push_back({"Dungeon/ResetAbyssBuffPopup", [menu] { return menu() != nullptr ? RefOf(menu(), menu()->ResetButton) : nullptr; }, false,
                         [h] { return TopModalOf<UI::Abyss::ResetAbyssBuffPopup>(h) != nullptr && Settled(h); }, nullptr, false, nullptr});
        // The press replaces the reset popup by the buff choice. The test asks for that type of
        // popup on top, not for the absence of the first one.
        stops.push_back({"",
                         [h] {
                             auto* reset = TopModalOf<UI::Abyss::ResetAbyssBuffPopup>(h);
                             return reset != nullptr ? RefOf(reset, reset->ResetButton) : nullptr;
                         },
                         false, [h, pick] { return pick() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: abyss: the buffs reset, a pick due"});
        // Chooses the first toggle in the list and then demands that the chosen kind is "TNK". The
        // two must agree: if the first toggle stood for another kind, this stop would wait in
        // vain.
        stops.push_back({"Room/AbyssBattleBuffSelect",
                         [pick]() -> Engine::SceneObject* {
                             auto* p = pick();
                             Engine::SceneObject* t = p != nullptr && !p->BuffToggles.empty() ? RefOf(p, p->BuffToggles.front()) : nullptr;
                             return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
                         },
                         false, [h, pick] { return pick() != nullptr && pick()->SelectedBuffType() == "TNK" && Settled(h); }, nullptr, false, nullptr});
        // Confirms the choice and waits for the menu to be settled with no modal, which includes
        // the floor view having loaded.
        stops.push_back({"", [pick] { return pick() != nullptr ? RefOf(pick(), pick()->SelectButton) : nullptr; }, false, menuShown, nullptr, false,
                         nullptr, 0, "tour: abyss: the buff picked"});
        // Enters the floor's lobby. What follows depends on the account's party: with one the tour
        // fights from here, without one it goes back.
        stops.push_back({"Dungeon/DungeonAbyss", [menu] { return menu() != nullptr ? RefOf(menu(), menu()->ChallengeButton) : nullptr; }, false,
                         [h, lobby] { return lobby() != nullptr && Settled(h); }, nullptr, false, nullptr});
        // Opened and left while the lobby stays on top of the menus. The closing test asks for the
        // lobby again, since the popup's end alone would not show that the back key spared it.
        stops.push_back({"Dungeon/DungeonBuffNuffPopupNew",
                         [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->OpenAbyssBuffInfoPopupButton) : nullptr; }, false,
                         [h] { return TopModalOf<UI::M1DungeonEffectWindow>(h) != nullptr && Settled(h); }, nullptr, true,
                         [h, lobby] { return lobby() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h); }});
        // No control opens the buff information popup: the tour opens it over the floor's lobby.
        auto infoOpened = std::make_shared<bool>(false);
        stops.push_back({UI::Abyss::AbyssBuffInfoPopup::kTemplate, nullptr, false,
                         [h, lobby, infoOpened] {
                             // This test has a side effect: its first call on the settled lobby
                             // pushes the popup, later calls only look for it. The flag keeps it
                             // from being pushed a second time in the frames before it is on top
                             // and settled.
                             if (!*infoOpened && lobby() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h))
                                 if (UIBattle* hub = h.hub ? h.hub() : nullptr) {
                                     hub->PushModal(std::string(UI::Abyss::AbyssBuffInfoPopup::kTemplate));
                                     *infoOpened = true;
                                 }
                             return TopModalOf<UI::Abyss::AbyssBuffInfoPopup>(h) != nullptr && Settled(h);
                         },
                         [h] {
                             auto* info = TopModalOf<UI::Abyss::AbyssBuffInfoPopup>(h);
                             return info != nullptr ? RefOf(info, info->CloseButton) : nullptr;
                         },
                         false, [h, lobby] { return lobby() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h); }});
        // An account without an abyss party (the tests' fixture account) cannot start a floor:
        // the tour leaves the lobby by the back key instead.
        auto noParty = [] {
            World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Current().world;
            return world == nullptr || world->GetUserParty("Abyss") == nullptr;
        };
        stops.push_back({"", nullptr, true, menuShown, nullptr, false, nullptr, 0, "tour: abyss: back from the lobby"});
        // The reverse of the fight's reason. An account with a party stays in the lobby, from
        // which the first fight starts; one without goes back to the menu, and the stops of the
        // fights are passed over.
        stops.back().skip = [noParty] { return !noParty(); };
        // The stops of a floor's fight: passed over without an abyss party.
        auto partyStop = [&stops, noParty](TourStop stop) {
            stop.skip = noParty;
            stops.push_back(std::move(stop));
        };
        // Used for each of the floors fought in this block, as the screen's type is the same for
        // them; the labels tell the steps apart.
        auto battleShown = [h, battle] {
            UI::Abyss::AbyssBattleUI* b = battle();
            Engine::SceneObject* giveUp = b != nullptr ? RefOf(b, b->GiveUpButton) : nullptr;
            return giveUp != nullptr && giveUp->activeInHierarchy() && Settled(h);
        };
        auto victory = [h] { return TopModalOf<UI::Abyss::AbyssBattleVictoryResult>(h); };
        // Presses enter in the lobby that the earlier stop left open. There is no closing step, as
        // the battle is to run until its result.
        partyStop({"Room/AbyssBattle", [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EnterButton) : nullptr; }, false,
                   battleShown, nullptr, false, nullptr});
        // The floor is fought to its end; the result's buttons show after a moment.
        partyStop({"Room/AbyssBattleVictoryResult", nullptr, false,
                   [h, victory] {
                       UI::Abyss::AbyssBattleVictoryResult* r = victory();
                       Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                       return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
                   },
                   [victory] { return victory() != nullptr ? RefOf(victory(), victory()->homeButton) : nullptr; }, false, menuShown});
        // Makes a stop and returns it without adding it. It has no path and so no picture: the
        // lobby was shot for the first floor. The menu's challenge button leads to whichever floor
        // is next for the account.
        auto floorLobby = [menu, lobby, h](const char* label) {
            return TourStop{"", [menu] { return menu() != nullptr ? RefOf(menu(), menu()->ChallengeButton) : nullptr; }, false,
                            [h, lobby] { return lobby() != nullptr && Settled(h); }, nullptr, false, nullptr, 0, label};
        };
        // The second half of the pair: from the lobby into the battle. The two are used together
        // before every later fight, in this order.
        auto floorBattle = [lobby, battleShown](const char* label) {
            return TourStop{"", [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EnterButton) : nullptr; }, false, battleShown,
                            nullptr, false, nullptr, 0, label};
        };
        // The give-up road: the next floor entered, the battle's give-up button opens the pause
        // popup, whose give-up ends the battle without a defeat result; the finish reply closes
        // the screen.
        auto pause = [h] { return TopModalOf<UI::Field::EntryBattlePausePopup>(h); };
        partyStop(floorLobby("tour: abyss: the next floor's lobby"));
        partyStop(floorBattle("tour: abyss: the next floor's battle"));
        // Pressed while the battle is going on, so the order of the steps matters: after the
        // result has come there is no battle to pause.
        partyStop({"EntryBattle/EntryBattlePausePopup",
                   [battle] { return battle() != nullptr ? RefOf(battle(), battle()->GiveUpButton) : nullptr; }, false,
                   [h, pause] { return pause() != nullptr && Settled(h); }, nullptr, false, nullptr});
        // The battle screen must be gone, the menu on top and no modal up. The last part is what
        // shows that giving up brings no defeat result.
        partyStop({"", [pause] { return pause() != nullptr ? RefOf(pause(), pause()->GiveUpButton) : nullptr; }, false,
                   [h, battle, menu] {
                       return battle() == nullptr && menu() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
                   },
                   nullptr, false, nullptr, 0, "tour: abyss: the floor given up, no defeat result"});
        // The given-up floor fought again and won; then the top floor (far too strong for the
        // party in the run's game data, tests/fixtures/expedition/AbyssStrongFloor.json) lost:
        // its defeat result's home ends the battle, and the finish reply closes the screen and
        // the result.
        partyStop(floorLobby("tour: abyss: the given-up floor's lobby"));
        partyStop(floorBattle("tour: abyss: the given-up floor's battle"));
        // The victory of this floor is only passed through: without a template path no picture is
        // taken, while the closer still presses home. The label names the step in place of the
        // path.
        partyStop({"", nullptr, false,
                   [h, victory] {
                       UI::Abyss::AbyssBattleVictoryResult* r = victory();
                       Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                       return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
                   },
                   [victory] { return victory() != nullptr ? RefOf(victory(), victory()->homeButton) : nullptr; }, false, menuShown, 0,
                   "tour: abyss: the given-up floor won"});
        auto defeat = [h] { return TopModalOf<UI::Abyss::AbyssBattleDefeatResult>(h); };
        // Relies on the floor before having been won: that makes the next challenge the strong
        // one. Without that win the defeat waited for below would not come.
        partyStop(floorLobby("tour: abyss: the strong floor's lobby"));
        partyStop(floorBattle("tour: abyss: the strong floor's battle"));
        // Like the victory stop with another result type. Its closing test also asks that the
        // battle screen is gone, because the result and the screen are closed together by the
        // reply.
        partyStop({"Room/AbyssBattleDefeatResult", nullptr, false,
                   [h, defeat] {
                       UI::Abyss::AbyssBattleDefeatResult* r = defeat();
                       Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                       return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
                   },
                   [defeat] { return defeat() != nullptr ? RefOf(defeat(), defeat()->homeButton) : nullptr; }, false,
                   [h, battle, menuShown] { return battle() == nullptr && menuShown(); }});
        // Works from the menu for accounts with and without a party, as both end there, and so it
        // carries no skip.
        stops.push_back({"", [menu] { return menu() != nullptr ? RefOf(menu(), menu()->BackButton) : nullptr; }, false, mapShown, nullptr, false,
                         nullptr, 0, "tour: abyss: back to the map"});
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; },
                         nullptr, false, nullptr});
    }

    {
        // The assault and then the clash from the expedition bar's buttons (a first tap selects,
        // a second presses the active gate): the entry window, its region's debuff popup (left by
        // the back key), the lobby, and the room fought twice from party management: lost with
        // one hero to its defeat result, then won with the full party to its victory result;
        // the lobby's back key leads back to the map. A lost room stays to be fought; the
        // assault won opens the clash. An account that has not reached the rooms' unlock, or has
        // no party for them (the tests' fixture account), passes over them.
        using namespace UI::AssaultClash;
        auto worldMap = [] { return UI::WorldMap::NewWorldMap::Active(); };
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        auto mapShown = [h] { return WorldMapShown(h, true); };
        // Takes the mode as an argument so that both rooms share it. The unlock is asked first by
        // a name that depends on mode.clash, then the party by the mode's own id; a missing world
        // counts as unreachable.
        auto unreachable = [](const Mode& mode) {
            World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Current().world;
            return world == nullptr || !World::IsUnlocked(*world, mode.clash ? "dungeon_clash" : "dungeon_assault") ||
                   world->GetUserParty(mode.partyID) == nullptr;
        };
        // Opens the map even if both rooms are going to be passed over. It has no skip, and the
        // last step of the block brings the lobby back in either case.
        stops.push_back({"", [tabButton] { return tabButton("Expedition"); }, false, mapShown, nullptr, false, nullptr, 0,
                         "tour: assault and clash: the map"});
        // The assault has to stand first in this list, since winning it opens the clash. The
        // closures keep the pointer `mode` and read it when the steps run, so what the two
        // functions return must still exist by then.
        for (const Mode* mode : {&AssaultMode(), &ClashMode()}) {
            const std::string side = mode->clash ? "clash" : "assault";
            // Binds the mode to the test and is handed to the stops of this side. For the clash it
            // is asked only when its stops are reached, which is after the assault was won.
            auto skip = [unreachable, mode] { return unreachable(*mode); };
            // The path depends on the side: DungeonButton_3 for the clash, DungeonButton_2 for the
            // assault.
            auto barButton = [worldMap, mode]() -> Engine::SceneObject* {
                UI::WorldMap::NewWorldMap* map = worldMap();
                const char* path = mode->clash ? "ExpectationMenuBar/ButtonListPanel/DungeonButton_3" : "ExpectationMenuBar/ButtonListPanel/DungeonButton_2";
                return map != nullptr ? map->gameObject()->Find(path) : nullptr;
            };
            auto window = [h] { return TopMenuOf<AssaultClashEntryWindow>(h); };
            auto lobby = [h] { return TopMenuOf<AssaultClashLobby>(h); };
            auto battle = [h] { return TopMenuOf<AssaultClashBattleUI>(h); };
            auto victory = [h] { return TopModalOf<AssaultClashVictoryResult>(h); };
            auto windowShown = [h, window] { return window() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
            // Would fail on a button that is already selected: the press would open the window,
            // and the test for a map without menus would not pass. The skip below covers that
            // case.
            stops.push_back({"", barButton, false,
                             [worldMap, mapShown] {
                                 UI::WorldMap::NewWorldMap* map = worldMap();
                                 Engine::SceneObject* list = map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel") : nullptr;
                                 auto* carousel = list != nullptr ? list->GetComponent<UI::AutoFocusingGameObjectListPanel>() : nullptr;
                                 return mapShown() && carousel != nullptr && carousel->animationEnd;
                             },
                             nullptr, false, nullptr, 0, "tour: " + side + ": the bar's button selected",
                             // The assault won selects the clash on the bar: its first press opens it.
                             [skip, worldMap, mode] {
                                 // The bar is asked for its selected type when the step is
                                 // reached. If the side is already selected the step is left out,
                                 // and the next stop's single press opens the window.
                                 UI::WorldMap::NewWorldMap* map = worldMap();
                                 Engine::SceneObject* o = map != nullptr ? map->gameObject()->Find("ExpectationMenuBar") : nullptr;
                                 auto* bar = o != nullptr ? o->GetComponent<UI::Dungeon::ExpectationMenuBar>() : nullptr;
                                 const auto type = mode->clash ? UI::EExpectaionType::CLASH : UI::EExpectaionType::ASSAULT;
                                 return skip() || (bar != nullptr && bar->SelectedType() == type);
                             }});
            // The empty string stands in the label's place so that the skip after it can be given;
            // an empty label leaves the step named by its path.
            stops.push_back({mode->entryWindow, barButton, false, windowShown, nullptr, false, nullptr, 0, "", skip});
            // The debuff popup belongs to the region shown in the window. The back key closes it,
            // and windowShown makes sure the window itself was not closed along with it.
            stops.push_back({mode->debuffPopup, [window] { return window() != nullptr ? RefOf(window(), window()->DebuffButton) : nullptr; }, false,
                             [h] { return TopModalOf<AssaultClashDebuffInfoPopup>(h) != nullptr && Settled(h); }, nullptr, true, windowShown, 0, "",
                             skip});
            // Shown once at least one group is laid out in the lobby. The lobby stays open under
            // party management and both battles, and the back key at the end of the loop body
            // closes it.
            stops.push_back({mode->lobby, [window] { return window() != nullptr ? RefOf(window(), window()->EnterButton) : nullptr; }, false,
                             [h, lobby] { return lobby() != nullptr && lobby()->GroupShown() > 0 && Settled(h); }, nullptr, false, nullptr, 0, "",
                             skip});
            // The clash lobby lists the select's candidates, among them a reward bundle: its icon
            // opens the list of what the bundle may hold, closed by the back key.
            if (mode->clash) {
                auto lobbyShownNow = [h, lobby] { return lobby() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
                // Looks through the icons in the lobby's reward grid for one with the bundle's id.
                // Any other reward would open a different popup, so the first icon is not good
                // enough here.
                auto bundleIcon = [lobby]() -> Engine::SceneObject* {
                    AssaultClashLobby* l = lobby();
                    Engine::SceneObject* grid = l != nullptr ? RefOf(l, l->RewardIconGrid) : nullptr;
                    if (grid == nullptr) return nullptr;
                    for (auto* icon : grid->GetComponentsInChildren<UI::Icons::ItemIcon>(false))
                        if (icon->ItemID == "RBD_ROYAL") return icon->gameObject();
                    return nullptr;
                };
                // Lies inside the clash's branch, since the assault's lobby is not expected to
                // show this bundle. The back key returns to the lobby, where party management is
                // opened next.
                stops.push_back({"Dungeon/DungeonRandomRewardPopup", bundleIcon, false,
                                 [h] { return TopModalOf<UI::DungeonCommon::DungeonRandomRewardPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                                 lobbyShownNow, 0, "", skip});
            }
            auto battleShown = [h, battle] {
                AssaultClashBattleUI* b = battle();
                Engine::SceneObject* giveUp = b != nullptr ? RefOf(b, b->GiveUpButton) : nullptr;
                return giveUp != nullptr && giveUp->activeInHierarchy() && Settled(h);
            };
            // The room lost first: party management from the lobby, every member but the first
            // taken out, the room entered from there with that one hero (the lobby stays under
            // the battle); the defeat result's home ends the battle and the finish reply closes
            // the screen and the result, back to the lobby.
            auto manage = [h] { return TopMenuOf<UI::Party::ManageParty>(h); };
            // The members in the places the player has open (those that fight); a member in a
            // locked place stays where it is.
            auto members = [manage] {
                std::vector<std::string> out;
                if (UI::Party::ManageParty* m = manage()) {
                    const auto& guids = m->partyUnitGuids();
                    for (std::size_t i = 0; i < guids.size(); ++i)
                        if (!guids[i].empty() && m->IsPositionUnlocked(i)) out.push_back(guids[i]);
                }
                return out;
            };
            // The party the lobby gave party management first (the full one).
            auto full = std::make_shared<std::vector<std::string>>();
            auto lobbyBack = [h, lobby] { return lobby() != nullptr && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
            // A result's screenshot once its buttons show; its home ends the battle, back to the lobby.
            auto resultStop = [&stops, h, battle, lobbyBack, skip](const std::string& path, auto result) {
                stops.push_back({path, nullptr, false,
                                 [h, result] {
                                     auto* r = result();
                                     Engine::SceneObject* buttons = r != nullptr ? RefOf(r, r->buttonPanel) : nullptr;
                                     return buttons != nullptr && buttons->activeInHierarchy() && Settled(h);
                                 },
                                 [result] { return result() != nullptr ? RefOf(result(), result()->homeButton) : nullptr; }, false,
                                 [battle, lobbyBack] { return battle() == nullptr && lobbyBack(); }, 0, "", skip});
            };
            auto editParty = [lobby] { return lobby() != nullptr ? RefOf(lobby(), lobby()->EditPartyButton) : nullptr; };
            // Remembers the members at the first moment the menu is settled and has some. The
            // check for an empty list keeps a later call from overwriting it, and the step waits
            // if the party has not arrived yet.
            stops.push_back({"", editParty, false,
                             [h, manage, members, full] {
                                 if (manage() == nullptr || !Settled(h)) return false;
                                 if (full->empty()) *full = members();
                                 return !full->empty();
                             },
                             nullptr, false, nullptr, 0, "tour: " + side + ": party management for the room", skip});
            // One stop per member taken out: the last member card in the slots, until one is left.
            constexpr int kMostMembers = 12;
            for (int k = 1; k < kMostMembers; ++k) {
                // Collects the cards that can be taken out and gives the last of them. With a
                // single card left it gives null, so that the last hero stays even if the opener
                // is asked once more.
                auto lastMember = [manage]() -> Engine::SceneObject* {
                    UI::Party::ManageParty* m = manage();
                    if (m == nullptr) return nullptr;
                    std::vector<Engine::SceneObject*> cards;
                    for (std::size_t i = 0; i < m->MemberUnitCardSlots.size(); ++i) {
                        auto* slot = m->MemberSlot(i);
                        UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                        // The same rule as in `members`: a locked place does not count. If the two
                        // differed, this would take out a card whose absence the count does not
                        // notice, and the step would wait for ever smaller numbers in vain.
                        if (card != nullptr && card->UnitEid() >= 0 && m->IsPositionUnlocked(i)) cards.push_back(&card->CardObject());
                    }
                    return cards.size() > 1 ? cards.back() : nullptr;
                };
                const int left = k;
                stops.push_back({"", lastMember, false,
                                 [members, full, left] {
                                     // With a full party of five, step 1 waits for four members,
                                     // step 2 for three and step 4 for one. Step 5 would want none
                                     // and is passed over by the skip, as are the rest. The test
                                     // is "at most", so a member already gone does not hold the
                                     // step up.
                                     const int want = static_cast<int>(full->size()) - left;
                                     return want >= 1 && static_cast<int>(members().size()) <= want;
                                 },
                                 nullptr, false, nullptr, 0, "tour: " + side + ": a member taken out (" + std::to_string(k) + ")",
                                 [skip, full, left] { return skip() || static_cast<int>(full->size()) - left < 1; }});
            }
            auto defeat = [h] { return TopModalOf<AssaultClashDefeatResult>(h); };
            // Enters from party management and not from the lobby, so the party as it stands in
            // that menu is the one that fights.
            stops.push_back({"", [manage] { return manage() != nullptr ? RefOf(manage(), manage()->EnterButton) : nullptr; }, false, battleShown,
                             nullptr, false, nullptr, 0, "tour: " + side + ": the room entered with one hero", skip});
            // Expects the defeat. The lone hero has to lose: if he won, the popup would be of
            // another type and this stop would not be done.
            resultStop(mode->defeatResult, defeat);
            // Then won: party management again, the full party put back from the unit grid, and
            // the room entered from there; the victory result's home goes back to the lobby,
            // whose back key goes back to the map.
            stops.push_back({"", editParty, false, [h, manage] { return manage() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                             "tour: " + side + ": party management again", skip});
            for (int k = 1; k < kMostMembers; ++k) {
                // Finds a card in the unit grid whose hero was in the full party and is not in it
                // now. Cards without an entity or a guid are passed by. Heroes go back in the
                // grid's order, which need not be the order of their old places.
                auto missingCard = [h, manage, members, full]() -> Engine::SceneObject* {
                    UI::Party::ManageParty* m = manage();
                    const UI::Boutique::UnitCardSlotGrid* grid = m != nullptr ? m->GetUnitCardGrid() : nullptr;
                    if (grid == nullptr) return nullptr;
                    const std::vector<std::string> now = members();
                    for (UI::UnitCard::UnitCard* card : grid->GetUnitCards()) {
                        WorldEntity* e = card->GetUnitEntity();
                        if (e == nullptr || !e->hasWorldUnitGuid()) continue;
                        const std::string& guid = e->worldUnitGuid().Value;
                        if (std::find(full->begin(), full->end(), guid) == full->end() || std::find(now.begin(), now.end(), guid) != now.end())
                            continue;
                        // A card outside the reach of a click is left for a later call and the
                        // next one is tried, so a member to be put back has to be visible in the
                        // grid.
                        if (h.reachable(card->gameObject())) return card->gameObject();
                    }
                    return nullptr;
                };
                const int back = k;
                stops.push_back({"", missingCard, false,
                                 [members, full, back] {
                                     // Counts up from the one hero that stayed: step 1 waits for
                                     // two members, step 4 for five. For a party of five, step 5
                                     // would want six, which is more than the full party, so it is
                                     // passed over.
                                     const int want = 1 + back;
                                     return want <= static_cast<int>(full->size()) && static_cast<int>(members().size()) >= want;
                                 },
                                 nullptr, false, nullptr, 0, "tour: " + side + ": a member put back (" + std::to_string(k) + ")",
                                 [skip, full, back] { return skip() || 1 + back > static_cast<int>(full->size()); }});
            }
            // The picture of the battle screen is taken here, with the full party, and not at the
            // first entry.
            stops.push_back({mode->battleScreen, [manage] { return manage() != nullptr ? RefOf(manage(), manage()->EnterButton) : nullptr; }, false,
                             battleShown, nullptr, false, nullptr, 0, "", skip});
            // The room's waves are fought to their end; the result's buttons show after a moment.
            resultStop(mode->victoryResult, victory);
            // The bare map has to be back before the other side's button on the bar is pressed.
            stops.push_back({"", nullptr, true, mapShown, nullptr, false, nullptr, 0, "tour: " + side + ": back to the map from the lobby", skip});
        }
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; },
                         nullptr, false, nullptr});
    }

    {
        // The arena from the expedition bar's arena button: the new season's tier popup over the
        // arena panel (the fixture player has last season's record), the ranking board with a
        // player's defence party, the opponent board and the lobby with an opponent; the back
        // buttons lead back to the map.
        auto worldMap = [] { return UI::WorldMap::NewWorldMap::Active(); };
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        auto mapShown = [h] { return WorldMapShown(h, true); };
        auto arenaButton = [worldMap]() -> Engine::SceneObject* {
            UI::WorldMap::NewWorldMap* map = worldMap();
            return map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ArenaButton") : nullptr;
        };
        auto arena = [h] { return TopMenuOf<UI::Arena::Arena>(h); };
        // Asks for the server's answer, as the panel is on top before its season data has come.
        // The missing modal matters too, because the tier popup lies over this same panel.
        auto arenaShown = [h, arena] { return arena() != nullptr && arena()->Answered() && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr; };
        // Like Below, but it starts from a component, so the result of a menu lookup can be passed
        // in directly even when it is null.
        auto child = [](Engine::Component* c, const char* path) -> Engine::SceneObject* {
            return c != nullptr && c->gameObject() != nullptr ? c->gameObject()->Find(path) : nullptr;
        };
        auto ranking = [h] { return TopMenuOf<UI::Arena::ArenaRankingBoard>(h); };
        auto board = [h] { return TopMenuOf<UI::Arena::ArenaOpponentBoard>(h); };
        // Gives a child of the first row, or null for an empty list. The rows are handed over as
        // objects, which lets the ranking and the opponents share it.
        auto firstRow = [](const std::vector<Engine::SceneObject*>& rows, const char* path) -> Engine::SceneObject* {
            return rows.empty() ? nullptr : rows.front()->Find(path);
        };
        stops.push_back({"", [tabButton] { return tabButton("Expedition"); }, false, mapShown, nullptr, false, nullptr, 0, "tour: arena: the map"});
        // Opened by entering the arena and not by a button of its own. The closer is the popup's
        // own object: a tap on it closes it. An account with no such popup due would wait here in
        // vain.
        stops.push_back({"Arena/TierUpdatedAlarmPopup", arenaButton, false,
                         [h] { return TopModalOf<UI::Arena::ArenaTierUpdatedAlarmPopup>(h) != nullptr; },
                         [h] {
                             auto* p = TopModalOf<UI::Arena::ArenaTierUpdatedAlarmPopup>(h);
                             return p != nullptr ? p->gameObject() : nullptr;
                         },
                         false, arenaShown});
        // The arena was already reached in the stop before; this one only takes its picture now
        // that the popup is gone.
        stops.push_back({"Arena/Arena", nullptr, false, arenaShown, nullptr, false, nullptr});
        // The board is on top before its data: it must have received an answer and have rows, or
        // the next stop would have no row to press.
        stops.push_back({"Arena/ArenaRankingBoard", [arena, child] { return child(arena(), "OpenRankingBoardButton"); }, false,
                         [h, ranking] { return ranking() != nullptr && ranking()->Received() && !ranking()->Rows().empty() && Settled(h); }, nullptr,
                         false, nullptr});
        // Opens the party of the player in the first row. The closing test wants the board still
        // on top after the popup's OK button.
        stops.push_back({"Arena/PartyInfoPopup",
                         [ranking, firstRow] { return ranking() != nullptr ? firstRow(ranking()->Rows(), "PartyButton") : nullptr; }, false,
                         [h] { return TopModalOf<UI::Arena::PartyInfoPopup>(h) != nullptr && Settled(h); },
                         [h] {
                             auto* p = TopModalOf<UI::Arena::PartyInfoPopup>(h);
                             return p != nullptr ? RefOf(p, p->OKButton) : nullptr;
                         },
                         false, [h, ranking] { return TopModalOf<UI::ModalUI>(h) == nullptr && ranking() != nullptr; }});
        stops.push_back({"", [ranking, child] { return child(ranking(), "btn_back"); }, false, arenaShown, nullptr, false, nullptr, 0,
                         "tour: arena: back to the arena"});
        stops.push_back({"Arena/ArenaOpponentBoard", [arena, child] { return child(arena(), "OpenOpponentBoardButton"); }, false,
                         [h, board] { return board() != nullptr && board()->OpponentList() != nullptr && !board()->OpponentList()->Rows().empty() && Settled(h); },
                         nullptr, false, nullptr});
        // The lobby is opened from the first opponent and counts once both sides show cards, since
        // the two parties are filled separately. No fight is started.
        stops.push_back({"Arena/ArenaLobby",
                         [board, firstRow] {
                             return board() != nullptr && board()->OpponentList() != nullptr ? firstRow(board()->OpponentList()->Rows(), "ButtonChallenge") : nullptr;
                         },
                         false,
                         [h] {
                             auto* lobby = TopMenuOf<UI::Arena::ArenaLobby>(h);
                             return lobby != nullptr && lobby->UserCards() > 0 && lobby->OpponentCards() > 0 && Settled(h);
                         },
                         nullptr, false, nullptr});
        // Makes an opener for the top menu, whichever that is at the time. The three steps after
        // it press the same path in three different menus, and only the screen each one waits for
        // tells them apart.
        auto back = [h](const char* path) {
            return [h, path]() -> Engine::SceneObject* {
                UIBattle* hub = h.hub ? h.hub() : nullptr;
                UI::MenuUI* top = hub != nullptr ? hub->TopMenu() : nullptr;
                return top != nullptr && top->gameObject() != nullptr ? top->gameObject()->Find(path) : nullptr;
            };
        };
        // From the lobby to the opponents, then to the arena and then to the map: one menu per
        // step, so that a press that closes nothing is noticed at its own step.
        stops.push_back({"", back("btn_back"), false, [h, board] { return board() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: arena: back to the opponents"});
        stops.push_back({"", back("btn_back"), false, arenaShown, nullptr, false, nullptr, 0, "tour: arena: back to the arena again"});
        stops.push_back({"", back("btn_back"), false, mapShown, nullptr, false, nullptr, 0, "tour: arena: back to the map"});
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; },
                         nullptr, false, nullptr});
    }

    {
        // The missions menu from the lobby's side menu, at its daily quests; each tab by its button;
        // the back key leaves it.
        auto missions = [h] { return TopMenuOf<UI::SideMenu::Mission>(h); };
        auto inMissions = [missions](const char* path) -> Engine::SceneObject* {
            UI::SideMenu::Mission* m = missions();
            return m != nullptr ? Below(m->gameObject(), path) : nullptr;
        };
        // Makes a test for one tab: the menu must report it as the current one, and its list must
        // have at least one child. The second part waits for the rows, which are not there as soon
        // as the tab changes.
        auto tabShown = [h, missions](UI::SideMenu::EMissionTabType tab, const char* list) {
            return [h, missions, tab, list] {
                UI::SideMenu::Mission* m = missions();
                Engine::SceneObject* rows = m != nullptr ? Below(m->gameObject(), list) : nullptr;
                return Settled(h) && m != nullptr && m->CurrentTab() == tab && rows != nullptr && !rows->children().empty();
            };
        };
        stops.push_back({"Pub/Pub",
                         [h]() -> Engine::SceneObject* {
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
                             Engine::SceneObject* side = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                             return Below(side, "NormalPanel/SideMenu/Slot/Pub");
                         },
                         false, tabShown(UI::SideMenu::EMissionTabType::DAILY_QUEST, "DailyQuestRowManager/ListPanel"), nullptr, false, nullptr});
        // A tap on a daily chest not yet reached (or already taken) shows what it gives; the back
        // key closes the box.
        auto chestToShow = [inMissions]() -> Engine::SceneObject* {
            Engine::SceneObject* boardObject = inMissions("DailyQuestRowManager/QuestPointBoard");
            auto* board = boardObject != nullptr ? boardObject->GetComponent<UI::SideMenu::QuestPointBoard>() : nullptr;
            if (board == nullptr) return nullptr;
            for (const auto& panel : board->RewardChestPanels) {
                Engine::SceneObject* chest = panel.chest.Resolve(*boardObject);
                if (chest != nullptr && chest->activeInHierarchy() && panel.state != UI::SideMenu::RewardChestState::Obtainable) return chest;
            }
            return nullptr;
        };
        stops.push_back({"Pub/MissionQuestReward_Tooltip", chestToShow, false,
                         [h] { return TooltipOpen(h); }, nullptr, true,
                         [h, daily = tabShown(UI::SideMenu::EMissionTabType::DAILY_QUEST, "DailyQuestRowManager/ListPanel")] {
                             return !TooltipOpen(h) && daily();
                         }});
        // The three other tabs follow from the same open menu. The part after "Pub/Pub" names the
        // picture only; the tab is known by its type and its own row manager.
        stops.push_back({"Pub/Pub/Weekly", [inMissions] { return inMissions("Tabs/WeeklyTabButton"); }, false,
                         tabShown(UI::SideMenu::EMissionTabType::WEEKLY_QUEST, "WeeklyQuestRowManager/ListPanel"), nullptr, false, nullptr});
        stops.push_back({"Pub/Pub/Achievement", [inMissions] { return inMissions("Tabs/AchievementTabButton"); }, false,
                         tabShown(UI::SideMenu::EMissionTabType::ACHIEVEMENT, "AchievementRowManager/ListPanel"), nullptr, false, nullptr});
        stops.push_back({"Pub/Pub/GreatAchievement", [inMissions] { return inMissions("Tabs/GreatAchievementTabButton"); }, false,
                         tabShown(UI::SideMenu::EMissionTabType::GREAT_ACHIEVEMENT, "GreatAchievementRowManager/ListPanel"), nullptr, false,
                         nullptr});
        stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
        // The inventory from the side menu's bag; a value box's use popup and a material's
        // information popup open from their icons; the back key leaves it.
        auto inventory = [h] { return TopMenuOf<UI::SideMenu::UIInventroy>(h); };
        // Finds an icon by the item's id below the scroll content, so the stops do not depend on
        // the order in which items are listed. Without that item in the account the result is
        // null.
        auto iconOf = [inventory](const char* itemID) -> Engine::SceneObject* {
            UI::SideMenu::UIInventroy* inv = inventory();
            Engine::SceneObject* content = inv != nullptr ? Below(inv->gameObject(), "GridView/Viewport/Content") : nullptr;
            // A lambda cannot name itself, so the recursion goes through a std::function. It
            // captures by reference, which is sound here as it is used up before iconOf returns.
            std::function<Engine::SceneObject*(Engine::SceneObject*)> find = [&](Engine::SceneObject* o) -> Engine::SceneObject* {
                if (o == nullptr || !o->activeInHierarchy()) return nullptr;
                if (auto* icon = o->GetComponent<UI::Icons::ItemIcon>(); icon != nullptr && icon->ItemID == itemID) return o;
                for (const auto& child : o->children())
                    if (Engine::SceneObject* hit = find(child.get())) return hit;
                return nullptr;
            };
            return find(content);
        };
        // Also asks for items in the list. It closes each popup's stop and so has to exclude
        // modals, or it would already pass while the popup is still open.
        auto inventoryShown = [h, inventory] {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            return Settled(h) && inventory() != nullptr && hub != nullptr && hub->TopModal() == nullptr && inventory()->Count() > 0;
        };
        stops.push_back({"Inven/Inventory",
                         [h]() -> Engine::SceneObject* {
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
                             Engine::SceneObject* side = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                             return Below(side, "NormalPanel/SideMenu/Slot/Inventory");
                         },
                         false, inventoryShown, nullptr, false, nullptr});
        // Each item kind opens a popup type of its own, and the item ids here are chosen for their
        // kind. The popup is cancelled, so the box is not used up.
        stops.push_back({"Inven/InventoryCurrencyPopup", [iconOf] { return iconOf("vb_gold_small"); }, false,
                         [h] { return Settled(h) && TopModalOf<UI::SideMenu::UIInventoryCurruncyItemPopup>(h) != nullptr; },
                         [h] {
                             auto* popup = TopModalOf<UI::SideMenu::UIInventoryCurruncyItemPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->m_kCancelButton) : nullptr;
                         },
                         false, inventoryShown});
        // This popup only informs; its confirm button closes it and uses nothing.
        stops.push_back({"Inven/InventoryUnavailablePopup", [iconOf] { return iconOf("HOLY_BRANCH"); }, false,
                         [h] { return Settled(h) && TopModalOf<UI::SideMenu::UIInventoryItemInfoPopup>(h) != nullptr; },
                         [h] {
                             auto* popup = TopModalOf<UI::SideMenu::UIInventoryItemInfoPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->m_kConfirmButton) : nullptr;
                         },
                         false, inventoryShown});
        // The item popups of hero shards, an enchant item and a box of choice from their icons,
        // and the sale of a stored relic stack from its icon; each closed by its own button.
        stops.push_back({"Inven/InventoryAvailablePopup", [iconOf] { return iconOf("GP_HERO"); }, false,
                         [h] { return Settled(h) && TopModalOf<UI::SideMenu::UIInventoryAccumulateItemPopup>(h) != nullptr; },
                         [h] {
                             auto* popup = TopModalOf<UI::SideMenu::UIInventoryAccumulateItemPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->m_kCancelButton) : nullptr;
                         },
                         false, inventoryShown});
        stops.push_back({"Inven/InventorySoulDetailPopup", [iconOf] { return iconOf("MC_GOBLIN"); }, false,
                         [h] { return Settled(h) && TopModalOf<UI::SideMenu::UInventorySoulDetailInfoPopup>(h) != nullptr; },
                         [h] {
                             auto* popup = TopModalOf<UI::SideMenu::UInventorySoulDetailInfoPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->m_kCancelButton) : nullptr;
                         },
                         false, inventoryShown});
        auto choiceBox = [h] { return TopModalOf<UI::SideMenu::UIMultipleChoiceRewardPopup>(h); };
        // Wants exactly three choices in the box, as the game data of the run gives this item. It
        // stays open while counts are chosen in it.
        stops.push_back({"Inven/MultipleChoiceRewardBoxSingular", [iconOf] { return iconOf("SEL_CHEST"); }, false,
                         [h, choiceBox] { return Settled(h) && choiceBox() != nullptr && choiceBox()->Rows().size() == 3; }, nullptr, false, nullptr});
        // Two boxes on the first choice, one on the second.
        auto plusOf = [choiceBox](std::size_t row) -> Engine::SceneObject* {
            auto* box = choiceBox();
            return box != nullptr && box->Rows().size() > row ? Below(box->Rows()[row]->gameObject(), "CountControl/PlusButton") : nullptr;
        };
        // Makes a test for an exact total. As it is an equality, a press too many would not pass
        // for the number wanted.
        auto chosen = [h, choiceBox](int total) {
            return [h, choiceBox, total] { return Settled(h) && choiceBox() != nullptr && choiceBox()->GetTotalSelectRewardCount() == total; };
        };
        // Presses the first choice's plus twice, waiting for totals of 1 and then 2. The wait
        // between them makes sure that the first press was counted before the second is made.
        for (int total : {1, 2}) {
            TourStop plus{"", [plusOf] { return plusOf(0); }, false, chosen(total), nullptr, false, nullptr};
            plus.label = "a box on the first choice";
            stops.push_back(plus);
        }
        // The third press goes to the second choice, so the total is 2 + 1 = 3 and the picture
        // shows two chosen rows. The closer is the close button: nothing is taken from the box.
        stops.push_back({"Inven/MultipleChoiceRewardBoxSingular/Chosen", [plusOf] { return plusOf(1); }, false, chosen(3),
                         [choiceBox]() -> Engine::SceneObject* {
                             auto* box = choiceBox();
                             return box != nullptr ? RefOf(box, box->m_kCloseButton) : nullptr;
                         },
                         false, inventoryShown});
        // The same search as iconOf for another icon type, whose id is nested in a relic id. It
        // has its own function because the component asked for differs.
        auto relicIcon = [inventory]() -> Engine::SceneObject* {
            UI::SideMenu::UIInventroy* inv = inventory();
            Engine::SceneObject* content = inv != nullptr ? Below(inv->gameObject(), "GridView/Viewport/Content") : nullptr;
            std::function<Engine::SceneObject*(Engine::SceneObject*)> find = [&](Engine::SceneObject* o) -> Engine::SceneObject* {
                if (o == nullptr || !o->activeInHierarchy()) return nullptr;
                if (auto* icon = o->GetComponent<UI::Icons::ColdRelicIcon>(); icon != nullptr && icon->ColdRelicID.relicID == "RLC_1003") return o;
                for (const auto& child : o->children())
                    if (Engine::SceneObject* hit = find(child.get())) return hit;
                return nullptr;
            };
            return find(content);
        };
        // The relic's detail, its sell button opening the sale over it; the sale closed, then the
        // detail.
        auto relicDetail = [h] { return TopModalOf<UI::Gear::RelicDetailInfoPopup>(h); };
        // Left open, as the sale is opened from it. Both are modals: while the sale is up,
        // relicDetail answers null, for it sees only the top one.
        stops.push_back({UI::Gear::RelicDetailInfoPopup::kTemplate, relicIcon, false, [h, relicDetail] { return Settled(h) && relicDetail() != nullptr; },
                         nullptr, false, nullptr});
        // Closed without selling. The relic's detail must be the top modal again, which the next
        // step needs in order to find its close button.
        stops.push_back({"Inven/InventorySellPopup",
                         [relicDetail]() -> Engine::SceneObject* {
                             auto* detail = relicDetail();
                             return detail != nullptr ? RefOf(detail, detail->SellButton) : nullptr;
                         },
                         false, [h] { return Settled(h) && TopModalOf<UI::SideMenu::InventoryItemSellPopup>(h) != nullptr; },
                         [h] {
                             auto* popup = TopModalOf<UI::SideMenu::InventoryItemSellPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->m_kCloseButton) : nullptr;
                         },
                         false, [h, relicDetail] { return Settled(h) && relicDetail() != nullptr; }});
        // Built by name so that its label can be set; without the label it would be reported as a
        // return to the lobby, while it ends in the inventory.
        TourStop closeDetail{"",
                             [relicDetail]() -> Engine::SceneObject* {
                                 auto* detail = relicDetail();
                                 return detail != nullptr ? RefOf(detail, detail->CloseButton) : nullptr;
                             },
                             false, inventoryShown, nullptr, false, nullptr};
        closeDetail.label = "the relic detail closed";
        stops.push_back(closeDetail);
        stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
    }

    {
        // The beginner's quest from the side menu's record button at the event's current day, its
        // second day by its day button; the back key leaves it.
        auto quest = [h] { return TopMenuOf<UI::SideMenu::BeginnersQuest>(h); };
        // Makes a test for one day of the event: the menu must stand at that day and have rows.
        // The first stop uses it with day 1, so the account's event has to be on its first day.
        auto dayShown = [h, quest](int day) {
            return [h, quest, day] {
                UI::SideMenu::BeginnersQuest* q = quest();
                return Settled(h) && q != nullptr && q->Day() == day && !q->Rows().empty();
            };
        };
        stops.push_back({"Pub/BeginnerWelcomeQuest",
                         [h]() -> Engine::SceneObject* {
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
                             Engine::SceneObject* side = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                             return Below(side, "NormalPanel/SideMenu/Slot/Record");
                         },
                         false, dayShown(1), nullptr, false, nullptr});
        // Changes the day inside the open menu; the path with "/Day2" names the second picture of
        // the same template.
        stops.push_back({"Pub/BeginnerWelcomeQuest/Day2",
                         [quest]() -> Engine::SceneObject* {
                             UI::SideMenu::BeginnersQuest* q = quest();
                             return q != nullptr ? Below(q->gameObject(), "DayButtonList/Day2/ButtonPanel/Touch") : nullptr;
                         },
                         false, dayShown(2), nullptr, false, nullptr});
        stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
    }

    {
        // The event entry menu from the side menu's event button; the attendance and the
        // connected-time popups from their rows, each closed by the back key; the back key leaves.
        auto menu = [h] { return TopMenuOf<UI::SideMenu::UIEventEntryMenu>(h); };
        // The row of the seven-day event is taken as the sign that the menu has its events. It is
        // asked again after each popup, and the missing modal then shows that the popup was
        // closed.
        auto menuShown = [h, menu] {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            return Settled(h) && menu() != nullptr && hub != nullptr && hub->TopModal() == nullptr &&
                   menu()->HasRow(UI::SideMenu::EEventType::SEVEN_DAY_ACCESS);
        };
        auto inMenu = [menu](const char* path) -> Engine::SceneObject* {
            UI::SideMenu::UIEventEntryMenu* m = menu();
            return m != nullptr ? Below(m->gameObject(), path) : nullptr;
        };
        stops.push_back({"Event/Event",
                         [h]() -> Engine::SceneObject* {
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
                             Engine::SceneObject* side = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                             return Below(side, "NormalPanel/SideMenu/Slot/Event");
                         },
                         false, menuShown, nullptr, false, nullptr});
        // Waits for the popup's rows and not only for the popup. The row in the menu is addressed
        // by its name, so its place in the list does not matter.
        stops.push_back({"Event/AttendanceEvent", [inMenu] { return inMenu("Rows/Attendance/Button/ButtonPanel/Touch"); }, false,
                         [h] {
                             auto* p = TopModalOf<UI::SideMenu::UISevenDayAccessEventPopup>(h);
                             return Settled(h) && p != nullptr && !p->Rows().empty();
                         },
                         nullptr, true, menuShown});
        stops.push_back({"Event/AccumulateEvent", [inMenu] { return inMenu("Rows/Accumulate/Button/ButtonPanel/Touch"); }, false,
                         [h] {
                             auto* p = TopModalOf<UI::SideMenu::UIAccumulatedAccessEventPopup>(h);
                             return Settled(h) && p != nullptr && !p->Rows().empty();
                         },
                         nullptr, true, menuShown});
        stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
    }

    {
        // The lobby's event posters: each opens its event's window, which the back key closes.
        // A poster the account does not have (its event over, its reward taken) is passed over.
        auto poster = [h](const char* name) { return Below(Lobby(h), (std::string("Main/EventPosters/") + name).c_str()); };
        // Adds one stop per poster. `name` is kept as a bare pointer by the closures and has to be
        // a literal. `shown` is stored by value and joined with Settled, so the callers give only
        // the test for their window.
        auto posterStop = [&stops, h, poster, lobbyShown](const char* templatePath, const char* name, std::function<bool()> shown) {
            TourStop stop{templatePath,
                          [poster, name]() -> Engine::SceneObject* { return Below(poster(name), "Button/ButtonPanel/Touch"); },
                          false,
                          [h, shown] { return Settled(h) && shown(); },
                          nullptr,
                          true,
                          lobbyShown};
            // Asked when the stop is reached: a missing poster and a hidden one both pass it over,
            // so the posters of one account need not match another's.
            stop.skip = [poster, name] {
                Engine::SceneObject* p = poster(name);
                return p == nullptr || !p->activeInHierarchy();
            };
            stops.push_back(stop);
        };
        // This window has to be filled as well as open: it counts once it has cells. The windows
        // that test only for their menu have no such list to wait for.
        posterStop("Event/AttendanceEventWindow", "AttendanceEventPoster", [h] {
            auto* w = TopMenuOf<UI::SideMenu::AttendanceEventWindow>(h);
            return w != nullptr && !w->Cells().empty();
        });
        posterStop("Event/FirstPaymentEvent", "FirstPaymentEventPoster", [h] { return TopMenuOf<UI::SideMenu::FirstPaymentEventPopup>(h) != nullptr; });
        posterStop("Event/FreshManRepresentWindow", "FreshmanRepresentEventPoster",
                   [h] { return TopMenuOf<UI::SideMenu::FreshManRepresentWindow>(h) != nullptr; });
        posterStop("Event/NightmareEventWindow", "NightmareEventPoster", [h] { return TopMenuOf<UI::SideMenu::NightmareEventWindow>(h) != nullptr; });
        posterStop("Event/ConnAccountEventWindow", "ConnAccountEventPoster",
                   [h] { return TopMenuOf<UI::SideMenu::ConnAccountEventWindow>(h) != nullptr; });
        // Waits for at least one reward icon, since the window can be on top before its icons are
        // made.
        posterStop("Event/NewbieEventWindow", "NewbieEventPoster", [h] {
            auto* w = TopMenuOf<UI::SideMenu::NewbieEventWindow>(h);
            return w != nullptr && w->IconCount() > 0;
        });
    }

    {
        // The hero inventory from the bottom menu's units tab, its cards shown; the disassembly
        // screen from its button, closed by its cancel button; the main tab's button goes back.
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        // The tab panel is known by an interface that does not offer this tab, hence the cast to
        // the concrete panel and a second one for the tab's content. A different panel type gives
        // null and the stops wait.
        auto inventory = [h]() -> UI::Boutique::BoutiqueInventory* {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
            return tabs != nullptr ? dynamic_cast<UI::Boutique::BoutiqueInventory*>(tabs->ManageTab()) : nullptr;
        };
        // The tab is not a menu on the hub's stack, so TopMenuOf cannot tell that it is shown. Its
        // canvas being enabled says so, and the grid must have cards in it.
        auto inventoryShown = [h, inventory] {
            UI::Boutique::BoutiqueInventory* inv = inventory();
            const auto* canvas = inv != nullptr ? inv->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
            const UI::Boutique::UnitCardSlotGrid* grid = inv != nullptr ? inv->Grid() : nullptr;
            return canvas != nullptr && canvas->enabled && grid != nullptr && !grid->GetUnitCards().empty() && TopModalOf<UI::ModalUI>(h) == nullptr;
        };
        stops.push_back({"Boutique/BoutiqueInven", [tabButton] { return tabButton("Unit"); }, false, inventoryShown, nullptr, false, nullptr});
        // This screen is a modal over the inventory. It is shown once its own grid has cards, and
        // it is cancelled, so no hero is taken apart.
        stops.push_back({"Boutique/BoutiqueDisassembly",
                         [inventory] {
                             UI::Boutique::BoutiqueInventory* inv = inventory();
                             return inv != nullptr ? RefOf(inv, inv->OpenUnitDisassemblyButton) : nullptr;
                         },
                         false,
                         [h] {
                             auto* screen = TopModalOf<UI::Boutique::UnitDisassembly>(h);
                             return screen != nullptr && screen->Grid() != nullptr && !screen->Grid()->GetUnitCards().empty();
                         },
                         [h] {
                             auto* screen = TopModalOf<UI::Boutique::UnitDisassembly>(h);
                             return screen != nullptr ? RefOf(screen, screen->CancelButton) : nullptr;
                         },
                         false, inventoryShown});
        // The hero slot expansion from the inventory's expand button (the last step left, for 300
        // diamonds), closed by the back key.
        stops.push_back({"ExpandInventoryPopup",
                         [inventory] {
                             UI::Boutique::BoutiqueInventory* inv = inventory();
                             return inv != nullptr ? RefOf(inv, inv->OpenExpandInventoryPopupButton) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::Gear::ExpandInventoryPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                         inventoryShown});
        // The upper passive skill popup from the skill board of the detail of u-p01 (a rarity-5
        // knight whose upper passive skill is at level 1), closed by the back key; the detail's
        // close button goes back to the inventory.
        auto upperKnightCard = [inventory]() -> Engine::SceneObject* {
            UI::Boutique::BoutiqueInventory* inv = inventory();
            if (inv == nullptr || inv->Grid() == nullptr || inv->gameObject()->GetComponent<Engine::Canvas>() == nullptr) return nullptr;
            for (UI::UnitCard::UnitCard* card : inv->Grid()->GetUnitCards()) {
                WorldEntity* e = card->GetUnitEntity();
                if (e != nullptr && e->hasWorldUnitGuid() && e->worldUnitGuid().Value == "u-p01") return card->gameObject();
            }
            return nullptr;
        };
        // Answers the detail only if it is this hero's, so the steps below cannot press a button
        // in the detail of some other hero who was opened by mistake.
        auto upperKnightDetail = [h]() -> UI::Unit::UnitDetailInfo* {
            auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
            WorldEntity* e = detail != nullptr ? detail->UnitEntity() : nullptr;
            return e != nullptr && e->worldUnitGuid().Value == "u-p01" ? detail : nullptr;
        };
        // Opened by a click on the card in the inventory; the 0 in the hold's place says so. In
        // party management the same detail needs a hold.
        stops.push_back({"", upperKnightCard, false, [h, upperKnightDetail] { return upperKnightDetail() != nullptr && Settled(h); }, nullptr,
                         false, nullptr, 0, "tour: the upper passive hero's detail"});
        // Belongs to heroes with an upper passive skill, which is why this hero and not the first
        // one in the grid is used.
        stops.push_back({"Common/Unit/UnitDetailinfoHighSkillPopup",
                         [upperKnightDetail] {
                             auto* detail = upperKnightDetail();
                             return detail != nullptr ? RefOf(detail, detail->UpperPassiveSkillIconPanel) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::Unit::UnitUpperPassiveSkillInfo>(h) != nullptr && Settled(h); }, nullptr, true,
                         [h, upperKnightDetail] { return upperKnightDetail() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr; }});
        // Wants the detail gone and the inventory back with its cards: the grid lies under the
        // detail all the time, so inventoryShown alone would pass at once.
        stops.push_back({"",
                         [upperKnightDetail] {
                             auto* detail = upperKnightDetail();
                             return detail != nullptr ? RefOf(detail, detail->CloseButton) : nullptr;
                         },
                         false, [h, inventoryShown] { return inventoryShown() && TopMenuOf<UI::Unit::UnitDetailInfo>(h) == nullptr && Settled(h); },
                         nullptr, false, nullptr, 0, "tour: the upper passive hero's detail closed"});
        // The hall from the ascend shortcut of a hero's detail (a hero at its grade's highest level),
        // left by the back key and the detail's close button.
        // The hero's card, the grid scrolled to it first when it is not where a click reaches (a
        // longer inventory, as a new account's after the tutorial's pulls, holds it further down).
        auto heroCard = [inventory, h]() -> Engine::SceneObject* {
            UI::Boutique::BoutiqueInventory* inv = inventory();
            if (inv == nullptr || inv->Grid() == nullptr || inv->gameObject()->GetComponent<Engine::Canvas>() == nullptr) return nullptr;
            for (UI::UnitCard::UnitCard* card : inv->Grid()->GetUnitCards()) {
                WorldEntity* e = card->GetUnitEntity();
                if (e == nullptr || !e->hasWorldUnitGuid() || e->worldUnitGuid().Value != "u-a01") continue;
                // A host without `reachable` skips the scroll. The card is returned in any case;
                // the grid is focused by the id of the hero's entity and not by his guid.
                if (h.reachable && !h.reachable(card->gameObject())) inv->Grid()->FocusUnitCard(e->id().Value);
                return card->gameObject();
            }
            World::WorldFacade* world = UI::Hall::HallEnv::Current().world;
            // Reached when no card in the grid belongs to the hero. The entity is then found in
            // the world and the grid focused on it, and null is returned, so that a later call can
            // find the card that has come into the grid.
            if (WorldEntity* e = world != nullptr ? ContextsExtensions::GetEntityWithWorldUnitGuid(world->Context(), "u-a01") : nullptr)
                inv->Grid()->FocusUnitCard(e->id().Value);
            return nullptr;
        };
        // The detail is at rest before its ascend shortcut is pressed.
        stops.push_back({"", heroCard, false, [h] { return TopMenuOf<UI::Unit::UnitDetailInfo>(h) != nullptr && Settled(h); }, nullptr,
                         false, nullptr, 0, "tour: a hero's detail"});
        // Opened over the detail, which stays beneath it. That is why leaving the hall later leads
        // to the detail first and only then to the inventory.
        stops.push_back({UI::Hall::Hall::kTemplate,
                         [h] {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             return detail != nullptr ? RefOf(detail, detail->AscendButtonPanel) : nullptr;
                         },
                         false, [h] { return TopMenuOf<UI::Hall::Hall>(h) != nullptr; }, nullptr, false, nullptr});
        // The ascension tab: the party's Rare knight u-0001 as the base (u-a01 stays for the
        // screens that show its detail), u-a02 and u-a03 as its materials, the preview, the show
        // and its result; then the back key closes the hall.
        auto ascension = [h]() -> UI::HallComponent::AscensionTabPanel* {
            auto* hall = TopMenuOf<UI::Hall::Hall>(h);
            Engine::SceneObject* p = hall != nullptr ? hall->AscensionTabPanel.Resolve(*hall->gameObject()) : nullptr;
            return p != nullptr ? p->GetComponent<UI::HallComponent::AscensionTabPanel>() : nullptr;
        };
        // A hero missing from the world gives -2. That value is apart from -1, which stands for an
        // empty slot in `slots`, so a missing hero is not taken for a slot left free.
        auto unitEid = [](const char* guid) {
            World::WorldFacade* world = UI::Hall::HallEnv::Current().world;
            WorldEntity* e = world != nullptr ? ContextsExtensions::GetEntityWithWorldUnitGuid(world->Context(), guid) : nullptr;
            return e != nullptr ? e->id().Value : -2;
        };
        // Relies on the list of ids and the grid having the same order: the hero's index in the
        // list is the index of his icon. An icon the grid has not made is passed by, and the
        // result is null.
        auto unitIcon = [ascension, unitEid](const char* guid) -> Engine::SceneObject* {
            UI::HallComponent::AscensionTabPanel* tab = ascension();
            if (tab == nullptr || tab->Grid() == nullptr) return nullptr;
            const std::vector<std::int32_t> listed = tab->ListedUnitEids();
            for (std::size_t i = 0; i < listed.size(); ++i)
                if (listed[i] == unitEid(guid))
                    if (UI::Icons::UnitIcon* icon = tab->Grid()->GetUnitIcon(static_cast<std::int32_t>(i)))
                        return icon->gameObject()->Find("TouchPanel");
            return nullptr;
        };
        // Compares the whole state of the tab: u-0001 as the base and the materials in order.
        // {"u-a02", nullptr} becomes his id followed by -1, so the test passes with one material
        // in the first slot and the second free.
        auto slots = [ascension, unitEid](std::vector<const char*> want) {
            UI::HallComponent::AscensionTabPanel* tab = ascension();
            if (tab == nullptr || tab->GetBaseUnitEid() != unitEid("u-0001")) return false;
            std::vector<std::int32_t> eids;
            for (const char* g : want) eids.push_back(g != nullptr ? unitEid(g) : -1);
            return tab->GetMaterialUnitEids() == eids;
        };
        // Three presses build up the state one hero at a time, and each step waits for the exact
        // slots before the next. The tab's picture comes with the third, when both slots are
        // filled.
        stops.push_back({"", [unitIcon] { return unitIcon("u-0001"); }, false, [slots] { return slots({nullptr, nullptr}); }, nullptr, false,
                         nullptr, 0, "tour: a base hero"});
        stops.push_back({"", [unitIcon] { return unitIcon("u-a02"); }, false, [slots] { return slots({"u-a02", nullptr}); }, nullptr, false,
                         nullptr, 0, "tour: its first material"});
        stops.push_back({"Hall/AscensionTabPanel", [unitIcon] { return unitIcon("u-a03"); }, false,
                         [slots] { return slots({"u-a02", "u-a03"}); }, nullptr, false, nullptr});
        // Stays open, since its button starts the ascension. The press after this one is the one
        // that changes the account.
        stops.push_back({UI::Temple::UpgradeInfo::kTemplate,
                         [ascension]() -> Engine::SceneObject* {
                             UI::HallComponent::AscensionTabPanel* tab = ascension();
                             return tab != nullptr ? tab->gameObject()->Find("AscensionPanel/AscendButton/ButtonPanel/Touch") : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::Temple::UpgradeInfo>(h) != nullptr; }, nullptr, false, nullptr});
        // Runs the ascension for real: the two materials are used up and cannot be found by later
        // stops. The show counts once it has a trigger, which tells that its animation was
        // started.
        stops.push_back({UI::Temple::UpgradeHost::kTemplate,
                         [h]() -> Engine::SceneObject* {
                             auto* info = TopModalOf<UI::Temple::UpgradeInfo>(h);
                             return info != nullptr ? info->gameObject()->Find("Box/AscendButton/ButtonPanel/Touch") : nullptr;
                         },
                         false,
                         [h] {
                             auto* host = TopModalOf<UI::Temple::UpgradeHost>(h);
                             return host != nullptr && !host->ShowTrigger().empty();
                         },
                         nullptr, false, nullptr});
        // Comes by itself at the end of the show, so nothing is pressed to open it. The closer
        // goes back to the hall, which must be on top with no modal.
        stops.push_back({UI::Temple::UpgradeCompleted::kTemplate, nullptr, false,
                         [h] { return TopModalOf<UI::Temple::UpgradeCompleted>(h) != nullptr; },
                         [h]() -> Engine::SceneObject* {
                             auto* done = TopModalOf<UI::Temple::UpgradeCompleted>(h);
                             return done != nullptr ? done->gameObject()->Find("Box/CloseButton/ButtonPanel/Touch") : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; }});
        // The reset tab: the royal heroes, the grown knight u-0002 chosen, the confirmation, the
        // reset playing (a press ends it) and the returned resources, closed by the back key.
        auto resetTab = [h]() -> UI::HallComponent::ResetTabPanel* {
            auto* hall = TopMenuOf<UI::Hall::Hall>(h);
            Engine::SceneObject* p = hall != nullptr ? hall->ResetTabPanel.Resolve(*hall->gameObject()) : nullptr;
            return p != nullptr && p->activeInHierarchy() ? p->GetComponent<UI::HallComponent::ResetTabPanel>() : nullptr;
        };
        // As unitIcon, on the reset tab's own list and grid. The list holds what the region filter
        // lets through, so a null here can also mean that the filter hides the hero.
        auto resetIcon = [resetTab, unitEid](const char* guid) -> Engine::SceneObject* {
            UI::HallComponent::ResetTabPanel* tab = resetTab();
            if (tab == nullptr || tab->Grid() == nullptr) return nullptr;
            const std::vector<std::int32_t> listed = tab->ListedUnitEids();
            for (std::size_t i = 0; i < listed.size(); ++i)
                if (listed[i] == unitEid(guid))
                    if (UI::Icons::UnitIcon* icon = tab->Grid()->GetUnitIcon(static_cast<std::int32_t>(i)))
                        return icon->gameObject()->Find("TouchPanel");
            return nullptr;
        };
        // The toggle is a reference in the hall, while the part that takes the press is a child of
        // it. The step waits until the tab has heroes listed.
        stops.push_back({"",
                         [h]() -> Engine::SceneObject* {
                             auto* hall = TopMenuOf<UI::Hall::Hall>(h);
                             Engine::SceneObject* t = hall != nullptr ? hall->ResetTabToggle.Resolve(*hall->gameObject()) : nullptr;
                             return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
                         },
                         false, [resetTab] { return resetTab() != nullptr && !resetTab()->ListedUnitEids().empty(); }, nullptr, false, nullptr, 0,
                         "tour: the reset tab"});
        // The filter is needed before the choice; the step is done when the wanted hero has an
        // icon in the grid, not merely when the toggle has changed.
        stops.push_back({"",
                         [resetTab]() -> Engine::SceneObject* {
                             return resetTab() != nullptr ? resetTab()->gameObject()->Find("RegionFilterPanel/Toggle1") : nullptr;
                         },
                         false, [resetIcon] { return resetIcon("u-0002") != nullptr; }, nullptr, false, nullptr, 0, "tour: the royal heroes"});
        // Compares the tab's target with the hero's own id, so a press that landed on a neighbour
        // does not pass.
        stops.push_back({"Hall/ResetTabPanel", [resetIcon] { return resetIcon("u-0002"); }, false,
                         [h, resetTab, unitEid] {
                             return Settled(h) && resetTab() != nullptr && resetTab()->GetTargetUnitEid() == unitEid("u-0002");
                         },
                         nullptr, false, nullptr});
        // One popup class serves two screens; this is the template it has in the hall, while the
        // temple's confirmation further down uses another with the same class.
        stops.push_back({UI::Temple::InitMaterialPopup::kHallTemplate,
                         [resetTab]() -> Engine::SceneObject* {
                             return resetTab() != nullptr ? resetTab()->gameObject()->Find("ResetPanel/ResetButton/ButtonPanel/Touch") : nullptr;
                         },
                         false, [h] { return Settled(h) && TopModalOf<UI::Temple::InitMaterialPopup>(h) != nullptr; }, nullptr, false, nullptr});
        // Here the reset is confirmed and carried out. The board is part of the tab and is
        // switched on for the animation, so activeSelf on its object is the test. The closer cuts
        // the animation short, and the returned resources end the stop.
        stops.push_back({UI::HallComponent::ResetAnimationBoard::kTemplate,
                         [h]() -> Engine::SceneObject* {
                             auto* popup = TopModalOf<UI::Temple::InitMaterialPopup>(h);
                             return popup != nullptr ? popup->gameObject()->Find("Box/ResetButton/ButtonPanel/Touch") : nullptr;
                         },
                         false,
                         [resetTab] {
                             UI::HallComponent::ResetTabPanel* tab = resetTab();
                             return tab != nullptr && tab->Board() != nullptr && tab->Board()->gameObject()->activeSelf();
                         },
                         [resetTab]() -> Engine::SceneObject* {
                             UI::HallComponent::ResetTabPanel* tab = resetTab();
                             return tab != nullptr && tab->Board() != nullptr ? tab->Board()->gameObject()->Find("Touch") : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr; }});
        // The rewards are closed by the back key; the hall must still be there, because the next
        // tab is opened in it.
        stops.push_back({"", nullptr, true, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; },
                         nullptr, false, nullptr, 0, "tour: the returned resources closed"});
        // The decomposition tab: the easy select, the growth question (u-d02 is level 3) and the
        // confirmation with the returned resources, cancelled (the heroes stay for later stops).
        auto decompositionTab = [h]() -> UI::HallComponent::DecompositionTabPanel* {
            auto* hall = TopMenuOf<UI::Hall::Hall>(h);
            Engine::SceneObject* p = hall != nullptr ? hall->DecompositionTabPanel.Resolve(*hall->gameObject()) : nullptr;
            return p != nullptr && p->activeInHierarchy() ? p->GetComponent<UI::HallComponent::DecompositionTabPanel>() : nullptr;
        };
        // Leaves the reset tab for the next one in the same hall. The list has to hold heroes
        // before the easy select below can choose from them.
        stops.push_back({"",
                         [h]() -> Engine::SceneObject* {
                             auto* hall = TopMenuOf<UI::Hall::Hall>(h);
                             Engine::SceneObject* t = hall != nullptr ? hall->DecompositionTabToggle.Resolve(*hall->gameObject()) : nullptr;
                             return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
                         },
                         false, [decompositionTab] { return decompositionTab() != nullptr && !decompositionTab()->ListedUnitEids().empty(); },
                         nullptr, false, nullptr, 0, "tour: the decomposition tab"});
        // Lets the tab choose the heroes by itself and takes the picture when it has at least one
        // target.
        stops.push_back({"Hall/DecompositionTabPanel",
                         [decompositionTab]() -> Engine::SceneObject* {
                             return decompositionTab() != nullptr ? decompositionTab()->gameObject()->Find("DecomposePanel/EasySelectButton/ButtonPanel/Touch")
                                                                  : nullptr;
                         },
                         false, [h, decompositionTab] { return Settled(h) && decompositionTab() != nullptr && !decompositionTab()->TargetUnitEids().empty(); },
                         nullptr, false, nullptr});
        // The question comes first only when a grown hero is among the chosen. Without one the
        // popup waited for here would not be this one.
        stops.push_back({"",
                         [decompositionTab]() -> Engine::SceneObject* {
                             return decompositionTab() != nullptr ? decompositionTab()->gameObject()->Find("DecomposePanel/DecomposeButton/ButtonPanel/Touch")
                                                                  : nullptr;
                         },
                         false, [h] { return Settled(h) && TopModalOf<UI::MsgPopup>(h) != nullptr; }, nullptr, false, nullptr, 0,
                         "tour: the growth question"});
        // Says yes to the question about growth, but not to the decomposition: the confirmation
        // that follows is closed, so no hero is lost.
        stops.push_back({UI::ConfirmUnitDecompositionPopup::kTemplate,
                         [h]() -> Engine::SceneObject* {
                             auto* popup = TopModalOf<UI::MsgPopup>(h);
                             return popup != nullptr ? ButtonObject(popup->_okButton) : nullptr;
                         },
                         false, [h] { return Settled(h) && TopModalOf<UI::ConfirmUnitDecompositionPopup>(h) != nullptr; },
                         [h]() -> Engine::SceneObject* {
                             auto* popup = TopModalOf<UI::ConfirmUnitDecompositionPopup>(h);
                             return popup != nullptr ? popup->gameObject()->Find("Box/CloseButton/ButtonPanel/Touch") : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; }});
        // The soul extraction tab: the legendary u-l01 chosen, the odds of its souls (closed by
        // the back key), the confirmation and the extraction playing to the soul's detail,
        // closed by the back key.
        auto soulTab = [h]() -> UI::HallComponent::SoulExtractionTabPanel* {
            auto* hall = TopMenuOf<UI::Hall::Hall>(h);
            Engine::SceneObject* p = hall != nullptr ? hall->SoulExtractionTabPanel.Resolve(*hall->gameObject()) : nullptr;
            return p != nullptr && p->activeInHierarchy() ? p->GetComponent<UI::HallComponent::SoulExtractionTabPanel>() : nullptr;
        };
        auto soulIcon = [soulTab, unitEid](const char* guid) -> Engine::SceneObject* {
            UI::HallComponent::SoulExtractionTabPanel* tab = soulTab();
            if (tab == nullptr || tab->Grid() == nullptr) return nullptr;
            const std::vector<std::int32_t> listed = tab->ListedUnitEids();
            for (std::size_t i = 0; i < listed.size(); ++i)
                if (listed[i] == unitEid(guid))
                    if (UI::Icons::UnitIcon* icon = tab->Grid()->GetUnitIcon(static_cast<std::int32_t>(i)))
                        return icon->gameObject()->Find("TouchPanel");
            return nullptr;
        };
        // Makes an opener for a path inside the tab, for the buttons that need nothing but their
        // place. `path` must be a literal, as it is kept as a pointer.
        auto soulPart = [soulTab](const char* path) {
            return [soulTab, path]() -> Engine::SceneObject* { return soulTab() != nullptr ? soulTab()->gameObject()->Find(path) : nullptr; };
        };
        // The step is done when the wanted hero has an icon, which also covers the tab being
        // active, its list being filled and its grid being laid out.
        stops.push_back({"",
                         [h]() -> Engine::SceneObject* {
                             auto* hall = TopMenuOf<UI::Hall::Hall>(h);
                             Engine::SceneObject* t = hall != nullptr ? hall->SoulExtractionTabToggle.Resolve(*hall->gameObject()) : nullptr;
                             return t != nullptr ? t->Find("TogglePanel/Touch") : nullptr;
                         },
                         false, [soulIcon] { return soulIcon("u-l01") != nullptr; }, nullptr, false, nullptr, 0, "tour: the soul extraction tab"});
        stops.push_back({"Hall/SoulExtractionTabPanel", [soulIcon] { return soulIcon("u-l01"); }, false,
                         [h, soulTab, unitEid] { return Settled(h) && soulTab() != nullptr && soulTab()->GetTargetUnitEid() == unitEid("u-l01"); },
                         nullptr, false, nullptr});
        // Opened while the hero is chosen, as the odds depend on him; after the back key the
        // choice is still there for the extraction.
        stops.push_back({UI::AscensionProbabilityPopup::kTemplate, soulPart("GuideButton/ButtonPanel/Touch"), false,
                         [h] { return Settled(h) && TopModalOf<UI::AscensionProbabilityPopup>(h) != nullptr; }, nullptr, true,
                         [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; }});
        stops.push_back({UI::ConfirmSoulExtractionPopup::kTemplate, soulPart("ExtractPanel/ExtractButton/ButtonPanel/Touch"), false,
                         [h] { return Settled(h) && TopModalOf<UI::ConfirmSoulExtractionPopup>(h) != nullptr; }, nullptr, false, nullptr});
        // The only way out is to wait: there is neither a closer nor the back key, so the closing
        // step watches for the popup that the animation ends in. The extraction is real and uses
        // up the hero.
        stops.push_back({UI::HallComponent::SoulExtractionAnimationBoard::kTemplate,
                         [h]() -> Engine::SceneObject* {
                             auto* popup = TopModalOf<UI::ConfirmSoulExtractionPopup>(h);
                             return popup != nullptr ? popup->gameObject()->Find("Box/ExtractButton/ButtonPanel/Touch") : nullptr;
                         },
                         false,
                         [soulTab] {
                             UI::HallComponent::SoulExtractionTabPanel* tab = soulTab();
                             return tab != nullptr && tab->Board() != nullptr && tab->Board()->gameObject()->activeSelf();
                         },
                         nullptr, false,
                         [h] {
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
                             // Asks for a component on the top modal's object and does not cast
                             // the modal itself. That finds the detail also when the modal on the
                             // stack is another component of the same object.
                             return hub != nullptr && hub->TopModal() != nullptr &&
                                    hub->TopModal()->gameObject()->GetComponent<UI::SideMenu::UInventorySoulDetailInfoPopup>() != nullptr;
                         }});
        // The rest of the tour in the hall is done; the hall stays open once more, because the
        // temple is entered from its header.
        stops.push_back({"", nullptr, true, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; },
                         nullptr, false, nullptr, 0, "tour: the soul's detail closed"});
        // The temple from the hall's header: the ascend board with the knight u-a01 chosen as the
        // base in the base select (the hall's ascension took the knights that would be its
        // materials, so the slots show their grey samples), then the reset board with a grown hero
        // chosen and its confirmation, left by the back key; the back key then leaves the temple.
        auto temple = [h] { return TopMenuOf<UI::Temple::Temple>(h); };
        // The temple's counterpart of soulPart: an opener made from a path in the open temple.
        auto templePart = [temple](const char* path) {
            return [temple, path]() -> Engine::SceneObject* { return temple() != nullptr ? temple()->gameObject()->Find(path) : nullptr; };
        };
        auto baseSelect = [h] { return TopModalOf<UI::Temple::UpgradeBaseCardSelect>(h); };
        // Makes an opener for a hero's card in the selection. A null guid takes the first card
        // with no look at its entity, which the reset board uses, as any grown hero will do there.
        auto selectCard = [baseSelect](const char* guid) {
            return [baseSelect, guid]() -> Engine::SceneObject* {
                UI::Temple::UpgradeBaseCardSelect* select = baseSelect();
                if (select == nullptr || select->Grid() == nullptr) return nullptr;
                for (UI::UnitCard::UnitCard* card : select->Grid()->GetUnitCards()) {
                    WorldEntity* e = card->GetUnitEntity();
                    if (guid == nullptr || (e != nullptr && e->hasWorldUnitGuid() && e->worldUnitGuid().Value == guid)) return card->gameObject();
                }
                return nullptr;
            };
        };
        auto board = [temple](const char* path) {
            Engine::SceneObject* o = temple() != nullptr ? temple()->gameObject()->Find(path) : nullptr;
            return o;
        };
        // Opens on the ascend board, numbered 0; the reset board is 1. The number is part of the
        // test, because both boards belong to the same menu.
        stops.push_back({UI::Temple::Temple::kTemplate,
                         [h]() -> Engine::SceneObject* {
                             auto* hall = TopMenuOf<UI::Hall::Hall>(h);
                             return hall != nullptr ? hall->gameObject()->Find("Header/TempleButton/ButtonPanel/Touch") : nullptr;
                         },
                         false, [h, temple] { return Settled(h) && temple() != nullptr && temple()->ShownBoard() == 0; }, nullptr, false, nullptr});
        // Stays open over the board until its OK button. The same class of selection is opened
        // later by the reset board, with other heroes in it.
        stops.push_back({UI::Temple::UpgradeBaseCardSelect::kTemplate, templePart("Boards/AscendBoard/BaseCardSlot/ButtonPanel/Touch"), false,
                         [h, baseSelect] { return Settled(h) && baseSelect() != nullptr && !baseSelect()->Grid()->GetUnitCards().empty(); },
                         nullptr, false, nullptr});
        // Only selects a card: an id of 0 or more says that one is chosen. OK in the following
        // stop hands the choice to the board.
        stops.push_back({"", selectCard("u-a01"), false, [baseSelect] { return baseSelect() != nullptr && baseSelect()->SelectedUnitEid >= 0; },
                         nullptr, false, nullptr, 0, "tour: temple: a base"});
        // The board must have taken over the base and the selection must be gone. Testing the
        // board alone could pass while the popup is still closing over it.
        stops.push_back({"Temple/AscendBoard",
                         [baseSelect]() -> Engine::SceneObject* {
                             return baseSelect() != nullptr ? baseSelect()->gameObject()->Find("Box/OKButton/ButtonPanel/Touch") : nullptr;
                         },
                         false,
                         [h, board] {
                             Engine::SceneObject* b = board("Boards/AscendBoard");
                             auto* ascend = b != nullptr ? b->GetComponent<UI::Temple::AscendBoard>() : nullptr;
                             return Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr && ascend != nullptr && ascend->BaseUnitEid() >= 0;
                         },
                         nullptr, false, nullptr});
        // Changes the board, which is a tab of the temple. The base chosen on the other board
        // plays no part from here on.
        stops.push_back({"", templePart("Tabs/ResetTabButton/ButtonPanel/Touch"), false,
                         [temple] { return temple() != nullptr && temple()->ShownBoard() == 1; }, nullptr, false, nullptr, 0,
                         "tour: temple: the reset board"});
        // Takes no picture, since the selection was shot for the ascension. The step after it
        // takes the first card.
        stops.push_back({"", templePart("Boards/ResetBoard/TargetCardSlot/ButtonPanel/Touch"), false,
                         [h, baseSelect] { return Settled(h) && baseSelect() != nullptr && !baseSelect()->Grid()->GetUnitCards().empty(); },
                         nullptr, false, nullptr, 0, "tour: temple: the heroes to reset"});
        stops.push_back({"", selectCard(nullptr), false, [baseSelect] { return baseSelect() != nullptr && baseSelect()->SelectedUnitEid >= 0; },
                         nullptr, false, nullptr, 0, "tour: temple: a hero to reset"});
        // As for the ascend board: the target has arrived in the board and no modal is left.
        stops.push_back({"Temple/ResetBoard",
                         [baseSelect]() -> Engine::SceneObject* {
                             return baseSelect() != nullptr ? baseSelect()->gameObject()->Find("Box/OKButton/ButtonPanel/Touch") : nullptr;
                         },
                         false,
                         [h, board] {
                             Engine::SceneObject* b = board("Boards/ResetBoard");
                             auto* reset = b != nullptr ? b->GetComponent<UI::Temple::ResetBoard>() : nullptr;
                             return Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr && reset != nullptr && reset->TargetUnitEid() >= 0;
                         },
                         nullptr, false, nullptr});
        // Only asks: the back key leaves the confirmation, so this hero keeps his level, unlike
        // the one in the hall's reset tab.
        stops.push_back({UI::Temple::ResetBoard::kConfirmTemplate, templePart("Boards/ResetBoard/ResetButton/ButtonPanel/Touch"), false,
                         [h] { return Settled(h) && TopModalOf<UI::Temple::InitMaterialPopup>(h) != nullptr; }, nullptr, true,
                         [h, temple] { return TopModalOf<UI::ModalUI>(h) == nullptr && temple() != nullptr; }});
        // Three steps go down the stack one by one: from the temple to the hall, from the hall to
        // the hero's detail, from the detail to the inventory. Each has its own test, so no back
        // key is pressed on the wrong screen.
        stops.push_back({"", nullptr, true, [h] { return TopModalOf<UI::ModalUI>(h) == nullptr && TopMenuOf<UI::Hall::Hall>(h) != nullptr; },
                         nullptr, false, nullptr, 0, "tour: the temple closed"});
        stops.push_back({"", nullptr, true, [h] { return TopMenuOf<UI::Unit::UnitDetailInfo>(h) != nullptr; }, nullptr, false, nullptr, 0,
                         "tour: the hall closed"});
        stops.push_back({"",
                         [h] {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             return detail != nullptr ? RefOf(detail, detail->CloseButton) : nullptr;
                         },
                         false, [h, inventoryShown] { return TopMenuOf<UI::Unit::UnitDetailInfo>(h) == nullptr && inventoryShown(); },
                         nullptr, false, nullptr, 0, "tour: back to the hero inventory"});
        {
            // The unit detail's own popups, over the knight's detail from its card: the hashtag
            // popup, the base info and the grade popups from the header; each left by the back
            // key, then the detail closed.
            auto knightCard = [inventory]() -> Engine::SceneObject* {
                UI::Boutique::BoutiqueInventory* inv = inventory();
                if (inv == nullptr || inv->Grid() == nullptr || inv->gameObject()->GetComponent<Engine::Canvas>() == nullptr) return nullptr;
                for (UI::UnitCard::UnitCard* card : inv->Grid()->GetUnitCards()) {
                    WorldEntity* e = card->GetUnitEntity();
                    if (e != nullptr && e->hasWorldUnitGuid() && e->worldUnitGuid().Value == "u-a01") return card->gameObject();
                }
                return nullptr;
            };
            // A detail with a unit in it and no popup over it. It serves for opening the detail
            // and for closing each of its popups.
            auto knightShown = [h] {
                auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                UIBattle* hub = h.hub ? h.hub() : nullptr;
                return detail != nullptr && detail->GetUnitEid() >= 0 && hub != nullptr && hub->TopModal() == nullptr && Settled(h);
            };
            stops.push_back({"", knightCard, false, knightShown, nullptr, false, nullptr, 0, "tour: unit: the knight's detail"});
            // Takes a pointer to the reference in the detail and gives back an opener, so each
            // button below is named once. The detail is looked up when the step runs.
            auto detailPart = [h](Engine::ObjectRef UI::Unit::UnitDetailInfo::*ref) {
                return [h, ref]() -> Engine::SceneObject* {
                    auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                    return detail != nullptr ? RefOf(detail, detail->*ref) : nullptr;
                };
            };
            // The three popups share one pattern: a button of the detail opens them, the back key
            // closes them, and the detail must be in view again.
            stops.push_back({"Boutique/Hashtag", detailPart(&UI::Unit::UnitDetailInfo::HashTagButton), false,
                             [h] { return TopModalOf<UI::Unit::HashtagInfoPopup>(h) != nullptr && Settled(h); }, nullptr, true, knightShown});
            stops.push_back({"Common/Unit/UnitBaseInfo", detailPart(&UI::Unit::UnitDetailInfo::BaseInfoButton), false,
                             [h] { return TopModalOf<UI::Unit::UnitBaseInfo>(h) != nullptr && Settled(h); }, nullptr, true, knightShown});
            stops.push_back({"Common/Unit/UnitBaseInfoGradePopup", detailPart(&UI::Unit::UnitDetailInfo::GradeInfoButton), false,
                             [h] { return TopModalOf<UI::Unit::UnitBaseInfoGradePopup>(h) != nullptr && Settled(h); }, nullptr, true,
                             knightShown});
            // Uses the same button the earlier steps used, and again asks for both the missing
            // detail and the visible inventory.
            stops.push_back({"", detailPart(&UI::Unit::UnitDetailInfo::CloseButton), false,
                             [h, inventoryShown] { return TopMenuOf<UI::Unit::UnitDetailInfo>(h) == nullptr && inventoryShown(); }, nullptr,
                             false, nullptr, 0, "tour: unit: back to the hero inventory"});
        }
        // The main tab is selected again (the shared button block may swallow the first press).
        auto mainTabShown = [h, lobbyShown] {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            UI::IMainTabBar* bar = hub != nullptr ? hub->GetMainTabToggleBar() : nullptr;
            return bar != nullptr && bar->GetSelectedIndex() == UI::MainTabIndex::MAIN && lobbyShown();
        };
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, mainTabShown, nullptr, false, nullptr});
    }

    {
        // The lobby's chat from its chat button, on a live channel of the chat server; its close
        // button gives the chat button back.
        auto console = [h]() -> Engine::SceneObject* { return Below(Lobby(h), "ChattingConsolePanel/ChattingConsole"); };
        // An open console is not enough: it must have a channel, which it gets from the chat
        // server. Without a server the stop would not be done. It is left when the button that
        // opened it is back in view.
        stops.push_back({"MainLobby/ChattingConsole", [h] { return Below(Lobby(h), "OpenChattingConsoleButton"); }, false,
                         [console] {
                             Engine::SceneObject* c = console();
                             auto* chat = c != nullptr ? c->GetComponent<UI::Chat::ChatConsole>() : nullptr;
                             return chat != nullptr && c->activeInHierarchy() && chat->Channel.has_value();
                         },
                         [console] { return Below(console(), "MainPanel/GameObject/ChetOpen/TalkBtn/Close"); }, false,
                         [h] {
                             Engine::SceneObject* opener = Below(Lobby(h), "OpenChattingConsoleButton");
                             return opener != nullptr && opener->activeInHierarchy();
                         }});

        // The options menu from the account board's button; its nickname panel opens the nickname
        // window and its stop-account button the deletion phrase popup over it (the back key leaves
        // each), and its close button leaves.
        auto options = [h] { return TopModalOf<UI::OptionMenu>(h); };
        // The button is a field of the account board, which is searched for by type below the hub.
        // The first board found is used. Despite the field's name, the press opens the options
        // menu.
        stops.push_back({"OptionMenu/OptionMenu",
                         [h]() -> Engine::SceneObject* {
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
                             if (hub == nullptr || hub->gameObject() == nullptr) return nullptr;
                             auto boards = hub->gameObject()->GetComponentsInChildren<UI::BoardAccountInfo>(false);
                             return boards.empty() ? nullptr : RefOf(boards.front(), boards.front()->accountLevelUpRewardButton);
                         },
                         false, [options] { return options() != nullptr; }, nullptr, false, nullptr});
        // The paths inside the menu are constants of its class, so they are kept in one place with
        // the menu. The name is not changed: the window is left by the back key.
        stops.push_back({"OptionMenu/OptionChangeNickname",
                         [options]() -> Engine::SceneObject* {
                             UI::OptionMenu* menu = options();
                             return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kNicknamePanelPath) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::OptionChangeNickname>(h) != nullptr; }, nullptr, true,
                         [options] { return options() != nullptr; }});
        // The portrait and greeting popups from the menu's account icon and greeting line.
        stops.push_back({"OptionMenu/AccountIconPopup",
                         [options]() -> Engine::SceneObject* {
                             UI::OptionMenu* menu = options();
                             return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kAccountIconPath) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::ChangeAccountIconPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                         [options] { return options() != nullptr; }});
        stops.push_back({"OptionMenu/SalutationChangePopup",
                         [options]() -> Engine::SceneObject* {
                             UI::OptionMenu* menu = options();
                             return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kGreetingPanelPath) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::ChangeGreetingPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                         [options] { return options() != nullptr; }});
        // The language, community, account, chat-channel, VIP and game-server windows from the
        // menu's buttons.
        for (const auto& [path, button] : {std::pair{"OptionMenu/OptionLanguage", UI::OptionMenu::kLanguagePath},
                                           std::pair{"OptionMenu/OptionCommunity", UI::OptionMenu::kCommunityPath},
                                           std::pair{"OptionMenu/OptionAccountManage", UI::OptionMenu::kAccountManagePath},
                                           std::pair{"OptionMenu/OptionChattingServerChange", UI::OptionMenu::kChatServerPath},
                                           std::pair{"Market/BlessingBenefitPopup", UI::OptionMenu::kVIPPath},
                                           std::pair{"OptionMenu/OptionServerChange", UI::OptionMenu::kServerPath}}) {
            // The loop's names belong to a temporary list; copies are taken for the closures,
            // which run after the loop has ended.
            const std::string templatePath = path;
            const char* opener = button;
            stops.push_back({templatePath,
                             [options, opener]() -> Engine::SceneObject* {
                                 UI::OptionMenu* menu = options();
                                 return menu != nullptr ? Below(menu->gameObject(), opener) : nullptr;
                             },
                             false,
                             [h, options] {
                                 UIBattle* hub = h.hub ? h.hub() : nullptr;
                                 return hub != nullptr && hub->TopModal() != nullptr && options() == nullptr && Settled(h);
                             },
                             nullptr, true, [options] { return options() != nullptr; }});
        }
        // The account window again, left open: its link and load windows, each left by the back
        // key; the back key then leaves the account window.
        auto manage = [h] { return TopModalOf<UI::OptionAccountManage>(h); };
        // Opens the window that the loop above has shot, this time to stay in it; hence no path
        // and no second picture.
        stops.push_back({"",
                         [options]() -> Engine::SceneObject* {
                             UI::OptionMenu* menu = options();
                             return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kAccountManagePath) : nullptr;
                         },
                         false, [h, manage] { return manage() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: options: the account window"});
        // The link window links the account to the loopback Google sign-in and closes (the local
        // server's first-link reward grants nothing, so no reward popup follows); the load window
        // then finds that account, and its check popup is left by the back key, storing nothing.
        stops.push_back({"OptionMenu/OptionAMConnect",
                         [manage]() -> Engine::SceneObject* {
                             UI::OptionAccountManage* m = manage();
                             return m != nullptr ? Below(m->gameObject(), UI::OptionAccountManage::kConnectPath) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::OptionAMConnect>(h) != nullptr && Settled(h); }, nullptr, false, nullptr});
        // Really links the account. The load window afterwards relies on it, as it needs a linked
        // account to find, so the two must keep this order.
        stops.push_back({"",
                         [h]() -> Engine::SceneObject* {
                             auto* w = TopModalOf<UI::OptionAMConnect>(h);
                             return w != nullptr ? RefOf(w, w->buttonGoogle) : nullptr;
                         },
                         false, [h, manage] { return manage() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: options: the account linked"});
        // Left open, because the check popup is opened from its own sign-in button and closes back
        // onto it.
        stops.push_back({"OptionMenu/OptionAMLoad",
                         [manage]() -> Engine::SceneObject* {
                             UI::OptionAccountManage* m = manage();
                             return m != nullptr ? Below(m->gameObject(), UI::OptionAccountManage::kLoadPath) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::OptionAMLoad>(h) != nullptr && Settled(h); }, nullptr, false, nullptr});
        // Reached through the sign-in, so it depends on the link made before. Leaving by the back
        // key and not by confirming keeps the present account in use.
        stops.push_back({"OptionMenu/OptionAMLoadCheckPopup",
                         [h]() -> Engine::SceneObject* {
                             auto* w = TopModalOf<UI::OptionAMLoad>(h);
                             return w != nullptr ? RefOf(w, w->buttonGoogle) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::OptionAMLoadCheckPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                         [h] { return TopModalOf<UI::OptionAMLoad>(h) != nullptr; }});
        // Two back keys in two steps, first to the account window and then to the menu. The menu
        // is not found as long as the account window lies over it, so neither step can pass too
        // early.
        stops.push_back({"", nullptr, true, [manage] { return manage() != nullptr; }, nullptr, false, nullptr, 0,
                         "tour: options: back from the load window"});
        stops.push_back({"", nullptr, true, [options] { return options() != nullptr; }, nullptr, false, nullptr, 0,
                         "tour: options: back from the account window"});
        // Opened for its picture only. Its phrase is not entered and the back key leaves it, so
        // the account goes on existing for the rest of the tour.
        stops.push_back({"OptionMenu/AccountStopPopup",
                         [options]() -> Engine::SceneObject* {
                             UI::OptionMenu* menu = options();
                             return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kStopAccountPath) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::AccountStopPopup>(h) != nullptr; }, nullptr, true,
                         [options] { return options() != nullptr; }});
        stops.push_back({"",
                         [options]() -> Engine::SceneObject* {
                             UI::OptionMenu* menu = options();
                             return menu != nullptr ? RefOf(menu, menu->CloseButton) : nullptr;
                         },
                         false, lobbyShown, nullptr, false, nullptr});
    }

    {
        // Gear: party management from the zone entry popup, a hero's detail by a hold on its card,
        // and the equip select popup from the hero's free shield slot; back keys lead to the lobby.
        const std::size_t gearStopsFrom = stops.size();
        // Stricter than the first visit's test: a unit in the detail, no modal over it and all at
        // rest. The group comes back here after each of its popups.
        auto detailShown = [h] {
            auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            return detail != nullptr && detail->GetUnitEid() >= 0 && hub != nullptr && hub->TopModal() == nullptr && Settled(h);
        };
        // The way in repeats screens already shot, so these steps have labels and no paths. The
        // words "gear:" tell them from the first visit when a step is reported.
        stops.push_back({"", [h] { return Below(Lobby(h), "EnterButton"); }, false, zonePopupShown, nullptr, false, nullptr, 0,
                         "tour: gear: MainLobby/ZoneEnterPopup"});
        stops.push_back({"",
                         [h] {
                             auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->EditPartyButton) : nullptr;
                         },
                         false, managePartyShown, nullptr, false, nullptr, 0, "tour: gear: Party/ManageParty"});
        // The first member is the hero whose equipment is used in the whole group. The 1.5 seconds
        // are needed as a click on the card has another use in this menu.
        stops.push_back({"",
                         [h]() -> Engine::SceneObject* {
                             auto* manage = TopMenuOf<UI::Party::ManageParty>(h);
                             auto* slot = manage != nullptr ? manage->MemberSlot(0) : nullptr;
                             UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                             return card != nullptr ? &card->CardObject() : nullptr;
                         },
                         false, detailShown, nullptr, false, nullptr, 1.5, "tour: gear: BattleSceneUI/MenuWinBase/UnitDetailInfo"});
        // The gear tab: the worn equipment panel in place of the level-up panel.
        stops.push_back({"BattleSceneUI/MenuWinBase/UnitDetailInfo/GearTab",
                         [h]() -> Engine::SceneObject* {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             return detail != nullptr ? Below(detail->gameObject(), "Tabs/GearTabButton/TogglePanel/Touch") : nullptr;
                         },
                         false,
                         [h, detailShown] {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             Engine::SceneObject* worn = detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo") : nullptr;
                             return detailShown() && worn != nullptr && worn->activeInHierarchy();
                         },
                         nullptr, false, nullptr});
        // Pressed on an empty slot, so the hero must have that place free. The popup needs at
        // least one row, which is a piece he can wear.
        stops.push_back({"Common/Unit/UnitDetailInfoEquipGear",
                         [h]() -> Engine::SceneObject* {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             return detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo/Slots/GB/EmptySlotButton") : nullptr;
                         },
                         false,
                         [h] {
                             auto* popup = TopModalOf<UI::Gear::UIGearEquipSelectPopup>(h);
                             return popup != nullptr && !popup->Rows().empty() && Settled(h);
                         },
                         // The first row's shield goes on: the popup closes with the server's reply.
                         [h]() -> Engine::SceneObject* {
                             // Leaves the popup by equipping and not by closing it. The change is
                             // real: the filled slot is what the closing test and the next stop
                             // look at.
                             auto* popup = TopModalOf<UI::Gear::UIGearEquipSelectPopup>(h);
                             return popup != nullptr && !popup->Rows().empty() ? Below(popup->Rows().front()->gameObject(), "EquipButton") : nullptr;
                         },
                         false,
                         [h, detailShown] {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             Engine::SceneObject* slot = detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo/Slots/GB/GearSlot") : nullptr;
                             return detailShown() && slot != nullptr && slot->activeSelf();
                         }});
        // The shield just put on, from its icon in the slot.
        stops.push_back({"Gear/GearDetailInfoPopup",
                         [h]() -> Engine::SceneObject* {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             return detail != nullptr ? FirstIconBelow(Below(detail->gameObject(), "WornEquipInfo/Slots/GB/GearSlot/IconBase")) : nullptr;
                         },
                         false,
                         [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); },
                         nullptr, false, nullptr});
        // Its upgrade menu with the account's materials; back keys lead to the detail.
        stops.push_back({"Reinforce/Reinforce",
                         [h]() -> Engine::SceneObject* {
                             auto* popup = TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h);
                             return popup != nullptr ? Below(popup->gameObject(), "Box/Buttons/UpgradeButton") : nullptr;
                         },
                         false,
                         [h] { return TopModalOf<UI::Gear::GearUpgradeMenu>(h) != nullptr && Settled(h); },
                         nullptr, true, [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); }});
        // Its magic enchant menu with the account's monster cards.
        stops.push_back({"Enchant/Enchant",
                         [h]() -> Engine::SceneObject* {
                             auto* popup = TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h);
                             return popup != nullptr ? Below(popup->gameObject(), "Box/Buttons/EnchantButton") : nullptr;
                         },
                         false,
                         [h] {
                             auto* menu = TopModalOf<UI::Gear::GearMagicEnchant>(h);
                             return menu != nullptr && !menu->Rows().empty() && Settled(h);
                         },
                         nullptr, true, [h] { return TopModalOf<UI::Gear::UIGearDetailInfoPopup>(h) != nullptr && Settled(h); }});
        // Closes the gear's popup and returns to the hero, whose worn panel has the button to the
        // blacksmith.
        stops.push_back({"", nullptr, true, detailShown, nullptr, false, nullptr, 0, "tour: gear: back to BattleSceneUI/MenuWinBase/UnitDetailInfo"});
        // The blacksmith's gear inventory from the worn equipment panel: an unworn gear selected
        // and decomposed against the local server, the result popup, back to the inventory.
        auto blacksmith = [h] { return TopModalOf<UI::Gear::GearInventoryMenu>(h); };
        // Opened for the hero in view, which later decides what the picker offers. The grid must
        // have cells before a gear can be chosen.
        stops.push_back({"Blacksmith/GearInventory",
                         [h]() -> Engine::SceneObject* {
                             auto* detail = TopMenuOf<UI::Unit::UnitDetailInfo>(h);
                             return detail != nullptr ? Below(detail->gameObject(), "WornEquipInfo/BlacksmithButton") : nullptr;
                         },
                         false,
                         [h, blacksmith] {
                             auto* menu = blacksmith();
                             return menu != nullptr && menu->Grid() != nullptr && !menu->Grid()->GetCells().empty() && Settled(h);
                         },
                         nullptr, false, nullptr});
        stops.push_back({"",
                         [blacksmith]() -> Engine::SceneObject* {
                             auto* menu = blacksmith();
                             if (menu == nullptr || menu->Grid() == nullptr) return nullptr;
                             // Takes the first cell with a card whose lock panel is missing or
                             // switched off. A locked gear could not be chosen, and the step would
                             // wait without effect. Which gear that is depends on the order of the
                             // cells.
                             for (const auto& [cell, slot] : menu->Grid()->GetCells()) {
                                 UI::GearCard* card = slot->GetGearCard();
                                 Engine::SceneObject* lock = slot->LockPanel.Resolve(*slot->gameObject());
                                 if (card != nullptr && (lock == nullptr || !lock->activeSelf())) return card->gameObject();
                             }
                             return nullptr;
                         },
                         false, [blacksmith] { return blacksmith() != nullptr && !blacksmith()->Selected().empty(); }, nullptr, false, nullptr,
                         0, "tour: blacksmith: an unworn gear selected"});
        // Decomposes the chosen gear for good. The result is a popup over the inventory; the back
        // key closes the result and leaves the inventory open.
        stops.push_back({"Blacksmith/GearDecompositionResult",
                         [h, blacksmith]() -> Engine::SceneObject* {
                             auto* menu = blacksmith();
                             return menu != nullptr ? Below(menu->gameObject(), "Box/DecomposeButton") : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::Gear::GearDecompositionResult>(h) != nullptr && Settled(h); }, nullptr, true,
                         [h, blacksmith] { return blacksmith() != nullptr && Settled(h); }});
        // The spare swords that fit the hero the blacksmith was opened for (its free weapon part).
        stops.push_back({"Blacksmith/GearPicker",
                         [blacksmith]() -> Engine::SceneObject* {
                             auto* menu = blacksmith();
                             return menu != nullptr ? Below(menu->gameObject(), "Box/Pickers/GA") : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::Gear::GearPicker>(h) != nullptr && Settled(h); }, nullptr, true,
                         [h, blacksmith] { return blacksmith() != nullptr && Settled(h); }});
        // Four steps close the stack in the reverse order of its opening: blacksmith, hero's
        // detail, party management, zone popup. Each waits for the screen beneath.
        stops.push_back({"", nullptr, true, detailShown, nullptr, false, nullptr, 0, "tour: blacksmith: back to BattleSceneUI/MenuWinBase/UnitDetailInfo"});
        stops.push_back({"", nullptr, true, managePartyShown, nullptr, false, nullptr, 0, "tour: gear: back to Party/ManageParty"});
        stops.push_back({"", nullptr, true, zonePopupShown, nullptr, false, nullptr, 0, "tour: gear: back to MainLobby/ZoneEnterPopup"});
        stops.push_back({"", nullptr, true, lobbyShown, nullptr, false, nullptr});
        // Covers the stops from the group's start up to here and no others. Its place after the
        // last back key is what keeps the group whole.
        passOverWithoutZone(gearStopsFrom);
    }

    {
        // The village: the hub from the bottom menu's village tab, its buildings shown by their
        // states; the main tab's button goes back.
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        // Reaches the village through the tab panel, as the heroes' inventory is reached. A panel
        // that has not made this tab yet gives null.
        auto village = [h]() -> UI::Village::VillageUI* {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
            return tabs != nullptr ? dynamic_cast<UI::Village::VillageUI*>(tabs->VillageTab()) : nullptr;
        };
        // Two canvases must be enabled, the tab's own and the one of its scrolling part, and there
        // must be no menu or modal. Screens opened from a building are menus or parts of the
        // village, so each way back ends on this test.
        auto villageShown = [h, village] {
            UI::Village::VillageUI* v = village();
            const auto* canvas = v != nullptr ? v->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
            const auto* scroll = v != nullptr && v->VillageScroll() != nullptr ? v->VillageScroll()->GetComponent<Engine::Canvas>() : nullptr;
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            return canvas != nullptr && canvas->enabled && scroll != nullptr && scroll->enabled && hub != nullptr &&
                   hub->TopMenu() == nullptr && hub->TopModal() == nullptr;
        };
        stops.push_back({UI::Village::VillageUI::kTemplate, [tabButton] { return tabButton("Village"); }, false, villageShown, nullptr,
                         false, nullptr});
        {
            // The library from its building (the fixture account has opened it), its
            // general tab, the main-stream book's chapters (left by the back key), the collection
            // book's unit catalogue and a hero's detail popup; the back key leaves each in turn.
            using UI::VillageLibrary::VillageLibrary;
            // The village maps a building to its button, so no path is needed here. A building
            // that the account has not opened leads elsewhere; this block counts on the library
            // being open.
            auto building = [village]() -> Engine::SceneObject* {
                UI::Village::VillageUI* v = village();
                return v != nullptr ? v->BuildingButton(GameEnums::VillageBuildings::village_library) : nullptr;
            };
            // Searches the inactive objects too, because the library is a part of the village's
            // object and not a menu. Its presence thus says nothing about its being open.
            auto library = [village]() -> VillageLibrary* {
                UI::Village::VillageUI* v = village();
                return v != nullptr ? v->gameObject()->GetComponentInChildren<VillageLibrary>(true) : nullptr;
            };
            // Open means: its canvas enabled, its object active, the general tab in view with at
            // least one cover, and no book lying open over it. The last part lets the same test
            // close the book's stop.
            auto libraryShown = [h, library] {
                VillageLibrary* l = library();
                const auto* canvas = l != nullptr ? l->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
                return canvas != nullptr && canvas->enabled && l->gameObject()->activeInHierarchy() && l->Tab() != nullptr &&
                       l->Tab()->gameObject()->activeSelf() && l->Tab()->Grid() != nullptr && !l->Tab()->Grid()->GetAllStoryBookCell().empty() &&
                       !l->Book()->gameObject()->activeSelf() && Settled(h);
            };
            stops.push_back({VillageLibrary::kTemplate, building, false, libraryShown, nullptr, false, nullptr});
            // Finds a cover by the id of its book among all the cells, and gives the button from
            // the cell's own reference.
            auto cover = [library](const std::string& id) -> Engine::SceneObject* {
                VillageLibrary* l = library();
                if (l == nullptr || l->Tab() == nullptr || l->Tab()->Grid() == nullptr) return nullptr;
                for (const auto& [index, cell] : l->Tab()->Grid()->GetAllStoryBookCell())
                    if (cell->StoryBookID() == id) return RefOf(cell, cell->Button);
                return nullptr;
            };
            // Named by the row template the book is filled with, and shown when there are rows.
            // The back key closes the book alone, which libraryShown confirms.
            stops.push_back({UI::VillageLibrary::StoryBookChapterRow::kTemplate, [cover] { return cover("SB_MAINSTREAM"); }, false,
                             [h, library] {
                                 VillageLibrary* l = library();
                                 return l != nullptr && l->Book()->gameObject()->activeSelf() && !l->Book()->Rows().empty() && Settled(h);
                             },
                             nullptr, true, libraryShown});
            auto below = [library](const char* path) -> Engine::SceneObject* {
                VillageLibrary* l = library();
                return l != nullptr ? l->gameObject()->Find(path) : nullptr;
            };
            // Makes a test for the view the collection book is at. The views replace each other
            // inside one object, so the manager's own record of the open type is the reliable
            // sign.
            auto viewOpen = [library](UI::CollectBook::ECollectBookType type) {
                return [library, type] {
                    VillageLibrary* l = library();
                    return l != nullptr && l->CollectBookManager().NowOpenedCollectBookType() == type;
                };
            };
            using UI::CollectBook::ECollectBookType;
            // Changes from the story books to the collection book. From here the views form a
            // tree, and each back key goes up by one level.
            stops.push_back({"", [library]() -> Engine::SceneObject* {
                                 VillageLibrary* l = library();
                                 return l != nullptr ? RefOf(l, l->CollectBookTabButton) : nullptr;
                             },
                             false, viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY), nullptr, false, nullptr, 0,
                             "tour: library: the collection book"});
            // Goes down from the list of catalogues to the heroes. viewOpen gives a test, which is
            // called at once here and joined with Settled.
            stops.push_back({UI::CollectBook::UICollectBookUnitCardSlot::kTemplate, [below] { return below("CollectBook/CollectBookList/Unit"); },
                             false,
                             [h, viewOpen] { return viewOpen(ECollectBookType::UNIT_COLLECT_BOOK)() && Settled(h); }, nullptr, false, nullptr});
            stops.push_back({"",
                             [below]() -> Engine::SceneObject* {
                                 Engine::SceneObject* grid = below("CollectBook/UnitCollectBook/Scroll/Viewport/Grid");
                                 auto* g = grid != nullptr ? grid->GetComponent<UI::CollectBook::UICollectBookUnitCardSlotGrid>() : nullptr;
                                 if (g == nullptr) return nullptr;
                                 // Looks only at the slots in view and takes the one whose tree is
                                 // of the KNIGHT family. A slot without a card or without tree
                                 // information is passed by.
                                 for (auto* slot : g->ViewingSlots())
                                     if (slot->GetUnitCard() != nullptr && slot->GetUnitCard()->UnitTreeInfo() != nullptr &&
                                         slot->GetUnitCard()->UnitTreeInfo()->family == "KNIGHT")
                                         return slot->GetUnitCard()->gameObject();
                                 return nullptr;
                             },
                             false, viewOpen(ECollectBookType::UNIT_COLLECT_BOOK_TREE), nullptr, false, nullptr, 0, "tour: library: the knights"});
            // The detail is a modal, while the tree beneath is a view of the book; the closing
            // test therefore asks the book for its view and not the hub for its modals.
            stops.push_back({UI::CollectBook::UICollectBookUnitTree::kDetailPopup,
                             [below] { return below("CollectBook/UnitCollectBookTree/TreeScroll/Viewport/Content/Slot1/Touch"); }, false,
                             [h] { return TopModalOf<UI::CollectBook::UICollectBookUnitCardDetailInfoPopup>(h) != nullptr && Settled(h); },
                             nullptr, true, viewOpen(ECollectBookType::UNIT_COLLECT_BOOK_TREE)});
            // Two back keys up the tree: from the knights to the heroes, then to the list of
            // catalogues, where the other three are entered.
            stops.push_back({"", nullptr, true, viewOpen(ECollectBookType::UNIT_COLLECT_BOOK), nullptr, false, nullptr, 0,
                             "tour: library: back to the heroes"});
            stops.push_back({"", nullptr, true, viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY), nullptr, false, nullptr, 0,
                             "tour: library: back to the collection book"});
            // The gear, relic and monster catalogues, each with the detail of its first card.
            using namespace UI::CollectBook;
            // The gear, relic and monster grids are one class, so one maker serves them all. It
            // gives the first slot in view, or null when the catalogue has none.
            auto firstCard = [below](const char* gridPath) {
                return [below, gridPath]() -> Engine::SceneObject* {
                    Engine::SceneObject* grid = below(gridPath);
                    auto* g = grid != nullptr ? grid->GetComponent<UICollectBookItemCardSlotGrid>() : nullptr;
                    return g != nullptr && !g->ViewingSlots().empty() ? g->ViewingSlots().front()->gameObject() : nullptr;
                };
            };
            // The view's test is made once and kept in the closure. Settled is added for steps
            // without a path, which would not get it otherwise.
            auto settledView = [h, viewOpen](ECollectBookType type) { return [h, open = viewOpen(type)] { return open() && Settled(h); }; };
            // Gear has one level more than the relics and monsters: an entry with kinds of gear
            // comes before the catalogue. It therefore takes two back keys to get out.
            stops.push_back({"", [below] { return below("CollectBook/CollectBookList/Equipment"); }, false,
                             settledView(ECollectBookType::GEAR_COLLECT_ENTRY), nullptr, false, nullptr, 0, "tour: library: the gear entry"});
            stops.push_back({UICollectBookItemCardSlot::kTemplate, [below] { return below("CollectBook/EquipmentCollectBookList/DefenseType"); },
                             false, settledView(ECollectBookType::GEAR_COLLECT_BOOK), nullptr, false, nullptr});
            // The picture needs the popup settled. The closing test asks for the catalogue's view,
            // which stays open beneath.
            stops.push_back({UICollectBookGear::PATH_GEAR_CARD_DETAIL_INFO_POPUP, firstCard("CollectBook/EquipmentCollectBook/Scroll/Viewport/Grid"),
                             false, [h] { return TopModalOf<UICollectBookGearDetailInfoPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                             settledView(ECollectBookType::GEAR_COLLECT_BOOK)});
            stops.push_back({"", nullptr, true, viewOpen(ECollectBookType::GEAR_COLLECT_ENTRY), nullptr, false, nullptr, 0,
                             "tour: library: back to the gear entry"});
            stops.push_back({"", nullptr, true, viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY), nullptr, false, nullptr, 0,
                             "tour: library: back from the gear"});
            stops.push_back({"", [below] { return below("CollectBook/CollectBookList/Relic"); }, false,
                             settledView(ECollectBookType::RELIC_COLLECT_BOOK), nullptr, false, nullptr, 0, "tour: library: the relics"});
            stops.push_back({UICollectBookRelic::PATH_RELIC_CARD_DETAIL_INFO_POPUP, firstCard("CollectBook/RelicCollectBook/Scroll/Viewport/Grid"),
                             false, [h] { return TopModalOf<UICollectBookRelicDetailInfoPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                             settledView(ECollectBookType::RELIC_COLLECT_BOOK)});
            stops.push_back({"", nullptr, true, viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY), nullptr, false, nullptr, 0,
                             "tour: library: back from the relics"});
            stops.push_back({"", [below] { return below("CollectBook/CollectBookList/Monster"); }, false,
                             settledView(ECollectBookType::MONSTER_COLLECT_BOOK), nullptr, false, nullptr, 0, "tour: library: the monsters"});
            stops.push_back({UICollectBookMonster::PATH_MONSTER_CARD_DETAIL_INFO_POPUP,
                             firstCard("CollectBook/MonsterCollectBook/Scroll/Viewport/Grid"), false,
                             [h] { return TopModalOf<UICollectBookMonsterCardDetailPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                             settledView(ECollectBookType::MONSTER_COLLECT_BOOK)});
            stops.push_back({"", nullptr, true, viewOpen(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY), nullptr, false, nullptr, 0,
                             "tour: library: back from the monsters"});
            // Leaves the library from the list of catalogues. The village's test asks for no menu
            // and no modal, and the library is neither, so this step depends on the stops before
            // having left the library's inner views.
            stops.push_back({"", nullptr, true, villageShown, nullptr, false, nullptr, 0, "tour: library: back to the village"});
        }
        // The train station from its building, on the normal train with the platform empty.
        using namespace UI::Village::TrainStation;
        auto station = [h] { return TopMenuOf<TrainStation>(h); };
        // The platform must be empty: this tells the station at rest from a train arriving or
        // leaving. Steps after a pull come back to this state and so wait until the train is gone.
        auto stationShown = [h, station] {
            TrainStation* s = station();
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            return s != nullptr && s->Platform() != nullptr && s->Platform()->GetState() == TrainStationAnimatorState::EmptyPlatform &&
                   hub != nullptr && hub->TopModal() == nullptr && Settled(h);
        };
        stops.push_back({TrainStation::kTemplate,
                         [village]() -> Engine::SceneObject* {
                             UI::Village::VillageUI* v = village();
                             return v != nullptr ? v->BuildingButton(GameEnums::VillageBuildings::station) : nullptr;
                         },
                         false, stationShown, nullptr, false, nullptr});
        // The single pull's price is diamonds: the confirmation, closed by its close button.
        stops.push_back({TrainStationRecruitPopup::kTemplate,
                         [station]() -> Engine::SceneObject* {
                             TrainStation* s = station();
                             TrainStationGachaButton* one = s != nullptr ? s->Button(false) : nullptr;
                             return one != nullptr ? one->gameObject() : nullptr;
                         },
                         false, [h] { return TopModalOf<TrainStationRecruitPopup>(h) != nullptr && Settled(h); },
                         [h]() -> Engine::SceneObject* {
                             auto* popup = TopModalOf<TrainStationRecruitPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->m_kCloseButton) : nullptr;
                         },
                         false, stationShown});
        // The ten pull is paid with held items (no confirmation): the train arrives, then the
        // result screen; open-all reveals the ten heroes, the back button goes back to the station.
        // An account without them pays diamonds, and one without those (the new account, which
        // spent a branch on its road) is told so by a popup: it leaves the ten pull out, decided
        // once, at the first of its stops, on the price the station's button shows.
        auto result = [h] { return TopMenuOf<TrainStationGachaAnimationScreen>(h); };
        // The outer pointer shares one answer among the stops of the ten pull; the optional inside
        // tells "not decided yet" from "can pay".
        auto tenUnpaid = std::make_shared<std::optional<bool>>();
        auto cannotPayTen = [station, tenUnpaid] {
            // Decides on the first call and repeats that answer afterwards. If it were asked
            // afresh after the pull had spent the items, the answer could turn, and the remaining
            // steps would be left out with the result screen still open. The first call must come
            // while the station is on top, since without its button the answer is "cannot pay".
            if (!tenUnpaid->has_value()) {
                TrainStation* s = station();
                TrainStationGachaButton* ten = s != nullptr ? s->Button(true) : nullptr;
                World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Current().world;
                *tenUnpaid = ten == nullptr || ten->Price() == nullptr || world == nullptr || !World::HasConsumable(*world, *ten->Price());
            }
            return **tenUnpaid;
        };
        stops.push_back({"",
                         [h, station]() -> Engine::SceneObject* {
                             TrainStation* s = station();
                             TrainStationGachaButton* ten = s != nullptr ? s->Button(true) : nullptr;
                             // One press: none while the train is on its way.
                             const bool empty = s != nullptr && s->Platform() != nullptr &&
                                                s->Platform()->GetState() == TrainStationAnimatorState::EmptyPlatform;
                             // No target while the platform is in use or the bridge is busy. The
                             // press pays for a pull, so a second one during the wait for the
                             // result has to be kept out.
                             return ten != nullptr && empty && !s->Bridge().IsBusy() ? ten->gameObject() : nullptr;
                         },
                         false, [h, result] { return result() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: a ten pull at the train station", cannotPayTen});
        // Reveals all the cards with one button. The result screen's picture is not taken here but
        // after the visit to a card, when everything is open.
        stops.push_back({"",
                         [h, result]() -> Engine::SceneObject* {
                             TrainStationGachaAnimationScreen* r = result();
                             return r != nullptr ? RefOf(r, r->m_kAllCardDirectOpenButton) : nullptr;
                         },
                         false, [result] { return result() != nullptr && result()->AllCardOpen(); }, nullptr, false, nullptr, 0,
                         "tour: every card of the ten pull opened", cannotPayTen});
        // An opened card's tap shows its hero's information; the back key closes it.
        auto heroInfo = [h] { return TopModalOf<UI::Temple::UpgradeCompleted>(h); };
        // Needs opened cards, so the step before has to be done. It presses the touch panel of the
        // first card, which lies apart from the button that opens a card.
        stops.push_back({"",
                         [result]() -> Engine::SceneObject* {
                             TrainStationGachaAnimationScreen* r = result();
                             TrainStationGachaSlot* card = r != nullptr && !r->Cards().empty() ? r->Cards().front() : nullptr;
                             return card != nullptr ? RefOf(card, card->UnitCardTouchPanel) : nullptr;
                         },
                         false, [h, heroInfo] { return heroInfo() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: a pulled hero's information", cannotPayTen});
        stops.push_back({"", nullptr, true, [h, result] { return result() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr; }, nullptr,
                         false, nullptr, 0, "tour: back from the hero's information", cannotPayTen});
        // Takes the picture with all cards open, then goes back. Leaving waits for the empty
        // platform, which the next choice of a train needs.
        stops.push_back({TrainStationGachaAnimationScreen::kTemplate, nullptr, false,
                         [result] { return result() != nullptr && result()->AllCardOpen(); },
                         [h, result]() -> Engine::SceneObject* {
                             TrainStationGachaAnimationScreen* r = result();
                             return r != nullptr ? RefOf(r, r->m_kBackButton) : nullptr;
                         },
                         false, stationShown, 0, "", cannotPayTen});
        // The pickup train's featured hero choice over its menu's epic heroes, closed by its close
        // button; the region train's region choice with a toggle per region, left by the back key.
        auto trainButton = [station](ETrainType train) -> Engine::SceneObject* {
            TrainStation* s = station();
            TrainButtonListBoard* board = s != nullptr ? s->GetTrainBoard() : nullptr;
            const auto index = static_cast<std::size_t>(train);
            return board != nullptr && index < board->m_listTrainButtons.size() ? RefOf(board, board->m_listTrainButtons[index]) : nullptr;
        };
        // Makes a test for one train: it is the current one and the station is at rest. It also
        // closes popups opened from that train, since stationShown excludes modals.
        auto onTrain = [h, station, stationShown](ETrainType train) {
            return [h, station, stationShown, train] {
                TrainStation* s = station();
                return s != nullptr && s->CurrentTrain() == train && stationShown();
            };
        };
        stops.push_back({"", [trainButton] { return trainButton(ETrainType::PICKUP_TRAIN); }, false, onTrain(ETrainType::PICKUP_TRAIN), nullptr,
                         false, nullptr, 0, "tour: the pickup train"});
        auto pickupPopup = [h] { return TopModalOf<TrainStationUnitSelectPopup>(h); };
        // The choice button belongs to the pickup train's own class, so the train is cast to it;
        // for another class the opener has no target. The choice is looked at and closed.
        stops.push_back({TrainStationUnitSelectPopup::kTemplate,
                         [station]() -> Engine::SceneObject* {
                             TrainStation* s = station();
                             auto* pickup = s != nullptr ? dynamic_cast<TrainPickup*>(s->Train(ETrainType::PICKUP_TRAIN)) : nullptr;
                             return pickup != nullptr ? RefOf(pickup, pickup->m_kUnitSelectButton) : nullptr;
                         },
                         false, [h, pickupPopup] { return pickupPopup() != nullptr && Settled(h); },
                         [pickupPopup]() -> Engine::SceneObject* {
                             TrainStationUnitSelectPopup* p = pickupPopup();
                             return p != nullptr ? RefOf(p, p->m_kCloseButton) : nullptr;
                         },
                         false, onTrain(ETrainType::PICKUP_TRAIN)});
        stops.push_back({"", [trainButton] { return trainButton(ETrainType::REGION_TRAIN); }, false, onTrain(ETrainType::REGION_TRAIN), nullptr,
                         false, nullptr, 0, "tour: the region train"});
        auto regionPopup = [h] { return TopModalOf<TrainRegionChangePopup>(h); };
        auto regionShown = [h, regionPopup] { return regionPopup() != nullptr && Settled(h); };
        // Stays open, because a region is opened from within it by the next stop.
        stops.push_back({TrainRegionChangePopup::kTemplate,
                         [station]() -> Engine::SceneObject* {
                             TrainStation* s = station();
                             auto* region = s != nullptr ? dynamic_cast<TrainRegion*>(s->Train(ETrainType::REGION_TRAIN)) : nullptr;
                             return region != nullptr ? RefOf(region, region->m_kRegionChangeButton) : nullptr;
                         },
                         false, regionShown, nullptr, false, nullptr});
        // A region not open in this window: its toggle asks to open it for diamonds, the
        // confirmation opens and chooses it ("gacha/gachaOpenRegionMenu"), and the region train
        // pulls one of its heroes.
        auto opened = std::make_shared<GameEnums::Region>(GameEnums::Region::NULL_VAL);
        auto regionToggle = [regionPopup, opened]() -> RegionChangeButton* {
            TrainRegionChangePopup* p = regionPopup();
            return p != nullptr && *opened != GameEnums::Region::NULL_VAL ? p->Toggle(*opened) : nullptr;
        };
        auto confirmPopup = [h] { return TopModalOf<TrainRegionChangeConfirmPopup>(h); };
        // Opens the confirmation for the first region in the list that is inactive and among the
        // four named. Finding none leaves it without a target.
        stops.push_back({TrainRegionChangeConfirmPopup::kTemplate,
                         [regionPopup, opened]() -> Engine::SceneObject* {
                             TrainRegionChangePopup* p = regionPopup();
                             if (p == nullptr) return nullptr;
                             // Regions whose heroes the earlier pulls drew none of.
                             using GameEnums::Region;
                             const Region fresh[] = {Region::UNDERDOG, Region::GOLDENDRAGON, Region::DEL, Region::OUTLAW};
                             // The toggles come from the popup's references and each is resolved
                             // to its component. The choice is written down right before the
                             // button is returned; until the toggle changes its state, further
                             // calls pick the same one.
                             for (const Engine::ObjectRef& ref : p->m_listRegionToggles) {
                                 auto* toggle = ref.ResolveComponent<RegionChangeButton>(*p->gameObject());
                                 if (toggle == nullptr || toggle->m_eSelectState != ERegionSelectState::INACTIVE) continue;
                                 if (std::find(std::begin(fresh), std::end(fresh), toggle->Region()) == std::end(fresh)) continue;
                                 *opened = toggle->Region();
                                 return RefOf(toggle, toggle->m_kButton);
                             }
                             return nullptr;
                         },
                         false, [h, confirmPopup] { return confirmPopup() != nullptr && Settled(h); },
                         [confirmPopup]() -> Engine::SceneObject* {
                             TrainRegionChangeConfirmPopup* c = confirmPopup();
                             return c != nullptr ? RefOf(c, c->ConfirmButton) : nullptr;
                         },
                         false, [h, regionToggle, regionShown] {
                             // The confirmation is paid for here. It is over when the region popup
                             // is on top again and the remembered toggle is the selected one,
                             // which needs the server's answer and not only the popup's closing.
                             RegionChangeButton* t = regionToggle();
                             return regionShown() && t != nullptr && t->m_eSelectState == ERegionSelectState::ACTIVE_SELECT;
                         }});
        // Closes the region popup onto the region train, which now pulls from the newly opened
        // region.
        stops.push_back({"", nullptr, true, onTrain(ETrainType::REGION_TRAIN), nullptr, false, nullptr, 0,
                         "tour: back from the region choice"});
        auto recruit = [h] { return TopModalOf<TrainStationRecruitPopup>(h); };
        // An account without the price of the pull (one without the demo's diamonds) leaves it out;
        // decided once, at the first of its stops.
        auto unpaid = std::make_shared<std::optional<bool>>();
        // The same rule as for the ten pull, with its own answer: the price of a single pull is
        // compared with what the account holds after the region has been paid. It is asked first
        // when the region train is in view, so the price is that train's.
        auto cannotPay = [station, unpaid] {
            if (!unpaid->has_value()) {
                TrainStation* s = station();
                TrainStationGachaButton* one = s != nullptr ? s->Button(false) : nullptr;
                World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Current().world;
                *unpaid = one == nullptr || one->Price() == nullptr || world == nullptr || !World::HasConsumable(*world, *one->Price());
            }
            return **unpaid;
        };
        // The press is held back while the bridge is busy, but it needs no test for the platform,
        // as the step before ended with the station at rest.
        stops.push_back({"",
                         [station]() -> Engine::SceneObject* {
                             TrainStation* s = station();
                             TrainStationGachaButton* one = s != nullptr ? s->Button(false) : nullptr;
                             return one != nullptr && !s->Bridge().IsBusy() ? one->gameObject() : nullptr;
                         },
                         false, [h, recruit] { return recruit() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: a single pull on the region train asks first", cannotPay});
        // The start button pays and sets the train off; the result screen is the sign that the
        // pull has come back.
        stops.push_back({"",
                         [recruit]() -> Engine::SceneObject* {
                             TrainStationRecruitPopup* p = recruit();
                             return p != nullptr ? RefOf(p, p->m_kStartButton) : nullptr;
                         },
                         false, [h, result] { return result() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                         "tour: the region train's pull", cannotPay});
        // The single card opens on a release after a hold, as a player opens it.
        stops.push_back({"",
                         [result]() -> Engine::SceneObject* {
                             TrainStationGachaAnimationScreen* r = result();
                             TrainStationGachaSlot* card = r != nullptr ? r->CenterCard() : nullptr;
                             return card != nullptr ? RefOf(card, card->m_kButton) : nullptr;
                         },
                         false, [result] { return result() != nullptr && result()->AllCardOpen(); }, nullptr, false, nullptr, 0.3, "tour: the region hero's card opened", cannotPay});
        // Back from the result to the region train, which includes the wait for the platform to be
        // empty.
        stops.push_back({"",
                         [result]() -> Engine::SceneObject* {
                             TrainStationGachaAnimationScreen* r = result();
                             return r != nullptr ? RefOf(r, r->m_kBackButton) : nullptr;
                         },
                         false, onTrain(ETrainType::REGION_TRAIN), nullptr, false, nullptr, 0, "tour: back from the region pull", cannotPay});
        stops.push_back({"", nullptr, true, villageShown, nullptr, false, nullptr, 0, "tour: back to the village"});
        // The same double test as after the heroes' tab: the bar's selected tab and the lobby.
        auto mainTabShown = [h, lobbyShown] {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            UI::IMainTabBar* bar = hub != nullptr ? hub->GetMainTabToggleBar() : nullptr;
            return bar != nullptr && bar->GetSelectedIndex() == UI::MainTabIndex::MAIN && lobbyShown();
        };
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, mainTabShown, nullptr, false, nullptr});
    }
    {
        // The village market and the embassy from their buildings on the village tab: the market
        // on its goods tab with the lists the local server drew, a gold product bought there,
        // the buyer's guide of a diamond product, the reroll popup and the coin tab; the embassy
        // with the vault's units turned into region points, its skill effects, milestones and
        // skill reset; the main tab goes back.
        auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
        auto village = [h]() -> UI::Village::VillageUI* {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
            return tabs != nullptr ? dynamic_cast<UI::Village::VillageUI*>(tabs->VillageTab()) : nullptr;
        };
        auto villageShown = [h, village] {
            UI::Village::VillageUI* v = village();
            const auto* canvas = v != nullptr ? v->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
            const auto* scroll = v != nullptr && v->VillageScroll() != nullptr ? v->VillageScroll()->GetComponent<Engine::Canvas>() : nullptr;
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            return canvas != nullptr && canvas->enabled && scroll != nullptr && scroll->enabled && hub != nullptr &&
                   hub->TopMenu() == nullptr && hub->TopModal() == nullptr;
        };
        // Takes the building as an argument, since this block enters several of them: the market,
        // the embassy, the guild and the concert hall.
        auto building = [village](GameEnums::VillageBuildings b) -> Engine::SceneObject* {
            UI::Village::VillageUI* v = village();
            return v != nullptr ? v->BuildingButton(b) : nullptr;
        };
        using namespace UI::Village::Market;
        auto market = [h] { return TopMenuOf<VillageMarket>(h); };
        // A set without a period open now (game data without the market's openings) has no list:
        // its stops are passed over.
        auto noPeriod = [h](const char* setID) {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
            return world == nullptr || world->ContOpens() == nullptr || !World::GetMarketSetCOInstNow(*world, *world->ContOpens(), setID);
        };
        // A tab whose list does not come (the server knows no period of its set) has no cards:
        // after a few seconds the market counts as shown and the stops that need cards pass over.
        auto since = std::make_shared<std::optional<double>>();
        // Answers true once a tab has gone without cards for more than three seconds. If the first
        // call that finds it empty is at second 100, the answer is false up to and including 103
        // and true after that. A tab that does not exist clears the clock and counts as having no
        // list.
        auto noList = [h, market, since](EMarketType type) {
            VillageMarket* m = market();
            MarketBase* tab = m != nullptr ? m->Tab(type) : nullptr;
            if (tab == nullptr) {
                since->reset();
                return true;
            }
            if (!tab->Cards().empty()) return false;
            // Without a clock in the host the time stays 0, so the three seconds do not pass and
            // an empty list is simply waited for.
            const double now = h.realSeconds ? h.realSeconds() : 0;
            if (!*since) *since = now;
            return now - **since > 3;
        };
        auto noGoods = [noPeriod, noList] { return noPeriod("MISC") || noList(EMarketType::STUFF_NORMAL); };
        // Shown once the goods tab laid out the list the server drew for it.
        auto marketShown = [h, market, noGoods] {
            VillageMarket* m = market();
            MarketBase* goods = m != nullptr ? m->Tab(EMarketType::STUFF_NORMAL) : nullptr;
            const bool listed = goods != nullptr && goods->m_eRequestRerollState == ERequestRerollState::REQUEST_FINISH && !goods->Cards().empty();
            return goods != nullptr && (listed || noGoods()) && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h);
        };
        // Gives the button of the card at an index, and null for an index past the end. The
        // products are taken as a list of the moment, since a purchase or a reroll can change
        // them.
        auto card = [market](EMarketType tab, std::size_t i) -> Engine::SceneObject* {
            VillageMarket* m = market();
            MarketBase* t = m != nullptr ? m->Tab(tab) : nullptr;
            auto cards = t != nullptr ? t->Cards() : std::vector<MarketProduct*>{};
            return i < cards.size() ? Below(cards[i]->gameObject(), "NormalPanel/Button") : nullptr;
        };
        auto inMarket = [market](const char* path) -> Engine::SceneObject* {
            VillageMarket* m = market();
            return m != nullptr ? m->gameObject()->Find(path) : nullptr;
        };
        // The buying popup is the same class for gold and for diamonds; which one it is follows
        // from the card pressed.
        auto buyPopup = [h] { return TopModalOf<UIMarketBuyPopup>(h); };
        stops.push_back({"", [tabButton] { return tabButton("Village"); }, false, villageShown, nullptr, false, nullptr, 0,
                         "tour: the village for its market"});
        // A building that is ready but not yet open (the demo account's market and embassy) opens
        // on a first tap, which sends its opening; the tour enters it with a later tap, once the
        // opening has come back and the buttons' click block of a quarter second is over. An open
        // (or still locked) building passes this step over.
        auto openingStop = [h, building, villageShown](GameEnums::VillageBuildings b, const char* id) {
            auto isOpen = [h, id] {
                UIBattle* hub = h.hub ? h.hub() : nullptr;
                World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
                return world != nullptr && World::IsVillageBuildingOpen(*world, id);
            };
            auto openable = [h, id] {
                UIBattle* hub = h.hub ? h.hub() : nullptr;
                World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
                return world != nullptr && World::IsVillageBuildingOpenable(*world, id);
            };
            // Notes when the building was first seen open with the village at rest. Each call of
            // openingStop makes its own, so the buildings do not share a time.
            auto openedAt = std::make_shared<std::optional<double>>();
            return TourStop{"", [building, b] { return building(b); }, false,
                            [h, isOpen, villageShown, openedAt] {
                                // The building has to be open and the village in view before the
                                // time starts. The step then needs more than a second to pass,
                                // which leaves the click block well behind. The host has to
                                // provide realSeconds for this step: with the time fixed at 0 it
                                // would not be done.
                                if (!isOpen() || !villageShown()) return false;
                                const double now = h.realSeconds ? h.realSeconds() : 0;
                                if (!*openedAt) *openedAt = now;
                                return now - **openedAt > 1;
                            },
                            nullptr, false, nullptr, 0, std::string("tour: the ") + id + " building opened",
                            [isOpen, openable] { return isOpen() || !openable(); }};
        };
        // Comes before the market's own stop, because a first tap on an unopened building only
        // opens it and does not enter.
        stops.push_back(openingStop(GameEnums::VillageBuildings::market, "market"));
        stops.push_back({VillageMarket::kTemplate, [building] { return building(GameEnums::VillageBuildings::market); }, false, marketShown,
                         nullptr, false, nullptr});
        // The first goods card: a gold price, bought at once against the local game server.
        stops.push_back({UIMarketBuyPopup::kTemplate, [card] { return card(EMarketType::STUFF_NORMAL, 0); }, false,
                         [h, buyPopup] { return buyPopup() != nullptr && Settled(h); }, nullptr, false, nullptr, 0, "", noGoods});
        // Spends gold and brings the reward popup, which the back key closes. marketShown then
        // waits for the goods tab to be settled again.
        stops.push_back({"",
                         [buyPopup]() -> Engine::SceneObject* {
                             UIMarketBuyPopup* p = buyPopup();
                             return p != nullptr ? RefOf(p, p->m_kBuyButton) : nullptr;
                         },
                         false, [h] { return TopModalOf<UI::CommonValuPopup>(h) != nullptr && Settled(h); }, nullptr, true, marketShown, 0,
                         "tour: a market product bought", noGoods});
        // The third: a diamond price asks the buyer's guide first.
        stops.push_back({UIMarketBuyPopup::kTemplate + std::string("/Diamond"), [card] { return card(EMarketType::STUFF_NORMAL, 2); }, false,
                         [h, buyPopup] { return buyPopup() != nullptr && Settled(h); }, nullptr, false, nullptr, 0, "", noGoods});
        // The buy button here leads to a warning and not to a purchase. The back key answers it
        // with no, and the buying popup is on top again, so the closing test asks only for the
        // warning to be gone.
        stops.push_back({UIMarketBuyAlertPopup::kTemplate,
                         [buyPopup]() -> Engine::SceneObject* {
                             UIMarketBuyPopup* p = buyPopup();
                             return p != nullptr ? RefOf(p, p->m_kBuyButton) : nullptr;
                         },
                         false, [h] { return TopModalOf<UIMarketBuyAlertPopup>(h) != nullptr && Settled(h); }, nullptr, true,
                         [h] { return TopModalOf<UIMarketBuyAlertPopup>(h) == nullptr; }, 0, "", noGoods});
        // Closes the buying popup that the warning had lain over. Nothing has been paid in
        // diamonds.
        stops.push_back({"", nullptr, true, marketShown, nullptr, false, nullptr, 0, "tour: back to the market", noGoods});
        // Opened from the goods tab and left without rerolling, so the products stay the same.
        stops.push_back({UIMarketProductRerollPopup::kTemplate, [inMarket] { return inMarket("Markets/NormalStuff/RerollButton"); }, false,
                         [h] { return TopModalOf<UIMarketProductRerollPopup>(h) != nullptr && Settled(h); }, nullptr, true, marketShown, 0, "",
                         noGoods});
        // The coin tab must be the active one and have cards. Its period and its list are asked
        // for separately from the goods, so one tab can be passed over without the other.
        stops.push_back({VillageMarket::kTemplate + std::string("/Coin"), [inMarket] { return inMarket("Toggles/Coin"); }, false,
                         [h, market] {
                             VillageMarket* m = market();
                             MarketBase* coin = m != nullptr ? m->Tab(EMarketType::COIN_MARKET) : nullptr;
                             return coin != nullptr && coin->gameObject()->activeSelf() && !coin->Cards().empty() && Settled(h);
                         },
                         nullptr, true, villageShown, 0, "", [noPeriod, noList] { return noPeriod("HERO_COIN") || noList(EMarketType::COIN_MARKET); }});
        // Without the coin tab's list the back key leaves the market.
        stops.push_back({"", nullptr, true, villageShown, nullptr, false, nullptr, 0, "tour: back to the village from the market"});

        using namespace UI::Village::Embassy;
        auto embassy = [h] { return TopMenuOf<Embassy>(h); };
        // An account whose embassy is still locked passes its stops over.
        auto embassyShut = [h, embassy] {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
            return embassy() == nullptr && world != nullptr && !World::IsVillageBuildingOpen(*world, "embassy") &&
                   !World::IsVillageBuildingOpenable(*world, "embassy");
        };
        auto embassyShown = [h, embassy] { return embassy() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h); };
        stops.push_back(openingStop(GameEnums::VillageBuildings::embassy, "embassy"));
        // Units wait in the vault of the demo account: the embassy opens their popup first.
        stops.push_back({ReceiveRegionPointPopup::kTemplate, [building] { return building(GameEnums::VillageBuildings::embassy); }, false,
                         [h] { return TopModalOf<ReceiveRegionPointPopup>(h) != nullptr && Settled(h); },
                         [h]() -> Engine::SceneObject* {
                             auto* p = TopModalOf<ReceiveRegionPointPopup>(h);
                             return p != nullptr ? RefOf(p, p->ReceiveButton) : nullptr;
                         },
                         false, embassyShown, 0, "",
                         // No popup comes when no unit waits or the embassy's tutorial is not done.
                         [h, embassy, embassyShut] {
                             // Before the embassy is open this is false, so the building is
                             // pressed. Once it is open and settled without the popup, and no
                             // popup is due by the tutorial and the waiting units, the stop is
                             // given up and the next one takes the embassy's own picture.
                             Embassy* e = embassy();
                             return embassyShut() || (e != nullptr && Settled(h) && TopModalOf<ReceiveRegionPointPopup>(h) == nullptr &&
                                                      !(e->IsEmbassyTutorialFinished() && e->IsReadyToOpenReceiveRegionPoint()));
                         }});
        // Taken with the popup gone, whether it was closed or did not come. The embassy stays open
        // for the stops below.
        stops.push_back({Embassy::kTemplate, nullptr, false, embassyShown, nullptr, false, nullptr, 0, "", embassyShut});
        // No control opens the bonus-effect tooltip: the tour shows it over the embassy (the royal
        // first skill's first bonus line at that skill's level) and takes it away again.
        auto bonusTip = std::make_shared<std::weak_ptr<Engine::SceneObject>>();
        stops.push_back({EmbassyBonusEffectTooltip::kTemplate, nullptr, false,
                         [h, embassy, embassyShown, bonusTip] {
                             Embassy* e = embassy();
                             World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Current().world;
                             Meta::IEngineAssetService* assets = UI::BattleScreens::ScreenEnv::Current().assets;
                             // Makes the tooltip once, as long as none exists and the embassy is
                             // in view with world and assets at hand. As this is the stop's test
                             // for being shown, later calls find it alive and just wait for
                             // Settled.
                             if (bonusTip->expired() && e != nullptr && world != nullptr && assets != nullptr && embassyShown()) {
                                 auto prefab = assets->LoadAssetPrefab("ui", EmbassyBonusEffectTooltip::kTemplate);
                                 // A prefab that is not loaded ends this call with "not shown"; a
                                 // later call tries again.
                                 if (!prefab || !prefab->prefab()) return false;
                                 Engine::SceneObject& box = prefab->CreateInst(*e->gameObject(), false);
                                 *bonusTip = box.Weak();
                                 WorldEntity* skill = World::GetEmbassySkillEntity(*world, GameEnums::Region::ROYAL, GameEnums::EmbassySkill::ES1);
                                 // A skill that does not exist yet, or has no level, is shown at
                                 // level 0.
                                 const std::int32_t level = skill != nullptr && skill->hasWorldEmbassySkillLevel() ? skill->worldEmbassySkillLevel().Value : 0;
                                 if (auto* tip = box.GetComponent<EmbassyBonusEffectTooltip>())
                                     tip->ShowTooltip({640, 360}, {1280, 720}, GameEnums::Region::ROYAL, GameEnums::EmbassySkill::ES1, level, 1);
                             }
                             return !bonusTip->expired() && Settled(h);
                         },
                         nullptr, false,
                         [embassyShown, bonusTip] {
                             // Removes the tooltip through its parent, which holds it as a child.
                             // With the tooltip already gone, the lock fails and only the embassy
                             // is tested.
                             if (auto box = bonusTip->lock())
                                 if (Engine::SceneObject* parent = box->parent()) parent->DestroyChild(*box);
                             return embassyShown();
                         },
                         0, "", embassyShut});
        auto inEmbassy = [embassy](const char* path) -> Engine::SceneObject* {
            Embassy* e = embassy();
            return e != nullptr ? e->gameObject()->Find(path) : nullptr;
        };
        // This and the next two popups are each opened by a button of the embassy and left by the
        // back key, so neither skills nor levels change. The reset in particular is not confirmed.
        stops.push_back({EmbassyInfoPopup::kTemplate, [inEmbassy] { return inEmbassy("SkillBoard/InfoButton"); }, false,
                         [h] { return TopModalOf<EmbassyInfoPopup>(h) != nullptr && Settled(h); }, nullptr, true, embassyShown, 0, "",
                         embassyShut});
        stops.push_back({EmbassyLevelEffectPopup::kTemplate, [inEmbassy] { return inEmbassy("Total/LevelEffectButton"); }, false,
                         [h] { return TopModalOf<EmbassyLevelEffectPopup>(h) != nullptr && Settled(h); }, nullptr, true, embassyShown, 0,
                         "", embassyShut});
        stops.push_back({ResetEmbassySkillPopup::kTemplate, [inEmbassy] { return inEmbassy("SkillBoard/ResetButton"); }, false,
                         [h] { return TopModalOf<ResetEmbassySkillPopup>(h) != nullptr && Settled(h); }, nullptr, true, embassyShown, 0,
                         "", embassyShut});
        // The level-sync slots' selection from the lead slot of the first region, then a region
        // with enough points levelled up (the demo account's Underdog) and its comparison popup.
        stops.push_back({SelectUnitPopup::kTemplate, [inEmbassy] { return inEmbassy("LevelSyncBoard/LeadSlot/LeadButton"); }, false,
                         [h] { return TopModalOf<SelectUnitPopup>(h) != nullptr && Settled(h); }, nullptr, true, embassyShown, 0, "",
                         embassyShut});
        // Done when the embassy itself reports the region. The level-up below works on the region
        // in view, so it must not be pressed before.
        stops.push_back({"", [inEmbassy] { return inEmbassy("Regions/UNDERDOG"); }, false,
                         [embassy, embassyShown] { return embassyShown() && embassy()->_region == GameEnums::Region::UNDERDOG; }, nullptr, false,
                         nullptr, 0, "tour: the embassy's Underdog region", embassyShut});
        // Levels the region up for real, which takes enough points in it. The popup compares
        // before and after, and its own button closes it.
        stops.push_back({EmbassyDevelopedPopup::kTemplate, [inEmbassy] { return inEmbassy("DevelopmentBoard/LevelUpButton"); }, false,
                         [h] { return TopModalOf<EmbassyDevelopedPopup>(h) != nullptr && Settled(h); },
                         [h]() -> Engine::SceneObject* {
                             auto* p = TopModalOf<EmbassyDevelopedPopup>(h);
                             return p != nullptr ? RefOf(p, p->CloseButton) : nullptr;
                         },
                         false, embassyShown, 0, "", embassyShut});
        // This step has no skip, so it also runs for an account whose embassy was passed over; the
        // village is the screen wanted in both cases.
        stops.push_back({"", nullptr, true, villageShown, nullptr, false, nullptr, 0, "tour: back to the village"});
        {
            // The alchemist house from its building (opened by a first tap), a monster card's
            // detail (left by the back key), the sale popup from the house's sell button with a
            // card picked (left by the back key), then the house's back button.
            using UI::Gear::AlchemistHouse;
            // Like the library, the house is a part of the village's object, so it is searched for
            // among the hidden children too and being found does not mean being open.
            auto house = [village]() -> AlchemistHouse* {
                UI::Village::VillageUI* v = village();
                return v != nullptr ? v->gameObject()->GetComponentInChildren<AlchemistHouse>(true) : nullptr;
            };
            // Open with cards in its grid. The grid is asked for through the inventory, which
            // needs its own object as the starting point.
            auto houseShown = [h, house] {
                AlchemistHouse* a = house();
                UI::Gear::MonsterCardInventory* inv = a != nullptr ? a->CardInventory() : nullptr;
                UI::Gear::MonsterCardSlotGrid* grid = inv != nullptr ? inv->Grid(*inv->gameObject()) : nullptr;
                return a != nullptr && a->gameObject()->activeInHierarchy() && grid != nullptr && !grid->GetCells().empty() &&
                       TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h);
            };
            // Takes the first cell of whichever grid it is given, so it serves the house and the
            // sale popup. A cell without a card gives null.
            auto firstCard = [](UI::Gear::MonsterCardSlotGrid* grid) -> Engine::SceneObject* {
                if (grid == nullptr || grid->GetCells().empty()) return nullptr;
                UI::MonsterCard* card = grid->GetCells().begin()->second->GetMonsterCard();
                return card != nullptr ? RefOf(card, card->Button) : nullptr;
            };
            // In the code this building is called "guild", while its screen is the alchemist's
            // house.
            stops.push_back(openingStop(GameEnums::VillageBuildings::guild, "guild"));
            stops.push_back({AlchemistHouse::kTemplate, [building] { return building(GameEnums::VillageBuildings::guild); }, false, houseShown,
                             nullptr, false, nullptr});
            // The card's own button opens the detail. No monster card is changed.
            stops.push_back({UI::MonsterCardDetailInfo::kTemplate,
                             [house, firstCard]() -> Engine::SceneObject* {
                                 AlchemistHouse* a = house();
                                 UI::Gear::MonsterCardInventory* inv = a != nullptr ? a->CardInventory() : nullptr;
                                 return firstCard(inv != nullptr ? inv->Grid(*inv->gameObject()) : nullptr);
                             },
                             false, [h] { return TopModalOf<UI::MonsterCardDetailInfo>(h) != nullptr && Settled(h); }, nullptr, true,
                             houseShown});
            auto sale = [h] { return TopModalOf<UI::Gear::MonsterCardSellPopup>(h); };
            // Brings up the sale popup without a picture, as it has nothing chosen yet; the next
            // stop takes it with a card picked.
            stops.push_back({"",
                             [house]() -> Engine::SceneObject* {
                                 AlchemistHouse* a = house();
                                 return a != nullptr ? RefOf(a, a->SellButton) : nullptr;
                             },
                             false, [h, sale] { return sale() != nullptr && Settled(h); }, nullptr, false, nullptr, 0,
                             "tour: the alchemist's sale popup"});
            // Shown once the popup counts a selected card. The back key leaves it, so the card is
            // not sold and the house has the same cards as before.
            stops.push_back({UI::Gear::MonsterCardSellPopup::kTemplate,
                             [sale, firstCard]() -> Engine::SceneObject* {
                                 UI::Gear::MonsterCardSellPopup* p = sale();
                                 return firstCard(p != nullptr ? p->Grid(*p->gameObject()) : nullptr);
                             },
                             false, [h, sale] { return sale() != nullptr && !sale()->Selected().empty() && Settled(h); }, nullptr, true,
                             houseShown});
            // The house's own back button, since it is not a menu that the hub closes.
            stops.push_back({"",
                             [house]() -> Engine::SceneObject* {
                                 AlchemistHouse* a = house();
                                 return a != nullptr ? RefOf(a, a->BackButton) : nullptr;
                             },
                             false, villageShown, nullptr, false, nullptr, 0, "tour: back to the village from the alchemist"});
        }
        {
            // The concert hall from its building: the relic set popup of the middle part with the
            // first stored relic chosen (left by the back key), then the hall's back button.
            using UI::Gear::ConcertHall;
            using UI::Gear::SetRelicPopup;
            namespace HallParts = UI::Gear::ConcertHallComponnet;
            auto hall = [h] { return TopMenuOf<ConcertHall>(h); };
            auto hallShown = [h, hall] { return hall() != nullptr && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h); };
            // As embassyShut for this building: an open hall is not shut, and neither is one that
            // can still be opened.
            auto concertShut = [h, hall] {
                UIBattle* hub = h.hub ? h.hub() : nullptr;
                World::WorldFacade* world = hub != nullptr ? hub->env().world : nullptr;
                return hall() == nullptr && world != nullptr && !World::IsVillageBuildingOpen(*world, "concert") &&
                       !World::IsVillageBuildingOpenable(*world, "concert");
            };
            // The slot is asked for by the relic's part, and the hall may have none for it; both
            // cases give null.
            auto slot = [hall](GameEnums::RelicPart part) -> HallParts::RelicSlot* {
                ConcertHall* c = hall();
                return c != nullptr ? c->Slot(part) : nullptr;
            };
            auto popup = [h] { return TopModalOf<SetRelicPopup>(h); };
            // Takes the first relic icon in the popup's grid. The grid is resolved by the popup
            // itself. An account without a stored relic for this part has no icon, and the stop
            // that needs one is not done.
            auto gridIcon = [popup]() -> Engine::SceneObject* {
                SetRelicPopup* p = popup();
                Engine::SceneObject* grid = p != nullptr ? p->R(p->ColdRelicIconGrid) : nullptr;
                auto* icon = grid != nullptr ? grid->GetComponentInChildren<UI::Icons::ColdRelicIcon>(false) : nullptr;
                return icon != nullptr ? icon->gameObject() : nullptr;
            };
            stops.push_back(openingStop(GameEnums::VillageBuildings::concert, "concert"));
            stops.push_back({ConcertHall::kTemplate, [building] { return building(GameEnums::VillageBuildings::concert); }, false, hallShown,
                             nullptr, false, nullptr, 0, "", concertShut});
            // Waits for an icon in the grid besides the popup, as the next stop presses that icon.
            stops.push_back({SetRelicPopup::kTemplate,
                             [slot]() -> Engine::SceneObject* {
                                 HallParts::RelicSlot* s = slot(GameEnums::RelicPart::RB);
                                 return s != nullptr ? RefOf(s, s->Button) : nullptr;
                             },
                             false, [h, popup, gridIcon] { return popup() != nullptr && gridIcon() != nullptr && Settled(h); }, nullptr, false,
                             nullptr, 0, "", concertShut});
            // The same popup with a relic chosen, under a name of its own. The back key leaves it
            // without setting the relic, and the hall's slot stays as it was.
            stops.push_back({SetRelicPopup::kTemplate + std::string("/Chosen"), gridIcon, false,
                             [h, popup] { return popup() != nullptr && !popup()->SelectedColdRelicID().empty() && Settled(h); }, nullptr, true,
                             hallShown, 0, "", concertShut});
            // Carries the same reason as the stops before: if the hall was passed over, there is
            // no back button to press.
            stops.push_back({"",
                             [hall]() -> Engine::SceneObject* {
                                 ConcertHall* c = hall();
                                 return c != nullptr ? RefOf(c, c->BackButton) : nullptr;
                             },
                             false, villageShown, nullptr, false, nullptr, 0, "tour: back to the village from the concert hall", concertShut});
        }
        // The block's last test, as in the other tab blocks. It is defined again because each
        // block keeps its helpers to itself.
        auto mainTabShown = [h, lobbyShown] {
            UIBattle* hub = h.hub ? h.hub() : nullptr;
            UI::IMainTabBar* bar = hub != nullptr ? hub->GetMainTabToggleBar() : nullptr;
            return bar != nullptr && bar->GetSelectedIndex() == UI::MainTabIndex::MAIN && lobbyShown();
        };
        stops.push_back({"", [tabButton] { return tabButton("Main"); }, false, mainTabShown, nullptr, false, nullptr});
    }
#if ZR_TEST_TOOLS
    // The battle log popup of the test tools. No player reaches the party panel's log button
    // (the content-test console's switch that shows it is not built), so the tour opens the
    // popup over the lobby, as that button opens it, for the battle the tour left the most log
    // records in, and closes it by its close button.
    stops.push_back({"Party/TestLogPopup", nullptr, false,
                     [h] {
                         // This test opens the popup itself: the call that pushes it answers
                         // false, and a later call finds it on top and answers true. With another
                         // modal up it only waits. It has no flag to remember the push, so a call
                         // after the popup was closed would open it anew.
                         UIBattle* hub = h.hub ? h.hub() : nullptr;
                         if (hub == nullptr) return false;
                         if (TopModalOf<Debug::PartyTest::TestBattleLogPopup>(h) != nullptr) return true;
                         if (hub->TopModal() != nullptr) return false;
                         // The idle battle's name is the fallback, used when no battle has a
                         // record or when the tools have no contexts.
                         std::string battleName(GameConsts::BattleNameConst::IdleBattleName);
                         std::size_t most = 0;
                         if (Contexts* contexts = Debug::Tools().contexts) {
                             for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
                                 BattleContext* battle = contexts->battle(std::string(name));
                                 const std::size_t records = battle != nullptr ? battle->GetGroup(BattleMatcher::BattleLoggerData()).count() : 0;
                                 // Strictly more is needed to replace the choice, so of two
                                 // battles with equal counts the earlier in the list stays. With
                                 // counts of 0, 120 and 80 the second one is shown.
                                 if (records > most) {
                                     most = records;
                                     battleName = std::string(name);
                                 }
                             }
                         }
                         Engine::SceneObject* popup = hub->PushModal("Party/TestLogPopup");
                         // The name is set right after the popup was made and before the picture,
                         // so the log shown is that battle's and not an empty one.
                         if (auto* log = popup != nullptr ? popup->GetComponent<Debug::PartyTest::TestBattleLogPopup>() : nullptr)
                             log->SetBattleName(battleName);
                         return false;
                     },
                     [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<Debug::PartyTest::TestBattleLogPopup>(h);
                         return popup != nullptr ? UI::FindDeep(*popup->gameObject(), "CloseButton") : nullptr;
                     },
                     false, lobbyShown});
#endif
    return stops;
}

}  // namespace

// Replaces each slash so that the path can serve as a single file name: "Common/Unit/UnitBaseInfo"
// becomes "Common-Unit-UnitBaseInfo". Two paths that differ only in a slash against a hyphen would
// give the same name.
std::string TourShot(const std::string& templatePath) {
    std::string stem = templatePath;
    for (char& c : stem)
        if (c == '/') c = '-';
    return stem;
}

// Appends the tour's steps to the player; nothing is played here. `shots` is filled later, while
// the steps run, and is kept by address, so it must outlive the player's run. Afterwards it holds
// the paths of the stops whose pictures were due, in the order of the tour.
void AddTourSteps(ScriptedPlayer& player, const TourHost& h, std::vector<std::string>& shots) {
    for (TourStop& stop : TourStops(h)) {
        // The label wins over the path, and a stop with neither is a plain return. The stop at
        // "Pub/Pub" is thus named "tour: Pub/Pub", and its closing step would add " closed" to
        // that name.
        const std::string name = !stop.label.empty()            ? stop.label
                                 : stop.templatePath.empty() ? std::string("tour: back to the lobby")
                                                             : "tour: " + stop.templatePath;
        PlayStep open;
        open.name = name;
        // The closures are copied into the step, so the list of stops may end with the loop.
        open.clickTarget = stop.opener;
        open.backKey = stop.openByBackKey;
        open.holdSeconds = stop.holdSeconds;
        open.waitFor = !stop.label.empty()            ? stop.label
                       : stop.templatePath.empty() ? std::string("the lobby")
                                                   : stop.templatePath + " on screen";
        open.done = stop.shown;
        open.skip = stop.skip;
        // A screen opens within seconds; a stop that does not fails the tour with its name.
        open.realSeconds = std::min(h.stepRealSeconds, 30.0);
        open.gameSeconds = 1e9;  // the idle battle fights on meanwhile
        if (!stop.templatePath.empty()) {
            // Only stops with a path are pictured. The path is handed over as it is; TourShot is
            // not applied here.
            open.screenshot = stop.templatePath;
            // The list of shots grows as the steps happen.
            auto* list = &shots;
            const std::string path = stop.templatePath;
            auto shown = stop.shown;
            // Wraps the stop's own test: the screen must be there and the UI at rest before the
            // step counts as done. The path is added on each true answer, so the test is meant to
            // be asked up to its first true and not beyond.
            open.done = [shown, list, path, h] {
                // A stop with a path but without a test is not done at all; such a stop would run
                // into its time limit.
                if (!shown || !shown() || !Settled(h)) return false;
                list->push_back(path);
                return true;
            };
        }
        player.Add(std::move(open));
        // Stops without a test for being left end here and keep their screen open for the next
        // stop.
        if (!stop.left) continue;
        PlayStep leave;
        leave.name = name + " closed";
        leave.clickTarget = stop.closer;
        leave.backKey = stop.closeByBackKey;
        leave.waitFor = stop.templatePath + " closed";
        leave.done = stop.left;
        // The closing step asks the same reason as the opening one, but later and with the screen
        // open. A reason must therefore stay false while its own screen is up, or the screen would
        // be left open.
        leave.skip = stop.skip;
        leave.realSeconds = std::min(h.stepRealSeconds, 30.0);
        // As for opening, game time is not to limit the step; only the real time does.
        leave.gameSeconds = 1e9;
        player.Add(std::move(leave));
    }
}

}  // namespace App
