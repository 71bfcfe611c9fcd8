#pragma once
// zlib streams (RFC 1950 framing around deflate).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Q407::Util {

struct ZlibNetUtil {
    // The bytes of the zlib stream in `data`; a damaged or truncated stream is a ZRException.
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data);
    static std::string DecompressToString(std::span<const std::uint8_t> data);
    // A zlib stream of `data` (used by the tools that pack game-data files).
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data, int level = 6);
};

}  // namespace Q407::Util
