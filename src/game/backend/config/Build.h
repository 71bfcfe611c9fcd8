#pragma once
// What build this is: the version (from the application's version text), the build number,
// the build type and the settings of outside services (from the packed "buildinfo.json").
#include <cstdint>
#include <string>

#include "game/backend/config/JsonFields.h"

namespace Engine {
class PackedFiles;
}

namespace Meta {

// The form of "buildinfo.json".
struct BuildInfo {
    struct PlatformInfo {
        int32_t buildNo = 0;
        void ReadOver(const ZR::Config::Json& json);
    };
    struct ThirdPartyInfo {
        struct Adjust {
            bool envSandbox = false;
            void ReadOver(const ZR::Config::Json& json);
        };
        Adjust adjust;
        void ReadOver(const ZR::Config::Json& json);
    };

    std::string buildType;
    PlatformInfo ios;
    PlatformInfo android;
    ThirdPartyInfo thirdParty;

    void ReadOver(const ZR::Config::Json& json);
};

}  // namespace Meta

namespace ZR {

class Build {
public:
    static constexpr const char* BuildType_devtest = "devtest";
    static constexpr const char* BuildType_qatest = "qatest";
    static constexpr const char* BuildType_live = "live";
    // The version text this program was built with.
    static const char* const ApplicationVersion;

    // Reads "buildinfo.json" from the packed files when it is there (a fresh record
    // otherwise). Fails with ZRException when the file is there but not a build record.
    static void LoadBuildInfo(const Engine::PackedFiles& packed);
    // Replaces the application's version text; it is parsed again on the next read.
    static void SetVersionText(std::string text);

    // The first read of a version number parses the version text; a text without exactly
    // three decimal parts fails with ZRException "invalid version number: <text>".
    static int32_t VerMJ();
    static int32_t VerMN1();
    static int32_t VerMN2();
    static int32_t BuildNo();
    static const std::string& BuildType();
    static const Meta::BuildInfo::ThirdPartyInfo& ThirdParty();

    static std::string VersionNumberOnly();  // "1.2.3"
    static std::string Version();            // "v1.2.3"
    static std::string FullVer();            // "v1.2.3r45"
    static const char* PlayerPlatform() { return "android"; }
    static bool IsTestBuild();

private:
    static void ParseVersion();
};

}  // namespace ZR
