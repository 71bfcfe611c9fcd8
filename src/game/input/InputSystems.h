#pragma once
// The input tree the launcher builds and steps every frame. The command systems that consume
// the Input context's commands belong to the screens and modes that send them, which this
// client does not have yet; what runs now is the clean-up that destroys every command entity
// at the end of the frame, the tree's last child.
#include "game/contexts/Feature.h"
#include "game/contexts/input/InputCleanupSystems.h"

class Contexts;

namespace ZRInput {

class InputSystems final : public Feature {
public:
    explicit InputSystems(Contexts& contexts);
};

}  // namespace ZRInput
