#include "engine/scene/BuildList.h"

#include <fstream>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

BuildList BuildList::Load(const std::filesystem::path& contentDir) {
    BuildList list;
    std::filesystem::path file = contentDir / "build.json";
    std::ifstream in(file);
    if (!in) {
        log::Error("Build list {} is missing", file.string());
        return list;
    }
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc["scenes"].is_array()) {
        log::Error("Build list {}: expected {{\"scenes\": [...]}}", file.string());
        return list;
    }
    for (const Json& entry : doc["scenes"]) {
        if (!entry.is_object() || !entry["name"].is_string() || !entry["file"].is_string()) {
            log::Error("Build list {}: an entry needs a \"name\" and a \"file\": {}", file.string(),
                       entry.dump());
            continue;
        }
        list.Add(entry["name"].get<std::string>(), contentDir / entry["file"].get<std::string>());
    }
    return list;
}

void BuildList::Add(std::string name, std::filesystem::path file) {
    int index = static_cast<int>(entries_.size());
    entries_.push_back({std::move(name), std::move(file), index});
}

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
