#pragma once
// A valuable's type name in its category and its amount, as the game-log records write them. A
// record never ends the client: a valuable of a category this client does not know is written
// as "unknown" with an amount of 0, and its category is named in the log.
#include <cstdint>
#include <string>

#include "game/base/types/Valu.h"

namespace World::GameLogRecord {

std::string ValuName(const ZR::Types::Valu::ValuObj& valu);
int64_t ValuAmount(const ZR::Types::Valu::ValuObj& valu);

}  // namespace World::GameLogRecord
