#pragma once
// Whether the machine can reach a network at all: the desktop stand-in for a phone's
// "on mobile data or a local network" check. It says nothing about a given host.

#include <set>
#include <string>
#include <string_view>

namespace kb::Net {

// True when a non-loopback interface is up and a route leads through it; always
// false while the machine is forced offline.
bool IsReachable();

// The --offline option: pretend the machine has no network.
void SetForcedOffline(bool offline);
bool IsForcedOffline();

// Whether a routing table in the form of /proc/net/route (IPv4) or
// /proc/net/ipv6_route (IPv6) has a route through one of the given interfaces.
// Link-local and multicast IPv6 routes exist on every interface that is merely up,
// so they do not count.
bool Ipv4RoutesUse(std::string_view table, const std::set<std::string>& interfaces);
bool Ipv6RoutesUse(std::string_view table, const std::set<std::string>& interfaces);

}  // namespace kb::Net
