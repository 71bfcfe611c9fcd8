#pragma once
// The text order of the current culture: the collation of the language the player reads, as
// the screens sort names and ids by it. It differs from the order of the UTF-8 bytes: "a"
// comes before "B", "é" before "f" and "X_1_A" before "X_10" (punctuation before digits),
// where the bytes put each pair the other way round. Texts the collation holds equal are
// ordered by their bytes, so the order is total and the same on every run.
#include <string_view>

namespace ZR::Text {

// The language whose order applies from now on: a client language code ("ko", "en", "ja",
// "zhs", "zht", "de", "fr", "th") or a locale name; empty, or before any call, the root order
// (the common order of the languages without rules of their own).
void SetCultureLanguage(std::string_view languageCode);

// Below zero, zero or above zero as `a` comes before, is the same text as, or comes after `b`.
int CultureCompare(std::string_view a, std::string_view b);

inline bool CultureLess(std::string_view a, std::string_view b) { return CultureCompare(a, b) < 0; }

}  // namespace ZR::Text
