#pragma once
// What the test tools reach of the client: its contexts, the engine clock whose time scale the
// battle log freezes, the game data, whether it is a test build and which battle is on screen.
// A client built with the tools binds them once its interface exists (the tools' tests the same
// way); the party panels made after that get their test hooks.
#include <functional>
#include <string>

#include "game/contexts/battle/BattleFieldTypes.h"

class Contexts;
namespace Engine {
class Clock;
class SceneObject;
struct InputState;
}
namespace GameData::JsonObject {
class IGameData;
}
namespace Q407::Backend {
class L3FuncRes;
}

namespace Debug {

// A time of day as the party panel's test clock shows it.
struct LocalTime {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

struct ToolsEnv {
    Contexts* contexts = nullptr;
    Engine::Clock* clock = nullptr;  // none: nothing freezes
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    std::function<bool()> isTestBuild;             // none: not a test build, the hooks do nothing
    std::function<std::string()> battleOnScreen;   // none: no battle is on screen
    std::function<void(const std::string&)> toast;  // none: no toast
    std::function<LocalTime()> localTime;           // none: the local time of day
    // The spawn point of a unit of a battle for a spawner at `basePos` and a row (the view
    // constants' generation point); none: the spawner's own position.
    std::function<Battle::Vector2(const std::string& battleName, int32_t ySlotIndex, Battle::Vector2 basePos)>
        unitGenPos;
    std::function<void(Engine::SceneObject*)> select;  // gives an object the interface's selection; none: nothing
    // The content-test console's reset: the device's stored account is cleared (none: nothing).
    std::function<void()> clearAccount;
    // Adds to the launcher's pending test game-speed change (none: nothing changes).
    std::function<void(float delta)> addTestGameSpeedDelta;
    // A session call of the game server: the command, its request as JSON text, the success
    // callback (the level-3 result) and the failure callback; false when no server takes it
    // (none: no call is made).
    std::function<bool(const std::string& cmd, const std::string& prmJson,
                       std::function<void(const Q407::Backend::L3FuncRes&)> onGood, std::function<void()> onFail)>
        callSession;
    // Empties the cache of downloaded asset packages (none: nothing).
    std::function<void()> clearPackageCache;
    // The pointer and key input of this frame as the battle field's cameras take it (mouse in
    // the cameras' screen pixels); none, or a null answer: no input (a headless client).
    std::function<const Engine::InputState*()> fieldInput;
    // Whether the log console is shown with its log window open (none: never).
    std::function<bool()> logWindowOpen;
};

void BindTestTools(ToolsEnv env);
void UnbindTestTools();
const ToolsEnv& Tools();

}  // namespace Debug
