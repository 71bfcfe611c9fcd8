/*
 * Turns packed or raw data into text and numbers that the rest of the game can use, and keeps a
 * short engine log. Packed text runs one way through it: Base64 symbols become bytes, the bytes
 * are inflated under an output cap, and the result is repaired to valid UTF-8. Failures on that
 * path leave as exceptions, not as empty results. The random helpers draw from one process-wide
 * generator, so each draw moves the sequence on for the next caller.
 */
#include "game/base/encoding/Utils.h"

#include <openssl/evp.h>

#include <chrono>

#include "game/base/encoding/Zlib.h"
#include "game/base/text/Format.h"

namespace Q407::Helper {
namespace {

// Seeded once, on the first call; later calls return the same generator with its state advanced.
std::mt19937& SharedGenerator() {
    static std::mt19937 generator(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

std::string Md5Hex(const void* data, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, EVP_md5(), nullptr) != 1) throw ZRException("MD5 failed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first, so 0xAF gives "af"; the 16 digest bytes of MD5 become 32
        // digits.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// Returns -1 for characters outside the alphabet. That includes '=', which Base64Decode handles
// before it asks here.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

double Utils::CurrentSystemTimeInSec() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<double>(ms) / 1000.0;
}

std::string SanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    // The bounds test comes first, so a sequence cut off by the end of the input counts as invalid
    // and is not read past.
    auto cont = [&](std::size_t k) { return k < n && (static_cast<unsigned char>(bytes[k]) & 0xC0) == 0x80; };
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t len = 0;
        if (b < 0x80) {
            len = 1;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
            const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
            // E0 with a second byte below A0 is an overlong form, and ED with one from A0 up
            // encodes a surrogate; both stay at length 0.
            if (!(b == 0xE0 && b1 < 0xA0) && !(b == 0xED && b1 >= 0xA0)) len = 3;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
            // The same for four bytes: F0 below 90 is overlong, and F4 from 90 up lies beyond
            // U+10FFFF.
            if (!(b == 0xF0 && b1 < 0x90) && !(b == 0xF4 && b1 >= 0x90)) len = 4;
        }
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so the following bytes are judged afresh: E2 82 41 gives
            // two U+FFFD and then "A".
            ++i;
        } else {
            out.append(bytes.substr(i, len));
            i += len;
        }
    }
    return out;
}

std::string Utils::UnZlibToStr(std::span<const std::uint8_t> zb64Data, std::size_t maxOutputBytes) {
    // The cap counts inflated bytes before the repair; the string can end up longer, since one bad
    // byte becomes three.
    return SanitizeUtf8(Q407::Util::ZlibNetUtil::DecompressToString(zb64Data, maxOutputBytes));
}

std::string Utils::UnBase64AndUnZlibToStr(std::string_view zb64Data, std::size_t maxOutputBytes) {
    return UnZlibToStr(Base64Decode(zb64Data), maxOutputBytes);
}

std::string Utils::MD5Hash(std::string_view input) { return Md5Hex(input.data(), input.size()); }
std::string Utils::MD5Hash(std::span<const std::uint8_t> input) { return Md5Hex(input.data(), input.size()); }

float Utils::RandFloatIn(float min, float max) {
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(SharedGenerator());
    return (max - min) * static_cast<float>(r) + min;
}

std::int32_t Utils::RandIntIn(std::int32_t min, std::int32_t max) {
    if (max <= min) throw ZRException("RandIntIn needs max greater than min");
    const auto n = std::uniform_int_distribution<std::int32_t>(0, INT32_MAX)(SharedGenerator());
    // 64 bits because max - min can exceed the 32-bit range. With min -5, max 5 and n 23, the span
    // is 10 and the result -5 + 3 = -2.
    const auto span = static_cast<std::int64_t>(max) - min;
    return static_cast<std::int32_t>(min + n % span);
}

std::int32_t Utils::GetDayOfTimeFrom(double startDayTime, double currTimeSec) {
    const double days = std::floor((currTimeSec - startDayTime) / 86400.0);
    // Written as a negation so that NaN also gives 0. The check below it keeps the cast within
    // range.
    if (!(days > 0)) return 0;
    if (days >= 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(days);
}

double Utils::GetEpochTimeOfDayStart(std::int32_t day) {
    // A 32-bit product would leave its range from day 24856 (2038-01-19) on.
    return static_cast<double>(static_cast<std::int64_t>(day) * 86400);
}

std::string Utils::GetBytesReadable(std::int64_t i) {
    // Negating in unsigned arithmetic gives a correct magnitude even for INT64_MIN, which has no
    // positive counterpart.
    const std::uint64_t m = i < 0 ? ~static_cast<std::uint64_t>(i) + 1 : static_cast<std::uint64_t>(i);
    const char* suffix;
    std::int64_t shifted;
    if (m >= (1ULL << 60)) {
        suffix = "EB";
        shifted = i >> 50;
    } else if (m >= (1ULL << 50)) {
        suffix = "PB";
        shifted = i >> 40;
    } else if (m >= (1ULL << 40)) {
        suffix = "TB";
        shifted = i >> 30;
    } else if (m >= (1ULL << 30)) {
        suffix = "GB";
        shifted = i >> 20;
    } else if (m >= (1ULL << 20)) {
        suffix = "MB";
        shifted = i >> 10;
    } else if (m >= 1024) {
        suffix = "KB";
        shifted = i;
    } else {
        return ZR::Text::FormatNumber(i, "0 B");
    }
    // Each branch shifts to 1024ths of its unit, so this division keeps the fraction: 1572864 >>
    // 10 is 1536, which gives "1.5 MB".
    const double readable = static_cast<double>(shifted) / 1024;
    return ZR::Text::FormatNumber(readable, "0.### ") + suffix;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::uint32_t buffer = 0;
    int bits = 0, padding = 0, symbols = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        const int v = Base64Value(c);
        if (v < 0 || padding > 0) throw ZRException("The input is not a valid Base-64 string");
        // Older bits fall off the top harmlessly, as at most the low 12 are still needed. "TWE="
        // yields 0x4D after W and 0x61 after E.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        ++symbols;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    // Padding counts as symbols but white space does not; empty input passes and gives no bytes.
    if (symbols % 4 != 0 || padding > 2) throw ZRException("The input is not a valid Base-64 string");
    return out;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes are left over, filled up with zero bits: the single byte 0x4D becomes
    // "TQ==".
    if (i < bytes.size()) {
        std::uint32_t v = bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace Q407::Helper

namespace Q407::Engine {

void EngineLogStack::AddLog(std::string_view logType, std::string_view condition, std::string_view stackTrace) {
    // Dropping the oldest entry before adding keeps the size from ever passing kCapacity.
    if (logs.size() >= kCapacity) logs.pop_front();
    logs.push_back({std::string(logType), std::string(condition), std::string(stackTrace)});
}

std::vector<EngineLogStack::EngineLog> EngineLogStack::GetLastLogs(std::int32_t logStackCountToReport) const {
    // A negative count skips this branch and returns every entry; zero gives an empty list.
    if (logStackCountToReport >= 0 && static_cast<std::size_t>(logStackCountToReport) < logs.size()) {
        return {logs.end() - logStackCountToReport, logs.end()};
    }
    return {logs.begin(), logs.end()};
}

}  // namespace Q407::Engine

namespace Utilities {

std::unique_ptr<BlockedWorldHelper> BlockedWorldHelper::Create(bool isVaskBuild) {
    if (isVaskBuild) return std::make_unique<VaskBlockedWordHelper>();
    return std::make_unique<DefaultBlockedWordHelper>();
}

}  // namespace Utilities
