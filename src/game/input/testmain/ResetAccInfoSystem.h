#pragma once
// The test builds' account reset: each command forgets the device account stored on this
// device, so that the next start creates a new one. Outside test builds the command changes
// nothing (a warning names it). The system destroys each command entity itself.
#include "game/input/CommandSystem.h"

namespace ZRInput::TestMain {

class ResetAccInfoSystem final : public CommandSystem {
public:
    ResetAccInfoSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports);

protected:
    void ExecuteEntities(std::vector<InputEntity*>& entities) override;
};

}  // namespace ZRInput::TestMain
