// Files the game writes on request: written whole, or an error and no torn file; never into a
// device, a pipe, a file of the system's or the game's own output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/WholeFileWrite.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

const std::vector<std::uint8_t> kBytes(10000, 0x5a);

std::vector<std::uint8_t> Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WholeFileWriteTest : public ::testing::Test {
  protected:
    const test_support::TempDir dir{"write"};
};

TEST_F(WholeFileWriteTest, ARegularFileGetsEveryByteAndAnOldOneIsReplacedWhole) {
    std::ofstream(dir / "shot.png") << std::string(20000, 'x');
    std::string why;
    ASSERT_TRUE(WriteWholeFile(dir / "shot.png", kBytes, why)) << why;
    EXPECT_EQ(Contents(dir / "shot.png"), kBytes);
}

TEST_F(WholeFileWriteTest, TargetsThatAreNoFileOfTheirOwnAreRefused) {
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "read pipe").c_str(), 0600), 0);
    // A reader waits on this pipe: a write would reach it.
    const int reader = ::open((dir / "read pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        std::filesystem::path file;
        const char* why;
    };
    const Case cases[] = {
        {dir.Path().string() + std::string("/a\0b.png", 8), "the name holds a NUL byte"},
        {dir / "no folder/shot.png", "does not exist"},
        {dir.Path(), "it is a directory, not a file"},
        {dir / "pipe", "it is a pipe, not a file"},
        {dir / "read pipe", "it is a pipe, not a file"},
        {"/dev/full", "it is a device, not a file"},
        {"/dev/null", "it is a device, not a file"},
        {"/proc/self/mem", ""},  // a regular file to stat; the kernel says why the write fails
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(WriteWholeFile(c.file, kBytes, why)) << c.file;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.file << ": " << why;
        EXPECT_FALSE(why.empty()) << c.file;
    }
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing reached the pipe's reader";
    ::close(reader);
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

// Standard output is where the driver answers: a PNG there would break every answer after it,
// even when the answers go to a file.
TEST_F(WholeFileWriteTest, TheGamesOwnOutputIsRefusedEvenWhenItIsAFile) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int answers = ::open((dir / "answers").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(answers, 0);
    ::dup2(answers, STDOUT_FILENO);
    ::close(answers);
    ASSERT_EQ(::write(STDOUT_FILENO, "{\"ok\":true}\n", 12), 12);
    std::string why;
    const bool written = WriteWholeFile("/dev/stdout", kBytes, why);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(why, "it is the game's own output");
    EXPECT_EQ(Contents(dir / "answers").size(), 12u) << "the answers are untouched";
}

// A limit on file size stands in for a full disk: the write stops part-way and the half-written
// file is removed instead of being answered as a picture.
TEST_F(WholeFileWriteTest, AWriteTheDiskCutsShortIsAnErrorAndLeavesNoFile) {
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    const bool written = WriteWholeFile(dir / "full.png", kBytes, why);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(why, "File too large");
    EXPECT_FALSE(std::filesystem::exists(dir / "full.png"));
}

}  // namespace
}  // namespace engine
