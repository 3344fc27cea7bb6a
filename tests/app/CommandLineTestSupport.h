#pragma once
// Runs the kerbside executable as a player or a script would and collects what it prints.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace kbtest {

// Standard output and standard error of `command`, with its exit code in `code` (-1 when it
// did not exit by itself).
inline std::string Output(const std::string& command, int& code) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  int status = pclose(pipe);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace kbtest
