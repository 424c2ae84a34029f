#pragma once
// The outcome of the analytics service's dependency check: one value says everything is in
// order, each other value names what is wrong.

#include <optional>
#include <string_view>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableMissing,     // something the service needs is not on the device
    UnavailableDisabled,    // it is there but switched off
    UnavailablePermission,  // the app may not use it
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

}  // namespace engine
