/*
 * Turns an attribution report into the JSON object used in both the call log and the state file;
 * stored reports are compared in this form, so adding or renaming a key makes an already delivered
 * report count as new.
 */
#include "Sdk/Attribution/AttributionReport.h"

namespace Sdk::Attribution {

Engine::Json ToJson(const AttributionReport& report) {
    return Engine::Json{
        {"adid", report.adid},
        {"network", report.network},
        {"adgroup", report.adgroup},
        {"campaign", report.campaign},
        {"creative", report.creative},
        {"clickLabel", report.clickLabel},
        {"trackerName", report.trackerName},
        {"trackerToken", report.trackerToken},
        {"costType", report.costType},
        {"costAmount", report.costAmount ? Engine::Json(*report.costAmount) : Engine::Json(nullptr)},
        {"costCurrency", report.costCurrency},
        {"fbInstallReferrer", report.fbInstallReferrer},
    };
}

}  // namespace Sdk::Attribution
