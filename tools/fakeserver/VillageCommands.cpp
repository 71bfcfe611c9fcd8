// The village and the embassy: buildings, regions and their level syncs.
// The area's calls register here over the account model (see README.md: adding a command).
#include "ServerState.h"

namespace zrtools::fake {

void RegisterVillageCommands(CommandTable&) {}

}  // namespace zrtools::fake
