#pragma once

#include <string_view>

namespace Sdk::Analytics {

// The outcome of the analytics SDK's dependency check; only Available lets it be used.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The status's name as written above ("Available", "UnavailableMissing", ...).
std::string_view Name(DependencyStatus status);

}  // namespace Sdk::Analytics
