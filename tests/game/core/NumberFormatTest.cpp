/*
 * Pins down the exact text of numbers in three styles: compact money, plain floats and a fixed
 * number of decimals. The tables concentrate on the edges where rounding or a change of notation
 * alters the text.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "game/core/NumberFormat.h"
#include "game/core/Zorvik.h"

namespace {

using ZorvikSDK::Zorvik;
namespace nf = game::NumberFormat;

// The suffix is chosen before rounding, so 999.999 becomes "1000" and 999999 becomes "1000K".
// Negative amounts get no suffix, as -5000 shows.
TEST(ConvertNumberToString, CompactMoneyTable) {
    struct Case {
        float number;
        const char* text;
    } cases[] = {
        {950, "950"},      {2.5f, "2.50"},
        {-3, "-3"},        {1000, "1K"},
        {1500, "1.5K"},    {999999, "1000K"},
        {2000000, "2M"},   {12345678, "12.3M"},
        {3e9f, "3B"},      {-5000, "-5000"},
        {10050, "10.1K"},  {100000, "100K"},
        {1e9f, "1B"},      {0.1f, "0.10"},
        {0, "0"},          {1049, "1K"},
        {1050, "1.1K"},    {999.999f, "1000"},
        {-0.001f, "0.00"}, {2.9999999f, "3"},
        {-2.5f, "-2.50"},  {123456789012.f, "123.5B"},
    };
    for (const Case& c : cases) EXPECT_EQ(Zorvik::ConvertNumberToString(c.number, false), c.text) << c.number;
    EXPECT_EQ(Zorvik::ConvertNumberToString(1500, true), "1.5K");  // the UI flag changes nothing
}

// The text holds just enough digits to read back as the same float, hence 1.3000001 for the sum.
// Exponents appear at 1E+15 and 1E-05, while 0.0001 stays plain.
TEST(NumberFormat, PlainFloatIsTheShortestRoundTripText) {
    struct Case {
        float v;
        const char* text;
    } cases[] = {
        {1500, "1500"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-3, "-3"},
        {1.01f, "1.01"},
        {0.3f, "0.3"},
        {1.1f + 0.2f, "1.3000001"},
        {123456.7f, "123456.7"},
        {1e15f, "1E+15"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {16777216.f, "16777216"},
    };
    for (const Case& c : cases) EXPECT_EQ(nf::plain(c.v), c.text) << c.v;
    EXPECT_EQ(nf::plain(-42), "-42");
}

// An exact half moves outwards, so -2.5 gives -3. The float 9.95f lies slightly below 9.95 and
// still gives 10.0.
TEST(NumberFormat, FixedRoundsHalfAwayFromZero) {
    EXPECT_EQ(nf::fixed(0.05f, 1), "0.1");
    EXPECT_EQ(nf::fixed(-0.05f, 1), "-0.1");
    EXPECT_EQ(nf::fixed(2.5f, 0), "3");
    EXPECT_EQ(nf::fixed(-2.5f, 0), "-3");
    EXPECT_EQ(nf::fixed(9.95f, 1), "10.0");
    EXPECT_EQ(nf::fixed(0.004f, 2), "0.00");
    EXPECT_EQ(nf::fixed(1234.5678f, 2), "1234.57");
}

}  // namespace
