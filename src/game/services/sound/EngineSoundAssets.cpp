/*
 * Turns package data into what the sound code plays: JSON records become typed data assets, and
 * raw clip bytes become AudioClip objects. The constructor registers the record decoder, so it is
 * in place before the first record lookup through this object. Missing assets come back as an
 * empty optional or a null clip.
 */
#include "game/services/sound/EngineSoundAssets.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include "game/base/ZRException.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/AssetPackage.h"

namespace Sound {

using SoundDataAsset = Meta::DataAsset<SoundDataSO>;

namespace {

// Only a non-object is refused here by name. Absent fields take defaults, and an unknown group
// name becomes SFX: a record holding just a path plays as SFX at volume 1 and pitch 1.
Meta::AssetPtr DecodeSoundData(const std::string& name, const nlohmann::json& j) {
    if (!j.is_object()) throw ZRException("a sound record is not an object: " + name);
    SoundDataSO so;
    const std::string group = j.value("groupID", std::string("SFX"));
    so.groupID = ParseGroup(group).value_or(SOUNDDATA_GROUPID::SFX);
    so.path = j.value("path", std::string());
    so.volume = j.value("volume", 1.0f);
    so.pitch = j.value("pitch", 1.0f);
    return std::make_shared<SoundDataAsset>(name, std::move(so));
}

// Reads little-endian: bytes 10 27 00 00 (hex) give 10000. The casts through unsigned char stop
// bytes above 7F from sign-extending. The caller must ensure that at + 3 is inside the string.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

}  // namespace

void RegisterSoundDataAssets() {
    static const bool registered = [] {
        Meta::RegisterDataAssetDecoder("Sound.SO.SoundDataSO", &DecodeSoundData);
        return true;
    }();
    (void)registered;
}

EngineSoundAssets::EngineSoundAssets(Meta::IEngineAssetService& assets, std::function<std::vector<SoundRecord>()> records)
    : assets_(assets), records_(std::move(records)) {
    RegisterSoundDataAssets();
}

// No separator is added, so the slash must come with one of the two parts: "Bgm" and
// "/DEFAULT/LOBBY".
std::optional<SoundDataSO> EngineSoundAssets::GetSoundDataSO(const std::string& folder, const std::string& path) const {
    auto asset = assets_.LoadAssetSO<SoundDataAsset>(folder + path);
    if (!asset) return std::nullopt;
    return asset->value;
}

ClipPtr EngineSoundAssets::LoadClip(const std::string& folder, const std::string& subPath) const {
    // The cast gives null both for a missing asset and for one that is not raw bytes.
    const auto raw = std::dynamic_pointer_cast<const Meta::BytesAsset>(
        assets_.LoadAssetAny(Utilities::EngineResourceHelper::CreateResourcePath(folder, subPath), ".ogg"));
    if (!raw) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    const auto slash = subPath.rfind('/');
    clip->name = slash == std::string::npos ? subPath : subPath.substr(slash + 1);
    clip->length = WavLength(raw->bytes);
    clip->bytes = std::make_shared<const std::vector<std::uint8_t>>(raw->bytes.begin(), raw->bytes.end());
    return clip;
}

// Walks the RIFF chunks until "data" and divides its size by the byte rate: 176400 bytes at 88200
// per second last 2 seconds. A "data" chunk met before "fmt " gives 0.
float EngineSoundAssets::WavLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = U32(b, at + 4);
        if (id == "fmt " && at + 8 + 12 <= b.size()) byteRate = U32(b, at + 8 + 8);
        if (id == "data") return byteRate == 0 ? 0.0f : static_cast<float>(static_cast<double>(size) / byteRate);
        if (size > b.size()) return 0;
        // Chunks are padded to even length, so a chunk of size 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1u);
    }
    return 0;
}

}  // namespace Sound
