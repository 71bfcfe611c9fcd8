// Missions, quests, achievements and events.
// The area's calls register here over the account model (see README.md: adding a command).
#include "ServerState.h"

namespace zrtools::fake {

void RegisterMissionCommands(CommandTable&) {}

}  // namespace zrtools::fake
