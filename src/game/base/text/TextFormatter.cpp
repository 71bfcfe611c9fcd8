/*
 * Turns a count of seconds into a time text. The seconds are rounded to whole milliseconds, split
 * into days, hours, minutes and seconds, and the requested format then picks a pattern id whose
 * text comes from the game data and is filled with those parts. The two WITHOUT_TEXT formats use
 * fixed patterns instead, yet they too give "NOT_LOADED" until SetGameData has stored a source.
 * InGameTimeText sits on top and keeps its last text under a key of what that text shows.
 */
#include "game/base/text/TextFormatter.h"

#include <cmath>
#include <limits>

namespace Utilities {
namespace {

struct Duration {
    std::int64_t days, hours, minutes, seconds;  // hours 0..23, minutes and seconds 0..59 (negative below 0)
};

// The duration rounded to the nearest millisecond (halves away from zero).
Duration ToDuration(double timeSec) {
    if (std::isnan(timeSec)) throw ZRException("TimeSpan does not accept floating point Not-a-Number values.");
    const double millis = timeSec * 1000.0;
    // The half moves the value towards the next millisecond and the cast below cuts the rest:
    // 59.9996 s becomes 60000.1 and then 60000 ms, so it shows as one full minute.
    const double rounded = millis + (millis >= 0 ? 0.5 : -0.5);
    // The longest duration is 2^63 - 1 ticks of 100 ns.
    constexpr double kMaxMillis = 922337203685477.0;
    // This has to come before the cast, because converting a double outside the range of the
    // integer is undefined. Infinities end here too.
    if (rounded > kMaxMillis || rounded < -kMaxMillis) {
        throw ZRException("TimeSpan overflowed because the duration is too long.");
    }
    const auto ms = static_cast<std::int64_t>(rounded);
    // Division cuts towards zero and the remainder drops the larger units: 90061500 ms gives 1
    // day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 90061 % 60 = 1 second.
    return Duration{ms / 86400000, (ms / 3600000) % 24, (ms / 60000) % 60, (ms / 1000) % 60};
}

// D2 is a minimum width: 5 gives "05" and 123 stays "123".
std::string TwoDigits(std::int64_t v) { return ZR::Text::FormatNumber(v, "D2"); }
std::string Plain(std::int64_t v) { return std::to_string(v); }

}  // namespace

std::string TextFormatter::FormatResolve(const IResolvedTexts& gameData, std::string_view textID,
                                         std::initializer_list<ZR::Text::FormatArg> values) {
    if (textID.empty()) return std::string(textID);
    const std::string text = gameData.GetTextResolve(textID);
    // Just the filling is guarded, so a translated pattern with a bad placeholder still shows its
    // raw text. What GetTextResolve throws reaches the caller.
    try {
        return ZR::Text::Format(text, values);
    } catch (const ZR::Text::FormatError&) {
        return text;
    }
}

std::string TextFormatter::FormatTimeString(double timeSec, TimeFormat timeFormat) {
    if (!s_gameData) return "NOT_LOADED";
    const Duration t = ToDuration(timeSec);
    const auto& gd = *s_gameData;
    switch (timeFormat) {
        case TimeFormat::DHMS:
            if (t.days >= 1) return FormatResolve(gd, "TIME_FORMAT_D_H_M", {TwoDigits(t.days), TwoDigits(t.hours), TwoDigits(t.minutes)});
            return FormatResolve(gd, "TIME_FORMAT_H_M_S", {TwoDigits(t.hours), TwoDigits(t.minutes), TwoDigits(t.seconds)});
        case TimeFormat::MS:
            return FormatResolve(gd, "TIME_FORMAT_M_S", {TwoDigits(t.minutes), TwoDigits(t.seconds)});
        case TimeFormat::DHM_Without_S:
            if (t.days >= 1) return FormatResolve(gd, "TIME_FORMAT_D_H_M", {TwoDigits(t.days), TwoDigits(t.hours), TwoDigits(t.minutes)});
            // The leading unit is written plainly and the one after it with two digits: 3900 s
            // passes "1" and "05".
            if (t.hours >= 1) return FormatResolve(gd, "TIME_FORMAT_H_M", {Plain(t.hours), TwoDigits(t.minutes)});
            if (t.minutes >= 1) return FormatResolve(gd, "TIME_FORMAT_M_S", {Plain(t.minutes), TwoDigits(t.seconds)});
            return FormatResolve(gd, "TIME_FORMAT_S", {Plain(t.seconds)});
        case TimeFormat::MS_Without_TEXT:
            return ZR::Text::Format("{0:D2}:{1:D2}", {t.minutes, t.seconds});
        case TimeFormat::HMS_Without_TEXT:
            // Days are folded into the hours, so exactly 86400 s gives "24:00:00".
            return ZR::Text::Format("{0:D2}:{1:D2}:{2:D2}", {t.days * 24 + t.hours, t.minutes, t.seconds});
        case TimeFormat::DH:
            return FormatResolve(gd, "TIME_FORMAT_D_H", {TwoDigits(t.days), TwoDigits(t.hours)});
        case TimeFormat::SINGLE:
            // The largest unit that is not zero is shown alone and the rest is cut: 172799 s
            // passes "1" as its days.
            if (t.days >= 1) return FormatResolve(gd, "TIME_FORMAT_D", {Plain(t.days)});
            if (t.hours >= 1) return FormatResolve(gd, "TIME_FORMAT_H", {Plain(t.hours)});
            if (t.minutes >= 1) return FormatResolve(gd, "TIME_FORMAT_M", {Plain(t.minutes)});
            return FormatResolve(gd, "TIME_FORMAT_S", {Plain(t.seconds)});
    }
    throw ZRException("Specified argument was out of the range of valid values. (Parameter 'timeFormat')");
}

std::string TextFormatter::FormatTimeStringByInGame(double dSeconds) {
    // The comparison is strict: exactly one day still takes the clock form.
    return FormatTimeString(dSeconds, dSeconds > TWENTY_FOUR_HOUR_TO_SECONDS ? TimeFormat::DH : TimeFormat::HMS_Without_TEXT);
}

const std::string& TextFormatter::InGameTimeText::Format(double seconds) {
    // The whole seconds as the formats count them: rounded to the millisecond, then cut.
    constexpr double kKeyedSeconds = 1e12;
    // The bound keeps the cast to an integer within range; NaN and larger values get no key.
    if (!std::isnan(seconds) && std::abs(seconds) < kKeyedSeconds) {
        const double millis = seconds * 1000.0;
        const auto ms = static_cast<std::int64_t>(millis + (millis >= 0 ? 0.5 : -0.5));
        // Past a day the text shows days and hours only: it changes once an hour, not a second.
        const bool days = seconds > TWENTY_FOUR_HOUR_TO_SECONDS;
        // The days flag keeps 25 hours and 25 seconds apart, as both have 25 shown units.
        const Key key{days ? ms / 3600000 : ms / 1000, days, s_gameData};
        if (valid_ && key == key_) return text_;
        key_ = key;
        valid_ = true;
    } else {
        // An older key must not match once text_ has been written for a value without a key.
        valid_ = false;
    }
    text_ = FormatTimeStringByInGame(seconds);
    return text_;
}

std::string TextFormatter::FormatTimeForMail(double dSeconds) {
    return FormatTimeString(dSeconds, dSeconds > TWENTY_FOUR_HOUR_TO_SECONDS ? TimeFormat::SINGLE : TimeFormat::HMS_Without_TEXT);
}

}  // namespace Utilities
