#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Framework/AbTests/AbTestEntry.h"

namespace Ostrel::HyperCasual {

class Analytics;

// What the debug menu and the frame-rate overlay read and switch, answered by the service that
// opens them (the system service).
class IDebugHost {
public:
    virtual void SetEnableFpsView(bool enabled) = 0;
    virtual void SetEnableLevelMoveDebug(bool enabled) = 0;
    virtual void ShowMediationDebugger() = 0;
    // Null until the service has started.
    virtual Analytics* GetAnalytics() const = 0;
    virtual std::int32_t BuildVersion() const = 0;
    // The rendering density in effect.
    virtual float ScreenDpi() const = 0;
    // The product's A/B tests, by slot, and the group drawn for one of them.
    virtual const AbTestEntries& DeclaredAbTests() const = 0;
    virtual bool TryGetTestGroupStringValue(std::string& value, std::int32_t index, std::string_view prefix) const = 0;

protected:
    ~IDebugHost() = default;
};

}  // namespace Ostrel::HyperCasual
