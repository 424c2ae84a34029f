// The driver's prefs commands on a store file that another program holds or that refuses a
// write: the answer says the write failed, and a write that can be kept lands later.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "TestTypes.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/drive/Driver.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Sends the driver text commands and reads its JSON answers while a second SQLite connection to
// the same store file plays another program. One test holds a write lock and then releases it; the
// other adds a trigger that refuses updates. Together they separate a write that is delayed, which
// the run keeps and lands later, from one that is refused, which leaves the old value.
const fs::path kContent = fs::path(CLASPRIG_FIXTURES_DIR) / "content";

class DriverPrefsTest : public ::testing::Test {
  protected:
    // Reads `file`, so `file` must stay declared above `runtime`, whose initialiser calls this.
    RuntimeOptions Options() {
        RuntimeOptions o;
        o.contentDir = kContent;
        o.prefsFile = file;
        o.registerTypes = RegisterTestTypes;
        return o;
    }
    // Closing a null connection does nothing, so a test that never opened one is fine. This runs
    // before the members, the folder among them, are destroyed.
    ~DriverPrefsTest() override { sqlite3_close(other); }

    Json Ask(const std::string& line) {
        bool quit = false;
        return Json::parse(driver.Handle(line, quit));
    }
    // Opens the connection on first use and keeps it, because a transaction begun in one call must
    // still be open for the rollback in a later one.
    void OtherProgramRuns(const char* sql) {
        if (!other) {
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    }

    test_support::TempDir folder{"driver-prefs"};
    fs::path file = folder / "prefs.sqlite3";
    Runtime runtime{Options()};
    FixedClock clock{0.02f};
    Driver driver{runtime, clock};
    sqlite3* other = nullptr;
};

TEST_F(DriverPrefsTest, AWriteUnderAnotherProgramsLockAnswersFailureAndLandsOnALaterFrame) {
    ASSERT_TRUE(runtime.Boot());
    ASSERT_EQ(Ask("prefs set PlayerData text before")["ok"], true);
    // BEGIN IMMEDIATE takes the write lock at once and holds it until the rollback, which also
    // discards the row inserted here.
    OtherProgramRuns("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x','int',1);");

    Json answer = Ask("prefs set PlayerData text during the lock");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("'PlayerData'"), std::string::npos) << answer.dump();
    EXPECT_EQ(Ask("prefs delete PlayerFirstLogin")["ok"], false);
    EXPECT_EQ(Ask("prefs get PlayerData")["value"], "during the lock") << "the run sees its own change";

    OtherProgramRuns("ROLLBACK;");
    // At most 100 rounds of 10 ms, so a write that never lands fails the expectation below instead
    // of looping forever.
    for (int frame = 0; frame < 100 && runtime.Prefs().KeptWriteCount() > 0; ++frame) {
        Ask("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(runtime.Prefs().KeptWriteCount(), 0u);
    // A second store reads the value from the file, not from the running game's memory.
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetString("PlayerData"), "during the lock");
}

TEST_F(DriverPrefsTest, AWriteTheDatabaseRefusesAnswersFailureAndChangesNothing) {
    ASSERT_TRUE(runtime.Boot());
    // The trigger fires only on updates, so the row must exist before the refused write.
    ASSERT_EQ(Ask("prefs set n int 1")["ok"], true);
    OtherProgramRuns(
        "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'read-only copy'); END;");
    Json answer = Ask("prefs set n int 2");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("read-only copy"), std::string::npos) << answer.dump();
    // Unlike the write under the lock, the refused 2 is not seen even by the run itself.
    EXPECT_EQ(Ask("prefs get n")["value"], 1);
}

}  // namespace
}  // namespace engine::test
