/*
 * Answers device and language queries from one process-wide DevicePlatform, which starts with
 * default values and is replaced whole by Bind. A failed OS version read gives a fallback, while
 * the Android locale calls throw.
 */
#include "game/base/device/DeviceInfo.h"

#include <cctype>

#include "game/base/ZRException.h"

namespace ZRGameBase::Q407::Device {
namespace {

DevicePlatform& Current() {
    static DevicePlatform platform;
    return platform;
}

}  // namespace

void DeviceInfo::Bind(DevicePlatform platform) { Current() = std::move(platform); }
// The reference is to the shared record itself, so a later Bind changes what its holder sees.
const DevicePlatform& DeviceInfo::Platform() { return Current(); }

std::string DeviceInfo::OSVersion() {
    try {
        if (Current().readOSVersion) return Current().readOSVersion();
    } catch (...) {
        // Any failure of the bridge reads as an unknown version.
    }
    return "0.0.0";
}

std::optional<std::string> DeviceInfo::GoogleADID() {
    // ADIDFromEngine is itself optional, so the result stays empty until an id has been stored.
    if (Current().isAndroid && ADIDEnabled) return ADIDFromEngine;
    return std::nullopt;
}

std::string LanguageHelper::ToTwoLetterCode(GameEnums::SystemLanguage language) {
    // Indexed by SystemLanguage number: Korean is 23 and finds "KO". The 42 entries stop just
    // before Unknown (42), which falls to "EN" below.
    static const char* codes[] = {"AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
                                  "FR", "DE", "EL", "IW", "HU", "IS", "ID", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
                                  "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI", "ZH", "ZH"};
    const auto index = static_cast<int>(language);
    std::string code = index >= 0 && index < 42 ? codes[index] : "EN";
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage() { return ToTwoLetterCode(Current().systemLanguage); }

std::string LanguageInfo::AndroidLanguageCode() {
    // Calling an empty std::function would throw bad_function_call, so an unbound bridge is
    // reported as a ZRException instead.
    if (!Current().androidLanguageCode) throw ZRException("The native bridge is not available");
    return Current().androidLanguageCode();
}

std::string LanguageInfo::AndroidCountryCode() {
    if (!Current().androidCountryCode) throw ZRException("The native bridge is not available");
    return Current().androidCountryCode();
}

}  // namespace ZRGameBase::Q407::Device
