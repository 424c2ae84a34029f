// Listing the whole store, as a recorded play writes down the store it starts from.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PrefStore.h"

namespace {

TEST(PrefStoreEntries, EveryKeyInKeyOrderWithItsKindAndValue) {
    for (const char* file : {":memory:", "clasprig-entries-test.sqlite3"}) {
        const auto path = std::filesystem::temp_directory_path() / file;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path.string() + suffix);
        engine::PrefStore store(std::string(file) == ":memory:" ? std::filesystem::path(file) : path);
        store.SetString("PlayerData", "{\"currentQuest\":3}");
        store.SetInt("Brightness", 120);
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        store.SetString("Brightness", "bright");  // the kind follows the last write

        auto entries = store.Entries();
        ASSERT_EQ(entries.size(), 2u) << file;
        EXPECT_EQ(entries[0].first, "Brightness");
        EXPECT_EQ(entries[0].second.kind, engine::PrefKind::Text);
        EXPECT_EQ(entries[0].second.text, "bright");
        EXPECT_EQ(entries[1].first, "PlayerData");
        EXPECT_EQ(entries[1].second.text, "{\"currentQuest\":3}");
    }
}

}  // namespace
