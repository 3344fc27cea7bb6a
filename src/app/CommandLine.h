#pragma once

namespace kb::app {

// The kerbside command line; returns the process exit code.
int Main(int argc, char** argv);

}  // namespace kb::app
