#pragma once
// Where the game's own data is (build list, scenes, templates, build settings): an installed
// game keeps it in the data folder installed beside its binary; a game run from its build
// folder reads the source tree it was built from, so edits to data/ show at once.

#include <string>

namespace kb {

std::string GameDataRoot();

}  // namespace kb
