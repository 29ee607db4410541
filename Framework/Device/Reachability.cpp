#include "Framework/Device/Reachability.h"

#include <charconv>
#include <string>
#include <vector>

#include "Sdk/Runtime/SdkConfig.h"

namespace Ostrel::HyperCasual {

namespace {

// Route flags of the kernel's tables (linux/route.h, linux/ipv6_route.h).
constexpr unsigned RouteUp = 0x0001;
constexpr unsigned RouteReject = 0x0200;

// The whitespace-separated fields of one line.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

bool ParseHex(std::string_view text, unsigned& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return error == std::errc{} && end == text.data() + text.size();
}

bool AllZeros(std::string_view text) { return !text.empty() && text.find_first_not_of('0') == std::string_view::npos; }

// A default route that carries traffic: up, not a reject route, on an interface other than
// loopback.
bool Usable(std::string_view interface, std::string_view flagsText) {
    unsigned flags = 0;
    if (interface.empty() || interface == "lo" || !ParseHex(flagsText, flags)) return false;
    return (flags & RouteUp) && !(flags & RouteReject);
}

template <class Line>
bool AnyLine(std::string_view text, Line line) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (line(Fields(text.substr(start, end - start)))) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool Reachability::HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    // "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", a header line first.
    const bool ipv4 = AnyLine(ipv4Routes, [](const std::vector<std::string_view>& f) {
        return f.size() >= 8 && f[1] != "Destination" && AllZeros(f[1]) && AllZeros(f[7]) && Usable(f[0], f[3]);
    });
    if (ipv4) return true;
    // "destination prefix-length source prefix-length next-hop metric refcount use flags iface".
    return AnyLine(ipv6Routes, [](const std::vector<std::string_view>& f) {
        return f.size() >= 10 && f[0].size() == 32 && AllZeros(f[0]) && AllZeros(f[1]) && Usable(f[9], f[8]);
    });
}

bool Reachability::IsInternetReachable(const Sdk::SdkConfig& sdks) { return sdks.device.networkReachable; }

}  // namespace Ostrel::HyperCasual
