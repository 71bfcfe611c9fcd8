/*
 * Pins hashing, compression, size and time formatting, text handling, the log ring and enum
 * attributes to known results. Fixed vectors stand beside round trips, so a fault shared by
 * packing and unpacking would still show. MapTexts feeds the text resolver from a plain map. The
 * enum Screen is declared midway, and its names and attributes are registered at global scope
 * before the last test reads them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/encoding/TextUtil.h"
#include "game/base/encoding/Utils.h"
#include "game/base/encoding/Zlib.h"

namespace Q407::Helper {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Utils, DigestsAndStreams) {
    EXPECT_EQ(Utils::MD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utils::MD5Hash("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // The span points into a temporary vector, which lives until the end of the full expression,
    // long enough for the hash.
    EXPECT_EQ(Utils::MD5Hash(std::span<const std::uint8_t>(Bytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");

    // zlib.compress(b"hello hello hello") and its base64 form, made by another implementation.
    const std::vector<std::uint8_t> hello = {0x78, 0x9c, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57, 0xc8, 0x40,
                                             0x90, 0x00, 0x3a, 0x2e, 0x06, 0x7d};
    EXPECT_EQ(Utils::UnZlibToStr(hello), "hello hello hello");
    EXPECT_EQ(Utils::UnBase64AndUnZlibToStr("eJzLSM3JyVfIQJAAOi4GfQ=="), "hello hello hello");
    EXPECT_THROW(Utils::UnBase64AndUnZlibToStr("eJz*"), ZRException);
    // This is valid base64 for 15 of the 16 bytes. All the text is there, but the last checksum
    // byte is gone, so inflating must fail.
    EXPECT_THROW(Utils::UnBase64AndUnZlibToStr("eJzLSM3JyVfIQJAAOi4G"), ZRException);

    // Invalid UTF-8 decodes to the replacement character.
    const std::string bad = "a\xFF" "b";
    // The literal is split before "b" because b is a hex digit and would join the escape. The byte
    // FF becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(Utils::UnZlibToStr(Util::ZlibNetUtil::Compress(Bytes(bad))), "a\xEF\xBF\xBD" "b");

    // The distinct tail shows whether the last piece of a long output is lost or repeated.
    const auto big = std::string(300000, 'x') + "end";
    EXPECT_EQ(Util::ZlibNetUtil::DecompressToString(Util::ZlibNetUtil::Compress(Bytes(big))), big);
    EXPECT_EQ(Base64Encode(Bytes("hello hello hello")), "aGVsbG8gaGVsbG8gaGVsbG8=");
}

TEST(Utils, ReadableSizesDaysAndEpochTimes) {
    // Units step by 1024: 1023 stays in bytes and 1536 / 1024 gives 1.5 KB. A negative size keeps
    // its sign.
    const std::pair<std::int64_t, const char*> sizes[] = {
        {0, "0 B"}, {1023, "1023 B"}, {1024, "1 KB"}, {1536, "1.5 KB"}, {1048576, "1 MB"},
        {1073741824LL * 3 / 2, "1.5 GB"}, {1LL << 60, "1 EB"}, {-2048, "-2 KB"},
    };
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(Utils::GetBytesReadable(bytes), text) << bytes;

    // Whole elapsed days are counted: a time before the start gives 0, and one second short of two
    // days still gives 1.
    EXPECT_EQ(Utils::GetDayOfTimeFrom(1000, 999), 0);
    EXPECT_EQ(Utils::GetDayOfTimeFrom(1000, 1000 + 86400), 1);
    EXPECT_EQ(Utils::GetDayOfTimeFrom(1000, 1000 + 2 * 86400 - 1), 1);
    EXPECT_EQ(Utils::GetDayOfTimeFrom(1000, 1000 + 2 * 86400), 2);

    // From 2038-01-19 on a 32-bit product would wrap.
    EXPECT_EQ(Utils::GetEpochTimeOfDayStart(24856), 2147558400.0);
    // 30000 * 86400 = 2592000000, also above the 32-bit limit of 2147483647.
    EXPECT_EQ(Utils::GetEpochTimeOfDayStart(30000), 2592000000.0);
    EXPECT_GT(Utils::CurrentSystemTimeInSec(), 1.7e9);
}

// The integer range excludes its upper bound, while the float check accepts it.
TEST(Utils, SharedRandomStaysInRange) {
    for (int i = 0; i < 200; ++i) {
        const auto n = Utils::RandIntIn(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        const float f = Utils::RandFloatIn(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

class MapTexts : public ITextSupplier {
public:
    std::map<std::string, std::string, std::less<>> texts;
    bool HasText(std::string_view id) const override { return texts.find(id) != texts.end(); }
    // The find result is dereferenced unchecked, so HasText must be true for the id first.
    std::string GetText(std::string_view id) const override { return texts.find(id)->second; }
};

TEST(TextUtil, ResolveAndEllipsis) {
    MapTexts chain;
    chain.texts = {{"A", "B"}, {"B", "C"}};
    // The number caps the steps: one step from "A" stops at "B", while five reach "C", which has
    // no text of its own.
    EXPECT_EQ(TextUtil::ResolveText(chain, "A", 1), "B");
    EXPECT_EQ(TextUtil::ResolveText(chain, "A", 5), "C");
    MapTexts cycle;
    cycle.texts = {{"A", "B"}, {"B", "A"}};
    // Five blind steps round this cycle would end on "B"; "A" shows that resolving stops on its
    // return to the start.
    EXPECT_EQ(TextUtil::ResolveText(cycle, "A", 5), "A");

    // Trailing spaces do not count towards the limit, so three characters remain and no dots are
    // added.
    EXPECT_EQ(TextUtil::GetMaxLengthWithEllipsis(std::string("abc  "), 4), "abc");
    // The dots come on top of the limit: 4 + 3 characters.
    EXPECT_EQ(TextUtil::GetMaxLengthWithEllipsis(std::string("abcdef"), 4), "abcd...");
    EXPECT_EQ(TextUtil::GetMaxLengthWithEllipsis(std::string("abcd"), 4), "abcd");
    EXPECT_EQ(TextUtil::GetMaxLengthWithEllipsis(std::nullopt, 4), std::nullopt);
    // Lengths count UTF-16 units: four Hangul syllables fit, five do not.
    EXPECT_EQ(TextUtil::GetMaxLengthWithEllipsis(std::string("가나다라"), 4), "가나다라");
    EXPECT_EQ(TextUtil::GetMaxLengthWithEllipsis(std::string("가나다라마"), 4), "가나다라...");
    EXPECT_EQ(TrimWhiteSpace("\u3000 x \t"), "x");
}

TEST(EngineLogStack, KeepsTheLastSixteen) {
    Engine::EngineLogStack ring;
    for (int i = 0; i < 20; ++i) ring.AddLog("Log", std::to_string(i), "");
    ASSERT_EQ(ring.Logs().size(), 16u);
    // Twenty entries in sixteen places push out "0" to "3", so the oldest left is "4".
    EXPECT_EQ(ring.Logs().front().message, "4");
    const auto last = ring.GetLastLogs(3);
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[0].message, "17");
    EXPECT_EQ(last[2].message, "19");
    EXPECT_EQ(ring.GetLastLogs(16).size(), 16u);
}

enum class Screen { Shop, Mail };

}  // namespace
}  // namespace Q407::Helper

ZR_ENUM_NAMES(Q407::Helper::Screen, Shop, Mail)

template <>
struct Utilities::EnumAttributes<Q407::Helper::Screen> {
    // Mail gets empty attributes, so its description falls back to the member name and its
    // currency to none.
    static EnumMemberAttributes Of(Q407::Helper::Screen s) {
        if (s == Q407::Helper::Screen::Shop) return {"The shop", "ShopRoot", CrnType::diamond};
        return {};
    }
};

namespace Q407::Helper {
namespace {

TEST(EnumExtensions, AttributesOrMemberNames) {
    using Utilities::EnumExtensions;
    EXPECT_EQ(EnumExtensions::ToDescription(Screen::Shop), "The shop");
    EXPECT_EQ(EnumExtensions::ToDescription(Screen::Mail), "Mail");
    EXPECT_EQ(EnumExtensions::ToGameObjectName(Screen::Shop), "ShopRoot");
    EXPECT_EQ(EnumExtensions::ToCurrencyType(Screen::Shop), CrnType::diamond);
    EXPECT_EQ(EnumExtensions::ToCurrencyType(Screen::Mail), CrnType::none);

    const std::vector<int> data = {1, 2, 3, 4};
    // The arguments are a start index and a length. A range past the end, 3 + 2 > 4, throws
    // instead of being cut short.
    EXPECT_EQ(Utilities::ArrayExtensions::SubArray<int>(data, 1, 2), (std::vector<int>{2, 3}));
    EXPECT_THROW(Utilities::ArrayExtensions::SubArray<int>(data, 3, 2), ZRException);
    for (bool vask : {false, true}) EXPECT_FALSE(Utilities::BlockedWorldHelper::Create(vask)->IsBlockedWord("anything"));

    // A local type is enough: AngleTo takes any type with suitable x and y members.
    struct V {
        float x, y;
    };
    EXPECT_FLOAT_EQ(Extensions::AngleTo(V{1, 0}, V{0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(Extensions::AngleTo(V{1, 0}, V{-1, 0}), 180.0f);
}

}  // namespace
}  // namespace Q407::Helper
