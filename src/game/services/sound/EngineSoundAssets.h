#pragma once
// The sound data of the asset packages: sound records ("Sound.SO.SoundDataSO" data assets,
// fetched at folder + path, e.g. "Sound/Clips/DEFAULT/UI_SELECT") and clips (raw ".ogg" assets
// at the resource path of folder and sub-path, e.g. "TypeB/Sound/Clips/UI/select.ogg"). A
// clip's length is read from its bytes when they are a WAV stream (the fixture tones), else 0.
#include <functional>

#include "game/meta/AssetService.h"
#include "game/services/sound/SoundAssets.h"

namespace Sound {

// Registers the decoder of "Sound.SO.SoundDataSO" (once).
void RegisterSoundDataAssets();

class EngineSoundAssets final : public ISoundAssets {
public:
    // The game-data Sound rows come from `records` (none: no rows).
    explicit EngineSoundAssets(Meta::IEngineAssetService& assets, std::function<std::vector<SoundRecord>()> records = {});

    std::optional<SoundDataSO> GetSoundDataSO(const std::string& folder, const std::string& path) const override;
    ClipPtr LoadClip(const std::string& folder, const std::string& subPath) const override;
    std::vector<SoundRecord> SoundRecords() const override { return records_ ? records_() : std::vector<SoundRecord>{}; }
    // The asset service's package revision.
    std::uint64_t Revision() const override { return assets_.PackagesRevision(); }

    // The length in seconds of a PCM WAV stream; 0 for anything else.
    static float WavLength(const std::string& bytes);

private:
    Meta::IEngineAssetService& assets_;
    std::function<std::vector<SoundRecord>()> records_;
};

}  // namespace Sound
