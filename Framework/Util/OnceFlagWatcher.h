#pragma once

#include "Framework/Util/FlagWatcher.h"

namespace Ostrel {

// A flag watcher that reports the first rising edge and nothing after it. Once it has fired it
// reads false whatever it watches; neither Init nor SetValue arms it again.
class OnceFlagWatcher : public FlagWatcher {
public:
    OnceFlagWatcher();

    void Watch(bool newFlag) override;

private:
    bool _onceFlagged = false;
};

}  // namespace Ostrel
