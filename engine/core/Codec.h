#pragma once
// JSON codecs for designer fields, records, operation arguments and driver values. Each
// supported type has a Codec<T> with Read (throws FieldError naming what is wrong) and Write
// (fills `out`). Records and description assets are read member by member through their
// registered fields.
//
// The codecs only pass JSON values by reference; what they do with one happens in Codec.cpp
// through the helpers below, so a file that declares or reflects fields never includes the JSON
// library itself.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldError.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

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

// For plain values, which refer to nothing: a reference in the text is never followed.
class NoReferences final : public ReadContext {
  public:
    SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const void> ResolveAsset(std::type_index, std::string_view) override { return nullptr; }
};

class WriteContext {
  public:
    virtual ~WriteContext() = default;
    virtual std::string PathOf(const SceneObject& object) { return object.Path(); }
};

template <class T, class Enable = void>
struct Codec;

// How far from the origin a point of the world may lie, in metres. Farther values are refused
// where they are read: physics and navigation lose all precision long before that.
inline constexpr float kWorldExtent = 1.0e6f;

// What the codec templates do with a JSON value; each reader throws FieldError when the value
// is not of the kind it reads.
namespace codec_detail {
[[noreturn]] void WrongType(const Json& value, const char* expected);
// The start of a value, for messages (never the whole of a long or deep one).
std::string Describe(const Json& value);

bool ReadBool(const Json& j);
// Integers outside min..max, and numbers that are not finite or larger than `largest` (the
// float type's own bound, of `bits` bits), do not fit: FieldError naming the value and range.
std::int64_t ReadSigned(const Json& j, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const Json& j, std::uint64_t max);
double ReadNumber(const Json& j, double largest, int bits);
std::string ReadText(const Json& j, const char* expected);
bool IsNull(const Json& j);
bool IsList(const Json& j);
// The items of a list: the count (WrongType unless `j` is a list) and each one.
std::size_t ListSize(const Json& j);
const Json& ListItem(const Json& list, std::size_t index);

void WriteBool(bool v, Json& out);
void WriteSigned(std::int64_t v, Json& out);
void WriteUnsigned(std::uint64_t v, Json& out);
void WriteNumber(double v, Json& out);
void WriteText(const std::string& v, Json& out);
void WriteNull(Json& out);
// Makes `out` an empty list; AppendItem adds a null item to it and returns it to be filled.
void WriteEmptyList(Json& out);
Json& AppendItem(Json& list);
}  // namespace codec_detail

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& out, ReadContext&) { out = codec_detail::ReadBool(j); }
    static void Write(const bool& v, Json& out, WriteContext&) { codec_detail::WriteBool(v, out); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& out, ReadContext&) {
        if constexpr (std::is_signed_v<T>) {
            out = static_cast<T>(
                codec_detail::ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else {
            out = static_cast<T>(codec_detail::ReadUnsigned(j, std::numeric_limits<T>::max()));
        }
    }
    static void Write(const T& v, Json& out, WriteContext&) {
        if constexpr (std::is_signed_v<T>) {
            codec_detail::WriteSigned(v, out);
        } else {
            codec_detail::WriteUnsigned(v, out);
        }
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& out, ReadContext&) {
        out = static_cast<T>(
            codec_detail::ReadNumber(j, static_cast<double>(std::numeric_limits<T>::max()), sizeof(T) * 8));
    }
    static void Write(const T& v, Json& out, WriteContext&) { codec_detail::WriteNumber(v, out); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& j, T& out, ReadContext& c) {
        std::underlying_type_t<T> v{};
        Codec<std::underlying_type_t<T>>::Read(j, v, c);
        out = static_cast<T>(v);
    }
    static void Write(const T& v, Json& out, WriteContext& c) {
        Codec<std::underlying_type_t<T>>::Write(static_cast<std::underlying_type_t<T>>(v), out, c);
    }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& out, ReadContext&) {
        out = codec_detail::ReadText(j, "a text");
    }
    static void Write(const std::string& v, Json& out, WriteContext&) { codec_detail::WriteText(v, out); }
};

template <>
struct Codec<Vec2> {
    static void Read(const Json& j, Vec2& out, ReadContext&);
    static void Write(const Vec2& v, Json& out, WriteContext&);
};
template <>
struct Codec<Vec3> {
    static void Read(const Json& j, Vec3& out, ReadContext&);
    static void Write(const Vec3& v, Json& out, WriteContext&);
};
// Four numbers are a quaternion (x, y, z, w); three are Euler angles in degrees.
template <>
struct Codec<Quat> {
    static void Read(const Json& j, Quat& out, ReadContext&);
    static void Write(const Quat& v, Json& out, WriteContext&);
};
// [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct Codec<Color> {
    static void Read(const Json& j, Color& out, ReadContext&);
    static void Write(const Color& v, Json& out, WriteContext&);
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, ReadContext& c) {
        const std::size_t count = codec_detail::ListSize(j);
        std::vector<T> items(count);
        for (std::size_t i = 0; i < count; ++i) {
            try {
                Codec<T>::Read(codec_detail::ListItem(j, i), items[i], c);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        out = std::move(items);
    }
    static void Write(const std::vector<T>& v, Json& out, WriteContext& c) {
        codec_detail::WriteEmptyList(out);
        for (const T& item : v)
            Codec<T>::Write(item, codec_detail::AppendItem(out), c);
    }
};

// A pair is a list of its two members: [first, second].
template <class A, class B>
struct Codec<std::pair<A, B>> {
    static void Read(const Json& j, std::pair<A, B>& out, ReadContext& c) {
        if (codec_detail::ListSize(j) != 2) codec_detail::WrongType(j, "a list of two");
        std::pair<A, B> read;
        Codec<A>::Read(codec_detail::ListItem(j, 0), read.first, c);
        Codec<B>::Read(codec_detail::ListItem(j, 1), read.second, c);
        out = std::move(read);
    }
    static void Write(const std::pair<A, B>& v, Json& out, WriteContext& c) {
        codec_detail::WriteEmptyList(out);
        Codec<A>::Write(v.first, codec_detail::AppendItem(out), c);
        Codec<B>::Write(v.second, codec_detail::AppendItem(out), c);
    }
};

template <>
struct Codec<ObjectRef> {
    static void Read(const Json& j, ObjectRef& out, ReadContext& c);
    static void Write(const ObjectRef& v, Json& out, WriteContext& c);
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
    static void Write(const Ref<T>& v, Json& out, WriteContext& c) {
        if (T* component = v.Get()) {
            codec_detail::WriteText(c.PathOf(component->Object()), out);
        } else {
            codec_detail::WriteNull(out);
        }
    }
};

template <class T>
struct Codec<Asset<T>> {
    static void Read(const Json& j, Asset<T>& out, ReadContext& c) {
        if (codec_detail::IsNull(j)) {
            out = {};
            return;
        }
        std::string name = codec_detail::ReadText(j, "an asset name");
        auto asset = c.ResolveAsset(typeid(T), name);
        if (!asset)
            throw FieldError("no " + TypeRegistry::Global().Of<T>().Name() + " asset named \"" + name + "\"");
        out = Asset<T>(std::static_pointer_cast<const T>(asset), std::move(name));
    }
    static void Write(const Asset<T>& v, Json& out, WriteContext&) {
        if (v) {
            codec_detail::WriteText(v.Name(), out);
        } else {
            codec_detail::WriteNull(out);
        }
    }
};

// Reads the members present in `j` into `instance` through `type`'s fields.
void ReadFields(const TypeInfo& type, void* instance, const Json& j, ReadContext& context);
// Makes `out` an object of the fields that carry every flag of `requiredFlags` (all when 0).
void WriteFields(const TypeInfo& type, const void* instance, Json& out, WriteContext& context,
                 std::uint32_t requiredFlags = 0);

// Plain records (list entries, description assets): a JSON object, member by registered field.
// Reading builds a fresh copy and assigns it only when every member read, so a failure never
// leaves a record changed half-way.
template <class T>
concept PlainRecord = std::is_class_v<T> && !std::is_base_of_v<Component, T> &&
                      std::is_default_constructible_v<T> && std::is_copy_assignable_v<T> && requires {
    T::Reflect;
};

template <PlainRecord T>
struct Codec<T> {
    static void Read(const Json& j, T& out, ReadContext& c) {
        T copy = out;
        ReadFields(TypeRegistry::Global().Of<T>(), &copy, j, c);
        out = std::move(copy);
    }
    static void Write(const T& v, Json& out, WriteContext& c) {
        WriteFields(TypeRegistry::Global().Of<T>(), &v, out, c);
    }
};

}  // namespace engine
