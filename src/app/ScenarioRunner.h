#pragma once
// Runs a scenario script against the real game, headless. Exit codes: 0 every expectation
// held; 1 one failed ("line N: expected ..., got ..."); 2 the script is malformed or missing.

#include <ostream>
#include <string>

#include "app/GameHost.h"

namespace kb::app {

struct RunnerOptions {
  HostOptions host;
  std::string defaultScene;  // `start` without a name starts here (build position 0 when empty)
};

int RunScenarioFile(const std::string& path, const RunnerOptions& options, std::ostream& out, std::ostream& err);
int RunScenarioText(const std::string& text, const RunnerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kb::app
