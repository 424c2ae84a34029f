#pragma once
// The player's preference store: a small key/value table that outlives the process. The
// game keeps its progress and settings here, so every write must survive a crash the moment
// it returns, and no write may make a frame hitch.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class PrefKind { Text, Int };

struct PrefEntry {
    PrefKind kind = PrefKind::Text;
    std::string text;
    std::int64_t integer = 0;
};

// What became of one write.
struct PrefWriteResult {
    bool written = false;  // committed to the store before the call returned
    // Not written, but held for this run: reads see it. It is written as soon as the file can be
    // reached (another program's lock has gone, the folder has become writable), unless the
    // store fell back to memory at start: then it is lost when the game ends. The error says
    // which.
    bool kept = false;
    std::string error;  // why it was not written, naming the file and the key
    explicit operator bool() const { return written; }
};

class PrefStore {
  public:
    // The path ":memory:" gives a private store that vanishes with the object (tests, or the
    // last resort when the file cannot be used at all).
    static constexpr std::string_view kInMemory = ":memory:";

    // Opens or creates the file (and its parent folders). A damaged file or one with a
    // foreign table is moved aside and a fresh store is used; a file another program holds
    // locked is waited for a moment (then tried again while the game runs); a file that can
    // only be read is read. Nothing here throws.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    PrefStore(PrefStore&&) = delete;
    PrefStore& operator=(PrefStore&&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<PrefEntry> Get(std::string_view key) const;
    // Every key with its entry, in key order (what a recorded play starts from).
    std::vector<std::pair<std::string, PrefEntry>> Entries() const;

    // The stored text, or the fallback when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // The stored integer, or the fallback when the key is missing, holds text, or holds a
    // value that does not fit in an int.
    int GetInt(std::string_view key, int fallback = 0) const;

    // Each write is committed on its own before it returns. One that cannot be written now
    // (the file locked or read-only) is kept and retried, one the database refuses is not;
    // either failure is logged and returned. No write waits more than a few milliseconds.
    PrefWriteResult SetString(std::string_view key, std::string_view value);
    PrefWriteResult SetInt(std::string_view key, std::int64_t value);
    PrefWriteResult DeleteKey(std::string_view key);

    // Makes the text to store from what is stored under the key now (nothing when the key is
    // missing or holds an integer).
    using TextUpdate = std::function<std::string(const std::optional<std::string>& stored)>;
    // Stores what `update` makes of the stored text, read and written in one transaction, so
    // another program's write cannot fall between the two. A kept update is worked out again
    // when it lands; `update` may run more than once and must not refer to objects that can go.
    PrefWriteResult UpdateString(std::string_view key, TextUpdate update);

    // Writes what was kept and, while the file is out of reach, tries to reach it; a few times
    // a second, also notices that another file was renamed over the store's (the store then
    // goes on with the file it opened and never writes to the one now at the path). Never
    // waits for a lock and costs nothing while nothing waits; the game calls it every frame.
    void RetryKeptWrites();
    std::size_t KeptWriteCount() const;
    // Writes committed to the file since the store was made. A browser page copies the file to
    // its lasting storage whenever this moves.
    std::uint64_t CommitCount() const;

    // The file asked for at construction (also when the store fell back to memory).
    const std::filesystem::path& File() const;

  private:
    class Impl;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
