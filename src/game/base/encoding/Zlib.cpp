#include "game/base/encoding/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

#include "game/base/ZRException.h"

namespace Q407::Util {
namespace {

template <class Out>
Out Inflate(std::span<const std::uint8_t> data, std::size_t maxOutput) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw ZRException("zlib: cannot start inflating");
    Out out;
    out.reserve(std::min(data.size() * 4, maxOutput));
    constexpr std::size_t kChunk = 64 * 1024;
    std::size_t offset = 0;
    for (;;) {
        // zlib counts in 32-bit units; large inputs go in slices.
        if (stream.avail_in == 0 && offset < data.size()) {
            const std::size_t n = std::min<std::size_t>(data.size() - offset, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef*>(data.data() + offset);
            stream.avail_in = static_cast<uInt>(n);
            offset += n;
        }
        const std::size_t before = out.size();
        // One byte of room past the cap tells a stream that ends at the cap from one that
        // goes on.
        const std::size_t left = maxOutput - before;
        const std::size_t room = left >= kChunk ? kChunk : left + 1;
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + (room - stream.avail_out));
        if (out.size() > maxOutput) {
            inflateEnd(&stream);
            throw ZRException("zlib: the inflated data is larger than " + std::to_string(maxOutput) + " bytes");
        }
        if (rc == Z_STREAM_END) {
            const std::size_t trailing = stream.avail_in + (data.size() - offset);
            inflateEnd(&stream);
            if (trailing > 0)
                throw ZRException("zlib: " + std::to_string(trailing) + " bytes follow the end of the stream");
            return out;
        }
        if (rc == Z_OK) continue;
        const bool truncated = rc == Z_BUF_ERROR;
        const std::string message = stream.msg ? stream.msg : "the stream is damaged";
        inflateEnd(&stream);
        throw ZRException(truncated ? std::string("zlib: the stream is truncated") : "zlib: " + message);
    }
}

}  // namespace

std::vector<std::uint8_t> ZlibNetUtil::Decompress(std::span<const std::uint8_t> data, std::size_t maxOutputBytes) {
    return Inflate<std::vector<std::uint8_t>>(data, maxOutputBytes);
}

std::string ZlibNetUtil::DecompressToString(std::span<const std::uint8_t> data, std::size_t maxOutputBytes) {
    return Inflate<std::string>(data, maxOutputBytes);
}

std::vector<std::uint8_t> ZlibNetUtil::Compress(std::span<const std::uint8_t> data, int level) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK) {
        throw ZRException("zlib: cannot compress");
    }
    out.resize(size);
    return out;
}

}  // namespace Q407::Util
