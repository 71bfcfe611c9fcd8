#pragma once
// zlib streams (RFC 1950 framing around deflate).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Q407::Util {

struct ZlibNetUtil {
    // The most bytes an inflate of outside data may give when the caller names no cap of its
    // own (a few bytes of deflate can stand for gigabytes of output).
    static constexpr std::size_t DefaultMaxOutputBytes = std::size_t{256} * 1024 * 1024;

    // The bytes of the zlib stream in `data`. A damaged or truncated stream, bytes after the
    // end of the stream, and output above `maxOutputBytes` are a ZRException.
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> data,
                                                std::size_t maxOutputBytes = DefaultMaxOutputBytes);
    static std::string DecompressToString(std::span<const std::uint8_t> data,
                                          std::size_t maxOutputBytes = DefaultMaxOutputBytes);
    // A zlib stream of `data` (used by the tools that pack game-data files).
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data, int level = 6);
};

}  // namespace Q407::Util
