// The sound services over the fixture packages "sound", "sound_a" and "bgm": records and clips
// are found where the packages keep them, and the clips' lengths come from their bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/AssetPackage.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/EngineSoundAssets.h"
#include "game/services/sound/Music.h"
#include "support/NullAssetService.h"

namespace {

using Utilities::EngineResourceHelper;

// Asset service that reads three fixture packages into memory and answers both kinds of lookup
// through Find, which picks the package by folder and the asset by full path.
class PackageAssets final : public TestSupport::NullAssetService {
public:
    PackageAssets() {
        for (const char* name : {"sound", "sound_a", "bgm"}) {
            std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/" + name, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            packages_.emplace(name, std::make_unique<Meta::AssetPackage>(name, bytes.str()));
        }
    }
    // CreateResourcePath returns the path and fills in folder as a second result. The ".asset"
    // ending is added here because records are asked for without one.
    Meta::AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override {
        std::string folder;
        const std::string path = EngineResourceHelper::CreateResourcePath(pathInTypes, folder);
        return Find(folder, path + ".asset");
    }
    Meta::AssetPtr LoadAssetAny(const std::string& path, const std::string& ext) override {
        // The folder is the text between the first two slashes. For "A/Sound/x" they are at 1 and
        // 7, so substr(2, 5) gives "Sound", while the whole path still goes to Find.
        const auto first = path.find('/');
        const auto second = path.find('/', first + 1);
        return Find(path.substr(first + 1, second - first - 1), path + ext);
    }

private:
    Meta::AssetPtr Find(const std::string& folder, const std::string& path) {
        // The map is keyed by package name, so the folder is turned into one first. A folder whose
        // package is not among the three gives null.
        auto it = packages_.find(EngineResourceHelper::ABNameOf(folder));
        return it == packages_.end() ? nullptr : it->second->LoadAsset("Assets/Editor/Resources/" + path);
    }
    std::map<std::string, std::unique_ptr<Meta::AssetPackage>> packages_;
};

TEST(SoundFixture, EffectsAndMusicFromThePackages) {
    PackageAssets packages;
    Sound::EngineSoundAssets assets(packages);
    Sound::RecordingSoundManager manager;
    Controllers::AudioController audio(manager, assets);

    // PlaySFX is static, so it can reach the manager and the assets only through what constructing
    // audio set up; audio has to stay alive for these calls.
    ASSERT_TRUE(Controllers::AudioController::PlaySFX("UI_SELECT"));
    EXPECT_EQ(manager.playing().back().clip, "Clips/UI/select");
    EXPECT_EQ(manager.playing().back().group, "UI");
    EXPECT_NEAR(manager.GetClip("Clips/UI/select")->length, 0.25f, 1e-4);
    ASSERT_TRUE(Controllers::AudioController::PlaySFX("UI/btn/ok"));  // from the second folder
    ASSERT_TRUE(Controllers::AudioController::PlaySFX("SFX/hit"));
    EXPECT_FALSE(Controllers::AudioController::PlaySFX("UI_NOT_THERE"));

    Sound::SoundtrackCache cache(assets);
    const auto village = cache.Get("VILLAGE");  // its record points at the theme's clip
    ASSERT_TRUE(village);
    EXPECT_EQ(village->Sounds[0]->name, "village_theme");
    EXPECT_NEAR(village->Sounds[0]->length, 1.0f, 1e-4);
    const auto lobby = cache.Get("LOBBY");  // not in "Bgm": from "SoundA"
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->Sounds[0]->name, "LOBBY");
    EXPECT_FALSE(cache.Get("NOPE"));
    // The concert hall's track of the fixture's one relic set, "RLS_CROWN": four quarter-second notes.
    const auto crown = cache.Get("CROWN");
    ASSERT_TRUE(crown);
    EXPECT_EQ(crown->Sounds[0]->name, "relic_CROWN");
    EXPECT_NEAR(crown->Sounds[0]->length, 1.0f, 1e-4);
}

TEST(SoundFixture, WavLengthOfOtherBytesIsZero) {
    EXPECT_EQ(Sound::EngineSoundAssets::WavLength("OggS...."), 0.0f);
    // The four 0xff bytes stand where a RIFF file keeps its size and read as 4294967295, while the
    // text holds 16 bytes in all. The length must come out as zero and not be worked out from that
    // claim.
    EXPECT_EQ(Sound::EngineSoundAssets::WavLength("RIFF\xff\xff\xff\xffWAVEdata"), 0.0f);
}

}  // namespace
