#pragma once

#include "Sdk/Attribution/AttributionReport.h"

namespace Sdk {

// The report of an install that no campaign brought: no ad group, no cost.
inline Attribution::AttributionReport OrganicInstall() {
    Attribution::AttributionReport report;
    report.adid = "5f2b8c0e9a7d4e1b8c3f6a2d9e0b7c41";
    report.network = "Organic";
    report.trackerName = "Organic";
    report.trackerToken = "abc123";
    return report;
}

// How the attribution SDK behaves.
struct AttributionConfig {
    // From Start to the attribution report, in the run of the install.
    double reportDelay = 2.5;
    Attribution::AttributionReport report = OrganicInstall();
};

}  // namespace Sdk
