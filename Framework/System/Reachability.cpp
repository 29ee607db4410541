/*
 * Answers from the system's own interface list, without sending anything, and stops at the first
 * entry that qualifies.
 */
#include "Framework/System/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Ostrel::HyperCasual {

bool Reachability::IsInternetReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        // An interface may be listed without an address, and reading its family would then
        // dereference null.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    // The loop ends through its condition, not a return, so the list is freed on a match too.
    freeifaddrs(interfaces);
    return reachable;
}

}  // namespace Ostrel::HyperCasual
