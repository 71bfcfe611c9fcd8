#include "game/input/InputSystems.h"

#include "contexts/InputContext.h"
#include "game/root/Contexts.h"

namespace ZRInput {

InputSystems::InputSystems(Contexts& contexts) : Feature("InputSystems") { Add<InputCleanupSystems>(contexts.input()); }

}  // namespace ZRInput
