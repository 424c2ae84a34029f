/*
 * Converts dependency statuses to names and back, with the switch as the single source of the
 * names.
 */
#include "engine/services/DependencyStatus.h"

#include <array>

namespace engine {
namespace {

// The reverse lookup walks this list, so a status left out would still have a name but could not
// be found by it.
constexpr std::array<DependencyStatus, 5> kAllStatuses{
    DependencyStatus::Available, DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableOther};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value that is none of the enumerators.
    return "UnavailableOther";
}

// The match is exact, case included: "available" gives an empty result.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (DependencyStatus status : kAllStatuses) {
        if (DependencyStatusName(status) == name) return status;
    }
    return std::nullopt;
}

}  // namespace engine
