/*
 * Moves values between JSON and engine types: checked primitive readers at the bottom, codecs for
 * vectors, rotations, colours and object references above them, and whole reflected records on
 * top. Readers throw FieldError when a value has the wrong kind or does not fit, and the outer
 * layers put the field name in front as the error passes through. A record is read in two passes,
 * staging each member before committing any, while writing walks the registered fields directly.
 */
#include "engine/core/Codec.h"

#include <cfloat>
#include <cmath>
#include <functional>

#include "engine/core/JsonText.h"

namespace engine {
namespace codec_detail {

namespace {

[[noreturn]] void OutOfRange(const Json& value, const std::string& range) {
    throw FieldError(Describe(value) + " does not fit: expected " + range);
}

}  // namespace

std::string Describe(const Json& value) {
    return QuoteJson(value);
}

void WrongType(const Json& value, const char* expected) {
    throw FieldError(std::string("expected ") + expected + ", got " + Describe(value));
}

bool ReadBool(const Json& j) {
    if (!j.is_boolean()) WrongType(j, "a boolean");
    return j.get<bool>();
}

// Both bounds are inclusive: for an 8-bit target, 127 is accepted and 128 is refused rather than
// wrapped to -128. A number with a fraction part, such as 1.0, is no integer here.
std::int64_t ReadSigned(const Json& j, std::int64_t min, std::int64_t max) {
    if (!j.is_number_integer()) WrongType(j, "an integer");
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    // Above the signed range the library keeps the number unsigned; it does not fit either.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        OutOfRange(j, range);
    const auto v = j.get<std::int64_t>();
    if (v < min || v > max) OutOfRange(j, range);
    return v;
}

std::uint64_t ReadUnsigned(const Json& j, std::uint64_t max) {
    if (!j.is_number_integer()) WrongType(j, "an integer");
    const std::string range = "0 to " + std::to_string(max);
    // A non-negative integer may be stored as signed or unsigned, so the sign is tested only on
    // the signed form. Without this test, -1 would convert to the largest 64-bit value and be
    // reported against the wrong bound or accepted.
    if (!j.is_number_unsigned() && j.get<std::int64_t>() < 0) OutOfRange(j, range);
    const auto v = j.get<std::uint64_t>();
    if (v > max) OutOfRange(j, range);
    return v;
}

double ReadNumber(const Json& j, double largest, int bits) {
    if (!j.is_number()) WrongType(j, "a number");
    const double v = j.get<double>();
    // Refusing values beyond the target's bound keeps the caller's narrowing cast finite: 1e39
    // fits a double but not a 32-bit float.
    if (!std::isfinite(v) || std::abs(v) > largest)
        OutOfRange(j, "a finite " + std::to_string(bits) + "-bit number");
    return v;
}

std::string ReadText(const Json& j, const char* expected) {
    if (!j.is_string()) WrongType(j, expected);
    return j.get<std::string>();
}

bool IsNull(const Json& j) {
    return j.is_null();
}

bool IsList(const Json& j) {
    return j.is_array();
}

std::size_t ListSize(const Json& j) {
    if (!j.is_array()) WrongType(j, "a list");
    return j.size();
}

// The index is not checked here, so it must be below what ListSize returned for the same list.
const Json& ListItem(const Json& list, std::size_t index) {
    return list[index];
}

void WriteBool(bool v, Json& out) {
    out = v;
}
void WriteSigned(std::int64_t v, Json& out) {
    out = v;
}
void WriteUnsigned(std::uint64_t v, Json& out) {
    out = v;
}
void WriteNumber(double v, Json& out) {
    out = v;
}
void WriteText(const std::string& v, Json& out) {
    out = v;
}
void WriteNull(Json& out) {
    out = nullptr;
}
void WriteEmptyList(Json& out) {
    out = Json::array();
}
// The returned reference lasts only until the next append, which may move the items, so fill each
// item before adding another.
Json& AppendItem(Json& list) {
    list.push_back(nullptr);
    return list.back();
}

}  // namespace codec_detail

namespace {

// Both counts are inclusive. An item that is not a number is reported with the whole list and its
// expected shape, while one that is too large is reported by itself.
std::vector<float> Numbers(const Json& j, std::size_t minCount, std::size_t maxCount, const char* expected) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) codec_detail::WrongType(j, expected);
    std::vector<float> values;
    for (const Json& item : j) {
        if (!item.is_number()) codec_detail::WrongType(j, expected);
        values.push_back(static_cast<float>(codec_detail::ReadNumber(item, FLT_MAX, 32)));
    }
    return values;
}

// Tests each coordinate on its own, not the distance from the origin; a value exactly at the limit
// passes.
void CheckInsideWorld(const Json& j, const std::vector<float>& values) {
    for (float v : values) {
        if (std::abs(v) > kWorldExtent)
            throw FieldError(codec_detail::Describe(j) + " does not fit: expected " + "coordinates within " +
                             std::to_string(static_cast<long>(kWorldExtent)) + " m of the origin");
    }
}

}  // namespace

void Codec<Vec2>::Read(const Json& j, Vec2& out, ReadContext&) {
    auto v = Numbers(j, 2, 2, "[x, y]");
    out = {v[0], v[1]};
}
void Codec<Vec2>::Write(const Vec2& v, Json& out, WriteContext&) {
    out = Json::array({v.x, v.y});
}

void Codec<Vec3>::Read(const Json& j, Vec3& out, ReadContext&) {
    auto v = Numbers(j, 3, 3, "[x, y, z]");
    CheckInsideWorld(j, v);
    out = {v[0], v[1], v[2]};
}
void Codec<Vec3>::Write(const Vec3& v, Json& out, WriteContext&) {
    out = Json::array({v.x, v.y, v.z});
}

void Codec<Quat>::Read(const Json& j, Quat& out, ReadContext&) {
    auto v = Numbers(j, 3, 4, "[x, y, z, w] or Euler degrees [x, y, z]");
    // The item count alone picks the meaning. Four numbers are normalized, so a hand-typed [0, 0,
    // 0, 2] becomes a unit rotation. Write puts out four, so its output is never taken for Euler
    // angles.
    out = v.size() == 3 ? Quat::Euler(v[0], v[1], v[2]) : Quat{v[0], v[1], v[2], v[3]}.Normalized();
}
void Codec<Quat>::Write(const Quat& v, Json& out, WriteContext&) {
    out = Json::array({v.x, v.y, v.z, v.w});
}

void Codec<Color>::Read(const Json& j, Color& out, ReadContext&) {
    auto v = Numbers(j, 3, 4, "[r, g, b] or [r, g, b, a]");
    // Without a fourth number the colour is opaque.
    out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}
void Codec<Color>::Write(const Color& v, Json& out, WriteContext&) {
    out = Json::array({v.r, v.g, v.b, v.a});
}

void Codec<ObjectRef>::Read(const Json& j, ObjectRef& out, ReadContext& c) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) codec_detail::WrongType(j, "an object path");
    std::string path = j.get<std::string>();
    SceneObject* object = c.ResolveObject(path);
    // Only an explicit null clears the reference; a path that resolves to nothing is an error, so
    // a mistyped path does not pass as an empty reference.
    if (!object) throw FieldError("no object at \"" + path + "\"");
    out = object;
}

void Codec<ObjectRef>::Write(const ObjectRef& v, Json& out, WriteContext& c) {
    SceneObject* o = v.Get();
    out = o ? Json(c.PathOf(*o)) : Json(nullptr);
}

void ReadFields(const TypeInfo& type, void* instance, const Json& j, ReadContext& context) {
    if (!j.is_object()) codec_detail::WrongType(j, "an object");
    // Staging returns one closure per member, and none runs until the loop has finished. A throw
    // on the third member therefore discards the first two closures unrun. Fields absent from the
    // JSON get no closure.
    std::vector<std::function<void()>> commits;
    commits.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            if (context.ignoreUnknownMembers) continue;
            throw FieldError("unknown field \"" + it.key() + "\" of " + type.Name());
        }
        try {
            commits.push_back(field->stage(instance, it.value(), context));
        } catch (const FieldError& e) {
            // Rethrowing with the name builds a path through nested values, such as: field "a":
            // item 2: expected a number.
            throw FieldError("field \"" + it.key() + "\": " + e.what());
        }
    }
    for (auto& commit : commits)
        commit();
}

void WriteFields(const TypeInfo& type, const void* instance, Json& out, WriteContext& context,
                 std::uint32_t requiredFlags) {
    out = Json::object();
    for (const FieldInfo* field : type.AllFields()) {
        // Every required bit must be set: with a mask of 3, a field whose flags are 1 is skipped.
        if (requiredFlags && (field->flags & requiredFlags) != requiredFlags) continue;
        // Indexing by name creates the member as null, and the field's writer then fills it in
        // place.
        field->write(instance, out[field->name], context);
    }
}

}  // namespace engine
