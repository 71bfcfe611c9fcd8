#pragma once
// Small static utilities shared by every layer.
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/ZRException.h"

namespace Q407::Helper {

struct Utils {
    // Seconds since 1970-01-01 00:00:00 UTC, with millisecond fractions.
    static double CurrentSystemTimeInSec();

    // UTF-8 text of inflated zlib bytes (invalid sequences become U+FFFD); damaged streams,
    // bytes after the stream and output above the cap fail (ZlibNetUtil::Decompress).
    static std::string UnZlibToStr(std::span<const std::uint8_t> zb64Data,
                                   std::size_t maxOutputBytes = DefaultMaxInflatedBytes);
    static std::string UnBase64AndUnZlibToStr(std::string_view zb64Data,
                                              std::size_t maxOutputBytes = DefaultMaxInflatedBytes);
    static constexpr std::size_t DefaultMaxInflatedBytes = std::size_t{256} * 1024 * 1024;

    // 32 lower-case hexadecimal digits.
    static std::string MD5Hash(std::string_view input);
    static std::string MD5Hash(std::span<const std::uint8_t> input);

    // From the shared clock-seeded generator (not the battle streams).
    static float RandFloatIn(float min, float max);
    static std::int32_t RandIntIn(std::int32_t min, std::int32_t max);  // [min, max); needs max > min

    // Whole days from startDayTime to currTimeSec, never below 0.
    static std::int32_t GetDayOfTimeFrom(double startDayTime, double currTimeSec);
    // day x 86400 seconds, in 64-bit arithmetic.
    static double GetEpochTimeOfDayStart(std::int32_t day);

    // "1023 B", "1 KB", "1.5 KB", "1 MB" ...
    static std::string GetBytesReadable(std::int64_t i);
};

// Base64 (RFC 4648); bad input fails with a ZRException.
std::vector<std::uint8_t> Base64Decode(std::string_view text);
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Replaces invalid UTF-8 sequences by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

struct Extensions {
    // The signed angle in degrees from v1 to v2, positive counter-clockwise, in (-180, 180].
    template <class V1, class V2>
    static float AngleTo(const V1& v1, const V2& v2) {
        const float cross = v1.x * v2.y - v1.y * v2.x;
        const float dot = v1.x * v2.x + v1.y * v2.y;
        return static_cast<float>(std::atan2(cross, dot) * 57.29577951308232);
    }

    // The colour with red, green and blue multiplied, alpha unchanged.
    template <class C>
    static C MultiplyRGB(C c, float value) {
        c.r *= value;
        c.g *= value;
        c.b *= value;
        return c;
    }
};

}  // namespace Q407::Helper

namespace Q407::Engine {

// The last 16 engine log entries, oldest first.
class EngineLogStack {
public:
    struct EngineLog {
        std::string logType;  // Error, Assert, Warning, Log or Exception
        std::string message;
        std::string stackTrace;
    };
    static constexpr std::size_t kCapacity = 16;

    void AddLog(std::string_view logType, std::string_view condition, std::string_view stackTrace);
    // The newest `count` entries, oldest first (all of them when count is not below the size).
    std::vector<EngineLog> GetLastLogs(std::int32_t logStackCountToReport) const;
    const std::deque<EngineLog>& Logs() const { return logs; }

private:
    std::deque<EngineLog> logs;
};

}  // namespace Q407::Engine

namespace Utilities {

// Attributes screen enumerations attach to their members; specialise for an enumeration.
struct EnumMemberAttributes {
    std::optional<std::string> description;
    std::optional<std::string> gameObjectName;
    std::optional<CrnType> currency;
};

template <class E>
struct EnumAttributes {
    static EnumMemberAttributes Of(E) { return {}; }
};

struct EnumExtensions {
    template <ZR::NamedEnum E>
    static std::string ToDescription(E value) {
        return EnumAttributes<E>::Of(value).description.value_or(ZR::EnumToString(value));
    }
    template <ZR::NamedEnum E>
    static std::string ToGameObjectName(E value) {
        return EnumAttributes<E>::Of(value).gameObjectName.value_or(ZR::EnumToString(value));
    }
    template <class E>
    static CrnType ToCurrencyType(E value) {
        return EnumAttributes<E>::Of(value).currency.value_or(CrnType::none);
    }
};

struct ArrayExtensions {
    // `length` elements from `index`; a range outside the data fails.
    template <class T>
    static std::vector<T> SubArray(std::span<const T> data, std::int32_t index, std::int32_t length) {
        if (index < 0 || length < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(length) > data.size()) {
            throw ZRException("Source array was not long enough. Check the source index, length, and the array's lower bounds.");
        }
        return std::vector<T>(data.begin() + index, data.begin() + index + length);
    }
};

// Checks nickname and greeting input; both editions let every text pass.
class BlockedWorldHelper {
public:
    virtual ~BlockedWorldHelper() = default;
    virtual void Init() = 0;
    virtual bool IsBlockedWord(std::string_view value) = 0;

    static std::unique_ptr<BlockedWorldHelper> Create(bool isVaskBuild);
};

class DefaultBlockedWordHelper : public BlockedWorldHelper {
public:
    void Init() override {}
    bool IsBlockedWord(std::string_view) override { return false; }
};

class VaskBlockedWordHelper : public BlockedWorldHelper {
public:
    void Init() override {}
    bool IsBlockedWord(std::string_view) override { return false; }
};

}  // namespace Utilities
