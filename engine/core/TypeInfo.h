#pragma once
// Run-time description of a class: its name, how to make one, which lifecycle steps it
// overrides, its execution order, and the fields and operations it declares (Reflection.h).
// Components and plain records (description assets, list entries) are described alike.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/JsonFwd.h"

namespace engine {

class ReadContext;
class WriteContext;

struct FieldInfo {
    enum Flags : std::uint32_t {
        kDesigner = 1u << 0,  // filled from scene and asset files
        kStored = 1u << 1,    // written by the record serialiser
        kReadOnly = 1u << 2,  // a property without a setter
    };
    std::string name;
    std::uint32_t flags = kDesigner;
    // Reads a value without touching the instance and returns the step that stores it, so a
    // record or object is changed only once every field of it has read. Throws FieldError
    // (Codec.h) with a message that names what is wrong.
    std::function<std::function<void()>(void* instance, const Json& value, ReadContext& context)> stage;
    // Fills `out` with the field's value.
    std::function<void(const void* instance, Json& out, WriteContext& context)> write;
};

struct OperationInfo {
    std::string name;
    std::size_t arity = 0;
    // Leaves what the operation returns in `result` (untouched for an operation returning nothing).
    std::function<void(void* instance, const Json& arguments, Json& result, ReadContext& context)> call;
};

class TypeInfo {
  public:
    TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& Name() const { return name_; }
    std::type_index CppType() const { return type_; }
    const TypeInfo* Base() const { return base_; }
    bool IsComponent() const { return isComponent_; }
    bool CanCreate() const { return static_cast<bool>(create_); }
    // A fresh default record (plain records and description assets only).
    std::shared_ptr<void> CreateRecord() const { return createRecord_ ? createRecord_() : nullptr; }
    std::uint32_t Callbacks() const { return callbacks_; }
    int ExecutionOrder() const { return executionOrder_; }

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<const OperationInfo*> FindOperations(std::string_view name) const;
    // Fields of the base first, then this type's, in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    bool IsA(const TypeInfo& other) const;

    std::unique_ptr<Component> CreateComponent() const { return create_ ? create_() : nullptr; }

  private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    std::type_index type_;
    const TypeInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> create_;
    std::function<std::shared_ptr<void>()> createRecord_;
    bool isComponent_ = false;
    std::uint32_t callbacks_ = 0;
    int executionOrder_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

// Every described class, by C++ type and by name. Names are the class names the scene files and
// the driver use, without namespace.
class TypeRegistry {
  public:
    static TypeRegistry& Global();

    // The description of T, made on first use (with the C++ name) when T was not registered.
    template <class T>
    TypeInfo& Of();
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    void SetName(TypeInfo& info, std::string name);

  private:
    TypeInfo& Emplace(std::type_index type, std::string name);
    static std::string ShortName(const char* mangled);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
};

template <class T>
TypeInfo& TypeRegistry::Of() {
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
    TypeInfo& info = Emplace(typeid(T), ShortName(typeid(T).name()));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent_ = true;
        info.callbacks_ = CallbackMaskOf<T>();
        info.executionOrder_ = ExecutionOrderOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create_ = [] { return std::unique_ptr<Component>(new T()); };
        }
    } else if constexpr (std::is_class_v<T> && std::is_default_constructible_v<T>) {
        info.createRecord_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    return info;
}

}  // namespace engine
