// Inflating outside data: the output is capped, and nothing may follow the end of a stream.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"
#include "game/base/encoding/Zlib.h"

namespace Q407::Util {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const ZRException& e) {
        return e.what();
    }
    return "<no exception>";
}

TEST(ZlibLimits, OutputAboveTheCapIsRefusedWithAClearError) {
    // About 10 MB of zeros squeeze into about 10 KB: a small bomb.
    const std::vector<std::uint8_t> zeros(10 * 1024 * 1024, 0);
    const auto bomb = ZlibNetUtil::Compress(zeros, 9);
    ASSERT_LT(bomb.size(), 20000u);

    struct Case {
        const char* name;
        std::size_t cap;
        bool ok;
    };
    const Case cases[] = {
        {"a cap one byte short", zeros.size() - 1, false},
        {"a cap of exactly the size", zeros.size(), true},
        {"a cap far below", 4096, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ok) {
            EXPECT_EQ(ZlibNetUtil::Decompress(bomb, c.cap).size(), zeros.size());
        } else {
            const auto what = Message([&] { (void)ZlibNetUtil::Decompress(bomb, c.cap); });
            EXPECT_EQ(what, "zlib: the inflated data is larger than " + std::to_string(c.cap) + " bytes");
            EXPECT_EQ(Message([&] { (void)ZlibNetUtil::DecompressToString(bomb, c.cap); }), what);
        }
    }
    // Without a cap of its own a call gets the configured maximum.
    EXPECT_GT(ZlibNetUtil::DefaultMaxOutputBytes, zeros.size());
    EXPECT_EQ(ZlibNetUtil::Decompress(bomb).size(), zeros.size());
}

TEST(ZlibLimits, StreamsOfAnySizeAndRatioInflateWhole) {
    // Output of sizes around what a first buffer holds (a few dozen bytes per input byte and
    // some more), packed loosely and tightly: each comes back whole, its padding zeroed.
    std::uint32_t seed = 7;
    const auto noise = [&](std::size_t n) {
        std::vector<std::uint8_t> bytes(n);
        for (auto& b : bytes) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        return bytes;
    };
    for (std::size_t size : {std::size_t{1}, std::size_t{65535}, std::size_t{65537}, std::size_t{70000},
                             std::size_t{300000}, std::size_t{3000000}}) {
        for (bool tight : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (tight ? " tight" : " loose"));
            const std::vector<std::uint8_t> data = tight ? std::vector<std::uint8_t>(size, 'a') : noise(size);
            const auto packed = ZlibNetUtil::Compress(data, 9);
            EXPECT_EQ(ZlibNetUtil::Decompress(packed), data);
            const InflatedBytes padded = ZlibNetUtil::DecompressPadded(packed, 64);
            ASSERT_EQ(padded.size(), data.size());
            EXPECT_TRUE(std::equal(data.begin(), data.end(), reinterpret_cast<const std::uint8_t*>(padded.data())));
            EXPECT_TRUE(std::all_of(padded.data() + size, padded.data() + size + 64, [](char c) { return c == 0; }));
            // A cap of one byte less refuses it, whichever buffer the inflate went to.
            EXPECT_EQ(Message([&] { (void)ZlibNetUtil::Decompress(packed, size - 1); }),
                      "zlib: the inflated data is larger than " + std::to_string(size - 1) + " bytes");
        }
    }
}

TEST(ZlibLimits, BytesAfterTheEndOfTheStreamAreRefused) {
    auto packed = ZlibNetUtil::Compress(Bytes("hello hello hello"));
    EXPECT_EQ(ZlibNetUtil::DecompressToString(packed), "hello hello hello");
    packed.push_back(0);
    EXPECT_EQ(Message([&] { (void)ZlibNetUtil::DecompressToString(packed); }),
              "zlib: 1 bytes follow the end of the stream");
    // A second stream glued to the first is trailing data too.
    auto twice = ZlibNetUtil::Compress(Bytes("a"));
    const auto again = ZlibNetUtil::Compress(Bytes("b"));
    twice.insert(twice.end(), again.begin(), again.end());
    EXPECT_THROW((void)ZlibNetUtil::Decompress(twice), ZRException);
    // The text helpers of the downloaded files and the live-operations documents refuse it too.
    EXPECT_THROW((void)Helper::Utils::UnZlibToStr(packed), ZRException);
    EXPECT_THROW((void)Helper::Utils::UnBase64AndUnZlibToStr(Helper::Base64Encode(packed)), ZRException);
}

TEST(ZlibLimits, TheTextHelpersTakeACap) {
    const std::vector<std::uint8_t> zeros(100000, 'a');
    const auto packed = ZlibNetUtil::Compress(zeros);
    EXPECT_EQ(Helper::Utils::UnZlibToStr(packed, zeros.size()).size(), zeros.size());
    EXPECT_THROW((void)Helper::Utils::UnZlibToStr(packed, zeros.size() - 1), ZRException);
    EXPECT_THROW((void)Helper::Utils::UnBase64AndUnZlibToStr(Helper::Base64Encode(packed), 1000), ZRException);
}

}  // namespace
}  // namespace Q407::Util
