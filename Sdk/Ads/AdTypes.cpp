/*
 * Gives the ad enums their text names; the mediation SDK writes the format names into its record
 * and its ready-poll keys.
 */
#include "Sdk/Ads/AdTypes.h"

namespace Sdk::Ads {

std::string_view Name(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Unknown: return "Unknown";
        case ConsentDialogState::Applies: return "Applies";
        case ConsentDialogState::DoesNotApply: return "DoesNotApply";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

std::string_view Name(ConsentAnswer answer) { return answer == ConsentAnswer::Refuse ? "Refuse" : "Accept"; }

std::string_view Name(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "banner";
}

}  // namespace Sdk::Ads
