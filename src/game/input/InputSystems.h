#pragma once
// The input tree the launcher builds and steps every frame: it turns the Input context's
// one-frame commands into battle requests at once or into sequenced server calls whose replies
// update the World. Its children run in a fixed order (the order below, not the order in which
// the screens created the commands): the level commit first, then the command systems, and
// last the clean-up that destroys every command entity at the end of the frame, consumed or
// not. A command created after the tree's execute step of a frame is destroyed by that
// frame's clean-up before any system has seen it.
#include <memory>

#include "game/contexts/Feature.h"
#include "game/contexts/input/InputCleanupSystems.h"
#include "game/input/InputPorts.h"

class Contexts;

namespace ZRInput {

class InputSystems final : public Feature {
public:
    explicit InputSystems(Contexts& contexts, InputPorts ports = {});

    // What the tree's systems reach; shared with the reply handlers of their server calls.
    const InputPorts& Ports() const { return *ports_; }

private:
    std::shared_ptr<const InputPorts> ports_;
};

}  // namespace ZRInput
