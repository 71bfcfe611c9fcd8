// The tour's stops of the lobby's event posters.
#include "TourKit.h"

#include "game/ui/sidemenu/EventPosters.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends one stop per lobby poster through a shared builder that differs only in the template
// path, the poster's object name and the test for its window. Each stop starts from the lobby and
// counts as left once the lobby is shown again, so none depends on an earlier one having run.
void EventPosterStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The lobby's event posters: each opens its event's window, which the back key closes.
    // A poster the account does not have (its event over, its reward taken) is passed over.
    auto poster = [h](const char* name) { return Below(Lobby(h), (std::string("Main/EventPosters/") + name).c_str()); };
    // The table is captured by reference, which is fine because the builder runs only during this
    // call. The lambdas stored in a stop outlive it, so they take copies; the name they keep is a
    // bare pointer and must come from a string literal, as in the calls below.
    auto posterStop = [&stops, h, poster, lobbyShown](const char* templatePath, const char* name, std::function<bool()> shown) {
        TourStop stop{.templatePath = templatePath,
                      .opener = [poster, name]() -> Engine::SceneObject* { return Below(poster(name), "Button/ButtonPanel/Touch"); },
                      .shown = [h, shown] { return Settled(h) && shown(); },
                      .closeByBackKey = true,
                      .left = lobbyShown};
        // Evaluated when called, not while the table is built, so it reflects the lobby's posters
        // at that moment.
        stop.skip = [poster, name] {
            Engine::SceneObject* p = poster(name);
            return p == nullptr || !p->activeInHierarchy();
        };
        stops.push_back(stop);
    };
    posterStop("Event/AttendanceEventWindow", "AttendanceEventPoster", [h] {
        auto* w = TopMenuOf<UI::SideMenu::AttendanceEventWindow>(h);
        return w != nullptr && !w->Cells().empty();
    });
    posterStop("Event/FirstPaymentEvent", "FirstPaymentEventPoster",
               [h] { return TopMenuOf<UI::SideMenu::FirstPaymentEventPopup>(h) != nullptr; });
    posterStop("Event/FreshManRepresentWindow", "FreshmanRepresentEventPoster",
               [h] { return TopMenuOf<UI::SideMenu::FreshManRepresentWindow>(h) != nullptr; });
    posterStop("Event/NightmareEventWindow", "NightmareEventPoster",
               [h] { return TopMenuOf<UI::SideMenu::NightmareEventWindow>(h) != nullptr; });
    posterStop("Event/ConnAccountEventWindow", "ConnAccountEventPoster",
               [h] { return TopMenuOf<UI::SideMenu::ConnAccountEventWindow>(h) != nullptr; });
    // The window alone is not enough here: with zero icons the stop is not yet shown.
    posterStop("Event/NewbieEventWindow", "NewbieEventPoster", [h] {
        auto* w = TopMenuOf<UI::SideMenu::NewbieEventWindow>(h);
        return w != nullptr && w->IconCount() > 0;
    });
}

}  // namespace App::Tour
