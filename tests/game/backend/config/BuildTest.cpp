/*
 * Checks the version texts put together from the application version and the build information
 * file, and how that file is read. Build keeps both in static state, so a test first loads or sets
 * what it needs and then asks. The last test reads numbers straight into a record and leaves that
 * state alone.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fstream>

#include "game/backend/config/Build.h"
#include "game/base/ZRException.h"
#include "platform/engine/AppFiles.h"

namespace {
using ZR::Build;

class BuildTest : public ::testing::Test {
protected:
    // What a test sets in Build would otherwise reach the next one.
    void TearDown() override {
        Build::SetVersionText(Build::ApplicationVersion);
        Build::LoadBuildInfo(Engine::PackedFiles(std::string(ZR_FIXTURES_DIR) + "/config/none"));
    }
};

TEST_F(BuildTest, VersionTextsFromTheBuildInformation) {
    Build::LoadBuildInfo(Engine::PackedFiles(std::string(ZR_FIXTURES_DIR) + "/config/app"));
    Build::SetVersionText("1.2.3");
    EXPECT_EQ(45, Build::BuildNo());  // the android number, not the ios one
    EXPECT_EQ("qatest", Build::BuildType());
    EXPECT_TRUE(Build::ThirdParty().adjust.envSandbox);
    EXPECT_EQ("1.2.3", Build::VersionNumberOnly());
    EXPECT_EQ("v1.2.3", Build::Version());
    EXPECT_EQ("v1.2.3r45", Build::FullVer());
    EXPECT_EQ(2, Build::VerMN1());
    EXPECT_STREQ("android", Build::PlayerPlatform());
}

TEST_F(BuildTest, VersionParseErrors) {
    for (const char* text : {"1.2", "1.2.3.4", "", "1..3"}) {
        Build::SetVersionText(text);
        try {
            // Setting the text does not check it; the failure comes when a part is first asked
            // for.
            Build::VerMJ();
            ADD_FAILURE() << text;
        } catch (const ZRException& e) {
            // rfind from position 0 can only match at the start, so this checks how the failure
            // text begins and leaves open what follows.
            EXPECT_EQ(0, std::string(e.what()).rfind(std::string("invalid version number: ") + text, 0)) << e.what();
        }
    }
    Build::SetVersionText("1.x.3");
    EXPECT_THROW(Build::FullVer(), ZRException);
    // A good text after a bad one works again, so no failure is remembered.
    Build::SetVersionText("10.20.30");
    EXPECT_EQ(30, Build::VerMN2());
}

TEST_F(BuildTest, TestBuildTypesAndMissingOrBrokenFile) {
    struct Case {
        std::string file;  // buildinfo.json holding this build type; empty: no file
        bool test;
    };
    auto root = std::filesystem::path(testing::TempDir()) / "build_info_case";
    for (const Case& c : {Case{"qatest", true}, Case{"devtest", true}, Case{"live", false}, Case{"", false}}) {
        // Without this, the last case, which writes no file, would find the one holding "live".
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        if (!c.file.empty()) {
            // The temporary stream closes at the end of this statement, so the file is complete
            // before it is loaded.
            std::ofstream(root / "buildinfo.json") << R"({"buildType":")" << c.file << R"("})";
        }
        Build::LoadBuildInfo(Engine::PackedFiles(root));
        EXPECT_EQ(c.test, Build::IsTestBuild()) << c.file;
        // A missing file is no error: type and number are simply empty and 0, replacing what the
        // round before had loaded. A broken file, below, does throw.
        EXPECT_EQ(c.file, Build::BuildType());
        EXPECT_EQ(0, Build::BuildNo());
    }
    std::filesystem::remove_all(root);
    EXPECT_THROW(Build::LoadBuildInfo(Engine::PackedFiles(std::string(ZR_FIXTURES_DIR) + "/config/broken")), ZRException);
}

}  // namespace

namespace {

// Configuration numbers go through the guarded conversions: one that does not fit its field is
// the JSON library's out-of-range error, never an out-of-range conversion; others convert as
// the library does (a fraction toward zero).
TEST(BuildInfoNumbers, NumbersThatDoNotFitTheirFieldAreRefused) {
    using ZR::Config::Json;
    // The third and fourth lie one outside the 32-bit range at either end; the last, cut to 32
    // bits, would pass as -1.
    for (const char* number : {"1e308", "-1e308", "2147483648", "-2147483649", "18446744073709551615"}) {
        Meta::BuildInfo info;
        EXPECT_THROW(info.ReadOver(Json::parse(std::string(R"({"android":{"buildNo":)") + number + "}}")),
                     Json::out_of_range)
            << number;
        EXPECT_EQ(info.android.buildNo, 0) << number;
    }
    Meta::BuildInfo info;
    info.ReadOver(Json::parse(R"({"android":{"buildNo":12.9},"ios":{"buildNo":-2147483648}})"));
    EXPECT_EQ(info.android.buildNo, 12);
    // The lowest 32-bit value itself still fits.
    EXPECT_EQ(info.ios.buildNo, INT32_MIN);
    // Nested beyond the limit: refused at the parse, as malformed text is.
    EXPECT_THROW(ZR::Config::ParseText(std::string(300, '[') + std::string(300, ']')), Json::parse_error);
}

}  // namespace
