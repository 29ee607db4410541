#pragma once

#include "Sdk/Analytics/DependencyStatus.h"

namespace Sdk {

// How the analytics SDK behaves.
struct AnalyticsConfig {
    double dependencyCheckDelay = 0.3;
    Analytics::DependencyStatus dependencyStatus = Analytics::DependencyStatus::Available;
};

}  // namespace Sdk
