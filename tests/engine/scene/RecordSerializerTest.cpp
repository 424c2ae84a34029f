// The saved-record form: compact, ordered, forgiving of missing and unknown members, and
// all-or-nothing on a fault.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/prefs/RecordSerializer.h"

namespace engine::test {
namespace {

// Members are built in declaration order and before SetUp runs, so the component is added before
// the test types are registered. That works because AddComponent takes the C++ type; the text form
// is first used in the test body, after registration.
class RecordSerializerTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTestTypes(); }
    World world;
    Scene& scene = world.CreateScene("S", 0);
    Progress& progress = *world.CreateObject("p").AddComponent<Progress>();
};

// `key` holds a value yet is missing from both texts, because it is the one field without the
// stored flag. Integers are written bare and colour channels with a decimal point, so the
// comparison pins the exact bytes.
TEST_F(RecordSerializerTest, WritesCompactTextInDeclarationOrder) {
    EXPECT_EQ(records::ToJson(progress), R"({"chapter":0,"rated":false,"cleared":[],"items":[]})");
    progress.chapter = 3;
    progress.cleared = {0, 2};
    progress.items = {{"a", Color(1, 0, 0, 1)}};
    EXPECT_EQ(
        records::ToJson(progress),
        R"({"chapter":3,"rated":false,"cleared":[0,2],"items":[{"label":"a","color":[1.0,0.0,0.0,1.0]}]})");
}

TEST_F(RecordSerializerTest, ReadingTable) {
    struct Case {
        const char* text;
        bool ok;
        int chapter;
        std::vector<int> cleared;
        const char* errorPart;
    };
    // A refused row expects 7 and {9}, the values set before each read. In the `cleared` row
    // neither the good item 1 nor the valid chapter 8 may land.
    const Case cases[] = {
        {R"({"chapter":2,"rated":true,"cleared":[1],"items":[]})", true, 2, {1}, ""},
        {R"({"chapter":4})", true, 4, {9}, ""},  // missing members stay
        {R"({"chapter":5,"unknown":{"x":1},"key":"ignored"})",
         true,
         5,
         {9},
         ""},                                                              // unknown and unstored skipped
        {R"({"chapter":"two"})", false, 7, {9}, "chapter"},                // wrong type: nothing changes
        {R"({"cleared":[1,"x"],"chapter":8})", false, 7, {9}, "cleared"},  // fault after a good member
        {R"({"chapter":1)", false, 7, {9}, "parse"},                       // broken JSON
        {R"([1,2])", false, 7, {9}, "object"},
        {R"({"chapter":1e999})", false, 7, {9}, "overflow"},  // once ended the game at load
        {R"({"chapter":2,"cleared":[-1e400]})", false, 7, {9}, "overflow"},
        {"", false, 7, {9}, "parse"},
    };
    // One component serves all rows, so it is reset each time; otherwise the values of a row that
    // succeeded would show up in the next.
    for (const Case& c : cases) {
        progress.chapter = 7;
        progress.cleared = {9};
        progress.key = "kept";
        std::string error;
        bool ok = records::FromJson(progress, c.text, error);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(progress.chapter, c.chapter) << c.text;
        EXPECT_EQ(progress.cleared, c.cleared) << c.text;
        EXPECT_EQ(progress.key, "kept") << c.text;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " -> " << error;
        }
    }
}

}  // namespace
}  // namespace engine::test
