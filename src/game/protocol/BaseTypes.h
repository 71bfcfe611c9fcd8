#pragma once
// The shared value types of the base layer as the records carry them, with their JSON mapping
// in the records' rules (every field written; absent parts written as null).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"
#include "game/protocol/Json.h"

namespace ZR::Proto {

using ValuObj = ZR::Types::Valu::ValuObj;
using ValuCategory = ZR::Types::Valu::Category;
// Valuables are shared objects: records hold them by pointer; none when the reply has none.
using ValuPtr = ZR::Types::Valu::ValuPtr;
using ValuList = ZR::Types::Valu::ValuList;

// Tries the category of a valuable without failing: none for no valuable or for an empty or
// unknown category text.
std::optional<ValuCategory> TryCategory(const ValuPtr& v);
inline bool IsValidValu(const ValuPtr& v) { return v && v->IsValid(); }

// Valuables are records of the base layer: in the records' JSON form their declared fields go out
// in order with absent parts as null, and they read with the game-data rule for nulls.

// State of a friendship, as the server stores it.
enum class FriendConnState : int32_t {
    None = 0,
    CancelBy1 = 1,
    CancelBy2 = 2,
    RejectBy1 = 3,
    RejectBy2 = 4,
    UnfriendBy1 = 5,
    UnfriendBy2 = 6,
    ReqBy1 = 100,
    ReqBy2 = 101,
    Connected = 200,
    NULL_VAL = 9999,
};

}  // namespace ZR::Proto
