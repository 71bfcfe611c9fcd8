#pragma once
// The display languages the client knows, numbered as the engine's system-language
// enumeration numbers them (the numbers are what the settings store keeps), and their
// language codes.
#include <cstdint>
#include <string>

namespace Meta {

enum class SystemLanguage : int32_t {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Japanese = 22,
    Korean = 23,
    Spanish = 34,
    Thai = 36,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,  // no language
};

// "ko", "en", "ja", "zhs" (ChineseSimplified and Chinese), "zht", "de", "fr", "th"; "en" for
// any other language.
std::string LanguageToLangCode(SystemLanguage language);

}  // namespace Meta
