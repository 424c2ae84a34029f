#pragma once
// References that survive frames: a component or object reference reads as empty once its
// target is destroyed (or belongs to a world that has ended), so `ref == nullptr` is the one
// test for "absent or destroyed". Dereferencing an empty reference throws NullReferenceError,
// which the world logs; a dangling pointer is never followed.

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneObject;

Component* ResolveComponent(SlotHandle handle);
SceneObject* ResolveObject(SlotHandle handle);
[[noreturn]] void ThrowNullReference(const char* what);

// T may be incomplete where a Ref<T> member is declared (a component referring to its own kind).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component)
        : handle_(component ? static_cast<const Component*>(component)->Handle() : SlotHandle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.Handle()) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Component, T>,
                      "Ref<T> refers to components; use ObjectRef for objects");
        Component* c = ResolveComponent(handle_);
        return c ? static_cast<T*>(c) : nullptr;
    }
    T* operator->() const {
        T* c = Get();
        if (!c) ThrowNullReference("component reference");
        return c;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    SlotHandle Handle() const { return handle_; }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        const Component* x = a.Get();
        const Component* y = b.Get();
        return x == y;
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    static Ref FromHandle(SlotHandle handle) {
        Ref r;
        r.handle_ = handle;
        return r;
    }

  private:
    SlotHandle handle_;
};

// A typed view of another reference, empty when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(SceneObject* object);

    SceneObject* Get() const { return ResolveObject(handle_); }
    SceneObject* operator->() const {
        SceneObject* o = Get();
        if (!o) ThrowNullReference("object reference");
        return o;
    }
    SceneObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    SlotHandle Handle() const { return handle_; }

    friend bool operator==(const ObjectRef& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }

  private:
    SlotHandle handle_;
};

}  // namespace engine
