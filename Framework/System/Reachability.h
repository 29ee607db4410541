#pragma once

namespace Ostrel::HyperCasual {

// The device's network reachability, as a phone's platform reports it: whether a network of any
// kind (wired, Wi-Fi, mobile data) is connected. It says nothing of whether a server answers;
// it is the cheap check that keeps the framework from asking for what cannot arrive.
class Reachability {
public:
    // Some network interface other than loopback is up and running with an address.
    static bool IsInternetReachable();
};

}  // namespace Ostrel::HyperCasual
