// The progress record written while another game shares the store: what either game reached
// stays, where play stands is the writer's.
#include "game/data/ProgressMerge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One merge: the writer's text, the text already in the store, and the text that must result. An
// empty optional means the key holds nothing, which differs from a text that cannot be parsed.
struct MergeCase {
    const char* name;
    const char* mine;
    std::optional<std::string> stored;
    const char* merged;
};

// Results are compared as text, so the second row's space after the comma shows that the writer's
// own text comes back when the store adds nothing. For items the larger count of each id wins: id
// 1 has 2 and 6 and gives 6, id 3 has 5 and 4 and gives 5, and id 7, known only to the store,
// joins at the end.
const MergeCase kMergeCases[] = {
    {"NothingStored", R"({"chapCleared":[1]})", std::nullopt, R"({"chapCleared":[1]})"},
    {"NothingNewIsStoredAsWritten", R"({"currentQuest":2, "chapCleared":[0]})",
     R"({"currentQuest":5,"chapCleared":[0]})", R"({"currentQuest":2, "chapCleared":[0]})"},
    {"ChaptersWonByEitherGame", R"({"chapCleared":[0,2]})", R"({"chapCleared":[1,2]})",
     R"({"chapCleared":[0,1,2]})"},
    {"WherePlayStandsIsTheWriters", R"({"currentChapter":0,"currentQuest":3,"chapCleared":[]})",
     R"({"currentChapter":1,"currentQuest":0,"chapCleared":[0]})",
     R"({"currentChapter":0,"currentQuest":3,"chapCleared":[0]})"},
    {"TheLargerPlayCount", R"({"playTimes":2})", R"({"playTimes":7})", R"({"playTimes":7})"},
    {"OwnLargerPlayCount", R"({"playTimes":9})", R"({"playTimes":7})", R"({"playTimes":9})"},
    {"RatedByEither", R"({"isRatedGame":false})", R"({"isRatedGame":true})", R"({"isRatedGame":true})"},
    {"ItemsHeldByEither", R"({"itemCollected":[{"id":1,"count":2},{"id":3,"count":5}]})",
     R"({"itemCollected":[{"id":3,"count":4},{"id":1,"count":6},{"id":7,"count":1}]})",
     R"({"itemCollected":[{"id":1,"count":6},{"id":3,"count":5},{"id":7,"count":1}]})"},
    {"StoredTextThatIsNoRecord", R"({"chapCleared":[1]})", "not json", R"({"chapCleared":[1]})"},
    {"StoredFieldsOfTheWrongKind", R"({"chapCleared":[1],"playTimes":1,"itemCollected":[]})",
     R"({"chapCleared":"x","playTimes":"many","itemCollected":[{"id":1,"count":"lots"},7]})",
     R"({"chapCleared":[1],"playTimes":1,"itemCollected":[]})"},
    {"StoredItemsWithoutIdOrCount", R"({"itemCollected":[{"id":1,"count":2}]})",
     R"({"itemCollected":[{"id":1},{"count":5},{"id":1,"count":null}]})",
     R"({"itemCollected":[{"id":1,"count":2}]})"},
};

// GoogleTest finds this by argument type and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgressMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(ProgressMergeTest, KeepsWhatEitherGameReached) {
    const MergeCase& c = GetParam();
    EXPECT_EQ(MergeProgress(c.mine, c.stored), c.merged);
}

// The row name becomes part of the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Records, ProgressMergeTest, ::testing::ValuesIn(kMergeCases),
                         [](const ::testing::TestParamInfo<MergeCase>& run) {
                             return std::string(run.param.name);
                         });

}  // namespace
