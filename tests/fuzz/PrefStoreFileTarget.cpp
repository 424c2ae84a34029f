// The preference store opened on a file of arbitrary bytes: read, written, closed, opened
// again. Whatever the file held, nothing crashes, a write that failed says why, and a write
// that answered success is there after reopening.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>

namespace fuzz {

int PrefStoreFile(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    engine::log::SetEchoToStderr(false);
    static const test_support::TempDir folder("fuzz-prefs");
    const fs::path file = folder / "prefs.sqlite3";
    WriteInput(file, data, size);
    bool written = false;
    {
        engine::PrefStore store(file);
        store.Get("PlayerData");
        store.GetInt("PlayerFirstLogin");
        engine::PrefWriteResult write = store.SetString("PlayerData", "{\"currentChapter\":1}");
        if (!write && write.error.empty()) std::abort();
        written = write.written;
        store.DeleteKey("PlayerSetting");
    }
    if (written) {
        engine::PrefStore reopened(file);
        if (reopened.GetString("PlayerData") != "{\"currentChapter\":1}") std::abort();
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.Path(), ec))
        fs::remove(entry.path(), ec);
    engine::log::TakeLines();
    return 0;
}

}  // namespace fuzz
