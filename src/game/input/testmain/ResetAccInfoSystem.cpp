/*
 * Consumes account reset commands and clears the stored account through a port, provided the build
 * reports itself as a test build.
 */
#include "game/input/testmain/ResetAccInfoSystem.h"

#include "contexts/InputMatcher.h"
#include "game/base/Log.h"

namespace ZRInput::TestMain {

ResetAccInfoSystem::ResetAccInfoSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputTestMainResetAccInfo(),
                    &InputEntity::isZRInputTestMainResetAccInfo) {}

void ResetAccInfoSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // A missing port counts as no test build, so the account stays.
    const bool testBuild = _ports->isTestBuild && _ports->isTestBuild();
    for (InputEntity* e : entities) {
        // Destroyed before the check, so a refused command does not remain either.
        e->Destroy();
        if (!testBuild) {
            ZR::Log::Warning("The account reset is a test-build command: the stored account stays");
            continue;
        }
        if (_ports->clearStoredAccount) _ports->clearStoredAccount();
    }
}

}  // namespace ZRInput::TestMain
