/*
 * Decodes base64 text to bytes and inflates zlib data, as two independent steps that can be
 * chained. Both return the bytes in a std::string, which may hold zeros, and throw
 * std::runtime_error on malformed input instead of returning partial output.
 */
#include "game/backend/detail/Base64Zlib.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace Q407::Backend::detail {

std::string DecodeBase64(std::string_view text) {
    // Built once, on the first call. -1 marks bytes outside the alphabet, and the unsigned casts
    // keep bytes above 127 from becoming negative indexes.
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        return t;
    }();
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
    }
    // Whitespace is already gone, so line-wrapped text passes, but text without its padding fails.
    // Empty text gives empty output.
    if (clean.size() % 4 != 0) throw std::runtime_error("invalid base64 length");
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = clean[i + static_cast<std::size_t>(j)];
            if (c == '=') {
                // Padding only in the last group, only at its end.
                if (i + 4 != clean.size() || j < 2) throw std::runtime_error("invalid base64 padding");
                v[j] = 0;
                ++pad;
            } else {
                if (pad) throw std::runtime_error("invalid base64 padding");
                v[j] = table[static_cast<unsigned char>(c)];
                if (v[j] < 0) throw std::runtime_error("invalid base64 character");
            }
        }
        // Four 6-bit values form 24 bits: "TWE=" gives 19, 22, 4 and 0, so n is 0x4D6100. With one
        // pad the third byte is dropped, leaving "Ma".
        const unsigned n = (static_cast<unsigned>(v[0]) << 18) | (static_cast<unsigned>(v[1]) << 12) |
                           (static_cast<unsigned>(v[2]) << 6) | static_cast<unsigned>(v[3]);
        out.push_back(static_cast<char>((n >> 16) & 0xFF));
        if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(n & 0xFF));
    }
    return out;
}

std::string InflateZlib(std::string_view data) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw std::runtime_error("inflateInit failed");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    std::array<char, 16384> buffer;
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
        zs.avail_out = static_cast<uInt>(buffer.size());
        // Each round yields at most 16384 bytes, so 40000 bytes of output need at least three
        // rounds.
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_OK || rc == Z_STREAM_END) {
            out.append(buffer.data(), buffer.size() - zs.avail_out);
        }
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ran out before the end
    }
    // Comes before the result check so that zlib's state is also freed when the data is invalid or
    // cut short.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("invalid zlib data");
    return out;
}

}  // namespace Q407::Backend::detail
