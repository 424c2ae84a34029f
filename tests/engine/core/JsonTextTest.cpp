// Outside JSON text: nesting is bounded before anything walks it, values are quoted by their
// start only, and any bytes become text that a JSON answer can carry.
#include <gtest/gtest.h>

#include "engine/core/JsonText.h"

namespace engine {
namespace {

std::string Nested(int depth, const char* open = "[", const char* close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonTextTest, NestingUpToTheLimitParsesAndDeeperIsRefusedWithoutParsing) {
    EXPECT_EQ(ParseJsonText(Nested(200)).dump().size(), 401u);
    for (int depth : {201, 60000}) {
        try {
            ParseJsonText(Nested(depth));
            ADD_FAILURE() << depth << " levels parsed";
        } catch (const JsonTextError& e) {
            EXPECT_NE(std::string(e.what()).find("deeper than 200 levels"), std::string::npos) << e.what();
        }
    }
    // Brackets inside texts are not nesting.
    EXPECT_NO_THROW(CheckJsonNesting("[\"" + std::string(500, '[') + "\\\"{\"]"));
    EXPECT_THROW(CheckJsonNesting(Nested(300, "{\"a\":", "}")), JsonTextError);
}

TEST(JsonTextTest, ParseErrorsAreJsonTextErrorsInValidUtf8) {
    for (const char* text : {"[1,", "\xff", "{\"a\": \xc3\xa9}", ""}) {
        try {
            ParseJsonText(text);
            ADD_FAILURE() << text;
        } catch (const JsonTextError& e) {
            EXPECT_EQ(ValidUtf8(e.what()), e.what());
        }
    }
}

TEST(JsonTextTest, QuoteShowsTheStartOfAValueWhateverItsSizeOrDepth) {
    EXPECT_EQ(QuoteJson(Json::parse(R"({"a":[1,2],"b":"x"})")), R"({"a":[1,2],"b":"x"})");
    Json deep = 1;
    for (int i = 0; i < 60000; ++i)
        deep = Json::array({std::move(deep)});
    std::string quoted = QuoteJson(deep);
    EXPECT_EQ(quoted, std::string(57, '[') + "...");
    Json wide = Json::array();
    for (int i = 0; i < 100000; ++i)
        wide.push_back(i);
    EXPECT_EQ(QuoteJson(wide).size(), 60u);
    EXPECT_EQ(QuoteJson(Json(std::string(1'000'000, 'x'))), "\"" + std::string(56, 'x') + "...");
}

TEST(JsonTextTest, InvalidBytesBecomeReplacementCharacters) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},                    // été stays
        {"\xff", kReplacement},                                        // never a UTF-8 byte
        {"caf\xc3", "caf" + kReplacement},                             // a character cut in half
        {"\xc0\xaf", kReplacement + kReplacement},                     // overlong form of '/'
        {"\xed\xa0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},                      // outside the basic plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
