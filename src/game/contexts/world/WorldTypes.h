#pragma once
// Value types of the World context's components that belong to the World data model.
#include <cstdint>

#include "game/contexts/ContextTypes.h"

namespace World {

namespace Message {
/// Kind of a mail: a personal mail or a notice mail.
enum class MsgType : int32_t { mailto1 = 0, mailnoti = 1 };
}  // namespace Message

namespace Unit {
/// Seconds a pending level-up record waits after its last level-up before it is sent.
inline constexpr float OldLevelCommitDelay = 0.5f;
}  // namespace Unit

}  // namespace World
