#pragma once
// The display languages as the meta services name them: the game's system-language
// enumeration (numbered as the engine numbers them, which is what the settings store keeps)
// and its language codes.
#include <string>

#include "game/base/GameEnumConvert.h"
#include "game/base/GameEnums.h"

namespace Meta {

using SystemLanguage = GameEnums::SystemLanguage;

// "ko", "en", "ja", "zhs" (ChineseSimplified and Chinese), "zht", "de", "fr", "th"; "en" for
// any other language.
inline std::string LanguageToLangCode(SystemLanguage language) {
    return GameEnums::LangCodeConvert::LanguageToLangCode(language);
}

}  // namespace Meta
