#include "engine/prefs/RecordSerializer.h"

#include "engine/core/Codec.h"
#include "engine/core/Json.h"

namespace engine::records {

std::string ToJson(const TypeInfo& type, const void* instance) {
    WriteContext writer;
    Json fields;
    WriteFields(type, instance, fields, writer, FieldInfo::kStored);
    return fields.dump();
}

bool FromJson(const TypeInfo& type, void* instance, std::string_view text, std::string& error) {
    Json parsed;
    try {
        parsed = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Broken text, and also a number too large for a double ("1e999").
        error = e.what();
        return false;
    }
    if (!parsed.is_object()) {
        // Only the kind is named: the value itself may be any size.
        error = "expected a JSON object for " + type.Name() + ", got " + std::string(parsed.type_name());
        return false;
    }
    // Only stored members are read back; everything else in the text is skipped.
    Json stored = Json::object();
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        if (field && (field->flags & FieldInfo::kStored)) stored[it.key()] = it.value();
    }
    NoReferences context;  // records hold plain values only
    context.ignoreUnknownMembers = true;
    try {
        ReadFields(type, instance, stored, context);
    } catch (const FieldError& e) {
        error = std::string("JSON does not fit ") + type.Name() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace engine::records
