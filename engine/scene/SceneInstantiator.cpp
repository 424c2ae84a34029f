#include "engine/scene/SceneInstantiator.h"

#include <fstream>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxPrefabDepth = 16;  // a prefab that contains itself stops here

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

SceneObject* Descend(SceneObject& from, const std::vector<std::string_view>& names, std::size_t depth) {
    if (depth == names.size()) return &from;
    for (SceneObject* child : from.Children()) {
        if (child->Name() == names[depth]) {
            if (SceneObject* hit = Descend(*child, names, depth + 1)) return hit;
        }
    }
    return nullptr;
}

std::string ObjectLabel(const SceneObject& object) {
    return object.Path();
}

}  // namespace

struct SceneInstantiator::Pending {
    Component* component;
    const Json* fields;
    SceneObject* prefabRoot;
    std::string where;  // "object /A/B: component T"
};

class SceneInstantiator::Context final : public ReadContext {
  public:
    Context(World& world, AssetDb& assets, const std::vector<SceneObject*>& roots)
        : world_(world), assets_(assets), roots_(roots) {}
    SceneObject* prefabRoot = nullptr;

    SceneObject* ResolveObject(std::string_view path) override {
        if (path == "." || path.starts_with("./")) {
            if (!prefabRoot) return nullptr;
            return Descend(*prefabRoot, SplitPath(path.substr(1)), 0);
        }
        if (!path.starts_with("/")) return nullptr;
        auto names = SplitPath(path);
        if (names.empty()) return nullptr;
        for (SceneObject* root : roots_) {
            if (root->Name() != names[0]) continue;
            if (SceneObject* hit = Descend(*root, names, 1)) return hit;
        }
        return world_.FindByPath(path);
    }
    std::shared_ptr<const void> ResolveAsset(std::type_index type, std::string_view name) override {
        return assets_.Find(type, name);
    }

  private:
    World& world_;
    AssetDb& assets_;
    const std::vector<SceneObject*>& roots_;
};

std::optional<Json> SceneInstantiator::ParseFile(const std::filesystem::path& file) const {
    std::ifstream in(file);
    if (!in) {
        log::Error("Scene file {} cannot be read", file.string());
        return std::nullopt;
    }
    try {
        Json doc = Json::parse(in);
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            log::Error("Scene file {}: expected {{\"objects\": [...]}}", file.string());
            return std::nullopt;
        }
        return doc;
    } catch (const Json::parse_error& e) {
        log::Error("Scene file {}: not valid JSON: {}", file.string(), e.what());
        return std::nullopt;
    }
}

const Json* SceneInstantiator::LoadPrefab(std::string_view name, std::vector<std::string>& errors) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
    std::filesystem::path file = assets_.ContentDir() / "prefabs" / (std::string(name) + ".json");
    std::ifstream in(file);
    if (!in) {
        errors.push_back("no prefab \"" + std::string(name) + "\" (" + file.string() + ")");
        return nullptr;
    }
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc["root"].is_object()) {
        errors.push_back("prefab file " + file.string() + ": expected {\"root\": {...}} in valid JSON");
        return nullptr;
    }
    return &prefabs_.emplace(std::string(name), std::move(doc)).first->second;
}

void SceneInstantiator::ApplyTransform(const Json& spec, SceneObject& object,
                                       std::vector<std::string>& errors) {
    struct NoRefs final : ReadContext {
        SceneObject* ResolveObject(std::string_view) override { return nullptr; }
        std::shared_ptr<const void> ResolveAsset(std::type_index, std::string_view) override {
            return nullptr;
        }
    } none;
    auto fail = [&](const char* what, const FieldError& e) {
        errors.push_back("object " + ObjectLabel(object) + ": " + what + ": " + e.what());
    };
    try {
        if (spec.contains("position")) {
            Vec3 p;
            Codec<Vec3>::Read(spec["position"], p, none);
            object.SetLocalPosition(p);
        }
    } catch (const FieldError& e) {
        fail("position", e);
    }
    try {
        if (spec.contains("rotation")) {
            Quat q;
            Codec<Quat>::Read(spec["rotation"], q, none);
            object.SetLocalRotation(q);
        }
    } catch (const FieldError& e) {
        fail("rotation", e);
    }
    try {
        if (spec.contains("scale")) {
            Vec3 s;
            Codec<Vec3>::Read(spec["scale"], s, none);
            object.SetLocalScale(s);
        }
    } catch (const FieldError& e) {
        fail("scale", e);
    }
    try {
        if (spec.contains("tag")) {
            std::string tag;
            Codec<std::string>::Read(spec["tag"], tag, none);
            object.SetTag(tag);
        }
        if (spec.contains("layer")) {
            int layer = 0;
            Codec<int>::Read(spec["layer"], layer, none);
            if (layer < 0 || layer > 31) throw FieldError("a layer is 0 to 31");
            object.SetLayer(layer);
        }
        if (spec.contains("active")) {
            bool active = true;
            Codec<bool>::Read(spec["active"], active, none);
            object.SetActive(active);
        }
    } catch (const FieldError& e) {
        fail("tag, layer or active flag", e);
    }
}

SceneObject* SceneInstantiator::BuildObject(const Json& spec, SceneObject* parent, Scene& scene,
                                            SceneObject* prefabRoot, std::vector<Pending>& pending,
                                            std::vector<std::string>& errors, int depth) {
    std::string parentPath = parent ? parent->Path() : "";
    if (!spec.is_object()) {
        errors.push_back("under " + (parent ? parentPath : std::string("/")) +
                         ": an object must be a JSON object");
        return nullptr;
    }
    SceneObject* object = nullptr;
    if (spec.contains("prefab")) {
        if (!spec["prefab"].is_string()) {
            errors.push_back("under " + parentPath + "/: \"prefab\" must be a name");
            return nullptr;
        }
        if (depth >= kMaxPrefabDepth) {
            errors.push_back("prefab \"" + spec["prefab"].get<std::string>() +
                             "\" nests too deep (does it contain itself?)");
            return nullptr;
        }
        const Json* prefab = LoadPrefab(spec["prefab"].get<std::string>(), errors);
        if (!prefab) return nullptr;
        std::size_t firstPending = pending.size();
        object = BuildObject((*prefab)["root"], parent, scene, nullptr, pending, errors, depth + 1);
        if (!object) return nullptr;
        if (spec.contains("name")) {
            if (spec["name"].is_string()) {
                object->SetName(spec["name"].get<std::string>());
            } else {
                errors.push_back("object " + ObjectLabel(*object) + ": \"name\" must be a text");
            }
        }
        // The prefab's own references were made relative to its root; re-point them at this instance.
        for (std::size_t i = firstPending; i < pending.size(); ++i) {
            if (!pending[i].prefabRoot) pending[i].prefabRoot = object;
        }
        ApplyTransform(spec, *object, errors);
        if (spec.contains("overrides")) {
            const Json& overrides = spec["overrides"];
            if (!overrides.is_object()) {
                errors.push_back("object " + ObjectLabel(*object) + ": \"overrides\" must be an object");
            } else {
                for (auto it = overrides.begin(); it != overrides.end(); ++it) {
                    SceneObject* target = Descend(*object, SplitPath(it.key()), 0);
                    if (!target) {
                        errors.push_back("object " + ObjectLabel(*object) + ": override of \"" + it.key() +
                                         "\": no such object in the prefab");
                        continue;
                    }
                    if (!it.value().is_object()) {
                        errors.push_back("object " + ObjectLabel(*target) +
                                         ": an override maps component types to fields");
                        continue;
                    }
                    for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                        // An instance may switch an object of its prefab on or off, as a scene
                        // object's own "active" does (a player whose hands are not given yet).
                        if (c.key() == "active") {
                            if (c.value().is_boolean()) {
                                target->SetActive(c.value().get<bool>());
                            } else {
                                errors.push_back("object " + ObjectLabel(*target) +
                                                 ": override \"active\" must be true or false");
                            }
                            continue;
                        }
                        const TypeInfo* type = TypeRegistry::Global().Find(c.key());
                        Component* component = type ? target->GetComponent(*type) : nullptr;
                        if (!component) {
                            errors.push_back("object " + ObjectLabel(*target) +
                                             ": override names component " + c.key() +
                                             ", which the object does not have");
                            continue;
                        }
                        pending.push_back(
                            {component, &c.value(), prefabRoot,
                             "object " + ObjectLabel(*target) + ": component " + c.key() + " (override)"});
                    }
                }
            }
        }
    } else {
        if (!spec.contains("name") || !spec["name"].is_string()) {
            errors.push_back("under " + (parent ? parentPath : std::string("/")) +
                             ": an object needs a \"name\"");
            return nullptr;
        }
        object = &world_.CreateObject(spec["name"].get<std::string>(), parent, parent ? nullptr : &scene);
        ApplyTransform(spec, *object, errors);
        if (spec.contains("components")) {
            const Json& components = spec["components"];
            if (!components.is_array()) {
                errors.push_back("object " + ObjectLabel(*object) + ": \"components\" must be a list");
            } else {
                for (const Json& c : components) {
                    if (!c.is_object() || !c["type"].is_string()) {
                        errors.push_back("object " + ObjectLabel(*object) + ": a component needs a \"type\"");
                        continue;
                    }
                    std::string typeName = c["type"].get<std::string>();
                    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
                    if (!type || !type->IsComponent() || !type->CanCreate()) {
                        errors.push_back("object " + ObjectLabel(*object) + ": unknown component type \"" +
                                         typeName + "\"");
                        continue;
                    }
                    Component* component = object->AddComponent(*type);
                    if (c.contains("enabled")) {
                        if (c["enabled"].is_boolean()) {
                            component->SetEnabled(c["enabled"].get<bool>());
                        } else {
                            errors.push_back("object " + ObjectLabel(*object) + ": component " + typeName +
                                             ": \"enabled\" must be true or false");
                        }
                    }
                    if (c.contains("fields")) {
                        pending.push_back({component, &c["fields"], prefabRoot,
                                           "object " + ObjectLabel(*object) + ": component " + typeName});
                    }
                }
            }
        }
    }
    if (spec.contains("children")) {
        const Json& children = spec["children"];
        if (!children.is_array()) {
            errors.push_back("object " + ObjectLabel(*object) + ": \"children\" must be a list");
        } else {
            for (const Json& child : children)
                BuildObject(child, object, scene, prefabRoot, pending, errors, depth);
        }
    }
    return object;
}

std::optional<std::vector<SceneObject*>> SceneInstantiator::Build(const Json& document,
                                                                  const std::string& fileName, Scene& scene) {
    std::vector<SceneObject*> roots;
    std::vector<Pending> pending;
    std::vector<std::string> errors;
    world_.BeginInstantiate();
    for (const Json& spec : document["objects"]) {
        if (SceneObject* root = BuildObject(spec, nullptr, scene, nullptr, pending, errors, 0))
            roots.push_back(root);
    }
    Context context(world_, assets_, roots);
    for (const Pending& p : pending) {
        context.prefabRoot = p.prefabRoot;
        try {
            ReadFields(*p.component->Type(), p.component, *p.fields, context);
        } catch (const FieldError& e) {
            errors.push_back(p.where + ": " + e.what());
        }
    }
    if (!errors.empty()) {
        for (const std::string& e : errors)
            log::Error("Scene file {}: {}", fileName, e);
        log::Error("Scene file {} was not loaded", fileName);
        world_.DiscardInstantiated(roots);
        return std::nullopt;
    }
    return roots;
}

bool SceneInstantiator::Instantiate(const std::filesystem::path& file, Scene& scene) {
    auto doc = ParseFile(file);
    if (!doc) return false;
    auto roots = Build(*doc, file.string(), scene);
    if (!roots) return false;
    Activate(*roots);
    return true;
}

SceneObject* SceneInstantiator::InstantiatePrefab(std::string_view prefab, SceneObject* parent) {
    Scene* scene = parent ? parent->GetScene() : world_.ActiveScene();
    if (!scene) scene = &world_.CreateScene("Untitled", -1);
    Json doc = Json::object();
    doc["objects"] = Json::array({Json{{"prefab", std::string(prefab)}}});
    std::vector<std::string> errors;
    if (!LoadPrefab(prefab, errors)) {
        log::Error("Prefab \"{}\": {}", prefab, errors.empty() ? "cannot be read" : errors.front());
        return nullptr;
    }
    auto roots = Build(doc, "prefab " + std::string(prefab), *scene);
    if (!roots || roots->empty()) return nullptr;
    SceneObject* root = roots->front();
    if (parent) root->SetParent(parent, false);
    Activate(*roots);
    return root;
}

}  // namespace engine
