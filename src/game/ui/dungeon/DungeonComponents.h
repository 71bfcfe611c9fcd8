#pragma once
// The dungeon screens' template types and the contracts of their parts on the world map.
namespace UI::Dungeon {
void RegisterDungeonTemplateTypes();
}
