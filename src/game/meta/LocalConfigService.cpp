/*
 * Layers packed JSON over the built-in configuration, then settles the display language and the
 * two sound switches from the settings store. Load does this in one pass and must run before the
 * getters mean anything, since the language starts as Unknown. Later changes go through the
 * setters, which update the member and write the store at once, so memory and disk agree.
 * SetLanguage also feeds the text sorting order, so a language change has to pass through it.
 */
#include "game/meta/LocalConfigService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "game/backend/config/Build.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/text/CultureOrder.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/SettingsStore.h"

namespace Meta {
namespace {

constexpr const char* kLanguageKey = "language";
constexpr const char* kBgmKey = "zr.bgm.on";
constexpr const char* kSfxKey = "zr.sfx.on";

bool Contains(const std::vector<SystemLanguage>& list, SystemLanguage language) {
    return std::find(list.begin(), list.end(), language) != list.end();
}

}  // namespace

const std::vector<SystemLanguage> LocalConfigService::LANGUAGES_AVAILABLE = {
    SystemLanguage::English, SystemLanguage::Korean,           SystemLanguage::Japanese,
    SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional,
    SystemLanguage::German,  SystemLanguage::French,            SystemLanguage::Thai};
const std::vector<SystemLanguage> LocalConfigService::LANGUAGES_SELECTABLE = {
    SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::ChineseSimplified, SystemLanguage::Thai};

LocalConfigService::LocalConfigService(Engine::SettingsStore& settings, const Engine::PackedFiles& packed,
                                       SystemLanguage systemLanguage)
    : settings_(settings), packed_(packed), systemLanguage_(systemLanguage) {}

bool LocalConfigService::LoadLocalConfigOverwrite(const std::string& fileName, LocalConfig& record,
                                                  const Engine::PackedFiles& packed) {
    // With fileName "default" the path is "config/default.json". A file that is absent returns
    // false and leaves the record as it was.
    std::string path = "config/" + fileName + ".json";
    auto text = packed.ReadText(path);
    if (!text) return false;
    try {
        record.ReadOver(ZR::Config::ParseText(*text));
    } catch (const ZR::Config::Json::exception& e) {
        throw ZRException(path + " is not a configuration document: " + e.what());
    }
    return true;
}

// The record is built in a local and moved in only after both files are read, so a throw keeps the
// previous configuration. The build type's file comes second because the later overlay wins.
void LocalConfigService::Load() {
    LocalConfig record;
    LoadLocalConfigOverwrite("default", record, packed_);
    LoadLocalConfigOverwrite(ZR::Build::BuildType(), record, packed_);
    localConfig_ = std::move(record);
    ZR::Log::Debug("LocalConfig ------");
    ZR::Log::Debug(localConfig_.ToJson().dump(4));

    SystemLanguage language;
    if (localConfig_.feature.publish.vask) {
        // This branch ignores the stored choice, and the save below then overwrites it.
        language = SystemLanguage::ChineseSimplified;
    } else {
        SystemLanguage candidate = DEFAULT_LANGUAGE;
        // A stored choice beats the device language, which counts only when it is selectable. With
        // no key, a German device starts in English, whereas a stored German is kept because
        // German is available.
        if (settings_.HasKey(kLanguageKey)) {
            candidate = static_cast<SystemLanguage>(settings_.GetInt(kLanguageKey));
        } else if (Contains(LANGUAGES_SELECTABLE, systemLanguage_)) {
            candidate = systemLanguage_;
        }
        // The stored integer is cast unchecked, so a value outside the available list is caught
        // here and becomes English.
        language = Contains(LANGUAGES_AVAILABLE, candidate) ? candidate : DEFAULT_LANGUAGE;
    }
    SetLanguage(language, true);

    bgmOn_ = true;
    sfxOn_ = true;
    // Only a stored 1 means on: 0 or 2 gives off, and a missing key leaves the switch on.
    if (settings_.HasKey(kBgmKey)) bgmOn_ = settings_.GetInt(kBgmKey) == 1;
    if (settings_.HasKey(kSfxKey)) sfxOn_ = settings_.GetInt(kSfxKey) == 1;
}

void LocalConfigService::SetLanguage(SystemLanguage language, bool save) {
    language_ = language;
    // The screens' name and id sorts follow the language the player reads.
    ZR::Text::SetCultureLanguage(LanguageToLangCode(language));
    if (!save) return;
    settings_.SetInt(kLanguageKey, static_cast<int32_t>(language));
    settings_.Save();
}

std::string LocalConfigService::GetLanguageCode() const { return LanguageToLangCode(language_); }

std::string LocalConfigService::GetFontLangCode() const {
    if (language_ == SystemLanguage::Korean) return "ko";
    if (language_ == SystemLanguage::Thai) return "th";
    return "en";
}

void LocalConfigService::SetBgmOn(bool on) {
    bgmOn_ = on;
    settings_.SetInt(kBgmKey, on ? 1 : 0);
    settings_.Save();
}

void LocalConfigService::SetSfxOn(bool on) {
    sfxOn_ = on;
    settings_.SetInt(kSfxKey, on ? 1 : 0);
    settings_.Save();
}

// Members in memory keep their values; the next Load finds no keys and chooses afresh.
void LocalConfigService::ResetAll() {
    settings_.DeleteAll();
    settings_.Save();
}

bool LocalConfigService::IsTestModeOn(const std::string& modeType) const {
    return localConfig_.testMode.isOn && localConfig_.testMode.modeType == modeType;
}

}  // namespace Meta
