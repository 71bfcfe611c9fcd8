// Gears and relics: upgrades, equipping, the armory's stored gears and the relics.
// The area's calls register here over the account model (see README.md: adding a command).
#include "ServerState.h"

namespace zrtools::fake {

void RegisterGearCommands(CommandTable&) {}

}  // namespace zrtools::fake
