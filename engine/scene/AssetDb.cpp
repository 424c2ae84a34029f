#include "engine/scene/AssetDb.h"

#include <fstream>
#include <sstream>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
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

AssetDb::AssetDb(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

std::shared_ptr<const void> AssetDb::Find(std::type_index type, std::string_view name) {
    auto key = std::make_pair(type, std::string(name));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::shared_ptr<const void> asset;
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
    std::filesystem::path file = contentDir_ / "assets" / (std::string(name) + ".json");
    std::ifstream in(file);
    if (!in) {
        log::Error("Asset \"{}\": no file {}", name, file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::Error("Asset file {}: not a JSON object", file.string());
        return nullptr;
    }
    const Json& typeName = doc["type"];
    const TypeInfo* declared =
        typeName.is_string() ? TypeRegistry::Global().Find(typeName.get<std::string>()) : nullptr;
    if (!declared || !expected || !declared->IsA(*expected)) {
        log::Error("Asset file {}: type {} is not a {}", file.string(), typeName.dump(),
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
        if (doc.contains("fields")) ReadFields(*declared, record.get(), doc["fields"], context);
    } catch (const FieldError& e) {
        log::Error("Asset file {}: {}", file.string(), e.what());
        return nullptr;
    }
    return record;
}

}  // namespace engine
