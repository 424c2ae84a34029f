#pragma once
// Declaring a class's designer fields and public operations, once, in the class's own file:
//
//   void Door::Reflect(engine::TypeBuilder<Door>& type) {
//       type.Base<Component>()
//           .Field("quest", &Door::quest)
//           .Operation("Open", &Door::Open);
//   }
//
// and registering it once at start-up with engine::Register<Door>("Door"). The scene loader,
// the record serialiser, button click lists and the automation driver all go through these
// declarations.

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Codec.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Runs T's Reflect once per run, however often T is registered or named as a base.
template <class T>
void EnsureReflected(TypeInfo& info);

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Naming Component itself records no base, so base_ is set just for bases further down the
        // hierarchy.
        if constexpr (!std::is_same_v<B, Component>) {
            TypeInfo& base = TypeRegistry::Global().Of<B>();
            EnsureReflected<B>(base);  // a base's fields exist even if it was never registered
            info_.base_ = &base;
        }
        return *this;
    }

    // A field read and written directly.
    template <class M>
    TypeBuilder& Field(std::string name, M T::*member, std::uint32_t flags = FieldInfo::kDesigner) {
        FieldInfo f;
        f.name = std::move(name);
        f.flags = flags;
        f.stage = [member](void* instance, const Json& value, ReadContext& context) -> std::function<void()> {
            // The copy starts from the member's current value, so whatever the codec leaves unset
            // keeps what the instance had at staging time.
            M staged = Self(instance)->*member;
            Codec<M>::Read(value, staged, context);
            // The commit moves the staged value out, which is why the lambda is mutable and should
            // run once; a second run would assign a moved-from value. It holds the bare instance
            // pointer, so the instance must still exist when it runs.
            return [instance, member, staged = std::move(staged)]() mutable {
                Self(instance)->*member = std::move(staged);
            };
        };
        f.write = [member](const void* instance, Json& out, WriteContext& context) {
            Codec<M>::Write(Self(instance)->*member, out, context);
        };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

    // A field of a plain struct T derives from: `Field("speed", &NavAgentParams::speed)`.
    template <class M, class B>
    requires(std::is_base_of_v<B, T> &&
             !std::is_same_v<B, T>) TypeBuilder& Field(std::string name, M B::*member,
                                                       std::uint32_t flags = FieldInfo::kDesigner) {
        return Field(std::move(name), static_cast<M T::*>(member), flags);
    }

    // A property through a getter and (optionally) a setter: `int CurrentQuest() const`.
    template <class R>
    TypeBuilder& Property(std::string name, R (T::*getter)() const) {
        using V = std::decay_t<R>;
        FieldInfo f;
        f.name = std::move(name);
        f.flags = FieldInfo::kReadOnly;
        // Throwing while staging means a write to a getter-only property fails before there is
        // anything to commit.
        f.stage = [](void*, const Json&, ReadContext&) -> std::function<void()> {
            throw FieldError("the property is read-only");
        };
        f.write = [getter](const void* instance, Json& out, WriteContext& context) {
            Codec<V>::Write((Self(instance)->*getter)(), out, context);
        };
        info_.fields_.push_back(std::move(f));
        return *this;
    }
    template <class R, class A>
    TypeBuilder& Property(std::string name, R (T::*getter)() const, void (T::*setter)(A)) {
        using V = std::decay_t<R>;
        // Reuses the read-only overload for the name and the write closure, then patches the entry
        // that call has just appended. Nothing may be added to fields_ between the two steps, or
        // back() would be another field.
        Property(std::move(name), getter);
        FieldInfo& f = info_.fields_.back();
        f.flags = 0;
        f.stage = [getter, setter](void* instance, const Json& value,
                                   ReadContext& context) -> std::function<void()> {
            V staged = (Self(instance)->*getter)();
            Codec<V>::Read(value, staged, context);
            // The setter runs at commit, not while decoding, so its side effects wait until the
            // value has been read successfully.
            return [instance, setter, staged = std::move(staged)]() { (Self(instance)->*setter)(staged); };
        };
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Operation(std::string name, R (T::*method)(A...)) {
        return AddOperation<R, A...>(std::move(name), [method](T* self, A... args) -> R {
            return (self->*method)(std::forward<A>(args)...);
        });
    }
    // An operation written as a function of the instance, for one that T inherits from a base
    // other than its first: the sanitizer's type check rejects a call through a pointer to such a
    // base's member, although the call is sound.
    template <class R, class... A>
    TypeBuilder& Operation(std::string name, R (*function)(T&, A...)) {
        return AddOperation<R, A...>(std::move(name), [function](T* self, A... args) -> R {
            return function(*self, std::forward<A>(args)...);
        });
    }
    template <class R, class... A>
    TypeBuilder& Operation(std::string name, R (T::*method)(A...) const) {
        return AddOperation<R, A...>(std::move(name), [method](T* self, A... args) -> R {
            return (self->*method)(std::forward<A>(args)...);
        });
    }

  private:
    // For a component type the void* must have been made from a Component*, and for other types
    // from a T*. The cast through Component matters when T has several bases: the Component part
    // may then sit at another address than the T, and a direct cast from void* would skip the
    // adjustment.
    static T* Self(void* instance) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(static_cast<Component*>(instance));
        } else {
            return static_cast<T*>(instance);
        }
    }
    static const T* Self(const void* instance) { return Self(const_cast<void*>(instance)); }

    template <class R, class... A, class F>
    TypeBuilder& AddOperation(std::string name, F invoke) {
        OperationInfo op;
        op.name = std::move(name);
        op.arity = sizeof...(A);
        op.call = [invoke](void* instance, const Json& arguments, Json& result, ReadContext& context) {
            // The count must match exactly, so default arguments of the method do not apply; a
            // method without parameters takes an empty list.
            if (!codec_detail::IsList(arguments) || codec_detail::ListSize(arguments) != sizeof...(A))
                throw FieldError("expects " + std::to_string(sizeof...(A)) + " argument(s)");
            // Decayed types give the tuple its own values: a const std::string& parameter is
            // stored as a std::string that lives until the call returns. Each of these types must
            // be default constructible, because decoding fills them in afterwards.
            std::tuple<std::decay_t<A>...> values;
            ReadArguments(arguments, values, context, std::index_sequence_for<A...>{});
            if constexpr (std::is_void_v<R>) {
                // A void method leaves result as the caller passed it.
                std::apply([&](auto&... v) { invoke(Self(instance), v...); }, values);
            } else {
                WriteContext writer;
                std::apply(
                    [&](auto&... v) {
                        Codec<std::decay_t<R>>::Write(invoke(Self(instance), v...), result, writer);
                    },
                    values);
            }
        };
        info_.operations_.push_back(std::move(op));
        return *this;
    }

    // The comma fold reads arguments from left to right, so the first one that fails to decode is
    // the one reported.
    template <class Tuple, std::size_t... I>
    static void ReadArguments(const Json& arguments, Tuple& values, ReadContext& context,
                              std::index_sequence<I...>) {
        (ReadArgument<I>(arguments, values, context), ...);
    }
    template <std::size_t I, class Tuple>
    static void ReadArgument(const Json& arguments, Tuple& values, ReadContext& context) {
        using V = std::tuple_element_t<I, Tuple>;
        try {
            Codec<V>::Read(codec_detail::ListItem(arguments, I), std::get<I>(values), context);
        } catch (const FieldError& e) {
            // Positions in messages count from 1: a failure at I = 0 reads "argument 1: ..."
            // followed by the codec's own text.
            throw FieldError("argument " + std::to_string(I + 1) + ": " + e.what());
        }
    }

    TypeInfo& info_;
};

// Registers T under `name` with the fields and operations its static Reflect declares.
template <class T>
TypeInfo& Register(std::string name) {
    TypeRegistry& registry = TypeRegistry::Global();
    TypeInfo& info = registry.Of<T>();
    registry.SetName(info, std::move(name));
    EnsureReflected<T>(info);
    return info;
}

template <class T>
void EnsureReflected(TypeInfo& info) {
    // A type without a matching Reflect is accepted and simply gains no fields or operations here.
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
        static bool reflected = false;  // registering twice (tests, restarts) must not duplicate fields
        if (!reflected) {
            // Set before Reflect runs, so a nested request for the same type returns at once
            // instead of declaring its fields again.
            reflected = true;
            TypeBuilder<T> builder(info);
            T::Reflect(builder);
        }
    }
}

}  // namespace engine
