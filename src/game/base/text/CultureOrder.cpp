/*
 * Compares two UTF-8 texts in the order of one language shared by the whole process. Setting the
 * language only records the locale and drops the old collator; the next comparison opens a new one
 * under the same lock and keeps it for later calls. The byte order decides when there is no
 * collator, when ICU reports an error, or when it finds the texts equal.
 */
#include "game/base/text/CultureOrder.h"

#include <unicode/ucol.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace ZR::Text {

namespace {

struct CloseCollator {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// The collator of the current language, made when first needed after each change; none when
// ICU cannot make one (the bytes then decide alone).
struct Culture {
    std::mutex lock;
    std::string locale;
    std::unique_ptr<UCollator, CloseCollator> collator;
    // Set once opening was tried, even if it failed, so a locale ICU refuses is not tried again on
    // every comparison.
    bool made = false;
};

Culture& Current() {
    static Culture culture;
    return culture;
}

std::string LocaleOf(std::string_view code) {
    if (code == "zhs") return "zh_Hans";
    if (code == "zht") return "zh_Hant";
    std::string locale(code);
    for (char& c : locale)
        if (c == '-') c = '_';
    return locale;
}

int ByBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// ICU takes 32-bit lengths, so a longer text is collated by its first INT32_MAX bytes alone.
int32_t Length(std::string_view s) {
    return s.size() > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(s.size());
}

}  // namespace

void SetCultureLanguage(std::string_view languageCode) {
    Culture& culture = Current();
    const std::string locale = LocaleOf(languageCode);
    std::lock_guard<std::mutex> guard(culture.lock);
    // Setting the same language again keeps the open collator.
    if (culture.made && locale == culture.locale) return;
    culture.locale = locale;
    culture.collator.reset();
    culture.made = false;
}

int CultureCompare(std::string_view a, std::string_view b) {
    Culture& culture = Current();
    std::lock_guard<std::mutex> guard(culture.lock);
    if (!culture.made) {
        culture.made = true;
        UErrorCode status = U_ZERO_ERROR;
        UCollator* made = ucol_open(culture.locale.c_str(), &status);
        if (U_SUCCESS(status)) culture.collator.reset(made);
        else if (made != nullptr) ucol_close(made);
    }
    if (culture.collator != nullptr) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r =
            ucol_strcollUTF8(culture.collator.get(), a.data(), Length(a), b.data(), Length(b), &status);
        if (U_SUCCESS(status) && r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
    }
    return ByBytes(a, b);
}

}  // namespace ZR::Text
