#pragma once

namespace Ostrel::HyperCasual {

class AdjustWrapper;
class Analytics;

// The attribution SDK's first report of a run goes to analytics as "ox_attribution", once: a
// later report in the same run is not sent again (the next run sends its own).
class AttributionForwarding {
public:
    // Once per frame: sends the report once the wrapper holds one, and logs it.
    void Step(const AdjustWrapper* adjust, Analytics* analytics);
    bool Sent() const { return _sent; }

private:
    bool _sent = false;
};

}  // namespace Ostrel::HyperCasual
