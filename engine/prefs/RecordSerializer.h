#pragma once
// The saved-record form: one compact JSON object per record, members in declaration order
// (the fields a record registers with FieldInfo::kStored). Texts written by earlier versions
// must keep loading, so reading is forgiving where it can be and strict where it must be:
// members the text lacks leave their field as it is, members the record does not have are
// skipped, and text that is not valid JSON for the record (bad syntax, not an object, a member
// of the wrong type) fails without changing the record at all.

#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace engine::records {

std::string ToJson(const TypeInfo& type, const void* instance);
// On failure returns false, leaves the record untouched and describes the fault in `error`.
bool FromJson(const TypeInfo& type, void* instance, std::string_view text, std::string& error);

template <class T>
std::string ToJson(const T& record) {
    const TypeInfo& type = TypeRegistry::Global().Of<T>();
    if constexpr (std::is_base_of_v<Component, T>) {
        return ToJson(type, static_cast<const Component*>(&record));
    } else {
        return ToJson(type, &record);
    }
}

template <class T>
bool FromJson(T& record, std::string_view text, std::string& error) {
    const TypeInfo& type = TypeRegistry::Global().Of<T>();
    if constexpr (std::is_base_of_v<Component, T>) {
        return FromJson(type, static_cast<Component*>(&record), text, error);
    } else {
        return FromJson(type, &record, text, error);
    }
}

}  // namespace engine::records
