#include <string>

#include "Engine/Storage/FileIO.h"
#include "Framework/Device/Reachability.h"

namespace Ostrel::HyperCasual {

namespace {

// The routing tables are small; a file larger than this is not one.
constexpr std::size_t MaxTableBytes = 1 << 20;

std::string ReadTable(const char* path) { return Engine::ReadTextFile(path, MaxTableBytes).value_or(std::string()); }

}  // namespace

bool Reachability::DeviceHasNetwork() {
    return HasDefaultRoute(ReadTable("/proc/net/route"), ReadTable("/proc/net/ipv6_route"));
}

}  // namespace Ostrel::HyperCasual
