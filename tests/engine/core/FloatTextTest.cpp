// Floats written into recordings read back bit for bit, and only plain decimal text reads as one.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/core/FloatText.h"

namespace engine {
namespace {

// Turns floats into text with ShortestText and back with ParseFloat, and checks that the round
// trip keeps the bits, that the text is short, and that ParseFloat takes nothing but whole, finite
// decimal text. Bits copies out the raw pattern for the comparison. Comparing floats would not do,
// since -0.0f == 0.0f holds although their sign bits differ.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(FloatTextTest, EveryKindOfFloatReadsBackBitForBit) {
    const float cases[] = {0.0f,  -0.0f,         1.0f / 60.0f,    0.1f,     -123.456f,
                           1e8f,  3.4028235e38f, 1.17549435e-38f, 1.4e-45f, std::nextafter(1.0f, 2.0f),
                           960.5f};
    for (float value : cases) {
        const std::string text = ShortestText(value);
        std::optional<float> back = ParseFloat(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(Bits(*back), Bits(value)) << text;
    }
}

TEST(FloatTextTest, TextIsTheShortestThatReadsBack) {
    EXPECT_EQ(ShortestText(1.0f / 60.0f), "0.016666668");
    EXPECT_EQ(ShortestText(0.5f), "0.5");
    EXPECT_EQ(ShortestText(-2.0f), "-2");
}

TEST(FloatTextTest, OnlyFiniteDecimalTextIsAFloat) {
    // 1e39 is well-formed but above the largest float, about 3.4e38, so it must be refused, not
    // read as infinity.
    for (const char* text : {"", " 1", "1 ", "+1", "0x1p3", "inf", "nan", "1e39", "1.5x", "--1", "."}) {
        EXPECT_FALSE(ParseFloat(text)) << '"' << text << '"';
    }
    EXPECT_EQ(ParseFloat("-1.5e2"), -150.0f);
    EXPECT_EQ(ParseFloat("2"), 2.0f);
}

}  // namespace
}  // namespace engine
