#pragma once
// Where the input tree reaches the rest of the client. The launcher fills them from the World
// facade, the Start context, the unit-helper service, the battle root and the platform glue;
// tests put fakes in their place. A port left empty gives the fallback its comment names.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "contexts/WorldFwd.h"

namespace World {
class WorldFacade;
}

namespace ZRInput {

// The four costs of leaving one unit level.
struct UnitLevelCost {
    int64_t crystal = 0;
    int64_t essence = 0;
    int64_t gold = 0;
    int32_t holyBranch = 0;
};

struct InputPorts {
    // The World facade over the root's World context; none: every command that calls the game
    // server is dropped with a warning.
    std::function<World::WorldFacade*()> world;
    // The power of a party's units, floored; none gives 0.
    std::function<int64_t(WorldEntity& partyE)> partyPower;
    // The costs of leaving a unit level; none reads the game data's unit-level table (a level
    // without a row costs nothing).
    std::function<UnitLevelCost(int32_t level)> unitLevelCost;
    // Restarts the idle battle after a change of the default party; none does nothing.
    std::function<void()> restartIdleBattle;
    // The live-operations document hash for the current game time; none gives an empty hash.
    std::function<std::optional<std::string>()> goHashForNow;
    // The open id of the arena-loop opening open now; none when no arena loop is open.
    std::function<std::optional<std::string>()> arenaLoopOpenIDForNow;
    // An analytics event (category, item, once per device); none drops it.
    std::function<void(const std::string& category, const std::string& item, bool oneTime)> logEvent;
    // Told that the server refused a command (the function path and the result code); the
    // client prints it as a line of its run and no screen shows it. The input tree has already
    // logged the refusal as a warning; none does nothing more.
    std::function<void(const std::string& apiCmd, const std::string& code)> showRefusal;
    // Whether this is a test build; none counts as false.
    std::function<bool()> isTestBuild;
    // Forgets the device account stored on this device (test builds only); none does nothing.
    std::function<void()> clearStoredAccount;
};

}  // namespace ZRInput
