#pragma once
// A scenario script: one command a line, `#` starts a comment, texts with blanks in double
// quotes (with \" and \n inside).

#include <string>
#include <vector>

namespace kb::app {

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

// False with `error` ("line N: ...") when a quote is left open.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);

}  // namespace kb::app
