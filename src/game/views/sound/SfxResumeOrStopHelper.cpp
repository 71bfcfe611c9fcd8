/*
 * Switches the effect-sound group with the shown battle and plays clips through one source. A
 * resume sets the sound region before it resumes the group; a stop leaves the region as it was.
 * The controller part shares one process-wide instance pointer and keeps the last pitch drawn.
 */
#include "game/views/sound/SfxResumeOrStopHelper.h"

#include <algorithm>

#include "game/base/GameConsts.h"
#include "platform/engine/Random.h"

namespace Views::Sound {

void SfxResumeOrStopHelper::SetSfxResumeOrStopByGroup(const std::string& showBattleName, bool playBattleSfx) {
    const auto& names = GameConsts::BattleNameConst::BattleNames;
    if (std::find(names.begin(), names.end(), showBattleName) == names.end()) return;
    if (playBattleSfx) {
        ResumeSfxGroup(showBattleName);
    } else {
        StopMainBattleSfx();
    }
}

void SfxResumeOrStopHelper::ResumeSfxGroup(const std::string& battleName) {
    if (audio_ == nullptr) return;
    audio_->SetSoundRegion(battleName);
    audio_->ResumeGroup(std::string(STOP_SFX_GROUP_NAME));
}

void SfxResumeOrStopHelper::StopMainBattleSfx() {
    if (audio_ != nullptr) audio_->StopGroup(std::string(STOP_SFX_GROUP_NAME));
}

namespace {
SFXController* gInstance = nullptr;
}

SFXController::SFXController(IAudioSource* source) : source_(source) {
    if (gInstance == nullptr) gInstance = this;
}

// Only the registered controller clears the pointer. Another one still alive does not take its
// place; the next one constructed does.
SFXController::~SFXController() {
    if (gInstance == this) gInstance = nullptr;
}

SFXController* SFXController::Instance() { return gInstance; }

// Plays at the pitch the last RandomizeSfx left behind, or at 1.0 before any.
void SFXController::PlaySingle(const std::string& clip) {
    if (source_ != nullptr) source_->Play(clip, pitch_, 1.0f);
}

void SFXController::RandomizeSfx(const std::vector<std::string>& clips, float volumeScale, const std::function<float(float, float)>& random) {
    if (clips.empty()) return;
    auto& engine = Engine::Random::General();
    const auto index = static_cast<std::size_t>(engine.Range(0, static_cast<int>(clips.size())));
    // A given random function replaces only the pitch draw, not the clip choice.
    pitch_ = random ? random(LowPitchRange, HighPitchRange) : engine.Range(LowPitchRange, HighPitchRange);
    if (source_ != nullptr) source_->Play(clips[index], pitch_, volumeScale);
}

}  // namespace Views::Sound
