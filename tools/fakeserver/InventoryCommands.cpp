// The inventory: items and their use.
// The area's calls register here over the account model (see README.md: adding a command).
#include "ServerState.h"

namespace zrtools::fake {

void RegisterInventoryCommands(CommandTable&) {}

}  // namespace zrtools::fake
