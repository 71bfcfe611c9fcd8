// The shop and the gacha: products, passes, subscriptions, rounds and draws.
// The area's calls register here over the account model (see README.md: adding a command).
#include "ServerState.h"

namespace zrtools::fake {

void RegisterShopCommands(CommandTable&) {}

}  // namespace zrtools::fake
