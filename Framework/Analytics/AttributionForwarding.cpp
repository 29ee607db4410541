/*
 * Turns the attribution report into one analytics event and a log line. Step is polled: it returns
 * early until the wrapper holds a report, and a single flag ends the polling's effect after that.
 */
#include "Framework/Analytics/AttributionForwarding.h"

#include "Engine/Log/Log.h"
#include "Framework/Analytics/AdjustWrapper.h"
#include "Framework/Analytics/Analytics.h"
#include "Framework/Analytics/EventNames.h"

namespace Ostrel::HyperCasual {

void AttributionForwarding::Step(const AdjustWrapper* adjust, Analytics* analytics) {
    if (_sent || !adjust || !adjust->Attribution()) return;
    // Set before the analytics pointer is checked, so a call with null analytics uses up the one
    // send as well: that report is only logged.
    _sent = true;
    const AdjustWrapper::AttributionInfo& info = *adjust->Attribution();
    if (analytics) {
        // A report without a cost goes out with attr_cost_amount 0.0, so the event carries the
        // same twelve parameters either way.
        analytics->AddEvent(EventNames::Attribution,
                            {
                                Analytics::Param("attr_ad_id", info.AdId),
                                Analytics::Param("attr_network", info.Network),
                                Analytics::Param("attr_ad_group", info.AdGroup),
                                Analytics::Param("attr_campaign", info.Campaign),
                                Analytics::Param("attr_creative", info.Creative),
                                Analytics::Param("attr_click_label", info.ClickLabel),
                                Analytics::Param("attr_tracker_name", info.TrackerName),
                                Analytics::Param("attr_tracker_token", info.TrackerToken),
                                Analytics::Param("attr_cost_type", info.CostType),
                                Analytics::Param("attr_cost_amount", info.CostAmount.value_or(0.0)),
                                Analytics::Param("attr_cost_currency", info.CostCurrency),
                                Analytics::Param("attr_fb_install_referrer", info.FbInstallReferrer),
                            });
    }
    Engine::Log::Message(info.ToString());
}

}  // namespace Ostrel::HyperCasual
