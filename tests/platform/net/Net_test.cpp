/*
 * Checks two questions about connectivity: whether a routing table, given as text, has a usable
 * route through a named interface, and whether the forced-offline switch overrides reachability.
 * The tables are fixed strings, so the result does not depend on the routes of the machine running
 * the test.
 */
#include "platform/net/Net.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

constexpr const char* kIpv4Table =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";

constexpr const char* kIpv6LinkLocalOnly =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000100 00000002 00000000 00000001     eth0\n"
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000000 00000002 00000000 80200001       lo\n";

constexpr const char* kIpv6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
    "00000400 00000002 00000000 00000003     eth0\n";

TEST(NetTest, RouteTablesCountOnlyRoutesThroughUsableInterfaces) {
  EXPECT_TRUE(Net::Ipv4RoutesUse(kIpv4Table, {"eth0"}));
  EXPECT_FALSE(Net::Ipv4RoutesUse(kIpv4Table, {"wlan0"}));
  EXPECT_FALSE(Net::Ipv4RoutesUse("Iface\tDestination\n", {"Iface"}));  // the title line is no route
  EXPECT_FALSE(Net::Ipv4RoutesUse("", {"eth0"}));

  // Having an fe80 route on eth0 is not enough; the default route in the next table is.
  EXPECT_FALSE(Net::Ipv6RoutesUse(kIpv6LinkLocalOnly, {"eth0"}));
  EXPECT_TRUE(Net::Ipv6RoutesUse(kIpv6Default, {"eth0"}));
  EXPECT_FALSE(Net::Ipv6RoutesUse(kIpv6Default, {"wlan0"}));
}

TEST(NetTest, ForcedOfflineIsNeverReachable) {
  Net::SetForcedOffline(true);
  EXPECT_TRUE(Net::IsForcedOffline());
  EXPECT_FALSE(Net::IsReachable());
  // The switch outlives this test, so it must be turned off again for later tests in the process.
  Net::SetForcedOffline(false);
  EXPECT_FALSE(Net::IsForcedOffline());
}

}  // namespace
}  // namespace kb
