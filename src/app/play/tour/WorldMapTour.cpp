// The tour's stops of the world map.
#include "TourKit.h"

#include "game/ui/worldmap/WorldMap.h"
#include "game/ui/worldmap/ZoneInfoPopup.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void WorldMapStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The world map from the tab bar's expedition tab, once its first move has ended; a flag's
    // zone info popup over it, closed by the back key; the main tab brings the lobby back.
    auto worldMap = [h] { return WorldMapOf(h); };
    auto mapShown = [h] { return WorldMapShown(h, false); };
    auto tabButton = [h](const std::string& tab) { return TabToggle(h, tab); };
    stops.push_back(
        {.templatePath = "NewWorldMap", .opener = [tabButton] { return tabButton("Expedition"); }, .shown = mapShown});
    // The map shows where it was left (a guide may have moved it to a dungeon): while the
    // flag's button is out of reach, the around-area bar's current slot brings the player's area
    // into view, as a player would, and the flag is pressed once the map stands there.
    stops.push_back({.templatePath = "WorldMap/ZoneInfoPopup",
                     .opener = [worldMap, h]() -> Engine::SceneObject* {
                         UI::WorldMap::NewWorldMap* map = worldMap();
                         if (map == nullptr) return nullptr;
                         Engine::SceneObject* flag =
                             map->gameObject()->Find("Scroll View/Viewport/Content/Map/Zones/FieldArea_1/Button");
                         if (flag == nullptr || map->IsPlayingMoveToAreaAnimation() || !h.reachable ||
                             h.reachable(flag))
                             return flag;
                         return map->gameObject()->Find("AroundAreaBar/CurSlot/Button");
                     },
                     .shown = [h] { return TopModalOf<UI::WorldMap::ZoneInfoPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = mapShown});
    // The tab bar holds back a second tap for a moment: the main tab is tapped until the map is
    // gone.
    stops.push_back({.opener = [tabButton] { return tabButton("Main"); },
                     .shown = [lobbyShown, worldMap] { return lobbyShown() && worldMap() == nullptr; }});
}

}  // namespace App::Tour
