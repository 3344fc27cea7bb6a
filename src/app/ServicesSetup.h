#pragma once
// The ad network a host's options ask for: "scripted", "local", or "fill=F,latency=S,watch=S"
// (the local network with those settings over the build's). A bad setting is logged and the
// build's settings are used.

#include <memory>

#include "platform/services/AdNetwork.h"

namespace kb::app {

struct HostOptions;
std::unique_ptr<AdNetwork> MakeAdNetwork(const HostOptions& options);

}  // namespace kb::app
