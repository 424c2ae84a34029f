// Numbers that do not fit the field they are read into are refused, naming the value and the
// range, instead of wrapping round or turning into infinity.
#include <gtest/gtest.h>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"

namespace engine {
namespace {

// Reads `text` as T; the error, or "" when it read.
template <class T>
std::string ReadError(const std::string& text, T& out) {
    // The context is for types that refer to other objects; the numbers and vectors read here need
    // none.
    NoReferences context;
    // Only a FieldError becomes text. Another exception type passes through and fails the test, so
    // a broken input is not mistaken for a refusal.
    try {
        Codec<T>::Read(Json::parse(text), out, context);
        return "";
    } catch (const FieldError& e) {
        return e.what();
    }
}

// For rows that need just the error. T appears in no parameter, so the caller has to spell it out,
// as in ReadError<int>.
template <class T>
std::string ReadError(const std::string& text) {
    T out{};
    return ReadError(text, out);
}

TEST(CodecRangeTest, IntegersOutsideTheirTypeAreRefused) {
    struct Case {
        const char* name;
        std::string error;
        const char* mentions;
    };
    // The table calls ReadError while it is built, so the loop below merely compares texts. Most
    // rows sit just past a limit: 2147483648 is one more than an int holds. Unchecked narrowing
    // would turn 300 into 44 in a uint8, and 2^64-1 into -1 in an int.
    const Case cases[] = {
        {"2^64-1 into int", ReadError<int>("18446744073709551615"), "-2147483648 to 2147483647"},
        {"2^31 into int", ReadError<int>("2147483648"), "does not fit"},
        {"-2^31-1 into int", ReadError<int>("-2147483649"), "does not fit"},
        {"2^32 into uint32", ReadError<std::uint32_t>("4294967296"), "0 to 4294967295"},
        {"300 into uint8", ReadError<std::uint8_t>("300"), "0 to 255"},
        {"-1 into uint8", ReadError<std::uint8_t>("-1"), "0 to 255"},
        {"2^63 into int64", ReadError<std::int64_t>("9223372036854775808"), "does not fit"},
        {"-1 into uint64", ReadError<std::uint64_t>("-1"), "does not fit"},
    };
    // A value that was accepted leaves an empty error, which contains none of the expected texts,
    // so it fails here too.
    for (const Case& c : cases)
        EXPECT_NE(c.error.find(c.mentions), std::string::npos) << c.name << ": \"" << c.error << "\"";

    // The largest value of each type must still read. The number is compared as well, because an
    // empty error alone would not show a wrong result.
    int i = 0;
    EXPECT_EQ(ReadError("2147483647", i), "");
    EXPECT_EQ(i, 2147483647);
    std::uint32_t u = 0;
    EXPECT_EQ(ReadError("4294967295", u), "");
    EXPECT_EQ(u, 4294967295u);
    std::uint8_t small = 0;
    EXPECT_EQ(ReadError("255", small), "");
    EXPECT_EQ(small, 255);
    std::uint64_t big = 0;
    EXPECT_EQ(ReadError("18446744073709551615", big), "");
    EXPECT_EQ(big, 18446744073709551615ull);
}

TEST(CodecRangeTest, NumbersThatBecomeInfiniteOrLeaveTheWorldAreRefused) {
    struct Case {
        const char* name;
        std::string error;
        const char* mentions;
    };
    // A float ends near 3.4e38, so 1e39 would become infinity. 1e20 is a finite float, yet a
    // position refuses it for its distance, hence "within" instead of "finite".
    const Case cases[] = {
        {"1e39 into float", ReadError<float>("1e39"), "finite 32-bit"},
        {"-1e39 into float", ReadError<float>("-1e39"), "finite 32-bit"},
        {"[1e300, 1] into Vec2", ReadError<Vec2>("[1e300, 1]"), "1e+300"},
        {"1e39 in a position", ReadError<Vec3>("[1e39, 0, 0]"), "finite"},
        {"1e20 in a position", ReadError<Vec3>("[1e20, 0, 0]"), "within"},
        {"-2e6 in a position", ReadError<Vec3>("[0, -2000000, 0]"), "within"},
        {"1e39 in a rotation", ReadError<Quat>("[0, 1e39, 0]"), "finite"},
        {"1e39 in a colour", ReadError<Color>("[1e39, 0, 0]"), "finite"},
    };
    for (const Case& c : cases)
        EXPECT_NE(c.error.find(c.mentions), std::string::npos) << c.name << ": \"" << c.error << "\"";

    // The bounds themselves are allowed: one million is accepted with either sign, while the table
    // above has minus two million refused.
    Vec3 edge;
    EXPECT_EQ(ReadError("[1000000, -1000000, 0.5]", edge), "");
    EXPECT_EQ(edge, Vec3(1e6f, -1e6f, 0.5f));
    double precise = 0;
    EXPECT_EQ(ReadError("1e300", precise), "") << "a double holds it";
    EXPECT_EQ(precise, 1e300);
}

TEST(CodecRangeTest, ARefusedValueIsQuotedByItsStart) {
    std::string deep;
    for (int i = 0; i < 150; ++i)
        deep += "[";
    for (int i = 0; i < 150; ++i)
        deep += "]";
    // The text is 300 characters long, but the message keeps 57 brackets and three dots, 60
    // characters in all.
    std::string error = ReadError<int>(deep);
    EXPECT_EQ(error, "expected an integer, got " + std::string(57, '[') + "...");
}

}  // namespace
}  // namespace engine
