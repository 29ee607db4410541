#pragma once

#include <memory>
#include <optional>

#include "Framework/Analytics/Analytics.h"
#include "Framework/Util/SdkBoundary.h"
#include "Sdk/Analytics/AnalyticsSdk.h"
#include "Sdk/Analytics/DependencyStatus.h"

namespace Sdk {
class Runtime;
class MainThread;
}  // namespace Sdk

namespace Ostrel::HyperCasual {

// The analytics back end as Analytics sees it. Sends never throw: a failure is logged.
class IFirebaseWrapper {
public:
    virtual ~IFirebaseWrapper() = default;

    // The back end is getting ready: Analytics holds its queue until this is false.
    virtual bool Initializing() const = 0;
    // The back end can be used; when false once Initializing is over, events go elsewhere only.
    virtual bool Ready() const = 0;
    virtual void SendEvent(const Analytics::Event& event) = 0;
    virtual void SendUserProperty(const Analytics::UserProperty& data) = 0;
};

// The layer over the analytics SDK. It starts the SDK's dependency check when made; the check
// ends on the main thread (a later Runtime::Pump), and only a check that reports "available"
// makes it Ready. A dummy wrapper (the user is in China) never touches the SDK: it is neither
// initializing nor ready. Whatever the SDK throws is logged and the event or property dropped.
class FirebaseWrapper : public IFirebaseWrapper {
public:
    // The runtime must outlive the wrapper; the check's completion is safe after either is gone.
    FirebaseWrapper(bool isDummy, Sdk::Runtime& sdk);
    FirebaseWrapper(const FirebaseWrapper&) = delete;
    FirebaseWrapper& operator=(const FirebaseWrapper&) = delete;

    bool Initializing() const override { return _initializing; }
    bool Ready() const override { return _ready; }
    void SendEvent(const Analytics::Event& event) override;
    void SendUserProperty(const Analytics::UserProperty& data) override;

private:
    struct Alive {
        FirebaseWrapper* wrapper;
    };
    void OnDependenciesChecked(Sdk::Analytics::DependencyStatus status);
    // The SDK's parameter for ours; none for a parameter without a name.
    static std::optional<Sdk::Analytics::Parameter> CreateFirebaseParameter(const Analytics::Param& param);

    Sdk::Analytics::AnalyticsSdk& _sdk;
    const Sdk::MainThread& _mainThread;
    SdkBoundary _boundary;
    bool _initializing = false;
    bool _ready = false;
    // The check's completion reaches the wrapper through this, and finds nothing once it is gone.
    std::shared_ptr<Alive> _alive;
};

}  // namespace Ostrel::HyperCasual
