#pragma once

namespace Sdk {

// The phone the stand-in SDKs run on.
struct DeviceConfig {
    // false: the device is offline whatever the machine's network, so that the framework's
    // no-connection paths can be seen and tested; true: the machine's own network decides.
    bool networkReachable = true;
};

}  // namespace Sdk
