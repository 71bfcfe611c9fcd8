// The tour's stops of the event entry menu.
#include "TourKit.h"

#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/sidemenu/EventEntry.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends four stops that walk from the lobby into the event entry menu, through two popups and
// back out. Each stop pairs an opener, which finds the object to press, with a shown test that
// tells when the screen is up; a left test tells when a popup is gone. The order of the pushes
// matters: both popup openers look for rows inside the menu that the first stop opens. The lambdas
// hold their own copy of the host and look objects up afresh on each call.
void EventEntryStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The event entry menu from the side menu's event button; the attendance and the
    // connected-time popups from their rows, each closed by the back key; the back key leaves.
    auto menu = [h] { return TopMenuOf<UI::SideMenu::UIEventEntryMenu>(h); };
    // Serves as the menu's shown test and as the left test of both popups. The menu can stay on
    // top of the menus while a popup is open, so only the check for no top modal tells the two
    // states apart.
    auto menuShown = [h, menu] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        return Settled(h) && menu() != nullptr && hub != nullptr && hub->TopModal() == nullptr &&
               menu()->HasRow(UI::SideMenu::EEventType::SEVEN_DAY_ACCESS);
    };
    // Gives null while the menu is not the top one, so an opener finds no target instead of
    // reaching through a null menu.
    auto inMenu = [menu](const char* path) -> Engine::SceneObject* {
        UI::SideMenu::UIEventEntryMenu* m = menu();
        return m != nullptr ? Below(m->gameObject(), path) : nullptr;
    };
    stops.push_back({.templatePath = "Event/Event",
                     .opener = [h]() -> Engine::SceneObject* {
                         UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* side =
                             hub != nullptr ? UI::FindDeep(*hub->gameObject(), "SideMenu") : nullptr;
                         return Below(side, "NormalPanel/SideMenu/Slot/Event");
                     },
                     .shown = menuShown});
    stops.push_back({.templatePath = "Event/AttendanceEvent",
                     .opener = [inMenu] { return inMenu("Rows/Attendance/Button/ButtonPanel/Touch"); },
                     .shown =
                         [h] {
                             // An open popup with zero rows does not count as shown yet.
                             auto* p = TopModalOf<UI::SideMenu::UISevenDayAccessEventPopup>(h);
                             return Settled(h) && p != nullptr && !p->Rows().empty();
                         },
                     .closeByBackKey = true,
                     .left = menuShown});
    stops.push_back({.templatePath = "Event/AccumulateEvent",
                     .opener = [inMenu] { return inMenu("Rows/Accumulate/Button/ButtonPanel/Touch"); },
                     .shown =
                         [h] {
                             auto* p = TopModalOf<UI::SideMenu::UIAccumulatedAccessEventPopup>(h);
                             return Settled(h) && p != nullptr && !p->Rows().empty();
                         },
                     .closeByBackKey = true,
                     .left = menuShown});
    // Has to stay last, since the stops above need the menu open.
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
}

}  // namespace App::Tour
