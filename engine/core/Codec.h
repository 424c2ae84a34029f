#pragma once
// JSON codecs for designer fields, records, operation arguments and driver values. Each
// supported type has a Codec<T> with Read (throws FieldError naming what is wrong) and Write.
// Records and description assets are read member by member through their registered fields.

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class FieldError : public std::runtime_error {
  public:
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// Where references and asset names are resolved while reading.
class ReadContext {
  public:
    virtual ~ReadContext() = default;
    // nullptr when the path names nothing (the codec reports it).
    virtual SceneObject* ResolveObject(std::string_view path) = 0;
    virtual std::shared_ptr<const void> ResolveAsset(std::type_index type, std::string_view name) = 0;
    // Records read by the serialiser skip members they do not have; scene files report them.
    bool ignoreUnknownMembers = false;
};

class WriteContext {
  public:
    virtual ~WriteContext() = default;
    virtual std::string PathOf(const SceneObject& object) { return object.Path(); }
};

// A reference to a shared, read-only asset (sprite, mesh, clip, description asset) by name.
template <class T>
class Asset {
  public:
    Asset() = default;
    Asset(std::shared_ptr<const T> asset, std::string name)
        : asset_(std::move(asset)), name_(std::move(name)) {}
    const T* Get() const { return asset_.get(); }
    const T* operator->() const {
        if (!asset_) ThrowNullReference("asset reference");
        return asset_.get();
    }
    const T& operator*() const { return *operator->(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& Name() const { return name_; }
    friend bool operator==(const Asset& a, std::nullptr_t) { return !a.asset_; }
    friend bool operator==(const Asset& a, const Asset& b) { return a.asset_ == b.asset_; }

  private:
    std::shared_ptr<const T> asset_;
    std::string name_;
};

template <class T, class Enable = void>
struct Codec;

// How far from the origin a point of the world may lie, in metres. Farther values are refused
// where they are read: physics and navigation lose all precision long before that.
inline constexpr float kWorldExtent = 1.0e6f;

namespace codec_detail {
[[noreturn]] void WrongType(const Json& value, const char* expected);
[[noreturn]] void OutOfRange(const Json& value, const std::string& range);
template <class T>
std::string RangeOf() {
    return std::to_string(+std::numeric_limits<T>::min()) + " to " +
           std::to_string(+std::numeric_limits<T>::max());
}
// The number as T, refused when it does not fit (a too large integer, infinity as a float).
template <class T>
T Fitted(const Json& j) {
    if constexpr (std::is_floating_point_v<T>) {
        auto v = static_cast<T>(j.get<double>());
        if (!std::isfinite(v)) OutOfRange(j, "a finite " + std::to_string(sizeof(T) * 8) + "-bit number");
        return v;
    } else if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) OutOfRange(j, RangeOf<T>());
        return static_cast<T>(v);
    } else {
        auto v = j.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 &&
             static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            OutOfRange(j, RangeOf<T>());
        return static_cast<T>(v);
    }
}
}  // namespace codec_detail

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& out, ReadContext&) {
        if (!j.is_boolean()) codec_detail::WrongType(j, "a boolean");
        out = j.get<bool>();
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& out, ReadContext&) {
        if (!j.is_number_integer()) codec_detail::WrongType(j, "an integer");
        out = codec_detail::Fitted<T>(j);
    }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& out, ReadContext&) {
        if (!j.is_number()) codec_detail::WrongType(j, "a number");
        out = codec_detail::Fitted<T>(j);
    }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& j, T& out, ReadContext& c) {
        std::underlying_type_t<T> v{};
        Codec<std::underlying_type_t<T>>::Read(j, v, c);
        out = static_cast<T>(v);
    }
    static Json Write(const T& v, WriteContext&) { return static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& out, ReadContext&) {
        if (!j.is_string()) codec_detail::WrongType(j, "a text");
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <>
struct Codec<Vec2> {
    static void Read(const Json& j, Vec2& out, ReadContext&);
    static Json Write(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
    static void Read(const Json& j, Vec3& out, ReadContext&);
    static Json Write(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
// Four numbers are a quaternion (x, y, z, w); three are Euler angles in degrees.
template <>
struct Codec<Quat> {
    static void Read(const Json& j, Quat& out, ReadContext&);
    static Json Write(const Quat& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct Codec<Color> {
    static void Read(const Json& j, Color& out, ReadContext&);
    static Json Write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, ReadContext& c) {
        if (!j.is_array()) codec_detail::WrongType(j, "a list");
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                Codec<T>::Read(j[i], items[i], c);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& v, WriteContext& c) {
        Json a = Json::array();
        for (const T& item : v)
            a.push_back(Codec<T>::Write(item, c));
        return a;
    }
};

// A pair is a list of its two members: [first, second].
template <class A, class B>
struct Codec<std::pair<A, B>> {
    static void Read(const Json& j, std::pair<A, B>& out, ReadContext& c) {
        if (!j.is_array() || j.size() != 2) codec_detail::WrongType(j, "a list of two");
        std::pair<A, B> read;
        Codec<A>::Read(j[0], read.first, c);
        Codec<B>::Read(j[1], read.second, c);
        out = std::move(read);
    }
    static Json Write(const std::pair<A, B>& v, WriteContext& c) {
        return Json::array({Codec<A>::Write(v.first, c), Codec<B>::Write(v.second, c)});
    }
};

template <>
struct Codec<ObjectRef> {
    static void Read(const Json& j, ObjectRef& out, ReadContext& c);
    static Json Write(const ObjectRef& v, WriteContext& c);
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, ReadContext& c) {
        ObjectRef object;
        Codec<ObjectRef>::Read(j, object, c);
        if (!object) {
            out = nullptr;
            return;
        }
        T* component = object->template GetComponent<T>();
        if (!component)
            throw FieldError("object " + object->Path() + " has no " + TypeRegistry::Global().Of<T>().Name());
        out = component;
    }
    static Json Write(const Ref<T>& v, WriteContext& c) {
        T* component = v.Get();
        return component ? Json(c.PathOf(component->Object())) : Json(nullptr);
    }
};

template <class T>
struct Codec<Asset<T>> {
    static void Read(const Json& j, Asset<T>& out, ReadContext& c) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) codec_detail::WrongType(j, "an asset name");
        std::string name = j.get<std::string>();
        auto asset = c.ResolveAsset(typeid(T), name);
        if (!asset)
            throw FieldError("no " + TypeRegistry::Global().Of<T>().Name() + " asset named \"" + name + "\"");
        out = Asset<T>(std::static_pointer_cast<const T>(asset), std::move(name));
    }
    static Json Write(const Asset<T>& v, WriteContext&) { return v ? Json(v.Name()) : Json(nullptr); }
};

// Plain records (list entries, description assets): a JSON object, member by registered field.
// Reading builds a fresh copy and assigns it only when every member read, so a failure never
// leaves a record changed half-way.
template <class T>
    struct Codec < T,
    std::enable_if_t < std::is_class_v<T> && !std::is_base_of_v<Component, T> &&
        std::is_default_constructible_v<T> && std::is_copy_assignable_v<T> && requires {
    T::Reflect;
} >> {
    static void Read(const Json& j, T& out, ReadContext& c);
    static Json Write(const T& v, WriteContext& c);
};

// Reads the members present in `j` into `instance` through `type`'s fields.
void ReadFields(const TypeInfo& type, void* instance, const Json& j, ReadContext& context);
Json WriteFields(const TypeInfo& type, const void* instance, WriteContext& context,
                 std::uint32_t requiredFlags = 0);

template <class T>
    void Codec < T,
    std::enable_if_t < std::is_class_v<T> && !std::is_base_of_v<Component, T> &&
        std::is_default_constructible_v<T> && std::is_copy_assignable_v<T> && requires {
    T::Reflect;
}
>> ::Read(const Json& j, T& out, ReadContext& c) {
    if (!j.is_object()) codec_detail::WrongType(j, "an object");
    T copy = out;
    ReadFields(TypeRegistry::Global().Of<T>(), &copy, j, c);
    out = std::move(copy);
}

template <class T>
    Json Codec < T,
    std::enable_if_t < std::is_class_v<T> && !std::is_base_of_v<Component, T> &&
        std::is_default_constructible_v<T> && std::is_copy_assignable_v<T> && requires {
    T::Reflect;
}
>> ::Write(const T& v, WriteContext& c) {
    return WriteFields(TypeRegistry::Global().Of<T>(), &v, c);
}

}  // namespace engine
