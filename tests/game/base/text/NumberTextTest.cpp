/*
 * Covers the shortening of large amounts, the conversion of floating values to integers, and the
 * texts for durations. The time texts come from patterns looked up in game data, which
 * TextFormatter reaches through a pointer shared by all its static calls. The fixture therefore
 * sets that pointer to its own table before a test and clears it afterwards, and a test of the
 * unloaded state sets it to null itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/Records.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/text/ZRInteger.h"

namespace Utilities {
namespace {

// An amount of 10000 or more loses three digits at a time until at most four are left, and the
// rest is cut, not rounded: 99999 gives 99 K, 1234567 stays at 1234 K, and 12345678 goes on to 12
// M. Negative amounts are never scaled, only grouped.
TEST(ZRInteger, FormattedStrAtDigitBoundaries) {
    using F = ZRInteger::FormatType;
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {9999, "9999"},
        {10000, "10<i>K</i>"},
        {99999, "99<i>K</i>"},
        {123456, "123<i>K</i>"},
        {1234567, "1234<i>K</i>"},
        {12345678, "12<i>M</i>"},
        {1234000000, "1234<i>M</i>"},
        {98000000000000, "98<i>T</i>"},
        {999999999999999999, "999<i>aa</i>"},  // 10^18 - 1: eighteen digits
        {1000000000000000000, "1000<i>aa</i>"},
        {std::numeric_limits<std::int64_t>::max(), "9223<i>aa</i>"},
        {-5, "-5"},
        {-1234567, "-1,234,567"},
    };
    for (const auto& [num, text] : cases) EXPECT_EQ(ZRInteger::FormattedStr(num), text) << num;
    // The Diamond format keeps every digit, where the default would give 1234 K.
    EXPECT_EQ(ZRInteger::FormattedStr(std::int64_t{1234567}, F::Diamond), "1,234,567");
    EXPECT_EQ(ZRInteger::FormattedStr(std::int32_t{12345}, F::PartyPower), "12<i>K</i>");
    EXPECT_EQ(ZRInteger::Scale(4), "aa");
    // From index 4 the suffix is two letters counted in base 26: 107 - 4 = 103 = 3 * 26 + 25,
    // hence d and z.
    EXPECT_EQ(ZRInteger::Scale(107), "dz");
}

TEST(ZRInteger, FloorsSaturateAndNaNIsZero) {
    EXPECT_EQ(ZRInteger::FloorToInteger(-1.5f), -2);
    // A plain cast of a floating value outside the target's range is undefined in C++, so the
    // limits are returned instead.
    EXPECT_EQ(ZRInteger::FloorToInteger(3e9f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ZRInteger::FloorToLong(-1e30f), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ZRInteger::DoubleToLong(std::nan("")), 0);
    EXPECT_EQ(ZRInteger::DoubleToLong(9.3e18), std::numeric_limits<std::int64_t>::max());
    // The factor has to stay a double: 0.15 as a float is about 0.150000006, which would add
    // nearly 6000 to this product.
    EXPECT_EQ(ZRInteger::FloatMulti(std::int64_t{1000000000000}, 0.15), 150000000000);
    EXPECT_EQ(ZRInteger::FloatMulti(std::int32_t{7}, 0.5), 3);
    EXPECT_TRUE(std::isinf(ZRInteger::Rate(1, 0)));
}

class TextFormatterTest : public ::testing::Test {
protected:
    // The patterns carry no padding, so the zeros in a text such as 01h02m05s come from the
    // arguments the formatter passes in.
    void SetUp() override {
        std::deque<GameData::JsonObject::Text> texts;
        auto add = [&](const char* k, const char* v) {
            auto& t = texts.emplace_back();
            t.key = k;
            t.value = v;
        };
        add("TIME_FORMAT_D_H_M", "{0}d{1}h{2}m");
        add("TIME_FORMAT_H_M_S", "{0}h{1}m{2}s");
        add("TIME_FORMAT_H_M", "{0}h{1}m");
        add("TIME_FORMAT_M_S", "{0}m{1}s");
        add("TIME_FORMAT_D_H", "{0}d{1}h");
        add("TIME_FORMAT_D", "{0}d");
        add("TIME_FORMAT_H", "{0}h");
        add("TIME_FORMAT_M", "{0}m");
        add("TIME_FORMAT_S", "{0}s");
        // Asks for argument 1 where the test below supplies only argument 0, so that formatting
        // fails.
        add("BROKEN", "{1} broken");
        gameData_.AddTable<GameData::JsonObject::Text>("Text", std::move(texts));
        TextFormatter::SetGameData(&gameData_);
    }
    // The pointer refers to a member of the fixture and would dangle in later tests if it were
    // left set.
    void TearDown() override { TextFormatter::SetGameData(nullptr); }

    GameData::JsonObject::GameDataSO gameData_;
};

TEST_F(TextFormatterTest, TimeTextsPerFormat) {
    using T = TextFormatter::TimeFormat;
    struct Case {
        double seconds;
        T format;
        const char* text;
    };
    // 3725 is 1 h 2 min 5 s and 90061 is 1 d 1 h 1 min 1 s, whose last second DHMS drops once
    // there is a day to show. SINGLE keeps the largest unit alone, and 59.9996 carries over into
    // the minute. DHM_Without_S shows seconds after all when there is no hour.
    const Case cases[] = {
        {3725, T::DHMS, "01h02m05s"},
        {90061, T::DHMS, "01d01h01m"},
        {59.9996, T::SINGLE, "1m"},
        {59.4, T::SINGLE, "59s"},
        {7200, T::SINGLE, "2h"},
        {200000, T::SINGLE, "2d"},
        {3725, T::DHM_Without_S, "1h02m"},
        {125, T::DHM_Without_S, "2m05s"},
        {9, T::DHM_Without_S, "9s"},
        {125, T::MS, "02m05s"},
        {125, T::MS_Without_TEXT, "02:05"},
        {90061, T::DH, "01d01h"},
        {-5, T::MS_Without_TEXT, "00:-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormatter::FormatTimeString(c.seconds, c.format), c.text) << c.seconds;

    EXPECT_EQ(TextFormatter::FormatTimeStringByInGame(86400), "24:00:00");
    // The switch to days comes after a full day, not at it: exactly 86400 still reads 24:00:00.
    EXPECT_EQ(TextFormatter::FormatTimeStringByInGame(86400.5), "01d00h");
    EXPECT_EQ(TextFormatter::FormatTimeForMail(45), "00:00:45");
    EXPECT_EQ(TextFormatter::FormatTimeForMail(200000), "2d");
    EXPECT_THROW(TextFormatter::FormatTimeString(std::nan(""), T::DHMS), ZRException);
    EXPECT_THROW(TextFormatter::FormatTimeString(1e300, T::DHMS), ZRException);
    EXPECT_THROW(TextFormatter::FormatTimeString(1, static_cast<T>(99)), ZRException);
}

// The kept countdown text is the formatter's own at every step of a countdown: across the
// rounding of a second, the day threshold, and a change of game data.
TEST_F(TextFormatterTest, KeptCountdownTextFollowsEveryChange) {
    TextFormatter::InGameTimeText kept;
    // One object goes through the whole falling series, so a text kept too long from the step
    // before would differ from the fresh one.
    for (double s : {93600.0004, 93599.9996, 93599.4, 90000.0, 89999.9994, 86401.0, 86400.2, 86400.0, 86399.9996,
                     86399.9994, 86399.4, 3600.0, 0.4996, 0.4, 0.0})
        EXPECT_EQ(kept.Format(s), TextFormatter::FormatTimeStringByInGame(s)) << s;
    EXPECT_THROW(kept.Format(std::nan("")), ZRException);
    // The object still works after the throw above, and the next line but one asks for the same
    // time again: only the missing game data can change the answer.
    EXPECT_EQ(kept.Format(90000), "01d01h");
    TextFormatter::SetGameData(nullptr);
    EXPECT_EQ(kept.Format(90000), "NOT_LOADED");
}

TEST_F(TextFormatterTest, ResolveFallsBackToTheRawText) {
    // A pattern that cannot be filled is returned as it stands; a key that is not in the table
    // comes back as the key.
    EXPECT_EQ(TextFormatter::FormatResolve(gameData_, "BROKEN", {1}), "{1} broken");
    // Blanks around the key are ignored in the lookup.
    EXPECT_EQ(TextFormatter::FormatResolve(gameData_, " TIME_FORMAT_S ", {3}), "3s");
    EXPECT_EQ(TextFormatter::FormatResolve(gameData_, "", {3}), "");
    EXPECT_EQ(TextFormatter::FormatResolve(gameData_, "NO_SUCH", {3}), "NO_SUCH");
}

TEST(TextFormatter, NotLoadedBeforeGameData) {
    TextFormatter::SetGameData(nullptr);
    // Two of these formats show digits only, yet they too give the placeholder while no game data
    // is set.
    for (auto f : {TextFormatter::TimeFormat::DHMS, TextFormatter::TimeFormat::MS_Without_TEXT,
                   TextFormatter::TimeFormat::HMS_Without_TEXT}) {
        EXPECT_EQ(TextFormatter::FormatTimeString(10, f), "NOT_LOADED");
    }
}

}  // namespace
}  // namespace Utilities
