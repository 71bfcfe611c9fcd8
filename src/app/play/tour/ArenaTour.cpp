// The tour's stops of the arena.
#include "TourKit.h"

#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/arena/ArenaScreens.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/worldmap/WorldMap.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends the arena's stops to the shared table in the order they are played, and clicks nothing
// itself. AddTourSteps later turns each row into an open step, plus a leave step where left is
// set. The lambdas run long after this function has returned, so they capture the host and each
// other by value and look the screens up afresh on every call. Order matters: each opener expects
// the screen that the stop before it left on top, from the map through the arena and its boards to
// the lobby.
void ArenaStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The arena from the expedition bar's arena button: the new season's tier popup over the
    // arena panel (the fixture player has last season's record), the ranking board with a
    // player's defence party, the opponent board and the lobby with an opponent; the back
    // buttons lead back to the map.
    auto worldMap = [h] { return WorldMapOf(h); };
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    auto mapShown = [h] { return WorldMapShown(h, true); };
    // Null while no world map is up, so the lookup can be tried at any moment of the tour.
    auto arenaButton = [worldMap]() -> Engine::SceneObject* {
        UI::WorldMap::NewWorldMap* map = worldMap();
        return map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ArenaButton") : nullptr;
    };
    auto arena = [h] { return TopMenuOf<UI::Arena::Arena>(h); };
    // Holds only once the arena has its answer and no modal lies over it, so it serves both as the
    // sign that a popup has closed and as the sign that a back button has landed.
    auto arenaShown = [h, arena] {
        return arena() != nullptr && arena()->Answered() && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
    };
    auto child = [](Engine::Component* c, const char* path) -> Engine::SceneObject* {
        return c != nullptr && c->gameObject() != nullptr ? c->gameObject()->Find(path) : nullptr;
    };
    auto ranking = [h] { return TopMenuOf<UI::Arena::ArenaRankingBoard>(h); };
    auto board = [h] { return TopMenuOf<UI::Arena::ArenaOpponentBoard>(h); };
    // An empty list gives null rather than a row, since front() on an empty vector is undefined.
    auto firstRow = [](const std::vector<Engine::SceneObject*>& rows, const char* path) -> Engine::SceneObject* {
        return rows.empty() ? nullptr : rows.front()->Find(path);
    };
    stops.push_back({.opener = [tabButton] { return tabButton("Expedition"); },
                     .shown = mapShown,
                     .label = "tour: arena: the map"});
    // No skip is set, so the popup has to come up for the tour to go on. The shown test leaves out
    // Settled because AddTourSteps adds it to every stop that has a template.
    stops.push_back({.templatePath = "Arena/TierUpdatedAlarmPopup",
                     .opener = arenaButton,
                     .shown = [h] { return TopModalOf<UI::Arena::ArenaTierUpdatedAlarmPopup>(h) != nullptr; },
                     .closer =
                         [h] {
                             // The click that closes it goes to the popup's own object, not to a
                             // button inside it.
                             auto* p = TopModalOf<UI::Arena::ArenaTierUpdatedAlarmPopup>(h);
                             return p != nullptr ? p->gameObject() : nullptr;
                         },
                     .left = arenaShown});
    // Needs no opener: the stop before ends with the arena already clear of modals, so this one
    // only takes the shot.
    stops.push_back({.templatePath = "Arena/Arena", .shown = arenaShown});
    stops.push_back({.templatePath = "Arena/ArenaRankingBoard",
                     .opener = [arena, child] { return child(arena(), "OpenRankingBoardButton"); },
                     .shown =
                         [h, ranking] {
                             // Waits for a row as well as the reply, because the next stop clicks
                             // the party button of the first row.
                             return ranking() != nullptr && ranking()->Received() && !ranking()->Rows().empty() &&
                                    Settled(h);
                         }});
    stops.push_back(
        {.templatePath = "Arena/PartyInfoPopup",
         .opener = [ranking,
                    firstRow] { return ranking() != nullptr ? firstRow(ranking()->Rows(), "PartyButton") : nullptr; },
         .shown = [h] { return TopModalOf<UI::Arena::PartyInfoPopup>(h) != nullptr && Settled(h); },
         .closer =
             [h] {
                 auto* p = TopModalOf<UI::Arena::PartyInfoPopup>(h);
                 return p != nullptr ? RefOf(p, p->OKButton) : nullptr;
             },
         .left = [h, ranking] { return TopModalOf<UI::ModalUI>(h) == nullptr && ranking() != nullptr; }});
    // With a label and no template this stop only moves the tour on: no shot is taken, and the
    // label names the step and what it waits for.
    stops.push_back({.opener = [ranking, child] { return child(ranking(), "btn_back"); },
                     .shown = arenaShown,
                     .label = "tour: arena: back to the arena"});
    stops.push_back({.templatePath = "Arena/ArenaOpponentBoard",
                     .opener = [arena, child] { return child(arena(), "OpenOpponentBoardButton"); },
                     .shown =
                         [h, board] {
                             // The list is tested before its rows, as the board can be on top
                             // while it has none.
                             return board() != nullptr && board()->OpponentList() != nullptr &&
                                    !board()->OpponentList()->Rows().empty() && Settled(h);
                         }});
    stops.push_back({.templatePath = "Arena/ArenaLobby",
                     .opener =
                         [board, firstRow] {
                             return board() != nullptr && board()->OpponentList() != nullptr
                                        ? firstRow(board()->OpponentList()->Rows(), "ButtonChallenge")
                                        : nullptr;
                         },
                     .shown =
                         [h] {
                             auto* lobby = TopMenuOf<UI::Arena::ArenaLobby>(h);
                             // Cards on both sides are required, so the shot never shows a lobby
                             // with one party still empty.
                             return lobby != nullptr && lobby->UserCards() > 0 && lobby->OpponentCards() > 0 &&
                                    Settled(h);
                         }});
    // Builds an opener that finds the top menu when it is called, not when the table is filled, so
    // one path serves the lobby, the opponent board and the arena in turn. The path is kept as a
    // bare pointer, so pass a string literal.
    auto back = [h](const char* path) {
        return [h, path]() -> Engine::SceneObject* {
            UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
            UI::MenuUI* top = hub != nullptr ? hub->TopMenu() : nullptr;
            return top != nullptr && top->gameObject() != nullptr ? top->gameObject()->Find(path) : nullptr;
        };
    };
    stops.push_back({.opener = back("btn_back"),
                     .shown = [h, board] { return board() != nullptr && Settled(h); },
                     .label = "tour: arena: back to the opponents"});
    stops.push_back({.opener = back("btn_back"), .shown = arenaShown, .label = "tour: arena: back to the arena again"});
    stops.push_back({.opener = back("btn_back"), .shown = mapShown, .label = "tour: arena: back to the map"});
    // With neither template nor label, AddTourSteps names this step "tour: back to the lobby". The
    // world map must be gone too, so the next family starts from the plain lobby.
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); },
                     .shown = [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; }});
}

}  // namespace App::Tour
