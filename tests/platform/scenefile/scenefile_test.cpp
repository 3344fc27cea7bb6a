/*
 * Turns small scene texts into GameObjects and checks the fields, references and operations that
 * come out, or the exact fault when a text is refused. Two component types are registered here
 * under the names the texts use, and the registry links those names to members. Load builds a
 * scene straight from text, while the last test goes through an Engine to see what a failed load
 * does to the running scene. Registration happens at namespace scope, before the tests run.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/scenefile/OperationRef.h"
#include "platform/scenefile/Registry.h"
#include "platform/scenefile/SceneFiles.h"

namespace kb {
namespace {

enum class Mode { Up = 0, Down = 1 };
// Its constructor does the work, so the variable is not referred to again. The numbers must agree
// with the enumerators, because the text holds names such as "Down" and the field stores the
// value.
[[maybe_unused]] RegisterEnum<Mode> kModeNames("Mode", {{"Up", 0}, {"Down", 1}});

// Has one member for each kind of value the loader is tested on, plus operations that return
// nothing, return a result, or belong to the class.
class Widget : public Component {
 public:
  int count = 0;
  float speed = 1;
  std::string label;
  Mode mode = Mode::Up;
  Vector3 offset;
  // The raw pointers below do not own what they point at. The objects belong to the list of roots,
  // which must outlive their use.
  GameObject* target = nullptr;
  Widget* peer = nullptr;
  std::vector<GameObject*> parts;
  std::vector<int> levels;
  OperationRef onClick;
  // Not registered as a field, so scene text cannot set it and a value here proves that Press ran.
  std::string lastArg;
  void Press(std::string arg) { lastArg = arg; }
  std::string Count() { return std::to_string(++count); }
  // Shared by all widgets and kept between tests, so a test that counts with it resets it first.
  static inline int total = 0;
  static void AddToTotal(int amount) { total += amount; }
};

// The strings are the keys accepted in scene text; a key that is not registered is refused as an
// unknown field.
KB_REGISTER_COMPONENT(Widget) {
  r.Field("count", &Widget::count)
      .Field("speed", &Widget::speed)
      .Field("label", &Widget::label)
      .Field("mode", &Widget::mode)
      .Field("offset", &Widget::offset)
      .Field("target", &Widget::target)
      .Field("peer", &Widget::peer)
      .Field("parts", &Widget::parts)
      .Field("levels", &Widget::levels)
      .Field("onClick", &Widget::onClick)
      .Operation("Press", &Widget::Press)
      .Operation("Count", &Widget::Count)
      .Operation("AddToTotal", &Widget::AddToTotal);
}

// Builds a scene from text and reports the first fault ("" when it loaded).
std::string Load(const std::string& text, std::vector<std::unique_ptr<GameObject>>* roots = nullptr) {
  // The large argument lets a single Advance call settle the whole load, so false means a fault
  // whose text is in error().
  auto pending = PendingSceneFromText(text, "test.json");
  if (!pending->Advance(1 << 30)) return pending->error();
  // Ownership of the built objects moves to the caller, who must keep the list alive while using
  // pointers into it.
  if (roots) *roots = pending->TakeRoots();
  return "";
}

// Operations are called with their argument as text, whatever the signature behind them. A result
// is dropped, and a static operation still takes a component it does not use. Here "40" and "-15"
// add up to 25, and "many" is refused with a reason before the total changes.
TEST(SceneFile, OperationsWithAResultOrClassWideAreCalledByName) {
  const ComponentType* type = Registry::Get().Find("Widget");
  ASSERT_NE(type, nullptr);
  Widget w;
  std::string why;
  const OperationInfo* count = type->FindOperation("Count");
  ASSERT_NE(count, nullptr);
  EXPECT_FALSE(count->takesArgument);
  EXPECT_TRUE(count->call(w, "", why));
  EXPECT_EQ(w.count, 1);
  const OperationInfo* add = type->FindOperation("AddToTotal");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->takesArgument);
  Widget::total = 0;
  EXPECT_TRUE(add->call(w, "40", why));
  EXPECT_TRUE(add->call(w, "-15", why));
  EXPECT_EQ(Widget::total, 25);
  EXPECT_FALSE(add->call(w, "many", why));
  EXPECT_EQ(why, "\"many\" is not a int");
  EXPECT_EQ(Widget::total, 25);
}

// A refers to B and C, which come later in the text, so references can be resolved only after the
// objects exist. A path, an "#id" and a plain name are all tried, and C is found although it is
// inactive.
TEST(SceneFile, FieldsAndReferencesResolve) {
  std::vector<std::unique_ptr<GameObject>> roots;
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "A", "position": [1, 2, 3], "components": [
      {"type": "Widget", "count": 3, "speed": 2.5, "label": "hi", "mode": "Down", "offset": [0, 1, 0],
       "target": "B/C", "peer": "B", "parts": ["A", "#c"], "levels": [2, 5],
       "onClick": {"target": "B", "component": "Widget", "operation": "Press", "arg": "$name"}}]},
    {"name": "B", "components": [{"type": "Widget"}], "children": [{"name": "C", "id": "c", "active": false}]}
  ]})",
                 &roots),
            "");
  ASSERT_EQ(roots.size(), 2u);
  auto* w = roots[0]->GetComponent<Widget>();
  EXPECT_EQ(w->count, 3);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->mode, Mode::Down);
  EXPECT_EQ(w->target->name(), "C");
  // The text names an object, and the field's type picks the component on it.
  EXPECT_EQ(w->peer, roots[1]->GetComponent<Widget>());
  ASSERT_EQ(w->parts.size(), 2u);
  EXPECT_EQ(w->parts[1]->name(), "C");
  EXPECT_EQ(FieldTraits<std::vector<int>>::Text(w->levels), "2_5");
  EXPECT_EQ(roots[0]->transform().localPosition(), Vector3(1, 2, 3));
  // "$name" became the name of the object holding the field, A, and not that of the target B.
  // Invoke then runs Press on B's Widget with that argument.
  EXPECT_EQ(w->onClick.arg, "A");
  EXPECT_TRUE(w->onClick.Invoke());
  EXPECT_EQ(roots[1]->GetComponent<Widget>()->lastArg, "A");
}

// Holds its references by handles.
class Watcher : public Component {
 public:
  // The text names an object for both handles. A Transform handle gets that object's transform, a
  // Widget handle its Widget.
  Handle<Transform> follows;
  Handle<Widget> buddy;
};

KB_REGISTER_COMPONENT(Watcher) { r.Field("follows", &Watcher::follows).Field("buddy", &Watcher::buddy); }

TEST(SceneFile, HandlesLoadLikeReferencesAndShowNullOnceTheirObjectGoes) {
  std::vector<std::unique_ptr<GameObject>> roots;
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Watcher", "follows": "B", "buddy": "B"}]},
    {"name": "B", "components": [{"type": "Widget"}]}
  ]})",
                 &roots),
            "");
  auto* w = roots[0]->GetComponent<Watcher>();
  EXPECT_EQ(w->follows, &roots[1]->transform());
  EXPECT_EQ(w->buddy, roots[1]->GetComponent<Widget>());
  const ComponentType* type = Registry::Get().TypeOf(*w);
  const FieldInfo* follows = type->FindField("follows");
  EXPECT_EQ(follows->typeName, "reference");
  EXPECT_EQ(follows->text(*w), "B");
  EXPECT_EQ(follows->object(*w), roots[1].get());
  // Destroys B but leaves an empty slot in the list. The handles must now read as null, where a
  // raw pointer would still hold the address of the freed object.
  roots[1].reset();
  EXPECT_EQ(follows->text(*w), "null");
  EXPECT_EQ(follows->object(*w), nullptr);
  EXPECT_EQ(type->FindField("buddy")->text(*w), "null");

  // A exists but carries only a Watcher, so the reference is refused at load time instead of being
  // left null.
  EXPECT_EQ(Load(R"({"objects": [{"name": "A", "components": [{"type": "Watcher", "buddy": "A"}]}]})"),
            "test.json: /objects/0/components/0/buddy: object \"A\" has no Widget");
}

TEST(SceneFile, FaultsAreRefusedWithPositionAndReason) {
  struct Case {
    const char* text;
    // Looked for as a part of the error, so a row may leave out the file name or the variable tail
    // of a parser message. The position is the path of keys and indexes to the faulty value; text
    // that does not parse has no such place and reports "/".
    const char* expected;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget"}]}]})",
       "test.json: /objects/0/components/0/type: unknown component \"Gadget\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "colour": 1}]}]})",
       "test.json: /objects/0/components/0/colour: unknown field \"colour\" of Widget"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "count": "three"}]}]})",
       "test.json: /objects/0/components/0/count: expected an int, got \"three\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "count": 1.5}]}]})",
       "/objects/0/components/0/count: expected an int, got 1.5"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "target": "Nowhere/X"}]}]})",
       "/objects/0/components/0/target: dangling reference: no object at path \"Nowhere/X\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "peer": "B"}]}, {"name": "B"}]})",
       "/objects/0/components/0/peer: object \"B\" has no Widget"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "mode": "Sideways"}]}]})",
       "/objects/0/components/0/mode: expected one of the names of Mode, got \"Sideways\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Widget",
          "onClick": {"component": "Widget", "operation": "Fly"}}]}]})",
       "/objects/0/components/0/onClick: expected an operation of Widget, not \"Fly\""},
      {R"({"objects": [{"name": "A", "children": [{"nam": "B"}]}]})", "/objects/0/children/0/nam: unknown key"},
      {R"({"objects": [{"name": "A",}]})", "test.json: /: bad JSON at byte"},
      {R"({"objects": [{"name": "A", "position": [1e99999, 0, 0]}]})", "test.json: /: bad JSON: "},
  };
  for (auto& c : cases) {
    std::string error = Load(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.text;
  }
}

TEST(SceneFile, AFaultyFileLoadsNothingAndTheCurrentSceneStays) {
  Engine engine;
  // Hands out the same faulty text whatever scene is asked for. It names no template, so
  // BuildTemplate can return null.
  struct TextSource : SceneSource {
    std::unique_ptr<PendingScene> Open(const std::string&) override {
      return PendingSceneFromText(R"({"objects": [{"name": "A", "components": [{"type": "Widget", "count": "x"}]}]})",
                                  "bad.json");
    }
    std::unique_ptr<GameObject> BuildTemplate(const std::string&) override { return nullptr; }
  };
  engine.scenes().SetSource(std::make_unique<TextSource>());
  engine.scenes().SetBuildList({"Bad"});
  // Put in the current scene before the load, to show afterwards that the failure replaced
  // nothing.
  engine.scenes().Add(std::make_unique<GameObject>("Keep"));
  auto op = SceneManager::LoadSceneAsync("Bad");
  // A single step is enough for the load to run and fail.
  engine.Step();
  EXPECT_TRUE(op->failed());
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  EXPECT_TRUE(Log::HistoryContains("bad.json: /objects/0/components/0/count"));
}

}  // namespace
}  // namespace kb
