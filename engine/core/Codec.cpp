#include "engine/core/Codec.h"

namespace engine {
namespace codec_detail {

void WrongType(const Json& value, const char* expected) {
    throw FieldError(std::string("expected ") + expected + ", got " + QuoteJson(value));
}

void OutOfRange(const Json& value, const std::string& range) {
    throw FieldError(QuoteJson(value) + " does not fit: expected " + range);
}

}  // namespace codec_detail

namespace {

std::vector<float> Numbers(const Json& j, std::size_t minCount, std::size_t maxCount, const char* expected) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) codec_detail::WrongType(j, expected);
    std::vector<float> values;
    for (const Json& item : j) {
        if (!item.is_number()) codec_detail::WrongType(j, expected);
        values.push_back(codec_detail::Fitted<float>(item));
    }
    return values;
}

void CheckInsideWorld(const Json& j, const std::vector<float>& values) {
    for (float v : values) {
        if (std::abs(v) > kWorldExtent)
            codec_detail::OutOfRange(
                j,
                "coordinates within " + std::to_string(static_cast<long>(kWorldExtent)) + " m of the origin");
    }
}

}  // namespace

void Codec<Vec2>::Read(const Json& j, Vec2& out, ReadContext&) {
    auto v = Numbers(j, 2, 2, "[x, y]");
    out = {v[0], v[1]};
}

void Codec<Vec3>::Read(const Json& j, Vec3& out, ReadContext&) {
    auto v = Numbers(j, 3, 3, "[x, y, z]");
    CheckInsideWorld(j, v);
    out = {v[0], v[1], v[2]};
}

void Codec<Quat>::Read(const Json& j, Quat& out, ReadContext&) {
    auto v = Numbers(j, 3, 4, "[x, y, z, w] or Euler degrees [x, y, z]");
    out = v.size() == 3 ? Quat::Euler(v[0], v[1], v[2]) : Quat{v[0], v[1], v[2], v[3]}.Normalized();
}

void Codec<Color>::Read(const Json& j, Color& out, ReadContext&) {
    auto v = Numbers(j, 3, 4, "[r, g, b] or [r, g, b, a]");
    out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

void Codec<ObjectRef>::Read(const Json& j, ObjectRef& out, ReadContext& c) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) codec_detail::WrongType(j, "an object path");
    std::string path = j.get<std::string>();
    SceneObject* object = c.ResolveObject(path);
    if (!object) throw FieldError("no object at \"" + path + "\"");
    out = object;
}

Json Codec<ObjectRef>::Write(const ObjectRef& v, WriteContext& c) {
    SceneObject* o = v.Get();
    return o ? Json(c.PathOf(*o)) : Json(nullptr);
}

void ReadFields(const TypeInfo& type, void* instance, const Json& j, ReadContext& context) {
    if (!j.is_object()) codec_detail::WrongType(j, "an object");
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
            throw FieldError("field \"" + it.key() + "\": " + e.what());
        }
    }
    for (auto& commit : commits)
        commit();
}

Json WriteFields(const TypeInfo& type, const void* instance, WriteContext& context,
                 std::uint32_t requiredFlags) {
    Json result = Json::object();
    for (const FieldInfo* field : type.AllFields()) {
        if (requiredFlags && (field->flags & requiredFlags) != requiredFlags) continue;
        result[field->name] = field->write(instance, context);
    }
    return result;
}

}  // namespace engine
