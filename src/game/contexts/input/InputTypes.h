#pragma once
// Value types of the Input context's command components.
#include <cstdint>

#include "game/contexts/ContextTypes.h"

namespace ZRInput::UIEvent {

/// What happened to the common reward popup (the event of its command component).
enum class CommonValuPopupEventT : int32_t { open = 0, closed = 1, closedAfterLevelUp = 2 };

}  // namespace ZRInput::UIEvent
