/*
 * Reads the ordered scene list from build.json and looks scenes up by name or index. Load checks
 * each entry and passes the good ones to Add, which numbers them by their position in the vector.
 * Both Find overloads return copies, so a result stays valid when the list grows later.
 */
#include "engine/scene/BuildList.h"

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {

BuildList BuildList::Load(const std::filesystem::path& contentDir) {
    BuildList list;
    std::filesystem::path file = contentDir / "build.json";
    std::string error;
    std::optional<Json> doc = ReadJsonFile(file, error);
    if (!doc) {
        log::Error("Build list {}", error);
        return list;
    }
    auto scenes = doc->is_object() ? doc->find("scenes") : doc->end();
    if (scenes == doc->end() || !scenes->is_array()) {
        log::Error("Build list {}: expected {{\"scenes\": [...]}}", file.string());
        return list;
    }
    // A bad entry is logged and skipped without using up an index: if the second of three is
    // broken, the third gets index 1.
    for (const Json& entry : *scenes) {
        auto name = entry.is_object() ? entry.find("name") : entry.end();
        auto path = entry.is_object() ? entry.find("file") : entry.end();
        if (name == entry.end() || path == entry.end() || !name->is_string() || !path->is_string()) {
            log::Error("Build list {}: an entry needs a \"name\" and a \"file\": {}", file.string(),
                       QuoteJson(entry));
            continue;
        }
        // The file is taken relative to contentDir; the path operator would let an absolute path
        // replace contentDir altogether.
        list.Add(name->get<std::string>(), contentDir / path->get<std::string>());
    }
    return list;
}

void BuildList::Add(std::string name, std::filesystem::path file) {
    int index = static_cast<int>(entries_.size());
    entries_.push_back({std::move(name), std::move(file), index});
}

// Exact names are tried over the whole list before last segments, so an entry "Chapter 1" wins
// over "A/Chapter 1". With only "A/Chapter 1" and "B/Chapter 1" listed, "Chapter 1" finds nothing.
// Among equal full names the first added wins.
std::optional<BuildEntry> BuildList::Find(std::string_view name) const {
    for (const BuildEntry& e : entries_) {
        if (e.name == name) return e;
    }
    const BuildEntry* match = nullptr;
    for (const BuildEntry& e : entries_) {
        std::string_view last = e.name;
        if (auto slash = last.rfind('/'); slash != std::string_view::npos) last = last.substr(slash + 1);
        if (last == name) {
            if (match) return std::nullopt;  // ambiguous
            match = &e;
        }
    }
    return match ? std::optional<BuildEntry>(*match) : std::nullopt;
}

std::optional<BuildEntry> BuildList::Find(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return std::nullopt;
    return entries_[index];
}

}  // namespace engine
