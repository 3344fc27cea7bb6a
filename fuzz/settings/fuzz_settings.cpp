// Whatever bytes are found as the settings file, the store must open: an intact file is
// used, a damaged one moved aside and a fresh store begun. Reads return values or defaults
// and a write afterwards is kept. The scratch directory is on /dev/shm where there is one,
// since the store syncs every write.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path& Scratch() {
  static fs::path dir;
  return dir;
}

void RemoveScratch() {
  std::error_code ignored;
  fs::remove_all(Scratch(), ignored);
}

void Empty(const fs::path& dir) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored)) fs::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every refused input logs why; KB_FUZZ_LOG=1 shows it when one input is run again.
  kb::Log::SetEnabled(std::getenv("KB_FUZZ_LOG") != nullptr);
  std::error_code error;
  const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "kb-fuzz-settings-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  Scratch() = pattern;
  std::atexit(RemoveScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = Scratch();
  Empty(dir);
  std::ofstream(dir / kb::SettingsStore::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto store = kb::SettingsStore::Open(dir.string(), [] { return std::time_t{1704164645}; });
  for (const auto& entry : store->All()) {
    store->GetInt(entry.key);
    store->GetFloat(entry.key);
    store->GetString(entry.key);
  }
  store->HasKey("TotalCoins");
  if (!store->SetInt("TotalCoins", 1700) || store->GetInt("TotalCoins") != 1700) __builtin_trap();
  store.reset();
  kb::Log::ClearHistory();
  return 0;
}
