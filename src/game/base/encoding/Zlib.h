#pragma once
// zlib streams (RFC 1950 framing around deflate).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Q407::Util {

// Inflated bytes in a buffer of their own, followed by spare bytes that a parser may read past
// the end (they are no part of the data). Writable: a reader may rewrite the bytes in place.
class InflatedBytes {
public:
    InflatedBytes() = default;

    char* data() { return buffer_.get(); }
    const char* data() const { return buffer_.get(); }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {buffer_.get(), size_}; }

private:
    friend struct ZlibNetUtil;
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> buffer_;
    std::size_t size_ = 0;
};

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
    // The same into a buffer with `padding` spare bytes after the data.
    static InflatedBytes DecompressPadded(std::span<const std::uint8_t> data, std::size_t padding,
                                          std::size_t maxOutputBytes = DefaultMaxOutputBytes);
    // A zlib stream of `data` (used by the tools that pack game-data files).
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data, int level = 6);
};

}  // namespace Q407::Util
