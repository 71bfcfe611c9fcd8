#pragma once
// The world map's template types and the contracts of its templates ("NewWorldMap" of the
// "worldmap" package, "WorldMap/ZoneInfoPopup" of the "ui" package).
namespace UI::WorldMap {
void RegisterWorldMapTemplateTypes();
}
