#pragma once
// What every entry-battle lobby shares with the zone entry popup: the party's field check and
// the party management screen opened with an enter path that runs the lobby's own enter.
#include <functional>
#include <string>

class WorldEntity;
namespace Engine {
class SceneObject;
}

namespace UI::BattleEntry {

// True when none of a party's field places (0 to 5) holds a unit; a party without a unit list
// (or none at all) is empty.
bool FieldPlacesEmpty(const WorldEntity* party);

// Pushes "Party/ManageParty" for `partyID` with its revert and enter buttons. Its enter runs
// `tryEnter` while `lobby` is alive and closes the party screen only when that answered true
// (the battle was entered). Nothing happens without the hub or the screen.
void OpenManagePartyForEntry(Engine::SceneObject& lobby, const std::string& partyID, std::function<bool()> tryEnter);

}  // namespace UI::BattleEntry
