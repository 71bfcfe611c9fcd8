#include "game/ui/icons/IconEnv.h"

#include "game/services/sound/AudioController.h"
#include "platform/engine/Clock.h"

namespace UI::Icons {

namespace {
IconEnv& Env() {
    static IconEnv env;
    return env;
}
}  // namespace

void IconEnv::Bind(IconEnv env) { Env() = std::move(env); }
const IconEnv& IconEnv::Current() { return Env(); }

const GameData::JsonObject::IGameData* IconEnv::GD() {
    const auto& gd = Env().gameData;
    return gd ? gd() : nullptr;
}

float IconEnv::UnscaledDeltaTime() { return Env().clock ? Env().clock->UnscaledDeltaTime() : 0.0f; }
float IconEnv::DeltaTime() { return Env().clock ? Env().clock->DeltaTime() : 0.0f; }

void IconEnv::PlaySfx(const std::string& sfxID) {
    if (Env().playSfx) {
        Env().playSfx(sfxID);
        return;
    }
    Controllers::AudioController::PlaySFX(sfxID, false);
}

}  // namespace UI::Icons
