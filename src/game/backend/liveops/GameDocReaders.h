#pragma once
// The game's own readers of the live-operations documents for its game-server client: the plan
// as `Plan::PlanDoc` and each opera document as `GameOperaSO`, parsed and cleaned on arrival, so
// the client keeps the records it reads and no document's raw text.
namespace ZR::Backend {
class ZRGameServerBase;
}

namespace ZR::GameOpera {

void UseGameDocReaders(ZR::Backend::ZRGameServerBase& server);

}  // namespace ZR::GameOpera
