#pragma once
// Designer fields whose values are words ("MiddleCenter", "Radial") rather than numbers: a
// widget enumeration's codec reads and writes the name from a table of its values. For the
// codec files only: it works on JSON values.

#include <string>
#include <utility>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"

namespace engine {

template <class E, std::size_t N>
struct NamedEnumCodec {
    using Table = std::pair<E, const char*>[N];

    static void Read(const Table& table, const Json& j, E& out) {
        if (!j.is_string()) codec_detail::WrongType(j, "a name");
        for (const auto& [value, name] : table) {
            if (j.get<std::string>() == name) {
                out = value;
                return;
            }
        }
        std::string known;
        for (const auto& entry : table)
            known += (known.empty() ? "" : ", ") + std::string(entry.second);
        throw FieldError(codec_detail::Describe(j) + " is not one of " + known);
    }
    static void Write(const Table& table, E value, Json& out) {
        out = table[0].second;
        for (const auto& [v, name] : table) {
            if (v == value) out = name;
        }
    }
};

}  // namespace engine
