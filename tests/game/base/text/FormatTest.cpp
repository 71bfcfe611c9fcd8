#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/text/Format.h"

namespace ZR::Text {
namespace {

struct Case {
    const char* pattern;
    FormatArg arg;
    const char* expected;
};

TEST(Format, NumbersInTheFormatsTheTextsUse) {
    const Case cases[] = {
        {"{0}", 5, "5"},
        {"{0}", std::int64_t{-9223372036854775807LL - 1}, "-9223372036854775808"},
        {"{0:#,0}", 1234567, "1,234,567"},
        {"{0:#,0}", -1234567, "-1,234,567"},
        {"{0:#,0}", 0, "0"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:0.#}", 1.5, "1.5"},
        {"{0:0.#}", 2.0, "2"},
        {"{0:0.#}", 0.04, "0"},
        {"{0:0.#}", -0.04, "0"},
        {"{0:0.#}", 1.25, "1.3"},      // custom patterns round halves away from zero
        {"{0:0.00}", 1.005, "1.01"},   // after taking 15 significant digits
        {"{0:0.#}", 6.0f, "6"},
        {"{0:0.###} KB", 1.5, "1.5 KB"},
        {"{0:#.##}", 0.0, ""},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:###}", 5.0f, "5"},
        {"{0:00}", 7, "07"},
        {"{0:0;(0)}", -5, "(5)"},
        {"{0:0%}", 0.25, "25%"},
        {"{0:0 EUR}", 5, "5 EUR"},  // an E without a 0 after it is text
        {"{0:D2}", 5, "05"},
        {"{0:D2}", -5, "-05"},
        {"{0:D2}", 123, "123"},
        {"{0:D9}", 42, "000000042"},
        {"{0:E2}", 1234, "1.23E+003"},
        {"{0:E2}", 1.0e20, "1.00E+020"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N2}", -1234.567, "-1,234.57"},
        {"{0:F1}", 2.25, "2.2"},       // standard formats: ties to even on the exact value
        {"{0:F1}", 2.35, "2.4"},
        {"{0:F2}", 31.25f, "31.25"},
        {"{0:F0}", 2.5, "2"},
        {"{0:F2}", 7, "7.00"},
        {"{0:P}", 0.125, "12.50 %"},
        {"{0:X}", 255, "FF"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:x4}", 255, "00ff"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 1.0e17, "1E+17"},
        {"{0}", 1234567890123456.0, "1234567890123456"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", -0.0, "-0"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.0e9f, "1E+09"},
        {"{0}", 16777216.0f, "16777216"},
        {"{0}", 1.0 / 3.0, "0.3333333333333333"},
        {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"{0}", true, "True"},
        {"{0:D2}", "7", "7"},  // texts ignore number formats
        {"{{{0}}}", 5, "{5}"},
        {"[{0,4}]", 5, "[   5]"},
        {"[{0,-4}]", 5, "[5   ]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.pattern, {c.arg}), c.expected) << c.pattern << " " << c.arg.ToString();
    }
}

TEST(Format, SectionsExponentsAndShortestDigits) {
    const Case cases[] = {
        // A negative value that rounds to zero is zero: the zero section shows it, else the first.
        {"{0:0.00;(0.00)}", -0.001, "0.00"},
        {"{0:0;(0)}", -0.4, "0"},
        {"{0:#,0;-#,0}", -0.3f, "0"},
        {"{0:0.0;(0.0);}", -0.01, "0.0"},
        {"{0:0;(0);0.000}", -0.001, "0.000"},  // the zero section shows zero, not the value
        // A section of text only shows no digits.
        {"{0:abc}", 5, "abc"},
        {"{0:'x'}", 12.5, "x"},
        {"{0:#;'neg'}", -3, "neg"},
        {"{0:%}", 0.25, "%"},
        // Exponent patterns.
        {"{0:0.00E+00}", 12345, "1.23E+04"},
        {"{0:0.00E+00}", 0.000123456, "1.23E-04"},
        {"{0:0.00E+00}", -12345.0, "-1.23E+04"},
        {"{0:#.0E+0}", 0, "0.0E+0"},
        {"{0:0.###E+0}", 1500.0, "1.5E+3"},
        {"{0:0.0e0}", 1234.5, "1.2e3"},
        {"{0:00.0E-00}", 12345, "12.3E03"},
        {"{0:0E+0}", 9.6, "1E+1"},
        {"{0:#E0}", 0.0, "0E0"},
        {"{0:0.0E+00 E+0}", 25000.0f, "2.5E+04 E+0"},  // a second exponent is text
        // Shortest digits switch to an exponent past max(digits, 17) for doubles, 9 for floats.
        {"{0}", 1.0e15, "1000000000000000"},
        {"{0}", 1.0e16, "10000000000000000"},
        {"{0:R}", 1.0e16, "10000000000000000"},
        {"{0}", 1.0e7f, "10000000"},
        {"{0}", 1.0e8f, "100000000"},
        {"{0}", -1.0e16, "-10000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.pattern, {c.arg}), c.expected) << c.pattern << " " << c.arg.ToString();
    }
}

TEST(Format, SeveralPlaceholdersInAnyOrder) {
    EXPECT_EQ(Format("{1}:{0:D2}:{1}", {3, "x"}), "x:03:x");
    EXPECT_EQ(Format("no placeholders", {}), "no placeholders");
}

TEST(Format, MalformedPatternsFail) {
    for (const char* pattern : {"{1}", "{0", "}", "{", "{a}", "{0:D2}", "{0,}", "x}y", "{0:{1}}",
                                // an alignment or an index takes seven digits at most
                                "{0,12345678}", "{12345678}",
                                // a precision past a thousand digits
                                "{0:F1001}", "{0:F999999999}", "{0:N1001}", "{0:E1001}"}) {
        EXPECT_THROW(Format(pattern, {1.5}), FormatError) << pattern;
    }
}

TEST(Format, CurrencyLongDigitsWideAlignmentsAndLargePrecisions) {
    const Case cases[] = {
        {"{0:C}", 1.5, "\u00A41.50"},
        {"{0:C0}", -5, "(\u00A45)"},
        {"{0:c}", 1234567, "\u00A41,234,567.00"},
        {"{0:C1}", -1234.56, "(\u00A41,234.6)"},
        {"{0:C3}", std::int64_t{-42}, "(\u00A442.000)"},
        // every digit of a double's exact value, past a hundred significant ones
        {"{0:N0}", 1.5e101,
         "149,999,999,999,999,996,557,426,989,786,800,494,267,026,407,988,622,500,919,499,396,209,799,017,827,118,"
         "486,695,489,194,172,226,732,032"},
        {"{0:F0}", 1.5e101,
         "149999999999999996557426989786800494267026407988622500919499396209799017827118486695489194172226732032"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.pattern, {c.arg}), c.expected) << c.pattern;
    }
    EXPECT_EQ(Format("{0,1000001}", {7}).size(), 1000001u);
    EXPECT_EQ(Format("{0,-9999999}|", {7}).size(), 10000000u);
    EXPECT_EQ(Format("{0:F1000}", {1.5}).size(), 1002u);
    EXPECT_EQ(Format("{0:D1000}", {3}), std::string(999, '0') + "3");
}

}  // namespace
}  // namespace ZR::Text
