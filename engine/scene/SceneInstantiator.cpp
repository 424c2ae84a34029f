/*
 * Builds object trees from parsed scene and prefab JSON in two steps: objects and components are
 * created first while their field data is queued, then the queue is read once every object exists.
 * Prefab instances recurse through the same object builder, and queue order decides which value
 * wins when an override sets a field again. Faults are collected rather than ending the build, and
 * a single one causes everything made to be discarded. A successful Build leaves the objects
 * waiting for Activate, which must follow. Parsed files are kept and shared by later builds until
 * they are forgotten.
 */
#include "engine/scene/SceneInstantiator.h"

#include "engine/core/Codec.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Distinct prefabs nested in one another; a prefab inside itself is refused at once.
constexpr int kMaxPrefabDepth = 16;
// Ancestors of one object, counted through prefab instances too. A file alone cannot go deeper
// than its JSON nesting allows, but prefabs inside prefabs can.
constexpr int kMaxObjectDepth = 128;

// Empty segments are dropped, so "" and "/" give an empty list. For "/Door/Knob" the first slash
// yields nothing, then characters 1 to 4 give "Door" and 6 to 9 give "Knob"; start becomes 11,
// past the size of 10, and the loop ends. The views point into `path`, whose text must outlive
// them.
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

// Siblings may share a name, so a failed branch falls back to the next match: for "A/B", if the
// first A has no B, the second A is searched. The first full match in child order wins. An empty
// list returns `from` itself, which is how "." and the override key "" reach the root of an
// instance.
SceneObject* Descend(SceneObject& from, const std::vector<std::string_view>& names, std::size_t depth) {
    if (depth == names.size()) return &from;
    for (SceneObject* child : from.Children()) {
        if (child->Name() == names[depth]) {
            if (SceneObject* hit = Descend(*child, names, depth + 1)) return hit;
        }
    }
    return nullptr;
}

// A member of a JSON object, or nullptr when it has none (never reads a missing key).
const Json* Member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A member of the wrong type reads as missing, so {"name": 5} gets the same fault as an object
// with no name.
const Json* StringMember(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    return member && member->is_string() ? member : nullptr;
}

std::string Label(const SceneObject& object) {
    return "object " + object.Path();
}

// Places a fault by its parent, for specs that have no object of their own to name yet.
std::string Under(const SceneObject* parent) {
    return "under " + (parent ? parent->Path() : std::string("/"));
}

// With names A and B under construction and A requested again, this gives "A > B > A".
std::string JoinChain(const std::vector<std::string>& names, const std::string& last) {
    std::string chain;
    for (const std::string& name : names)
        chain += name + " > ";
    return chain + last;
}

}  // namespace

// References are read against the file's roots, and "./" paths against the prefab instance
// whose file wrote them.
class SceneInstantiatorContext final : public ReadContext {
  public:
    // The list of roots is held by reference, so it must outlive the context.
    SceneInstantiatorContext(World& world, AssetDb& assets, const std::vector<SceneObject*>& roots)
        : world_(world), assets_(assets), roots_(roots) {}
    // Set anew before each queued entry is read; null for fields written by the scene file itself,
    // where "./" paths resolve to nothing.
    SceneObject* prefabRoot = nullptr;

    SceneObject* ResolveObject(std::string_view path) override {
        if (path == "." || path.starts_with("./")) {
            if (!prefabRoot) return nullptr;
            // Dropping the dot leaves a path SplitPath understands: "./Arm/Hand" becomes Arm,
            // Hand, and "." becomes an empty list, meaning the prefab root itself.
            return Descend(*prefabRoot, SplitPath(path.substr(1)), 0);
        }
        // A bare name such as "Door" is not searched for; it counts as unresolved.
        if (!path.starts_with("/")) return nullptr;
        auto names = SplitPath(path);
        if (names.empty()) return nullptr;
        // The roots of this build come before the world, so a file's own object wins over one of
        // the same path already there. Roots may share a name too, so a root lacking the rest of
        // the path does not end the search.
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

// One file's pass one: the objects it makes, the component fields still to read once every
// object exists, and the faults found on the way.
class SceneInstantiator::Session {
  public:
    Session(SceneInstantiator& owner, Scene& scene) : owner_(owner), scene_(scene) {}

    // The object built from `spec` (a plain object or a prefab instance) with its children, or
    // nullptr when nothing could be made of it.
    SceneObject* BuildObject(const Json& spec, SceneObject* parent, SceneObject* prefabRoot);
    // Reads every component's fields; the references may point anywhere among `roots`.
    void ReadPendingFields(const std::vector<SceneObject*>& roots);

    // The only sign of failure Build looks at, so each refusal must leave a message here; a null
    // object alone does not fail the build.
    std::vector<std::string> errors;

  private:
    // Fields read after the whole file is built, so references may point forward.
    struct Pending {
        Component* component;
        // Points into the scene document or a cached prefab, so neither may be released, nor
        // ForgetFiles called, before ReadPendingFields is done.
        const Json* fields;
        SceneObject* prefabRoot;  // what "./" paths start from
        // Affects only the wording of a fault; overriding itself works through the order of the
        // queue.
        bool isOverride;
    };

    SceneObject* BuildPrefabInstance(const Json& spec, const Json& prefabName, SceneObject* parent,
                                     SceneObject* prefabRoot);
    SceneObject* BuildPlainObject(const Json& spec, SceneObject* parent, SceneObject* prefabRoot);
    void BuildChildren(const Json& spec, SceneObject& object, SceneObject* prefabRoot);
    void AddComponents(const Json& components, SceneObject& object, SceneObject* prefabRoot);
    void AddComponent(const Json& spec, SceneObject& object, SceneObject* prefabRoot);
    void ApplyOverrides(const Json& overrides, SceneObject& instance, SceneObject* prefabRoot);
    void ApplyOverride(const std::string& path, const Json& components, SceneObject& instance,
                       SceneObject* prefabRoot);
    void ApplyTransform(const Json& spec, SceneObject& object);
    bool MayCreateObject();

    SceneInstantiator& owner_;
    Scene& scene_;
    std::vector<Pending> pending_;
    std::vector<std::string> prefabsBeingBuilt_;  // outermost first
    // Counts plain objects; a prefab instance is counted through the objects it is made of. A
    // value above kMaxObjects means the limit has already been reported.
    int objectsMade_ = 0;
    int depth_ = 0;  // ancestors of the children being built
};

SceneObject* SceneInstantiator::Session::BuildObject(const Json& spec, SceneObject* parent,
                                                     SceneObject* prefabRoot) {
    if (!spec.is_object()) {
        errors.push_back(Under(parent) + ": an object must be a JSON object");
        return nullptr;
    }
    const Json* prefabName = Member(spec, "prefab");
    SceneObject* object = prefabName ? BuildPrefabInstance(spec, *prefabName, parent, prefabRoot)
                                     : BuildPlainObject(spec, parent, prefabRoot);
    // For a prefab instance these are the extra children listed beside "prefab", added after the
    // prefab's own. They belong to the file that wrote the instance, so they get the outer
    // prefabRoot, not the new instance.
    if (object) BuildChildren(spec, *object, prefabRoot);
    return object;
}

SceneObject* SceneInstantiator::Session::BuildPrefabInstance(const Json& spec, const Json& prefabName,
                                                             SceneObject* parent, SceneObject* prefabRoot) {
    if (!prefabName.is_string()) {
        errors.push_back(Under(parent) + ": \"prefab\" must be a name");
        return nullptr;
    }
    const std::string& name = prefabName.get_ref<const std::string&>();
    // The list holds only the prefabs currently open around this one, so using the same prefab
    // twice side by side is allowed.
    if (std::find(prefabsBeingBuilt_.begin(), prefabsBeingBuilt_.end(), name) != prefabsBeingBuilt_.end()) {
        errors.push_back(Under(parent) + ": prefab \"" + name + "\" contains itself (" +
                         JoinChain(prefabsBeingBuilt_, name) + ")");
        return nullptr;
    }
    // Sixteen prefabs may be open at once; the seventeenth is refused.
    if (prefabsBeingBuilt_.size() >= kMaxPrefabDepth) {
        errors.push_back(Under(parent) + ": prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) +
                         " (" + JoinChain(prefabsBeingBuilt_, name) + ")");
        return nullptr;
    }
    std::string error;
    const Json* prefab = owner_.LoadPrefab(name, error);
    if (!prefab) {
        errors.push_back(error);
        return nullptr;
    }
    // Entries from this index on come from this prefab's file or from prefabs nested in it.
    std::size_t firstPending = pending_.size();
    prefabsBeingBuilt_.push_back(name);
    // The instance does not exist until this call returns, so its fields are queued with a null
    // root, filled in below. The prefab's root may itself be a prefab instance.
    SceneObject* object = BuildObject(*Member(*prefab, "root"), parent, nullptr);
    prefabsBeingBuilt_.pop_back();
    if (!object) return nullptr;
    // Fields are read after the renaming, so "/" references to this object must use the new name,
    // while "./" paths are unaffected because they start below it.
    if (const Json* rename = Member(spec, "name")) {
        if (rename->is_string()) {
            object->SetName(rename->get<std::string>());
        } else {
            errors.push_back(Label(*object) + ": \"name\" must be a text");
        }
    }
    // The prefab's own references were made relative to its root; re-point them at this instance.
    for (std::size_t i = firstPending; i < pending_.size(); ++i) {
        // Entries of a nested prefab already point at their own instance and are left alone. If
        // Car contains Wheel, Wheel's fields got the Wheel root when that call ended; the
        // overrides Car wrote for Wheel are still null and get the Car root here.
        if (!pending_[i].prefabRoot) pending_[i].prefabRoot = object;
    }
    // Applied over what the prefab's root object set for itself; members the instance leaves out
    // keep the prefab's values.
    ApplyTransform(spec, *object);
    // Must come after the loop above: overrides written by a scene carry a null root, and the loop
    // would wrongly bind their "./" paths to this instance. Being queued after the prefab's own
    // fields, they are read later and win; with nested prefabs the outermost override is read
    // last.
    if (const Json* overrides = Member(spec, "overrides")) ApplyOverrides(*overrides, *object, prefabRoot);
    return object;
}

void SceneInstantiator::Session::ApplyOverrides(const Json& overrides, SceneObject& instance,
                                                SceneObject* prefabRoot) {
    if (!overrides.is_object()) {
        errors.push_back(Label(instance) + ": \"overrides\" must be an object");
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        ApplyOverride(it.key(), it.value(), instance, prefabRoot);
}

void SceneInstantiator::Session::ApplyOverride(const std::string& path, const Json& components,
                                               SceneObject& instance, SceneObject* prefabRoot) {
    // The path starts below the instance, so "Camera" is a direct child and "" the instance
    // itself. The instance's extra children are not built yet, so only objects from the prefab can
    // be reached.
    SceneObject* target = Descend(instance, SplitPath(path), 0);
    if (!target) {
        errors.push_back(Label(instance) + ": override of \"" + path + "\": no such object in the prefab");
        return;
    }
    if (!components.is_object()) {
        errors.push_back(Label(*target) + ": an override maps component types to fields");
        return;
    }
    for (auto it = components.begin(); it != components.end(); ++it) {
        // An instance may switch an object of its prefab on or off, as a scene object's own
        // "active" does (a player whose hands are not given yet).
        if (it.key() == "active") {
            if (it.value().is_boolean()) {
                target->SetActive(it.value().get<bool>());
            } else {
                errors.push_back(Label(*target) + ": override \"active\" must be true or false");
            }
            continue;
        }
        const TypeInfo* type = TypeRegistry::Global().Find(it.key());
        // An override changes a component the object already has; it does not add one.
        Component* component = type ? target->GetComponent(*type) : nullptr;
        if (!component) {
            errors.push_back(Label(*target) + ": override names component " + it.key() +
                             ", which the object does not have");
            continue;
        }
        pending_.push_back({component, &it.value(), prefabRoot, true});
    }
}

SceneObject* SceneInstantiator::Session::BuildPlainObject(const Json& spec, SceneObject* parent,
                                                          SceneObject* prefabRoot) {
    const Json* name = StringMember(spec, "name");
    if (!name) {
        errors.push_back(Under(parent) + ": an object needs a \"name\"");
        return nullptr;
    }
    if (!MayCreateObject()) return nullptr;
    // Only a root is given the scene; a child is given its parent instead.
    SceneObject& object =
        owner_.world_.CreateObject(name->get<std::string>(), parent, parent ? nullptr : &scene_);
    ApplyTransform(spec, object);
    if (const Json* components = Member(spec, "components")) AddComponents(*components, object, prefabRoot);
    return &object;
}

bool SceneInstantiator::Session::MayCreateObject() {
    // The object that brings the count to 100000 is still made. The next request reports the limit
    // and lifts the count to 100001; later ones are refused silently, so a huge file logs this
    // once.
    if (objectsMade_ == kMaxObjects) {
        errors.push_back("more than " + std::to_string(kMaxObjects) + " objects in one file");
        ++objectsMade_;  // said once
    }
    if (objectsMade_ > kMaxObjects) return false;
    ++objectsMade_;
    return true;
}

void SceneInstantiator::Session::AddComponents(const Json& components, SceneObject& object,
                                               SceneObject* prefabRoot) {
    if (!components.is_array()) {
        errors.push_back(Label(object) + ": \"components\" must be a list");
        return;
    }
    for (const Json& component : components)
        AddComponent(component, object, prefabRoot);
}

void SceneInstantiator::Session::AddComponent(const Json& spec, SceneObject& object,
                                              SceneObject* prefabRoot) {
    const Json* typeName = spec.is_object() ? StringMember(spec, "type") : nullptr;
    if (!typeName) {
        errors.push_back(Label(object) + ": a component needs a \"type\"");
        return;
    }
    const std::string& name = typeName->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Global().Find(name);
    if (!type || !type->IsComponent() || !type->CanCreate()) {
        errors.push_back(Label(object) + ": unknown component type \"" + name + "\"");
        return;
    }
    // The component is attached now although its fields wait, so that references read later, from
    // anywhere in the file, can find it.
    Component* component = object.AddComponent(*type);
    if (const Json* enabled = Member(spec, "enabled")) {
        if (enabled->is_boolean()) {
            component->SetEnabled(enabled->get<bool>());
        } else {
            errors.push_back(Label(object) + ": component " + name + ": \"enabled\" must be true or false");
        }
    }
    if (const Json* fields = Member(spec, "fields"))
        pending_.push_back({component, fields, prefabRoot, false});
}

void SceneInstantiator::Session::BuildChildren(const Json& spec, SceneObject& object,
                                               SceneObject* prefabRoot) {
    const Json* children = Member(spec, "children");
    if (!children) return;
    if (!children->is_array()) {
        errors.push_back(Label(object) + ": \"children\" must be a list");
        return;
    }
    // The count runs across prefab boundaries because one Session builds them all. A root's
    // children are built at depth 1, so an object may have 128 ancestors, and one holding a
    // "children" list at that depth is refused.
    if (depth_ >= kMaxObjectDepth) {
        errors.push_back(Label(object) + ": objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                         " levels");
        return;
    }
    ++depth_;
    for (const Json& child : *children)
        BuildObject(child, &object, prefabRoot);
    --depth_;
}

// Also handles tag, layer and active, not just the transform. Each value is read into a local
// first and set only once the read succeeds, so a bad value leaves the object's setting untouched.
void SceneInstantiator::Session::ApplyTransform(const Json& spec, SceneObject& object) {
    // The codecs require a context, but none of these members holds a reference, so nothing is
    // resolved.
    struct NoRefs final : ReadContext {
        SceneObject* ResolveObject(std::string_view) override { return nullptr; }
        std::shared_ptr<const void> ResolveAsset(std::type_index, std::string_view) override {
            return nullptr;
        }
    } none;
    // Each member is read on its own, so every bad one is reported.
    auto read = [&](const char* key, auto apply) {
        const Json* value = Member(spec, key);
        if (!value) return;
        try {
            apply(*value);
        } catch (const FieldError& e) {
            errors.push_back(Label(object) + ": " + key + ": " + e.what());
        }
    };
    read("position", [&](const Json& j) {
        Vec3 p;
        Codec<Vec3>::Read(j, p, none);
        object.SetLocalPosition(p);
    });
    read("rotation", [&](const Json& j) {
        Quat q;
        Codec<Quat>::Read(j, q, none);
        object.SetLocalRotation(q);
    });
    read("scale", [&](const Json& j) {
        Vec3 s;
        Codec<Vec3>::Read(j, s, none);
        object.SetLocalScale(s);
    });
    read("tag", [&](const Json& j) {
        std::string tag;
        Codec<std::string>::Read(j, tag, none);
        object.SetTag(tag);
    });
    read("layer", [&](const Json& j) {
        int layer = 0;
        Codec<int>::Read(j, layer, none);
        // Thrown inside the lambda so that `read` catches it and adds the object and the key, as
        // for any other bad value.
        if (layer < 0 || layer > 31) throw FieldError("a layer is 0 to 31");
        object.SetLayer(layer);
    });
    read("active", [&](const Json& j) {
        bool active = true;
        Codec<bool>::Read(j, active, none);
        object.SetActive(active);
    });
}

void SceneInstantiator::Session::ReadPendingFields(const std::vector<SceneObject*>& roots) {
    SceneInstantiatorContext context(owner_.world_, owner_.assets_, roots);
    // Runs in queue order, which overrides depend on. Each entry has its own try, so a fault ends
    // the reading of that entry only and the rest are still checked.
    for (const Pending& p : pending_) {
        context.prefabRoot = p.prefabRoot;
        try {
            ReadFields(*p.component->Type(), p.component, *p.fields, context);
        } catch (const FieldError& e) {
            errors.push_back(Label(p.component->Object()) + ": component " + p.component->TypeName() +
                             (p.isOverride ? " (override)" : "") + ": " + e.what());
        }
    }
}

void SceneInstantiator::Fail(std::string failure) {
    // Logged before the move, which leaves the text unspecified.
    log::Error("{}", failure);
    lastFailure_ = std::move(failure);
}

std::shared_ptr<const Json> SceneInstantiator::ParseFile(const std::filesystem::path& file) {
    // The key is the path as given, so two spellings of one file are parsed and kept separately.
    if (auto kept = scenes_.find(file); kept != scenes_.end()) return kept->second;
    std::string error;
    std::optional<Json> doc = ReadJsonFile(file, error);
    if (!doc) {
        Fail("Scene file " + error);
        return nullptr;
    }
    const Json* objects = doc->is_object() ? Member(*doc, "objects") : nullptr;
    if (!objects || !objects->is_array()) {
        Fail("Scene file " + file.string() + ": expected {\"objects\": [...]}");
        return nullptr;
    }
    auto parsed = std::make_shared<const Json>(std::move(*doc));
    // Callers share ownership, so a document in use survives ForgetFiles clearing the map.
    scenes_.emplace(file, parsed);
    return parsed;
}

// Resolved on each call, so once a prefab appears in the content folder, its path replaces the
// shared one even if the cached text came from there.
std::filesystem::path SceneInstantiator::PrefabFile(std::string_view name) const {
    return assets_.Resolve(std::filesystem::path("prefabs") / (std::string(name) + ".json"));
}

std::vector<std::filesystem::path> SceneInstantiator::CachedPrefabFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& [name, document] : prefabs_)
        files.push_back(PrefabFile(name));
    return files;
}

// Writes to `error` without logging, since callers add their own context. A failed prefab is not
// kept, so the next request reads the file again.
const Json* SceneInstantiator::LoadPrefab(std::string_view name, std::string& error) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
    std::filesystem::path file = PrefabFile(name);
    std::optional<Json> doc = ReadJsonFile(file, error);
    if (!doc) {
        error = "no prefab \"" + std::string(name) + "\" (" + error + ")";
        return nullptr;
    }
    const Json* root = doc->is_object() ? Member(*doc, "root") : nullptr;
    // BuildPrefabInstance dereferences "root" without a test and relies on this check.
    if (!root || !root->is_object()) {
        error = "prefab file " + file.string() + ": expected {\"root\": {...}}";
        return nullptr;
    }
    // Map nodes do not move when others are added, so the pointer holds while nested prefabs load,
    // until ForgetFiles.
    return &prefabs_.emplace(std::string(name), std::move(*doc)).first->second;
}

std::optional<std::vector<SceneObject*>> SceneInstantiator::Build(const Json& document,
                                                                  const std::string& fileName, Scene& scene) {
    std::vector<SceneObject*> roots;
    Session session(*this, scene);
    // Opens the pass that Activate closes on success and DiscardInstantiated ends on failure.
    world_.BeginInstantiate();
    const Json* objects = document.is_object() ? Member(document, "objects") : nullptr;
    if (!objects || !objects->is_array()) {
        session.errors.push_back("expected {\"objects\": [...]}");
    } else {
        for (const Json& spec : *objects) {
            if (SceneObject* root = session.BuildObject(spec, nullptr, nullptr)) roots.push_back(root);
        }
        // Runs even when building already found faults, so one attempt reports field errors as
        // well.
        session.ReadPendingFields(roots);
    }
    if (!session.errors.empty()) {
        for (const std::string& e : session.errors)
            log::Error("Scene file {}: {}", fileName, e);
        log::Error("Scene file {} was not loaded", fileName);
        lastFailure_ = "Scene file " + fileName + ": " + session.errors.front();
        // BuildObject returns null only when it made nothing, so `roots` covers every object
        // created, including partly built trees.
        world_.DiscardInstantiated(roots);
        return std::nullopt;
    }
    return roots;
}

bool SceneInstantiator::Instantiate(const std::filesystem::path& file, Scene& scene) {
    // Holding the pointer keeps the document alive while queued fields point into it.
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
    std::string error;
    // Loading first gives a missing prefab its own message before a build begins; Build then finds
    // it in the cache.
    if (!LoadPrefab(prefab, error)) {
        log::Error("Prefab \"{}\": {}", prefab, error);
        return nullptr;
    }
    // Wraps the name as a scene of one instance, for example {"objects": [{"prefab": "Door"}]}, so
    // it passes through the same limits, checks and cleanup as a scene file.
    Json doc = Json::object();
    doc["objects"] = Json::array({Json{{"prefab", std::string(prefab)}}});
    auto roots = Build(doc, "prefab " + std::string(prefab), *scene);
    if (!roots || roots->empty()) return nullptr;
    SceneObject* root = roots->front();
    // During Build the object is a root, so "/" references to its own parts start with its name.
    // It is attached before Activate, so pass two sees it in its final place.
    if (parent) root->SetParent(parent, false);
    Activate(*roots);
    return root;
}

}  // namespace engine
