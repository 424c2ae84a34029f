// Saves on slow storage (the test runs with every fsync slowed down, see SlowFsync.cpp): the
// helper thread's checkpoint pays for the fsyncs, and a game save that meets its lock is
// kept and retried, never dropped.
#include "engine/prefs/PrefStore.h"

#include "PrefsTestSupport.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

namespace {

using engine::PrefStore;
using prefs_test::TempDir;

unsigned long SlowFsyncCalls() {
    auto counter = reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "clasprig_slow_fsync_calls"));
    return counter ? counter() : 0;
}

TEST(PrefStoreSlowStorage, NoSaveIsLostWhileTheCheckpointPaysForSlowFsyncs) {
    ASSERT_NE(dlsym(RTLD_DEFAULT, "clasprig_slow_fsync_calls"), nullptr)
        << "the slow-fsync shim is not loaded";
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    int lastSaved = 0;
    int refused = 0;
    auto note = [&](const engine::PrefWriteResult& result) { refused += !result.written && !result.kept; };
    {
        PrefStore store(file);
        for (int round = 0; round < 3; ++round) {
            // Enough commits to wake the checkpoint, then saves now and then while it copies
            // the log back and starts it over; frames every 10 ms retry whatever was kept.
            for (int i = 0; i < 200; ++i)
                note(store.SetString("filler" + std::to_string(i), std::string(100, 'f')));
            for (int frame = 0; frame < 150; ++frame) {
                if (frame % 5 == 0) note(store.SetInt("progress", ++lastSaved));
                store.RetryKeptWrites();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    EXPECT_EQ(refused, 0);
    EXPECT_GT(SlowFsyncCalls(), 0u) << "nothing was synced: the scenario did not reach the slow storage";
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetInt("progress"), lastSaved);
    EXPECT_EQ(reopened.KeptWriteCount(), 0u);
}

}  // namespace
