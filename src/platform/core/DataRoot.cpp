#include "platform/core/DataRoot.h"

#include <filesystem>

namespace kb {

namespace fs = std::filesystem;

std::string GameDataRoot() {
  std::error_code error;
  // The binary's own path, not the working folder's: a menu entry starts the game anywhere.
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    fs::path installed = (executable.parent_path() / KB_INSTALLED_DATA_DIR).lexically_normal();
    if (fs::exists(installed / "build.json", error)) return installed.string();
  }
  return KB_SOURCE_DATA_DIR;
}

}  // namespace kb
