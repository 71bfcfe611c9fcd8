// The tour's stops of the friend menu.
#include "TourKit.h"

#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/social/FriendMenu.h"
#include "game/ui/social/FriendProfile.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends the stops of a walk through the friend menu: the friend list, one profile popup, two
// lists under the manage tab, then back to the lobby. The stops build on each other, as later
// openers search inside the menu the first one opened. Their tests share one row lookup that
// answers with an empty list until everything in it is ready, so empty means "not yet" throughout.
void FriendStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The friend menu from the lobby's side menu (after its friend query), at the player's
    // friends; a friend's profile from his row, closed by its button; the manage tab at its
    // recommendations, then the received requests; the back key leaves the menu.
    namespace S = UI::Social;
    auto menu = [h] { return TopMenuOf<S::FriendMenu>(h); };
    // Resolves the path against the menu that is on top at the time of the call, and gives null
    // when there is none.
    auto in = [menu](const char* path) -> Engine::SceneObject* {
        S::FriendMenu* m = menu();
        return m != nullptr ? Below(m->gameObject(), path) : nullptr;
    };
    // The rows of a shown list once every row's player has his information.
    auto rowsOf = [in](const char* list) -> std::vector<S::FriendRow*> {
        Engine::SceneObject* o = in(list);
        // A list that exists but is hidden, such as one under another tab, is treated like a
        // missing one.
        auto* panel = o != nullptr && o->activeInHierarchy() ? o->GetComponent<S::FriendListPanel>() : nullptr;
        if (panel == nullptr) return {};
        // One unready row empties the whole result: with five rows and four ready, the caller gets
        // none, not four.
        for (const S::FriendRow* r : panel->Rows())
            if (!r->IsPlayerInfoReady()) return {};
        return panel->Rows();
    };
    const char* myList = "MainPanel/MenuContents/MyFriend/FriendList";
    // Also the left test of the profile popup. The list behind the popup keeps its rows, so the
    // check for no top modal is what shows that the popup has closed.
    auto myFriendsShown = [h, rowsOf, myList] {
        return !rowsOf(myList).empty() && TopModalOf<UI::ModalUI>(h) == nullptr && Settled(h);
    };
    stops.push_back({.templatePath = "Friend/Friend",
                     .opener = [h]() -> Engine::SceneObject* {
                         UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* side =
                             hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                         return Below(side, "NormalPanel/SideMenu/Slot/Friend");
                     },
                     .shown = myFriendsShown});
    stops.push_back({.templatePath = "Friend/FriendUserInfoPopup",
                     .opener = [rowsOf, myList]() -> Engine::SceneObject* {
                         // The rows are fetched again at opening time instead of being kept from
                         // the earlier test, and the empty check must come before front(), which
                         // is undefined on an empty vector.
                         const auto rows = rowsOf(myList);
                         return rows.empty() ? nullptr
                                             : Below(rows.front()->gameObject(), "RowButton/ButtonPanel/Touch");
                     },
                     .shown = [h] { return TopModalOf<S::UserInfoPopup>(h) != nullptr; },
                     .closer =
                         [h] {
                             // The popup is looked up again here, so the closer yields null once
                             // it is gone.
                             auto* popup = TopModalOf<S::UserInfoPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                         },
                     .left = myFriendsShown});
    const char* recoList = "MainPanel/MenuContents/FriendManage/FriendRequest/FriendList";
    const char* rcvdList = "MainPanel/MenuContents/FriendManage/ReceivedRequest/FriendList";
    // Without a closer or a left test, this stop leaves the manage tab open, and the next stop
    // relies on that: its toggle lies under FriendManage.
    stops.push_back({.templatePath = "Friend/Friend/FriendManage",
                     .opener = [in] { return in("MainPanel/Tabs/ManageFriendToggle/TogglePanel/Touch"); },
                     .shown = [h, rowsOf, recoList] { return !rowsOf(recoList).empty() && Settled(h); }});
    stops.push_back(
        {.templatePath = "Friend/Friend/ReceivedRequest",
         .opener =
             [in] { return in("MainPanel/MenuContents/FriendManage/SubTabs/RequestReceivedToggle/TogglePanel/Touch"); },
         .shown = [h, rowsOf, rcvdList] { return !rowsOf(rcvdList).empty() && Settled(h); }});
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
}

}  // namespace App::Tour
