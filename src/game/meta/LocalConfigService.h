#pragma once
// Reads the local configuration packed with the application, chooses and remembers the
// display language and keeps the music and sound-effect switches.
#include <string>
#include <vector>

#include "game/backend/config/LocalConfig.h"
#include "game/meta/Language.h"

namespace Engine {
class PackedFiles;
class SettingsStore;
}  // namespace Engine

namespace Meta {

class LocalConfigService {
public:
    static constexpr SystemLanguage DEFAULT_LANGUAGE = SystemLanguage::English;
    static const std::vector<SystemLanguage> LANGUAGES_AVAILABLE;
    static const std::vector<SystemLanguage> LANGUAGES_SELECTABLE;

    // systemLanguage is the device's language as the engine reports it.
    LocalConfigService(Engine::SettingsStore& settings, const Engine::PackedFiles& packed, SystemLanguage systemLanguage);

    // Builds the configuration ("config/default.json" overlaid by the build type's file),
    // then the language and the two switches. Fails with ZRException when a configuration
    // file is there but is not a configuration document.
    void Load();
    // Overlays "config/<fileName>.json" onto the record when that file exists; true when it
    // did.
    static bool LoadLocalConfigOverwrite(const std::string& fileName, LocalConfig& record, const Engine::PackedFiles& packed);

    const LocalConfig& localConfig() const { return localConfig_; }

    void SetLanguage(SystemLanguage language, bool save);
    SystemLanguage GetLanguage() const { return language_; }
    std::string GetLanguageCode() const;
    std::string GetFontLangCode() const;
    bool IsLanguageKorean() const { return language_ == SystemLanguage::Korean; }

    bool BgmOn() const { return bgmOn_; }
    bool SfxOn() const { return sfxOn_; }
    void SetBgmOn(bool on);
    void SetSfxOn(bool on);
    // Deletes every key of the settings store (the protected account storage is another
    // store and keeps the device account).
    void ResetAll();
    bool IsTestModeOn(const std::string& modeType) const;

private:
    Engine::SettingsStore& settings_;
    const Engine::PackedFiles& packed_;
    SystemLanguage systemLanguage_;
    LocalConfig localConfig_;
    SystemLanguage language_ = SystemLanguage::Unknown;
    bool bgmOn_ = true;
    bool sfxOn_ = true;
};

}  // namespace Meta
