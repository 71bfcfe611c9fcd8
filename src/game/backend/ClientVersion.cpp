/*
 * Collects the build's platform, version numbers and build number for use in request envelopes.
 */
#include "game/backend/Envelope.h"
#include "game/backend/config/Build.h"

namespace Q407::Backend {

ClientVersionInfo CurrentClientVersion() {
    return {ZR::Build::PlayerPlatform(), ZR::Build::VerMJ(), ZR::Build::VerMN1(), ZR::Build::VerMN2(),
            ZR::Build::BuildNo()};
}

}  // namespace Q407::Backend
