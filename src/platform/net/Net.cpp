/*
 * Judges from the system's own tables whether a usable network interface has a route, without
 * sending anything. IsReachable obeys the forced-offline switch first, then gathers the interfaces
 * and looks for them in the IPv4 and, if needed, the IPv6 routes. True means a route exists, not
 * that a server answers.
 */
#include "platform/net/Net.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <vector>

namespace kb::Net {
namespace {

// Atomic, so one thread can flip it while another asks.
std::atomic<bool> forcedOffline{false};

std::vector<std::string> Fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

// Names of interfaces that are up, running, not loopback and carry an IP address.
std::set<std::string> UsableInterfaces() {
  std::set<std::string> names;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return names;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // Interfaces without an address are listed with a null pointer here.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = entry->ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
    names.insert(entry->ifa_name);
  }
  freeifaddrs(list);
  return names;
}

std::string ReadFile(const char* path) {
  // A file that cannot be opened yields an empty string, which the route checks read as no routes.
  std::ifstream in(path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool IsLinkLocalOrMulticast(const std::string& ipv6Destination) {
  // The table writes addresses as plain hex without colons, so a text prefix is enough.
  return ipv6Destination.rfind("fe80", 0) == 0 || ipv6Destination.rfind("ff", 0) == 0;
}

}  // namespace

bool Ipv4RoutesUse(std::string_view table, const std::set<std::string>& interfaces) {
  std::istringstream in{std::string(table)};
  std::string line;
  std::getline(in, line);  // column titles
  while (std::getline(in, line)) {
    const auto fields = Fields(line);
    // The interface is the first column, and a route to any destination counts, not just a default
    // one.
    if (!fields.empty() && interfaces.count(fields[0]) != 0) return true;
  }
  return false;
}

bool Ipv6RoutesUse(std::string_view table, const std::set<std::string>& interfaces) {
  constexpr size_t kDestination = 0;
  constexpr size_t kInterface = 9;
  std::istringstream in{std::string(table)};
  for (std::string line; std::getline(in, line);) {
    const auto fields = Fields(line);
    // Index 9 needs ten fields; shorter lines are passed over.
    if (fields.size() <= kInterface) continue;
    if (IsLinkLocalOrMulticast(fields[kDestination])) continue;
    if (interfaces.count(fields[kInterface]) != 0) return true;
  }
  return false;
}

bool IsReachable() {
  if (forcedOffline) return false;
  const auto interfaces = UsableInterfaces();
  if (interfaces.empty()) return false;
  return Ipv4RoutesUse(ReadFile("/proc/net/route"), interfaces) ||
         Ipv6RoutesUse(ReadFile("/proc/net/ipv6_route"), interfaces);
}

void SetForcedOffline(bool offline) { forcedOffline = offline; }

bool IsForcedOffline() { return forcedOffline; }

}  // namespace kb::Net
