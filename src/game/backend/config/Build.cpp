/*
 * Keeps one process-wide state with the version, build number, build type and service settings,
 * and answers the static getters from it. The version has its own path: its text is split on the
 * first read of a number, and the results stay until the text is replaced. The other values come
 * from LoadBuildInfo, and until it runs they are 0, empty and false.
 */
#include "game/backend/config/Build.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fmt/format.h>
#include <vector>

#include "game/base/ZRException.h"
#include "platform/engine/AppFiles.h"

namespace Meta {
using ZR::Config::Json;
using ZR::Config::ReadField;
using ZR::Config::ReadNested;
using ZR::Config::RequireObject;

// RequireObject returns the document it checked, so the check and the read chain in one
// expression.
void BuildInfo::PlatformInfo::ReadOver(const Json& json) { ReadField(RequireObject(json, "platform"), "buildNo", buildNo); }

void BuildInfo::ThirdPartyInfo::Adjust::ReadOver(const Json& json) {
    ReadField(RequireObject(json, "thirdParty.adjust"), "envSandbox", envSandbox);
}

void BuildInfo::ThirdPartyInfo::ReadOver(const Json& json) { ReadNested(RequireObject(json, "thirdParty"), "adjust", adjust); }

void BuildInfo::ReadOver(const Json& json) {
    RequireObject(json, "the build information");
    ReadField(json, "buildType", buildType);
    ReadNested(json, "ios", ios);
    ReadNested(json, "android", android);
    ReadNested(json, "thirdParty", thirdParty);
}

}  // namespace Meta

namespace ZR {
namespace {

struct State {
    std::string versionText = Build::ApplicationVersion;
    bool versionParsed = false;
    int32_t verMJ = 0, verMN1 = 0, verMN2 = 0;
    int32_t buildNo = 0;
    std::string buildType;
    Meta::BuildInfo::ThirdPartyInfo thirdParty;
};

// Constructed on the first call, so callers need no set-up step; every later call gets the same
// object.
State& state() {
    static State s;
    return s;
}

// The whole part must be consumed: "12a" stops at the "a" and fails, as do an empty part, "+1" and
// 2147483648, which does not fit.
int32_t ReadDecimal(const std::string& part, const std::string& whole) {
    int32_t value = 0;
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, value);
    if (part.empty() || ec != std::errc() || ptr != end) {
        throw ZRException("invalid version number: " + whole + " (\"" + part + "\" is not a decimal integer)");
    }
    return value;
}

}  // namespace

const char* const Build::ApplicationVersion = "0.1.0";

void Build::LoadBuildInfo(const Engine::PackedFiles& packed) {
    Meta::BuildInfo info;
    if (auto text = packed.ReadText("buildinfo.json")) {
        try {
            info.ReadOver(Config::ParseText(*text));
        } catch (const Config::Json::exception& e) {
            throw ZRException(std::string("buildinfo.json is not a build information record: ") + e.what());
        }
    }
    // Reached only when the record was read whole, so a failed load keeps the earlier values. A
    // missing file resets them to the defaults of a fresh record.
    auto& s = state();
    s.buildNo = info.android.buildNo;
    s.buildType = info.buildType;
    s.thirdParty = info.thirdParty;
}

// The text is not checked here; a malformed one throws at the next read of a version number.
void Build::SetVersionText(std::string text) {
    auto& s = state();
    s.versionText = std::move(text);
    s.versionParsed = false;
}

void Build::ParseVersion() {
    auto& s = state();
    if (s.versionParsed) return;
    std::vector<std::string> parts;
    size_t start = 0;
    // "1.2.3" splits at both dots into "1", "2" and "3". "1.2" yields two parts and fails the
    // count, while "1.2." yields an empty third part, which ReadDecimal rejects.
    while (true) {
        size_t dot = s.versionText.find('.', start);
        parts.push_back(s.versionText.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3) throw ZRException("invalid version number: " + s.versionText);
    s.verMJ = ReadDecimal(parts[0], s.versionText);
    s.verMN1 = ReadDecimal(parts[1], s.versionText);
    s.verMN2 = ReadDecimal(parts[2], s.versionText);
    // Set last, so a text that failed is parsed again, and throws again, on each later read.
    s.versionParsed = true;
}

int32_t Build::VerMJ() {
    ParseVersion();
    return state().verMJ;
}

int32_t Build::VerMN1() {
    ParseVersion();
    return state().verMN1;
}

int32_t Build::VerMN2() {
    ParseVersion();
    return state().verMN2;
}

int32_t Build::BuildNo() { return state().buildNo; }
const std::string& Build::BuildType() { return state().buildType; }
const Meta::BuildInfo::ThirdPartyInfo& Build::ThirdParty() { return state().thirdParty; }

std::string Build::VersionNumberOnly() { return fmt::format("{0}.{1}.{2}", VerMJ(), VerMN1(), VerMN2()); }
std::string Build::Version() { return fmt::format("v{0}.{1}.{2}", VerMJ(), VerMN1(), VerMN2()); }
std::string Build::FullVer() { return fmt::format("v{0}.{1}.{2}r{3}", VerMJ(), VerMN1(), VerMN2(), BuildNo()); }

// An empty or unknown build type counts as no test build, which is also the answer before
// LoadBuildInfo has run.
bool Build::IsTestBuild() { return state().buildType == BuildType_devtest || state().buildType == BuildType_qatest; }

}  // namespace ZR
