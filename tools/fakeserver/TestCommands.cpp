// The test and cheat endpoints of test builds.
// The area's calls register here over the account model (see README.md: adding a command).
#include "ServerState.h"

namespace zrtools::fake {

void RegisterTestCommands(CommandTable&) {}

}  // namespace zrtools::fake
