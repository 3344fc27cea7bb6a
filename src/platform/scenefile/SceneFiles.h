#pragma once
// Scenes and templates from JSON files under the data root:
//   <root>/build.json             {"scenes": ["Boot", "MenuScene", ...], "layers": {"8": "Player"}}
//   <root>/scenes/<Name>.json     {"objects": [ ...object... ]}
//   <root>/templates/<Name>.json  {"object": { ...object... }}
// An object: {"name", "tag", "layer", "active", "id", "position": [x,y,z],
//   "rotation": [pitch, heading, roll], "scale", "rect": {...}, "template": "Name",
//   "components": [{"type": "X", "enabled": true, field: value, ...}], "children": [...]}.
// References name objects by path from the root ("Canvas/Bar"), by "#id", or relative to the
// object that carries the component ("." itself, "./Child"). A file with any fault loads
// nothing; each fault is reported with the file, the JSON position and the reason.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"

namespace kb {

struct BuildSettings {
  std::vector<std::string> scenes;
};

// Reads <root>/build.json; false and `error` when it is missing or malformed.
bool LoadBuildSettings(const std::string& dataRoot, BuildSettings& out, std::string& error);

class JsonSceneSource : public SceneSource {
 public:
  explicit JsonSceneSource(std::string dataRoot) : JsonSceneSource(std::vector<std::string>{std::move(dataRoot)}) {}
  // Several roots: each scene or template is taken from the first root that has it (test
  // fixtures first, then the game's own data).
  explicit JsonSceneSource(std::vector<std::string> dataRoots);
  ~JsonSceneSource() override;

  std::unique_ptr<PendingScene> Open(const std::string& sceneName) override;
  std::unique_ptr<GameObject> BuildTemplate(const std::string& templateName) override;

  // Builds every named scene and every template under the root; one line per fault.
  std::vector<std::string> Validate(const std::vector<std::string>& sceneNames);

  const std::string& dataRoot() const { return roots_.front(); }

 private:
  struct Impl;
  std::string Locate(const std::string& folder, const std::string& name) const;
  std::vector<std::string> roots_;
  std::unique_ptr<Impl> impl_;
};

// A scene from JSON text, for tests and tools; `label` names it in error messages.
std::unique_ptr<PendingScene> PendingSceneFromText(const std::string& text, const std::string& label,
                                                   SceneSource* templates = nullptr);

}  // namespace kb
