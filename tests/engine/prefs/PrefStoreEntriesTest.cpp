// Listing the whole store, as a recorded play writes down the store it starts from.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PrefStore.h"
#include "tests/support/TempDir.h"

namespace {

TEST(PrefStoreEntries, EveryKeyInKeyOrderWithItsKindAndValue) {
    const test_support::TempDir dir("entries");
    for (const char* file : {":memory:", "entries.sqlite3"}) {
        engine::PrefStore store(std::string(file) == ":memory:" ? std::filesystem::path(file) : dir / file);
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
