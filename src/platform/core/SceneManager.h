#pragma once
// Scene loading by name or build position, in the background with a progress value,
// replacing the current scene. Objects marked to survive move to a process-lifetime scene.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kb {

// A background load. progress runs 0..0.9 while the objects are built and is 1 once the
// scene has replaced the current one.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneSystem;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

// A scene being built from its file, a few objects per frame. Nothing of it is alive
// (no Awake) until it is taken.
class PendingScene {
 public:
  virtual ~PendingScene() = default;
  // Builds up to `budget` more objects; false once it failed (see error()).
  virtual bool Advance(int budget) = 0;
  virtual bool built() const = 0;
  virtual float fraction() const = 0;  // 0..1 of the objects built
  virtual const std::string& error() const = 0;
  virtual std::vector<std::unique_ptr<GameObject>> TakeRoots() = 0;
};

// Where scenes and templates come from (the scene files, in the shipped game).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual std::unique_ptr<PendingScene> Open(const std::string& sceneName) = 0;
  // A new object tree from a template, not yet in any scene; nullptr (and a logged error)
  // when the template is missing or malformed.
  virtual std::unique_ptr<GameObject> BuildTemplate(const std::string& templateName) = 0;
};

// The engine's scene state (one per engine).
class SceneSystem {
 public:
  explicit SceneSystem(Engine& engine);
  ~SceneSystem();

  void SetSource(std::unique_ptr<SceneSource> source);
  SceneSource* source() const { return source_.get(); }
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  int BuildIndexOf(const std::string& name) const;

  Scene& active() { return *active_; }
  Scene& survivors() { return *survivors_; }

  // Loads at the start of the next frame, all at once.
  void Load(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
  bool loading() const { return request_ != nullptr; }
  // Objects built per frame by a background load.
  void SetObjectsPerFrame(int n) { objectsPerFrame_ = n; }

  // Builds a template into the active scene (under `parent` when given) and brings it to life.
  GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
  GameObject* Add(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
  void DontDestroyOnLoad(GameObject* object);

  // Called for each scene that replaced the current one, after its objects woke.
  int AddLoadedListener(std::function<void(Scene&)> listener);
  void RemoveLoadedListener(int id);

  // Frame start: advances a running load and swaps scenes when it is ready.
  void Advance();
  // Tears down every scene, survivors included (engine shutdown).
  void UnloadAll();

 private:
  struct Request;
  void Swap(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
  void UnloadScene(Scene& scene);

  Engine& engine_;
  std::unique_ptr<SceneSource> source_;
  std::vector<std::string> buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Request> request_;
  int objectsPerFrame_ = 150;
  int nextListener_ = 1;
  std::vector<std::pair<int, std::function<void(Scene&)>>> listeners_;
};

// The game's view of scene loading, on the running engine.
class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
  static std::string NameOfBuildIndex(int buildIndex);
};

// Builds a template and brings it to life in the active scene.
GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
void DontDestroyOnLoad(GameObject* object);
// Deferred to the end of the frame; the object reads as destroyed at once.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace kb
