/*
 * Reads a click entry from JSON, writes it back and carries it out. Reading checks only the
 * entry's shape and keeps the arguments as raw JSON. The component type, the operation and the
 * argument count are looked up afresh at each click, so a mistake in them shows up as a logged
 * error and a false result then, not while the scene loads.
 */
#include "engine/ui/ClickBinding.h"

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDb.h"

namespace engine {
namespace {

// Arguments are read when the button is clicked, against the objects of the target's world
// loaded at that moment and its asset database.
class ClickArgumentContext : public ReadContext {
  public:
    explicit ClickArgumentContext(const World& world) : world_(world) {}
    // Paths inside arguments are looked up in the clicked target's world, at the time of the
    // click.
    SceneObject* ResolveObject(std::string_view path) override { return world_.FindByPath(path); }
    std::shared_ptr<const void> ResolveAsset(std::type_index type, std::string_view name) override {
        // A world without assets reads every asset argument as missing, which the click reports.
        AssetDb* assets = world_.TryService<AssetDb>();
        return assets ? assets->Find(type, name) : nullptr;
    }

  private:
    const World& world_;
};

// Throws when the member is absent or not a string, naming it in the message; an empty string
// passes.
std::string RequiredText(const Json& j, const char* member) {
    auto it = j.find(member);
    if (it == j.end()) throw FieldError(std::string("click binding has no \"") + member + "\"");
    if (!it->is_string())
        throw FieldError(std::string("\"") + member + "\" must be a text, got " + it->dump());
    return it->get<std::string>();
}

}  // namespace

// Resolves step by step from object to type, component and operation; the first step that fails
// logs its own error and returns false, before anything has been called.
bool ClickBinding::Invoke(std::string_view owner) const {
    const std::string what = component + "." + operation;
    SceneObject* object = target.Get();
    // An object waiting to be destroyed can still resolve until the frame ends, so the handle
    // alone is not enough.
    if (!object || object->IsDestroyRequested()) {
        log::Error("{}: click target {} of {} is missing", owner, targetPath.empty() ? "(none)" : targetPath,
                   what);
        return false;
    }
    const TypeInfo* type = TypeRegistry::Global().Find(component);
    if (!type) {
        log::Error("{}: click target {} names unknown component type {}", owner, object->Path(), component);
        return false;
    }
    // Looked up on each click, so a component added after the scene was read is found too.
    Component* instance = object->GetComponent(*type);
    // A component on its way out takes no more clicks.
    if (!instance || instance->IsDestroyRequested()) {
        log::Error("{}: click target {} has no {}", owner, object->Path(), component);
        return false;
    }
    // The component's own type first, so an override in a derived class wins.
    auto candidates = instance->Type()->FindOperations(operation);
    if (candidates.empty()) {
        log::Error("{}: {} has no operation {}", owner, component, operation);
        return false;
    }
    // No argument list counts as an empty one and so asks for an operation with arity 0; [2] asks
    // for arity 1.
    const Json arguments = args ? *args : Json::array();
    const std::size_t given = arguments.size();
    const OperationInfo* chosen = nullptr;
    for (const OperationInfo* op : candidates) {
        if (op->arity == given) chosen = op;
    }
    if (!chosen) {
        log::Error("{}: {} takes {} argument(s), the click list gives {}", owner, what,
                   candidates.front()->arity, given);
        return false;
    }
    ClickArgumentContext context(object->GetWorld());
    try {
        // Operations reach their object through the Component base (Reflection.h).
        Json ignored;
        // Whatever the call puts into the result is dropped, since a click has no use for it. An
        // exception from the call ends as a logged error, so the button can go on to its next
        // binding.
        chosen->call(static_cast<void*>(instance), arguments, ignored, context);
    } catch (const std::exception& e) {
        log::Error("{}: {} on {} failed: {}", owner, what, object->Path(), e.what());
        return false;
    }
    return true;
}

void Codec<ClickBinding>::Read(const Json& j, ClickBinding& out, ReadContext& context) {
    if (!j.is_object()) codec_detail::WrongType(j, "a click binding object");
    // Filled aside and moved to the output last, so an entry that throws halfway leaves the output
    // as it was.
    ClickBinding binding;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // A misspelt member is an error unless the context says to ignore unknown ones.
        if (key != "target" && key != "component" && key != "operation" && key != "args" &&
            !context.ignoreUnknownMembers) {
            throw FieldError("unknown member \"" + key + "\" of a click binding");
        }
    }
    binding.component = RequiredText(j, "component");
    binding.operation = RequiredText(j, "operation");
    // A missing or null target is accepted and leaves the path empty; the click then reports it as
    // "(none)".
    if (auto t = j.find("target"); t != j.end() && !t->is_null()) {
        if (!t->is_string()) throw FieldError("\"target\" must be an object path, got " + t->dump());
        binding.targetPath = t->get<std::string>();
        binding.target = context.ResolveObject(binding.targetPath);
    }
    if (auto a = j.find("args"); a != j.end() && !a->is_null()) {
        if (!a->is_array()) throw FieldError("\"args\" must be a list, got " + a->dump());
        // The list is const and shared, so copying a binding, as Button::Click does with its whole
        // list, does not copy the JSON.
        binding.args = std::make_shared<const Json>(*a);
    }
    out = std::move(binding);
}

void Codec<ClickBinding>::Write(const ClickBinding& binding, Json& j, WriteContext& context) {
    j = Json::object();
    // Like every reference: the live target's path, or null once it is absent or destroyed.
    SceneObject* object = binding.target.Get();
    // Writes where the object is now, not the stored targetPath, so a target that has moved is
    // saved under its new path.
    j["target"] = object ? Json(context.PathOf(*object)) : Json(nullptr);
    j["component"] = binding.component;
    j["operation"] = binding.operation;
    // Absent arguments are written as []; read back, that is an empty list instead of null, which
    // Invoke treats alike.
    j["args"] = binding.args ? *binding.args : Json::array();
}

}  // namespace engine
