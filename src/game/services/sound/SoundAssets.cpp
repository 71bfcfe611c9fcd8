/*
 * Maps sound groups to and from their text names and provides a sound asset store held in memory,
 * where a clip is just a path with a length.
 */
#include "game/services/sound/SoundAssets.h"

namespace Sound {

// A value outside the enum falls through to "SFX".
const char* GroupName(SOUNDDATA_GROUPID id) {
    switch (id) {
        case SOUNDDATA_GROUPID::SFX: return "SFX";
        case SOUNDDATA_GROUPID::UI: return "UI";
        case SOUNDDATA_GROUPID::INSERT: return "INSERT";
    }
    return "SFX";
}

// Matches against GroupName, so the two directions cannot drift apart. Case counts: "ui" gives no
// group.
std::optional<SOUNDDATA_GROUPID> ParseGroup(const std::string& name) {
    for (auto id : {SOUNDDATA_GROUPID::SFX, SOUNDDATA_GROUPID::UI, SOUNDDATA_GROUPID::INSERT})
        if (name == GroupName(id)) return id;
    return std::nullopt;
}

void MemorySoundAssets::AddClip(const std::string& folder, const std::string& subPath, float length) {
    clips_[folder + "/" + subPath] = length;
    // The new revision tells callers that cache resolved sounds to read them again.
    ++revision_;
}

std::optional<SoundDataSO> MemorySoundAssets::GetSoundDataSO(const std::string& folder, const std::string& path) const {
    auto f = sos_.find(folder + path);
    if (f == sos_.end()) return std::nullopt;
    return f->second;
}

ClipPtr MemorySoundAssets::LoadClip(const std::string& folder, const std::string& subPath) const {
    auto f = clips_.find(folder + "/" + subPath);
    if (f == clips_.end()) return nullptr;
    // Counts successful loads only; each one builds a new clip object.
    ++clipLoads;
    auto clip = std::make_shared<AudioClip>();
    const auto slash = subPath.rfind('/');
    clip->name = slash == std::string::npos ? subPath : subPath.substr(slash + 1);
    clip->length = f->second;
    return clip;
}

}  // namespace Sound
