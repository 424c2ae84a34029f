// Every input kept in a fuzz target's corpus (tests/fuzz/<target>/), the reproducers of
// faults found so far among them, replayed through the target's entry point: a crash, a
// hang or a broken rule fails the test without needing the fuzzer's compiler.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusOf(std::string_view target) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(CLASPRIG_FUZZ_CORPUS_DIR) / target)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

namespace fuzz {
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace fuzz

namespace {

class CorpusReplay : public testing::TestWithParam<fuzz::Target> {};

TEST_P(CorpusReplay, EveryKeptInputPasses) {
    std::vector<fs::path> corpus = CorpusOf(GetParam().name);
    ASSERT_FALSE(corpus.empty()) << "no corpus for " << GetParam().name;
    for (const fs::path& file : corpus) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(fuzz::kTargets),
                         [](const testing::TestParamInfo<fuzz::Target>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
