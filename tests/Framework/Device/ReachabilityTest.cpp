/*
 * Feeds routing tables as text, in the layout Linux gives them under /proc/net, to the route check
 * and compares its verdict. One usable default route in either table is enough. The last test goes
 * through the configuration instead, which can declare the device offline.
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/Device/Reachability.h"
#include "Sdk/Runtime/SdkConfig.h"

namespace {

using Ostrel::HyperCasual::Reachability;

constexpr const char* Ipv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A machine's own subnet, without a way out.
constexpr const char* Ipv4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// Destination and mask are both zero, which matches every address. Flags 0003 are up (1) plus
// gateway (2).
constexpr const char* Ipv4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
// Here a zero destination with prefix length 00 makes the default route; the flags are the last
// number before the interface.
constexpr const char* Ipv6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
    "00000400 00000003 00000000 00000003     eth0\n";
// The kernel's own catch-all on loopback: a default route that rejects everything.
constexpr const char* Ipv6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";
// The prefix length is hexadecimal: 40 is 64 bits, so this is a subnet.
constexpr const char* Ipv6Subnet =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000100 00000002 00000000 00000001     eth0\n";

// The near misses each break one condition: flags 0002 lack the up bit, lo is loopback, and mask
// 000000FF is not zero.
TEST(ReachabilityTest, OnlyADefaultRouteThroughARealInterfaceCounts) {
    struct Case {
        const char* name;
        std::string ipv4;
        std::string ipv6;
        bool reachable;
    };
    // A std::string, because two character pointers cannot be joined with +.
    const std::string header = Ipv4Header;
    for (const Case& c : {
             Case{"ipv4 default route", header + Ipv4Subnet + Ipv4Default, Ipv6LoopbackReject, true},
             Case{"ipv6 default route only", header + Ipv4Subnet, std::string(Ipv6Subnet) + Ipv6Default, true},
             Case{"a subnet but no way out", header + Ipv4Subnet, std::string(Ipv6Subnet) + Ipv6LoopbackReject, false},
             Case{"a default route that is down", header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\n", "",
                  false},
             Case{"a default route on loopback", header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\n", "",
                  false},
             Case{"a default gateway with a mask is no default route",
                  header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t000000FF\n", "", false},
             Case{"no tables", "", "", false},
             Case{"nonsense", "eth0 zz\n\n\t\t\n", "00 00\n", false},
         }) {
        EXPECT_EQ(Reachability::HasDefaultRoute(c.ipv4, c.ipv6), c.reachable) << c.name;
    }
}

TEST(ReachabilityTest, TheStandInsConfigurationCanTakeTheDeviceOffline) {
    Sdk::SdkConfig offline;
    offline.device.networkReachable = false;
    // Must be false whatever routes the test machine has.
    EXPECT_FALSE(Reachability::IsInternetReachable(offline));
}

}  // namespace
