#pragma once
// The JSON value type, declared only. Headers, codecs and reflection pass values of it by
// reference; only the files that parse, build or inspect JSON include engine/core/Json.h.

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Ordered, so records keep their members in declaration order.
using Json = nlohmann::ordered_json;

}  // namespace engine
