#pragma once

#include <optional>
#include <string>

#include "Engine/Storage/Json.h"

namespace Sdk::Attribution {

// Where the install came from, as the attribution SDK reports it once it has matched the
// install to a click or an impression (or to no campaign: network "Organic").
struct AttributionReport {
    std::string adid;  // the device's attribution id
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    std::optional<double> costAmount;  // absent when the network reports no cost
    std::string costCurrency;
    std::string fbInstallReferrer;

    bool operator==(const AttributionReport&) const = default;
};

// The report as a JSON object with the field names above; costAmount absent is null.
Engine::Json ToJson(const AttributionReport& report);

}  // namespace Sdk::Attribution
