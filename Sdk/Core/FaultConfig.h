#pragma once

namespace Sdk {

// Faults to inject into the stand-in SDKs, all off by default.
struct FaultConfig {
    bool adSdkNeverInitializes = false;          // InitializeSdk never completes
    bool fullScreenAdNeverReportsClose = false;  // a closed full-screen ad sends no hidden event
    bool analyticsThrows = false;                // LogEvent and SetUserProperty throw
    bool noCountryCode = false;                  // GetSdkConfiguration throws
};

}  // namespace Sdk
