#pragma once

#include <string>

#include "engine/core/TypeInfo.h"

namespace Korvex::Essentials::Scripts::Tools {

// "[Prefix-ShortTypeName]": the name of an object made on demand for a missing singleton, so
// it is recognisable in the hierarchy and to the automation driver.
template <class T>
std::string SingletonObjectName(const char* prefix) {
    return std::string("[") + prefix + "-" + engine::TypeRegistry::Global().Of<T>().Name() + "]";
}

}  // namespace Korvex::Essentials::Scripts::Tools
