/*
 * Checks how the local configuration is put together from packed files, how the language is
 * settled from configuration, system and stored setting, and how the sound switches persist. The
 * fixture sets the process-wide build type by writing a build information file and loading it.
 * Tests build the service over the settings store of MetaFixture and call Load before they read
 * from it. Reopen destroys that store, so no service made before it is used afterwards.
 */
#include <fstream>

#include "game/backend/config/Build.h"
#include "game/base/ZRException.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/MetaFixture.h"

namespace {
using Meta::LocalConfigService;
using Meta::SystemLanguage;

class LocalConfigServiceTest : public MetaFixture {
protected:
    // The build type outlives the test, so it is set back here. This comes before the base
    // TearDown because SetBuildType writes into the folder: the other way round it would create
    // the folder again after its removal.
    void TearDown() override {
        SetBuildType("");
        MetaFixture::TearDown();
    }
    // The build type as the packed build information would give it.
    void SetBuildType(const std::string& type) {
        auto root = folder / "buildinfo_root";
        std::filesystem::create_directories(root);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when LoadBuildInfo reads it.
        std::ofstream(root / "buildinfo.json") << R"({"buildType":")" << type << R"("})";
        ZR::Build::LoadBuildInfo(Engine::PackedFiles(root));
    }
    static Engine::PackedFiles Packed(const std::string& name) {
        return Engine::PackedFiles(std::string(ZR_FIXTURES_DIR) + "/config/" + name);
    }
};

TEST_F(LocalConfigServiceTest, BuildTypeFileOverlaysTheDefault) {
    auto packed = Packed("app");
    // The build type has to be set before Load, which picks the overlay file by it.
    SetBuildType("qatest");
    LocalConfigService service(*settings, packed, SystemLanguage::English);
    service.Load();
    EXPECT_TRUE(service.localConfig().chat.enabled);
    EXPECT_TRUE(service.IsTestModeOn("other"));
    EXPECT_FALSE(service.IsTestModeOn("skillTester"));
    // The address comes back with its {0} placeholder still in place; filling it is left to the
    // caller.
    EXPECT_EQ("https://api.dev.test/{0}", service.localConfig().GetServerBaseURLFor("dev"));
    ASSERT_GE(logLines.size(), 2u);
    EXPECT_TRUE(LogMentions("LocalConfig ------"));
    EXPECT_TRUE(LogMentions("\"defaultServerMode\": \"dev\""));

    // A build type without its own file: the default file alone.
    SetBuildType("devtest");
    // Loading again on the same service starts from the default file: chat is off again and
    // skillTester on, so nothing of the qatest overlay remains.
    service.Load();
    EXPECT_FALSE(service.localConfig().chat.enabled);
    EXPECT_TRUE(service.IsTestModeOn("skillTester"));

    SetBuildType("");
    // The temporary packed files live until the end of the whole expression, so Load can still
    // read them.
    EXPECT_THROW(LocalConfigService(*settings, Packed("broken"), SystemLanguage::English).Load(), ZRException);
}

TEST_F(LocalConfigServiceTest, LanguageChoice) {
    // The stored value is the number of a SystemLanguage, and an absent one means the player has
    // no saved choice yet.
    struct Case {
        const char* packed;
        SystemLanguage system;
        std::optional<int> stored;
        SystemLanguage expected;
        const char* code;
        const char* font;
    };
    // A stored language wins if it is available, even where the system language alone would not
    // select it: Japanese gives English unless 22 is stored. Chinese and ChineseSimplified share
    // the code zhs. The font code is separate from the language code and is en for Japanese and
    // Chinese, while Korean and Thai have their own.
    const std::vector<Case> cases = {
        {"app", SystemLanguage::Japanese, std::nullopt, SystemLanguage::English, "en", "en"},  // available, not selectable
        {"app", SystemLanguage::Japanese, 22, SystemLanguage::Japanese, "ja", "en"},
        {"app", SystemLanguage::Korean, std::nullopt, SystemLanguage::Korean, "ko", "ko"},
        {"app", SystemLanguage::Thai, std::nullopt, SystemLanguage::Thai, "th", "th"},
        {"app", SystemLanguage::English, 34, SystemLanguage::English, "en", "en"},  // Spanish is not available
        {"app", SystemLanguage::Korean, 6, SystemLanguage::Chinese, "zhs", "en"},
        {"app", SystemLanguage::Korean, 41, SystemLanguage::ChineseTraditional, "zht", "en"},
        {"app", SystemLanguage::Spanish, std::nullopt, SystemLanguage::English, "en", "en"},
        {"publisher", SystemLanguage::Korean, 23, SystemLanguage::ChineseSimplified, "zhs", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.packed) + " system " + std::to_string(static_cast<int>(c.system)));
        // Load stores the language it settles on, so without this the next case would find the
        // previous result as its stored choice.
        settings->DeleteAll();
        if (c.stored) settings->SetInt("language", *c.stored);
        settings->Save();
        auto packed = Packed(c.packed);
        LocalConfigService service(*settings, packed, c.system);
        service.Load();
        EXPECT_EQ(c.expected, service.GetLanguage());
        EXPECT_EQ(c.code, service.GetLanguageCode());
        EXPECT_EQ(c.font, service.GetFontLangCode());
        EXPECT_EQ(static_cast<int>(c.expected), settings->GetInt("language", -1));  // stored on every load
        EXPECT_EQ(c.expected == SystemLanguage::Korean, service.IsLanguageKorean());
    }
    // Saved to the file, not only held in memory.
    Reopen();
    // The last case settled on ChineseSimplified, whose number is 40.
    EXPECT_EQ(40, settings->GetInt("language"));
}

TEST_F(LocalConfigServiceTest, SwitchesAndReset) {
    auto packed = Packed("app");
    LocalConfigService service(*settings, packed, SystemLanguage::English);
    service.Load();
    EXPECT_TRUE(service.BgmOn());
    EXPECT_TRUE(service.SfxOn());
    service.SetBgmOn(false);
    // Written past the service, straight into the store, because the setter is not expected to
    // produce such a value.
    settings->SetInt("zr.sfx.on", 7);  // anything but 1 is off
    settings->Save();

    Reopen();
    LocalConfigService again(*settings, packed, SystemLanguage::English);
    again.Load();
    EXPECT_FALSE(again.BgmOn());
    EXPECT_FALSE(again.SfxOn());
    again.SetSfxOn(true);
    EXPECT_EQ(1, settings->GetInt("zr.sfx.on"));

    secrets->Set("zr13.accinfo.qa", "{}");
    again.ResetAll();
    // Opening the stores again shows that the reset reached the file. No service is loaded after
    // it, since Load would store a language again and the key check would fail.
    Reopen();
    EXPECT_FALSE(settings->HasKey("zr.bgm.on"));
    EXPECT_FALSE(settings->HasKey("language"));
    EXPECT_TRUE(secrets->Has("zr13.accinfo.qa"));  // another store
}

}  // namespace
