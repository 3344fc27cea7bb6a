/*
 * Turns script text into numbered lists of words, one list for each line that has any. Blanks,
 * comments and quotes are resolved here, so later code sees plain words.
 */
#include "app/ScenarioScript.h"

#include <sstream>

namespace kb::app {

namespace {

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Reached only where a word would begin: `a #b` gives one word, while `a#b` keeps its `#`.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size()) {
          char e = line[i++];
          word += e == 'n' ? '\n' : e;  // \" \\ and \n
          continue;
        }
        word += d;
      }
      if (!closed) return error = "a quoted text is not closed", false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // Pushed even when empty, so `""` counts as an argument.
    words.push_back(word);
  }
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the numbers in messages match the script as written.
    ++number;
    ScriptLine line{number, {}};
    std::string why;
    if (!SplitWords(raw, line.words, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace kb::app
