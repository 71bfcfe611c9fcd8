#include "game/base/encoding/Zlib.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "game/base/ZRException.h"

namespace Q407::Util {
namespace {

// zlib's streaming inflate. It names what is wrong with a stream that does not inflate, so every
// failure of the whole-buffer inflate below is read again here for its message.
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

// Deflate gives at most 1032 bytes per input byte (a 258-byte match in two bits), so a buffer of
// that size always holds the whole output; it is only address space until written to.
constexpr std::size_t kMaxDeflateRatio = 1032;

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// A decompressor keeps no state from one stream to the next: each thread keeps one (its set-up
// costs about what inflating a small file does).
libdeflate_decompressor* ThreadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> kept;
    if (!kept) kept.reset(libdeflate_alloc_decompressor());
    return kept.get();
}

// Output of many megabytes is written once from start to end: large pages take one fault per
// 2 MB in place of one per 4 KB. Only a hint; nothing changes where the system declines it.
void AskForLargePages([[maybe_unused]] char* buffer, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    if (size < 2 * kLarge) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(buffer) + kLarge - 1) & ~(kLarge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(kLarge - 1);
    if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

// The first try's buffer: this many bytes per input byte, and a few more for short streams
// (game data and replies inflate to 5 to 30 times their size). A buffer larger than the largest
// the allocator takes from memory it keeps would be fresh address space all the same: such a
// stream goes straight to the buffer that holds any output.
constexpr std::size_t kFirstTryRatio = 32;
constexpr std::size_t kFirstTryExtra = std::size_t{64} << 10;
constexpr std::size_t kFirstTryLargest = std::size_t{32} << 20;

struct Malloced {
    char* data = nullptr;
    std::size_t size = 0;
};

// libdeflate's whole-buffer inflate, several times faster than zlib's. It succeeds only for a
// complete stream whose output fits the cap; anything else returns false with nothing kept, and
// the caller asks zlib. Bytes after the stream are refused here as zlib refuses them.
bool FastInflate(std::span<const std::uint8_t> data, std::size_t maxOutput, std::size_t padding, Malloced& out) {
    if (data.empty()) return false;
    const std::size_t bound = data.size() > (std::numeric_limits<std::size_t>::max() - 1) / kMaxDeflateRatio
                                  ? std::numeric_limits<std::size_t>::max()
                                  : data.size() * kMaxDeflateRatio + 1;
    // One byte past the cap tells a stream that ends at the cap from one that goes on.
    const std::size_t room = std::min(bound, maxOutput == std::numeric_limits<std::size_t>::max() ? maxOutput : maxOutput + 1);
    if (room > std::numeric_limits<std::size_t>::max() - padding) return false;
    libdeflate_decompressor* const decompressor = ThreadDecompressor();
    if (!decompressor) throw std::bad_alloc();
    std::size_t used = 0, produced = 0;
    // A first try in a buffer of a usual ratio: one that small comes from memory the process
    // already has, where the buffer that holds any output is fresh address space, each page of
    // it faulted in and given back. A stream that does not fit is inflated again in that one.
    const std::size_t guess = data.size() > (kFirstTryLargest - kFirstTryExtra) / kFirstTryRatio
                                  ? room
                                  : std::min(room, data.size() * kFirstTryRatio + kFirstTryExtra);
    if (guess < room) {
        if (char* buffer = static_cast<char*>(std::malloc(guess + padding))) {
            const libdeflate_result rc = libdeflate_zlib_decompress_ex(decompressor, data.data(), data.size(),
                                                                       buffer, guess, &used, &produced);
            if (rc == LIBDEFLATE_SUCCESS) {
                if (used < data.size()) {
                    std::free(buffer);
                    throw ZRException("zlib: " + std::to_string(data.size() - used) +
                                      " bytes follow the end of the stream");
                }
                if (produced > maxOutput) {
                    std::free(buffer);
                    throw ZRException("zlib: the inflated data is larger than " + std::to_string(maxOutput) +
                                      " bytes");
                }
                // Kept at its size: the inflated bytes live only while they are read, and a
                // buffer shrunk in place would teach the allocator a smaller size to keep.
                std::memset(buffer + produced, 0, padding);
                out = {buffer, produced};
                return true;
            }
            std::free(buffer);
            // Any failure but a short buffer is named by zlib's reading.
            if (rc != LIBDEFLATE_INSUFFICIENT_SPACE) return false;
        }
    }
    char* buffer = static_cast<char*>(std::malloc(room + padding));
    if (!buffer) return false;
    AskForLargePages(buffer, room + padding);
    const libdeflate_result rc =
        libdeflate_zlib_decompress_ex(decompressor, data.data(), data.size(), buffer, room, &used, &produced);
    if (rc == LIBDEFLATE_INSUFFICIENT_SPACE && room > maxOutput) {
        // The output goes on past the cap: refused here, not inflated a second time by zlib.
        std::free(buffer);
        throw ZRException("zlib: the inflated data is larger than " + std::to_string(maxOutput) + " bytes");
    }
    if (rc != LIBDEFLATE_SUCCESS || produced > maxOutput) {
        std::free(buffer);
        return false;
    }
    if (used < data.size()) {
        std::free(buffer);
        throw ZRException("zlib: " + std::to_string(data.size() - used) + " bytes follow the end of the stream");
    }
    if (produced < room) {
        // Gives back the address space past the output (in place for a buffer of this size).
        if (char* shrunk = static_cast<char*>(std::realloc(buffer, produced + padding))) buffer = shrunk;
    }
    std::memset(buffer + produced, 0, padding);
    out = {buffer, produced};
    return true;
}

template <class Out>
Out Decompressed(std::span<const std::uint8_t> data, std::size_t maxOutput) {
    Malloced fast;
    if (!FastInflate(data, maxOutput, 0, fast)) return Inflate<Out>(data, maxOutput);
    Out out(fast.data, fast.data + fast.size);
    std::free(fast.data);
    return out;
}

}  // namespace

std::vector<std::uint8_t> ZlibNetUtil::Decompress(std::span<const std::uint8_t> data, std::size_t maxOutputBytes) {
    return Decompressed<std::vector<std::uint8_t>>(data, maxOutputBytes);
}

std::string ZlibNetUtil::DecompressToString(std::span<const std::uint8_t> data, std::size_t maxOutputBytes) {
    return Decompressed<std::string>(data, maxOutputBytes);
}

InflatedBytes ZlibNetUtil::DecompressPadded(std::span<const std::uint8_t> data, std::size_t padding,
                                            std::size_t maxOutputBytes) {
    InflatedBytes out;
    Malloced fast;
    if (!FastInflate(data, maxOutputBytes, padding, fast)) {
        const std::string slow = Inflate<std::string>(data, maxOutputBytes);
        fast.data = static_cast<char*>(std::malloc(slow.size() + padding + 1));
        if (!fast.data) throw std::bad_alloc();
        std::memcpy(fast.data, slow.data(), slow.size());
        std::memset(fast.data + slow.size(), 0, padding + 1);
        fast.size = slow.size();
    }
    out.buffer_.reset(fast.data);
    out.size_ = fast.size;
    return out;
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
