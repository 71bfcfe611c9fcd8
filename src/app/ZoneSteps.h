#pragma once
// The scripted player's steps of one zone: from the lobby (the progress map of the zone before)
// through the zone entry, the main battle, the main story its victory plays, its result and home
// back to the progress map at the next zone. What the steps read of the client comes through
// `ZoneStepsHost`; the steps are added to the player in order.
#include <functional>
#include <string>

#include "ScriptedPlayer.h"

namespace Engine {
class SceneObject;
class ServiceSet;
}  // namespace Engine

namespace App {

class BattleTally;
class ZoneEntry;

struct ZoneStepsHost {
    ZoneEntry* zoneEntry = nullptr;
    BattleTally* mainTally = nullptr;
    // The interface's service set: its hub and story player.
    const Engine::ServiceSet* services = nullptr;
    // The lobby shows over the idle battle with no menu or modal on it.
    std::function<bool()> lobbyShown;
    // The lobby's own enter button (none while the lobby has none).
    std::function<Engine::SceneObject*()> lobbyEnterButton;
    // A raycast at the object's centre reaches it.
    std::function<bool(Engine::SceneObject*)> reachable;
    // The finish reply came, the idle battle is back and the main battle is off.
    std::function<bool()> mainBattleOver;
    // The World's main-dungeon zone (none: -1).
    std::function<int()> worldZone;
    // The file stem of the next screenshot of the zone's step ("03-zone1-battle").
    std::function<std::string(int zone, const char* step)> shot;
    // Said when the lobby has no enter button and the popup is opened as its flow would.
    std::function<void(const std::string&)> print;
    // Whether a hit has landed in the main battle; the battle's step waits for it when given (the
    // tour's shot then shows the field's hits), none: the step ends as the first wave comes.
    std::function<bool()> firstHitLanded;
    double stepRealSeconds = 60;
    double mainBattleLimitSeconds = 600;
};

// The story on screen of the hub's story player (none without a player or a story), and the
// button that moves its dialogue on.
Engine::SceneObject* StoryOnScreen(const Engine::ServiceSet* services);
Engine::SceneObject* StoryNextButton(const Engine::ServiceSet* services);

// Adds the steps of the zone the zone entry prepared; `first` adds the lobby step before them.
void AddZoneSteps(ScriptedPlayer& player, const ZoneStepsHost& host, bool first);

}  // namespace App
