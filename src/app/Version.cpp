// Keeps the game library non-empty even in a build with no game folders yet.
namespace kb::app {
const char* VersionText() { return KB_VERSION; }
}  // namespace kb::app
