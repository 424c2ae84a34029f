// Where the game keeps its preference store when the command line names none.
#include "app/PrefsLocation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Checks the choice of store file against a table of made-up environments, so the process's real
// variables play no part. Each case lists the variables that are set, the file expected and
// whether a warning must come with it. The parameterised test passes them in through a lookup
// function and compares both parts of the answer.
struct LocationCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* file;
    bool warned;
};

const LocationCase kCases[] = {
    {"StoreVariableWins",
     {{"CLASPRIG_PREFS", "/saves/p.db"}, {"XDG_DATA_HOME", "/xdg"}},
     "/saves/p.db",
     false},
    {"XdgDataHome", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/me"}}, "/xdg/clasprig/prefs.sqlite3", false},
    {"Home", {{"HOME", "/home/me"}}, "/home/me/.local/share/clasprig/prefs.sqlite3", false},
    {"EmptyXdgDataHomeIsUnset",
     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/me"}},
     "/home/me/.local/share/clasprig/prefs.sqlite3",
     false},
    {"RelativeXdgDataHomeIsIgnored",
     {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/me"}},
     "/home/me/.local/share/clasprig/prefs.sqlite3",
     false},
    {"NoHomeAtAllKeepsTheStoreInMemory", {}, ":memory:", true},
    {"OnlyRelativeFoldersKeepTheStoreInMemory",
     {{"XDG_DATA_HOME", "data"}, {"HOME", "me"}},
     ":memory:",
     true},
};

// GoogleTest finds this by the argument's type and uses it to show a failing case by name instead
// of as raw bytes.
void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsLocationTest : public testing::TestWithParam<LocationCase> {};

TEST_P(PrefsLocationTest, FollowsTheVariablesInOrder) {
    const LocationCase& c = GetParam();
    // Behaves like getenv: null for an unset variable, an empty string for one set to nothing.
    // That difference is what the EmptyXdgDataHomeIsUnset case depends on.
    app::PrefsLocation location = app::DefaultPrefsLocation([&](const char* name) -> const char* {
        auto found = c.environment.find(name);
        return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(location.file, std::filesystem::path(c.file));
    // Checked in both directions, so an unexpected warning fails a case just as a missing one
    // does.
    EXPECT_EQ(!location.warning.empty(), c.warned) << location.warning;
    if (c.warned) {
        EXPECT_NE(location.warning.find("memory"), std::string::npos) << location.warning;
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsLocationTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LocationCase>& param) { return param.param.name; });

}  // namespace
