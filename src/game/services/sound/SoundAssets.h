#pragma once
// Where the sound services find their data: the editor-made sound records and the clips of the
// sound packages (folders "Sound", "SoundA", "Bgm"), and the game-data table Sound.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/sound/SoundManager.h"

namespace Sound {

enum class SOUNDDATA_GROUPID : std::int32_t { SFX = 0, UI = 1, INSERT = 2 };
const char* GroupName(SOUNDDATA_GROUPID id);
// The group of a name; none for a text that names no group.
std::optional<SOUNDDATA_GROUPID> ParseGroup(const std::string& name);

// An editor-made sound record.
struct SoundDataSO {
    SOUNDDATA_GROUPID groupID = SOUNDDATA_GROUPID::SFX;
    std::string path;
    float volume = 1;
    float pitch = 1;
};

// A row of the game-data table Sound, as far as the sound services read it.
struct SoundRecord {
    std::string id;
    std::string groupID;
    std::string path;
};

class ISoundAssets {
public:
    virtual ~ISoundAssets() = default;
    // The record at folder + path ("Sound" + "/Clips/DEFAULT/UI_SELECT"); none when absent.
    virtual std::optional<SoundDataSO> GetSoundDataSO(const std::string& folder, const std::string& path) const = 0;
    // The clip of folder/subPath with the extension ".ogg"; none when absent.
    virtual ClipPtr LoadClip(const std::string& folder, const std::string& subPath) const = 0;
    virtual std::vector<SoundRecord> SoundRecords() const = 0;
    // Changes whenever the records or clips found may change (a package loaded or let go): what
    // was read of them before, found or not, is to be read again.
    virtual std::uint64_t Revision() const = 0;
};

// Sound data held in memory: records and clips by (folder, path). Tests and the headless client
// fill it; `clipLoads` counts LoadClip calls that found a clip.
class MemorySoundAssets final : public ISoundAssets {
public:
    void AddSO(const std::string& folder, const std::string& path, SoundDataSO so) {
        sos_[folder + path] = std::move(so);
        ++revision_;
    }
    // A clip of the given length at folder/subPath.
    void AddClip(const std::string& folder, const std::string& subPath, float length);
    std::vector<SoundRecord> records;

    std::optional<SoundDataSO> GetSoundDataSO(const std::string& folder, const std::string& path) const override;
    ClipPtr LoadClip(const std::string& folder, const std::string& subPath) const override;
    std::vector<SoundRecord> SoundRecords() const override { return records; }
    std::uint64_t Revision() const override { return revision_; }
    mutable std::int32_t clipLoads = 0;

private:
    std::uint64_t revision_ = 0;
    std::map<std::string, SoundDataSO> sos_;
    std::map<std::string, float> clips_;
};

}  // namespace Sound
