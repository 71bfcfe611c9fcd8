#pragma once
// Facts about the device for the analytics records and start-up.
#include <functional>
#include <optional>
#include <string>

#include "game/base/GameEnums.h"

namespace ZRGameBase::Q407::Device {

// What the engine and the native bridge report; the launcher binds the engine's.
struct DevicePlatform {
    std::string platform = "LinuxPlayer";  // the engine's run-time platform
    bool isAndroid = false;
    std::function<std::string()> readOSVersion;  // may throw
    std::string deviceModel;
    GameEnums::SystemLanguage systemLanguage = GameEnums::SystemLanguage::English;
    std::function<std::string()> androidLanguageCode;  // the default locale's language (may throw)
    std::function<std::string()> androidCountryCode;
};

struct DeviceInfo {
    static inline std::optional<std::string> ADIDFromEngine;
    static inline bool ADIDEnabled = false;

    static void Bind(DevicePlatform platform);
    static const DevicePlatform& Platform();

    static std::string OSVersion();  // "0.0.0" when reading it fails
    static std::string DeviceModel() { return Platform().deviceModel; }
    // The advertising id only on Android with tracking enabled.
    static std::optional<std::string> GoogleADID();
    static std::optional<std::string> AppleIDFA() { return std::nullopt; }
    static std::optional<std::string> AppleIDFV() { return std::nullopt; }
};

struct LanguageHelper {
    // "ko", "en", ...; "en" for an unrecognised language.
    static std::string Get2LetterISOCodeFromSystemLanguage();
    static std::string ToTwoLetterCode(GameEnums::SystemLanguage language);
};

struct LanguageInfo {
    static std::string AndroidLanguageCode();
    static std::string AndroidCountryCode();
};

}  // namespace ZRGameBase::Q407::Device
