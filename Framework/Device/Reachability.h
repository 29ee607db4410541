#pragma once

#include <string_view>

namespace Sdk {
struct SdkConfig;
}

namespace Ostrel::HyperCasual {

// The device's network reachability, as a phone's platform reports it: whether a network of any
// kind (wired, Wi-Fi, mobile data) is connected. It says nothing of whether a server answers;
// it is the cheap check that keeps the framework from asking for what cannot arrive.
class Reachability {
public:
    // The device has a network: the SDK stand-ins' device.networkReachable, which a test can turn
    // off and on during play (Sdk::Runtime::SetNetworkReachable), so that what happens without a
    // network can be seen and tested on any machine. A run the player watches follows the
    // machine's own network into it (SdkPump::FollowMachineNetwork, with DeviceHasNetwork);
    // headless runs never read the machine's routes.
    static bool IsInternetReachable(const Sdk::SdkConfig& sdks);

    // Whether the routing tables' texts, as the kernel writes those files, hold a usable default
    // route through an interface other than loopback.
    static bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

    // What the platform says: the kernel's routing tables on the desktop (Desktop/DeviceNetwork.cpp:
    // a network interface other than loopback has a default route, IPv4 or IPv6, as
    // /proc/net/route and /proc/net/ipv6_route show; an interface with an address but no way out,
    // such as a machine's private bridge, does not count), the browser's online state in a browser
    // (Web/DeviceNetwork.cpp).
    static bool DeviceHasNetwork();
};

}  // namespace Ostrel::HyperCasual
