// The tour's stops of the nightmare dungeon.
#include "TourKit.h"

#include "game/ui/dungeon/NightmareScreens.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/worldmap/WorldMap.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void NightmareStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The nightmare dungeon from the expedition bar's nightmare button (a first tap selects
    // and moves the map, a second opens it once the bar has stopped); its challenge button
    // opens the stage's lobby; its close button leads back to the map.
    auto worldMap = [h] { return WorldMapOf(h); };
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    auto mapShown = [h] { return WorldMapShown(h, true); };
    auto barButton = [h] { return ExpeditionBarButton(h, 4); };
    auto popup = [h] { return TopMenuOf<UI::NightmareDungeonPopup>(h); };
    auto popupShown = [h, popup] {
        return popup() != nullptr && popup()->Opened() && Settled(h) && TopModalOf<UI::ModalUI>(h) == nullptr;
    };
    AddExpeditionBarSelection(stops, h, 4, "nightmare");
    stops.push_back({.templatePath = "Dungeon/DungeonNightmareMain", .opener = barButton, .shown = popupShown});
    stops.push_back(
        {.templatePath = "Dungeon/NightmareDungeonLobby",
         .opener = [popup] { return popup() != nullptr ? RefOf(popup(), popup()->ChallengeButton) : nullptr; },
         .shown = [h] { return TopMenuOf<UI::NightmareDungeonLobby>(h) != nullptr && Settled(h); }});
    // The fixture account has no nightmare party (and its default party's archer is banned by
    // the fixture ladder): the tour leaves the lobby by the back key; NightmareClientTest
    // fights the stage.
    stops.push_back({.openByBackKey = true, .shown = popupShown, .label = "tour: nightmare: back to the popup"});
    stops.push_back({.opener = [popup] { return popup() != nullptr ? RefOf(popup(), popup()->CloseButton) : nullptr; },
                     .shown = mapShown,
                     .label = "tour: nightmare: back to the map"});
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); },
                     .shown = [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; }});
}

}  // namespace App::Tour
