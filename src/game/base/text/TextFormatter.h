#pragma once
// Remaining-time and countdown texts from the localised patterns of the game texts.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/base/text/Format.h"
#include "game/base/text/TextSupplier.h"

namespace Utilities {

class TextFormatter {
public:
    enum class TimeFormat : std::int32_t {
        DHMS = 0, MS = 1, DHM_Without_S = 2, MS_Without_TEXT = 3, HMS_Without_TEXT = 4, DH = 5, SINGLE = 6
    };

    static constexpr double TWENTY_FOUR_HOUR_TO_SECONDS = 86400;

    // The game data whose texts supply the patterns; null until a load stores it.
    static void SetGameData(const IResolvedTexts* gameData) { s_gameData = gameData; }
    static const IResolvedTexts* GetGameData() { return s_gameData; }

    // The resolved text of the id filled with the values; the unformatted text when the
    // pattern does not fit them; the id itself when it is empty.
    static std::string FormatResolve(const IResolvedTexts& gameData, std::string_view textID,
                                     std::initializer_list<ZR::Text::FormatArg> values);

    // "NOT_LOADED" before the game data is set.
    static std::string FormatTimeString(double timeSec, TimeFormat timeFormat);
    static std::string FormatTimeStringByInGame(double dSeconds);
    static std::string FormatTimeForMail(double dSeconds);

    // The text of FormatTimeStringByInGame kept for what it shows: a countdown written every
    // frame is formatted again only when its text can change (another second, or past a day
    // another hour; another format or other game data).
    class InGameTimeText {
    public:
        const std::string& Format(double seconds);

    private:
        struct Key {
            std::int64_t shownUnits = 0;  // whole seconds, or whole hours past a day
            bool days = false;
            const IResolvedTexts* gameData = nullptr;
            bool operator==(const Key&) const = default;
        };
        Key key_;
        bool valid_ = false;
        std::string text_;
    };

private:
    static inline const IResolvedTexts* s_gameData = nullptr;
};

}  // namespace Utilities
