// The build list and the other files a run reads at start-up, when they are broken or are not
// files at all: each is named in the error, and the run starts without them instead of
// aborting or waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <vector>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/BuildList.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// Puts broken or unreadable start-up files in a temporary folder, then loads the build list or
// boots a whole runtime on it and looks for the expected text in the logged errors. The helpers
// create files, folders and pipes by name relative to that folder. Reading the errors also drains
// the log, so each case reads them once, after the load, and sees only its own.
class ContentFilesTest : public ::testing::Test {
  protected:
    // Called again before each case of a table: the folder is emptied, keeping the name that
    // the cases' expected errors quote.
    void SetUp() override {
        // The entries are copied out first, because removing files while a directory iterator is
        // still walking the folder may upset the walk.
        const std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(dir_.Path()),
                                                         std::filesystem::directory_iterator());
        for (const std::filesystem::path& entry : entries)
            std::filesystem::remove_all(entry);
        std::filesystem::create_directories(dir_ / "scenes");
        log::TakeLines();
    }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // anything reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    void MakeFolder(const std::string& name) { std::filesystem::create_directories(dir_ / name); }
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that opens before checking the file type would hang the test.
    void MakePipe(const std::string& name) { ASSERT_EQ(mkfifo((dir_ / name).c_str(), 0600), 0); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string Errors() {
        std::string all;
        for (auto& line : log::TakeLines()) {
            if (line.level == log::Level::Error) all += line.text + "\n";
        }
        return all;
    }
    // Each call builds a new runtime and destroys it on return, so no state passes between cases
    // except through the folder and the log.
    bool Boot() {
        RuntimeOptions options;
        options.contentDir = dir_.Path();
        options.registerTypes = RegisterTestTypes;
        Runtime runtime(options);
        return runtime.Boot();
    }

    test_support::TempDir dir_{"content-files"};
};

TEST_F(ContentFilesTest, BuildEntriesWithoutANameOrFileAreSkippedByName) {
    Write("build.json", R"({"scenes": [{"file": "scenes/A.json"}, {"name": "B"}, 7,
                                        {"name": 3, "file": "x"}, {"name": "C", "file": "scenes/C.json"}]})");
    BuildList list = BuildList::Load(dir_.Path());
    // C is kept though the folder holds no scenes/C.json: loading the list does not require the
    // scene files to exist.
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].name, "C");
    std::string errors = Errors();
    // Entries are quoted as compact JSON, without the spaces of the source. The bare number is
    // sought with its colon, so that a 7 elsewhere in the text, as in the folder's path, is less
    // likely to match.
    for (const char* entry :
         {R"({"file":"scenes/A.json"})", R"({"name":"B"})", ": 7", R"({"name":3,"file":"x"})"})
        EXPECT_NE(errors.find(entry), std::string::npos) << entry << " in " << errors;
}

TEST_F(ContentFilesTest, ABrokenOrTooDeepBuildListIsNamed) {
    // The 300 nested arrays are well-formed JSON, so only the limit of 200 levels can refuse them.
    // The last case parses too, but lacks the "scenes" key.
    const std::pair<std::string, const char*> cases[] = {
        {"{\"scenes\": [", "not valid JSON"},
        {std::string(300, '[') + std::string(300, ']'), "deeper than 200 levels"},
        {R"({"scene": []})", "expected {\"scenes\": [...]}"},
    };
    for (const auto& [text, mention] : cases) {
        // Writing truncates the previous case's text, so the folder need not be emptied between
        // these cases.
        Write("build.json", text);
        EXPECT_TRUE(BuildList::Load(dir_.Path()).Entries().empty());
        std::string errors = Errors();
        EXPECT_NE(errors.find(Path("build.json")), std::string::npos) << errors;
        EXPECT_NE(errors.find(mention), std::string::npos) << errors;
    }
}

TEST_F(ContentFilesTest, StartUpFilesThatAreFoldersOrPipesAreRefusedByName) {
    const std::string kStart = R"({"objects": [{"name": "Start"}]})";
    const std::string kBuild = R"({"scenes": [{"name": "Start", "file": "scenes/Start.json"}]})";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool boots;
        std::string mentions;
    };
    // Without a build list or a first scene there is nothing to run, so boot fails. A bad
    // localisation table is only reported, and boot succeeds; those cases therefore need a valid
    // list and scene beside it.
    const Case cases[] = {
        {"build list is a folder", [&] { MakeFolder("build.json"); }, false,
         Path("build.json") + " cannot be read: it is a directory, not a file"},
        {"build list is a pipe", [&] { MakePipe("build.json"); }, false,
         Path("build.json") + " cannot be read: it is a pipe, not a file"},
        {"first scene is a folder",
         [&] {
             Write("build.json", kBuild);
             MakeFolder("scenes/Start.json");
         },
         false, "Scene file " + Path("scenes/Start.json") + " cannot be read: it is a directory, not a file"},
        {"first scene is a pipe",
         [&] {
             Write("build.json", kBuild);
             MakePipe("scenes/Start.json");
         },
         false, Path("scenes/Start.json") + " cannot be read: it is a pipe, not a file"},
        {"localisation table is a folder",
         [&] {
             Write("build.json", kBuild);
             Write("scenes/Start.json", kStart);
             MakeFolder("localization.csv");
         },
         true,
         "Localisation: " + Path("localization.csv") + " cannot be read: it is a directory, not a file"},
        {"localisation table is a pipe",
         [&] {
             Write("build.json", kBuild);
             Write("scenes/Start.json", kStart);
             MakePipe("localization.csv");
         },
         true, "Localisation: " + Path("localization.csv") + " cannot be read: it is a pipe, not a file"},
    };
    for (const Case& c : cases) {
        // A folder or pipe left by the previous case would stand where the next one writes a
        // regular file, so everything is removed first.
        SetUp();
        c.arrange();
        EXPECT_EQ(Boot(), c.boots) << c.name;
        std::string errors = Errors();
        EXPECT_NE(errors.find(c.mentions), std::string::npos) << c.name << ": " << errors;
    }
}

}  // namespace
}  // namespace engine::test
