#pragma once
// Moving a damaged database out of the way without destroying it: the player's progress
// may still be recoverable by hand, so the bytes are kept under a name no other file has.

#include <ctime>
#include <filesystem>
#include <optional>

namespace kb {

// Renames `file` and its -wal and -shm companions to `<file>.corrupt-YYYYmmdd-HHMMSS`
// (UTC of `when`), adding -1, -2, ... when that name is taken, so nothing existing is
// overwritten. Returns the new name of `file`, or nothing when it could not be moved.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file, std::time_t when);

}  // namespace kb
