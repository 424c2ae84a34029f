/*
 * Turns a type and a name into a shared record, loading it on first request and answering from a
 * cache afterwards. A loader registered for the type takes precedence; without one, a JSON
 * description is found through the folder search, checked against the requested type and read into
 * a new record. Asset names inside its fields come back through the same lookup, so one request
 * can load a chain of files.
 */
#include "engine/scene/AssetDb.h"

#include "engine/core/Codec.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Description assets may name other assets (a quest icon sprite), never scene objects.
class AssetReadContext final : public ReadContext {
  public:
    explicit AssetReadContext(AssetDb& db) : db_(db) {}
    SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const void> ResolveAsset(std::type_index type, std::string_view name) override {
        return db_.Find(type, name);
    }

  private:
    AssetDb& db_;
};

}  // namespace

AssetDb::AssetDb(std::filesystem::path contentDir, std::vector<std::filesystem::path> sharedDirs)
    : contentDir_(std::move(contentDir)), sharedDirs_(std::move(sharedDirs)) {}

std::filesystem::path AssetDb::Resolve(const std::filesystem::path& relative) const {
    std::filesystem::path own = contentDir_ / relative;
    // The error_code form of exists does not throw: a path that cannot be examined counts as
    // absent and the search goes on.
    std::error_code error;
    if (std::filesystem::exists(own, error)) return own;
    for (const std::filesystem::path& shared : sharedDirs_) {
        std::filesystem::path file = shared / relative;
        if (std::filesystem::exists(file, error)) return file;
    }
    return own;
}

std::shared_ptr<const void> AssetDb::Find(std::type_index type, std::string_view name) {
    // The type is part of the key, so one name requested as two types gives two entries, each
    // loaded separately.
    auto key = std::make_pair(type, std::string(name));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::shared_ptr<const void> asset;
    // A registered loader replaces the JSON route completely: if it returns null, no description
    // file is tried.
    if (auto loader = loaders_.find(type); loader != loaders_.end()) {
        asset = loader->second(name);
    } else {
        asset = LoadDescription(type, name);
    }
    cache_[key] = asset;  // failures are cached too, so one bad asset logs once
    return asset;
}

std::shared_ptr<const void> AssetDb::LoadDescription(std::type_index type, std::string_view name) {
    const TypeInfo* expected = TypeRegistry::Global().Find(type);
    std::filesystem::path file = Resolve(std::filesystem::path("assets") / (std::string(name) + ".json"));
    std::string error;
    std::optional<Json> parsed = ReadJsonFile(file, error);
    if (!parsed) {
        log::Error("Asset \"{}\": {}", name, error);
        return nullptr;
    }
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        log::Error("Asset file {}: not a JSON object", file.string());
        return nullptr;
    }
    auto typeName = doc.find("type");
    const TypeInfo* declared = typeName != doc.end() && typeName->is_string()
                                   ? TypeRegistry::Global().Find(typeName->get<std::string>())
                                   : nullptr;
    // Get casts the untyped pointer without checking, so a mismatch has to stop here. The file may
    // declare another type than the requested one if IsA accepts it, and the record is then made
    // as the declared type.
    if (!declared || !expected || !declared->IsA(*expected)) {
        log::Error("Asset file {}: type {} is not a {}", file.string(),
                   typeName != doc.end() ? QuoteJson(*typeName) : std::string("(none)"),
                   expected ? expected->Name() : "known asset type");
        return nullptr;
    }
    std::shared_ptr<void> record = declared->CreateRecord();
    if (!record) {
        log::Error("Asset file {}: {} cannot be made as an asset", file.string(), declared->Name());
        return nullptr;
    }
    AssetReadContext context(*this);
    try {
        // Without "fields" the record stays as CreateRecord made it. A FieldError drops the whole
        // record, so a half-read one is not handed out.
        if (auto fields = doc.find("fields"); fields != doc.end())
            ReadFields(*declared, record.get(), *fields, context);
    } catch (const FieldError& e) {
        log::Error("Asset file {}: {}", file.string(), e.what());
        return nullptr;
    }
    return record;
}

}  // namespace engine
