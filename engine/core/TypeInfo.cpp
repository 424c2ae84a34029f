/*
 * Answers questions about described classes: which fields and operations a type has, whether it
 * derives from another, and which description belongs to a name or C++ type. Look-ups on a
 * TypeInfo walk the base_ chain from the derived type upwards. The registry owns the descriptions
 * in byType_, while byName_ only points at them, so a rename has to move the byName_ key as well.
 */
#include "engine/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const FieldInfo& f : t->fields_) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

// Returns every overload from the nearest type that declares the name, or an empty vector if none
// does.
std::vector<const OperationInfo*> TypeInfo::FindOperations(std::string_view name) const {
    std::vector<const OperationInfo*> found;
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const OperationInfo& op : t->operations_) {
            if (op.name == name) found.push_back(&op);
        }
        // An override in a derived type hides the base's operation of the same name and arity.
        if (!found.empty()) break;
    }
    return found;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    // For C derived from B derived from A the chain is C, B, A; walking it backwards yields A's
    // fields first.
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_)
        chain.push_back(t);
    std::vector<const FieldInfo*> fields;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& f : (*it)->fields_)
            fields.push_back(&f);
    }
    return fields;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        if (t == &other) return true;
    }
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

void TypeRegistry::SetName(TypeInfo& info, std::string name) {
    // The old key is erased only if it still points at this type, as another type may have taken
    // that name since.
    if (auto it = byName_.find(info.name_); it != byName_.end() && it->second == &info) byName_.erase(it);
    info.name_ = std::move(name);
    byName_[info.name_] = &info;
}

TypeInfo& TypeRegistry::Emplace(std::type_index type, std::string name) {
    auto info = std::make_unique<TypeInfo>(std::move(name), type);
    TypeInfo& ref = *info;
    byType_.emplace(type, std::move(info));
    byName_.emplace(ref.name_, &ref);
    return ref;
}

// Turns "engine::Box<engine::Item>" into "Box<engine::Item>": only a "::" outside angle brackets
// moves start. A name that cannot be demangled is used as it is.
std::string TypeRegistry::ShortName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Drop namespaces but keep template arguments intact.
    std::size_t depth = 0, start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace engine
