/*
 * Unpacks and packs whole zlib streams in memory. Both decompress methods run one inflate loop
 * that differs just in the container it fills, while packing is a single zlib call into a buffer
 * sized beforehand. Failures reported by zlib become a ZRException.
 */
#include "game/base/helper/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "game/base/ZRException.h"

namespace Q407::Util {
namespace {

template <class Out>
Out Inflate(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw ZRException("zlib: cannot start inflating");
    Out out;
    out.reserve(data.size() * 4);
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
        out.resize(before + kChunk);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(kChunk);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        // Drops the part of the chunk zlib left unused: with 65000 of 65536 bytes still free, 536
        // were written and the output ends at before + 536.
        out.resize(before + (kChunk - stream.avail_out));
        if (rc == Z_STREAM_END) break;
        if (rc == Z_OK) continue;
        // Each call gets a fresh chunk of output, so no progress means the input ran out before
        // the end of the stream. Empty input ends here too.
        const bool truncated = rc == Z_BUF_ERROR;
        const std::string message = stream.msg ? stream.msg : "the stream is damaged";
        inflateEnd(&stream);
        throw ZRException(truncated ? std::string("zlib: the stream is truncated") : "zlib: " + message);
    }
    inflateEnd(&stream);
    return out;
}

}  // namespace

std::vector<std::uint8_t> ZlibNetUtil::Decompress(std::span<const std::uint8_t> data) {
    return Inflate<std::vector<std::uint8_t>>(data);
}

std::string ZlibNetUtil::DecompressToString(std::span<const std::uint8_t> data) { return Inflate<std::string>(data); }

std::vector<std::uint8_t> ZlibNetUtil::Compress(std::span<const std::uint8_t> data, int level) {
    // `size` goes in as the worst-case capacity and comes back as the real length, hence the
    // second resize.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK) {
        throw ZRException("zlib: cannot compress");
    }
    out.resize(size);
    return out;
}

}  // namespace Q407::Util
