/*
 * Turns JSON scene and template texts into trees of GameObjects, and checks such files without
 * keeping the result. Builder takes records from an explicit stack, so a caller can spread a scene
 * over several Advance calls; the component registry creates the components and JsonFieldReader
 * fills their fields. Object references are only noted while building and are bound in one pass
 * once the stack is empty, so a record may refer to an object further down. Errors are collected
 * with the JSON path of the value, building goes on where it can, and a single error keeps the
 * scene from counting as built. A template runs through a Builder of its own, nested in the one
 * that asked for it.
 */
#include "platform/scenefile/SceneFiles.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/scenefile/JsonText.h"
#include "platform/scenefile/Registry.h"

namespace kb {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxErrors = 64;
// Counts template levels, not child levels. Scene builders start at 0 and each nested template
// adds 1, so a template that names itself ends in an error instead of endless recursion.
constexpr int kMaxTemplateDepth = 8;

// Keeps error messages short: 40 characters of JSON pass unchanged, while 41 or more become the
// first 37 plus "...", again 40 in all.
std::string Shorten(const json& j) {
  std::string s = j.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Reader and builder need each other: AddComponent creates readers, and readers report errors and
// fixups to the builder. ReadObject and Fail are therefore defined after Builder, where its
// members are known.
class Builder;

// A reference waiting for its object. It copies the JSON path and the reference text, so it
// outlives the reader that made it; owner is the object that "." and "./" start from, and assign
// writes the field inside the component.
struct Fixup {
  std::string pointer;
  std::string ref;
  GameObject* owner;
  std::function<bool(GameObject*, std::string&)> assign;
};

// Reads one JSON value for one field. It holds references to the value and the builder, so both
// must outlive it. A Read method that returns false reports nothing itself; AddComponent then
// writes the general message unless Fail was called on its reader.
class JsonFieldReader final : public FieldReader {
 public:
  JsonFieldReader(Builder& b, const json& j, std::string pointer, GameObject* owner)
      : b_(b), j_(j), pointer_(std::move(pointer)), owner_(owner) {}

  bool ReadBool(bool& out) override {
    if (!j_.is_boolean()) return false;
    out = j_.get<bool>();
    return true;
  }
  bool ReadInt(int& out) override {
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!j_.is_number_integer()) return false;
    // Read into a wider type first, so that 3000000000 is refused by the range check instead of
    // wrapping into some other int.
    auto v = j_.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
  }
  bool ReadFloat(float& out) override {
    if (!j_.is_number()) return false;
    out = j_.get<float>();
    return true;
  }
  bool ReadString(std::string& out) override {
    if (!j_.is_string()) return false;
    out = j_.get<std::string>();
    return true;
  }
  bool ReadVector2(Vector2& out) override {
    // The type and size tests must come first, because indexing a const JSON array past its end is
    // undefined.
    if (!j_.is_array() || j_.size() != 2 || !j_[0].is_number() || !j_[1].is_number()) return false;
    out = {j_[0].get<float>(), j_[1].get<float>()};
    return true;
  }
  bool ReadVector3(Vector3& out) override {
    if (!j_.is_array() || j_.size() != 3) return false;
    for (auto& e : j_)
      if (!e.is_number()) return false;
    out = {j_[0].get<float>(), j_[1].get<float>(), j_[2].get<float>()};
    return true;
  }
  bool ReadColor(Color& out) override {
    if (j_.is_string()) return Color::FromHex(j_.get<std::string>(), out);
    if (j_.is_array() && (j_.size() == 3 || j_.size() == 4)) {
      for (auto& e : j_)
        if (!e.is_number()) return false;
      // Three numbers give an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1). The fourth is read
      // only when it is present.
      out = {j_[0].get<float>(), j_[1].get<float>(), j_[2].get<float>(), j_.size() == 4 ? j_[3].get<float>() : 1.f};
      return true;
    }
    return false;
  }
  bool ReadObject(std::function<bool(GameObject*, std::string&)> assign) override;
  bool IsRecord() const override { return j_.is_object(); }
  FieldReader* Member(const std::string& key) override {
    // The key must be tested before the lookup below, since operator[] on a const JSON object
    // requires the key to exist.
    if (!j_.is_object() || !j_.contains(key)) return nullptr;
    // The child reader is owned by this one and lives as long as it does. Holding it by unique_ptr
    // keeps pointers handed out earlier valid when the vector grows.
    members_.push_back(std::make_unique<JsonFieldReader>(b_, j_[key], pointer_ + "/" + key, owner_));
    return members_.back().get();
  }
  GameObject* owner() const override { return owner_; }
  bool IsList() const override { return j_.is_array(); }
  size_t ListSize() const override { return j_.is_array() ? j_.size() : 0; }
  FieldReader& Element(size_t i) override {
    members_.push_back(std::make_unique<JsonFieldReader>(b_, j_.at(i), pointer_ + "/" + std::to_string(i), owner_));
    return *members_.back();
  }
  bool Fail(const std::string& expected) override;
  // Tells AddComponent that this reader has already recorded a precise error, so the general one
  // is not added on top.
  bool failed() const { return failed_; }

 private:
  Builder& b_;
  const json& j_;
  std::string pointer_;
  GameObject* owner_;
  bool failed_ = false;
  std::vector<std::unique_ptr<JsonFieldReader>> members_;
};

// Builds the object trees of one file, a few objects at a time. Nothing it builds is
// alive until the trees are taken and put into a loaded scene.
class Builder {
 public:
  Builder(std::string label, SceneSource* templates, int depth) : label_(std::move(label)), templates_(templates), depth_(depth) {}

  // Takes a document with either an "objects" list or, for a template, one "object". Only the
  // outermost records are queued here; building starts with Advance. Unknown top-level keys are
  // recorded as errors without stopping the rest.
  void Start(const json& doc, bool singleObject) {
    // The builder works on its own copy because queued work points straight into it. The copy must
    // not change until the stack is empty.
    doc_ = doc;
    if (!doc_.is_object()) return Error("", "expected a JSON object at the top");
    for (auto& [key, value] : doc_.items())
      if (key != "objects" && key != "object" && key != "comment") Error("/" + key, "unknown key \"" + key + "\"");
    if (singleObject) {
      if (!doc_.contains("object") || !doc_["object"].is_object()) return Error("", "expected \"object\": {...}");
      Queue(doc_["object"], nullptr, "/object");
    } else {
      if (!doc_.contains("objects") || !doc_["objects"].is_array()) return Error("", "expected \"objects\": [...]");
      auto& objs = doc_["objects"];
      // Queued backwards because the stack hands out the last entry first; the objects are thus
      // built in file order.
      for (size_t i = objs.size(); i-- > 0;) Queue(objs[i], nullptr, "/objects/" + std::to_string(i));
    }
    total_ = CountObjects(doc_.contains("objects") ? doc_["objects"] : json::array({doc_.value("object", json())}));
  }

  // Builds up to budget objects and returns false as soon as any error is on record. A template
  // instance counts as one object, however large its tree. The call that empties the stack also
  // resolves the references, whatever budget is left.
  bool Advance(int budget) {
    while (budget-- > 0 && !stack_.empty()) {
      Work w = stack_.back();
      stack_.pop_back();
      BuildObject(w);
      ++built_;
    }
    if (stack_.empty() && !resolved_) {
      resolved_ = true;
      Resolve();
    }
    return errors_.empty();
  }

  // True once references were resolved, with or without errors; check errors() as well before
  // using the trees.
  bool done() const { return resolved_; }
  // Template contents are not in the total, and an empty scene counts as complete. The cap is
  // needed because records that are not objects raise built_ but not total_.
  float fraction() const { return total_ ? std::min(1.f, float(built_) / float(total_)) : 1.f; }
  const std::vector<std::string>& errors() const { return errors_; }
  // Hands over ownership and leaves the builder without roots. Call it only after the references
  // are resolved, because Lookup searches these roots.
  std::vector<std::unique_ptr<GameObject>> TakeRoots() { return std::move(roots_); }

  // Gives lines such as "label: /objects/0/name: expected a text". Errors past the limit are
  // dropped, but the list stays non-empty, so the build still counts as failed.
  void Error(const std::string& pointer, const std::string& reason) {
    if (errors_.size() < kMaxErrors) errors_.push_back(label_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason);
  }
  void AddFixup(Fixup f) { fixups_.push_back(std::move(f)); }

 private:
  // One record still to be built. Both pointers are borrowed: record points into doc_, and parent
  // is an object already placed in the tree.
  struct Work {
    const json* record;
    GameObject* parent;
    std::string pointer;
  };

  void Queue(const json& record, GameObject* parent, std::string pointer) {
    stack_.push_back(Work{&record, parent, std::move(pointer)});
  }

  // Counts the records of a list and all their descendants: one object with two children gives 3.
  // Entries that are not objects are skipped here and reported later by BuildObject.
  static size_t CountObjects(const json& list) {
    size_t n = 0;
    if (!list.is_array()) return 0;
    for (auto& o : list) {
      if (!o.is_object()) continue;
      ++n;
      if (o.contains("children")) n += CountObjects(o["children"]);
    }
    return n;
  }

  // Builds one object with its components, places it in the tree, then queues its children. The
  // template comes first, so the record's own properties override those of the template's top
  // object.
  void BuildObject(const Work& w) {
    const json& record = *w.record;
    const std::string& p = w.pointer;
    if (!record.is_object()) return Error(p, "expected an object record, got " + Shorten(record));
    static const char* kKeys[] = {"name", "tag", "layer", "active", "id", "position", "rotation", "scale",
                                  "rect", "template", "components", "children", "comment"};
    for (auto& [key, value] : record.items())
      if (std::find_if(std::begin(kKeys), std::end(kKeys), [&name = key](const char* k) { return name == k; }) == std::end(kKeys))
        Error(p + "/" + key, "unknown key \"" + key + "\"");

    std::unique_ptr<GameObject> obj;
    if (record.contains("template")) {
      obj = InstantiateTemplate(record["template"], p + "/template");
      // An empty object stands in for the failed template, so the rest of the record is still
      // checked and its errors show up in the same run.
      if (!obj) obj = std::make_unique<GameObject>();
    } else {
      obj = std::make_unique<GameObject>();
    }
    GameObject* g = obj.get();
    ApplyProperties(record, *g, p);

    if (record.contains("rect")) AddRect(record["rect"], *g, p + "/rect");
    if (record.contains("components")) {
      auto& comps = record["components"];
      if (!comps.is_array())
        Error(p + "/components", "expected a list of components");
      else
        for (size_t i = 0; i < comps.size(); ++i) AddComponent(comps[i], *g, p + "/components/" + std::to_string(i));
    }
    // Ownership moves into the tree, but the object stays where it is in memory, so g and the
    // pointers held by fixups and ids_ remain valid.
    if (w.parent)
      w.parent->AddChild(std::move(obj));
    else
      roots_.push_back(std::move(obj));
    if (record.contains("children")) {
      auto& kids = record["children"];
      if (!kids.is_array()) return Error(p + "/children", "expected a list of objects");
      // Pushed in reverse on top of the waiting siblings. With roots A and B, where A has children
      // a1 and a2, the order is A, a1, a2, B.
      for (size_t i = kids.size(); i-- > 0;) Queue(kids[i], g, p + "/children/" + std::to_string(i));
    }
  }

  std::unique_ptr<GameObject> InstantiateTemplate(const json& name, const std::string& p) {
    if (!name.is_string()) return Error(p, "expected a template name"), nullptr;
    if (!templates_) return Error(p, "templates are not available here"), nullptr;
    if (depth_ >= kMaxTemplateDepth) return Error(p, "templates nest too deep (a template that contains itself?)"), nullptr;
    // The template comes back with its own references bound and its ids known only to its own
    // builder, so two instances of one template do not clash over ids.
    auto obj = templates_->BuildTemplate(name.get<std::string>());
    if (!obj) Error(p, "template \"" + name.get<std::string>() + "\" could not be built");
    return obj;
  }

  void ApplyProperties(const json& record, GameObject& g, const std::string& p) {
    if (record.contains("name")) {
      if (record["name"].is_string())
        g.SetName(record["name"].get<std::string>());
      else
        Error(p + "/name", "expected a text");
    } else if (!record.contains("template")) {
      // A name may be left out only with a template, whose top object then keeps the name it has.
      Error(p, "an object needs a \"name\"");
    }
    if (record.contains("tag")) {
      if (record["tag"].is_string()) g.SetTag(record["tag"].get<std::string>());
      else Error(p + "/tag", "expected a text");
    }
    if (record.contains("layer")) {
      const json& l = record["layer"];
      // A value that is neither a whole number nor a text becomes -1, which the range check below
      // refuses.
      int layer = l.is_number_integer() ? l.get<int>() : l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : -1;
      if (layer < 0 || layer > 31)
        Error(p + "/layer", "expected a layer number 0-31 or a known layer name, got " + Shorten(l));
      else
        g.SetLayer(layer);
    }
    if (record.contains("active")) {
      if (record["active"].is_boolean()) g.SetActive(record["active"].get<bool>());
      else Error(p + "/active", "expected true or false");
    }
    if (record.contains("id")) {
      // A repeated id is an error and the first object keeps it. Ids are unique within one file,
      // since each builder has its own table.
      if (!record["id"].is_string()) Error(p + "/id", "expected a text");
      else if (ids_.count(record["id"].get<std::string>())) Error(p + "/id", "id \"" + record["id"].get<std::string>() + "\" is used twice");
      else ids_[record["id"].get<std::string>()] = &g;
    }
    Vector3 v;
    if (record.contains("position")) {
      if (ReadVec(record["position"], v)) g.transform().SetLocalPosition(v);
      else Error(p + "/position", "expected [x, y, z]");
    }
    if (record.contains("rotation")) {
      if (ReadVec(record["rotation"], v)) g.transform().SetLocalEulerAngles(v);
      else Error(p + "/rotation", "expected [pitch, heading, roll] in degrees");
    }
    if (record.contains("scale")) {
      // A single number scales all three axes alike: 2 becomes (2, 2, 2).
      if (record["scale"].is_number()) {
        float s = record["scale"].get<float>();
        g.transform().SetLocalScale({s, s, s});
      } else if (ReadVec(record["scale"], v)) {
        g.transform().SetLocalScale(v);
      } else {
        Error(p + "/scale", "expected [x, y, z] or a number");
      }
    }
  }

  static bool ReadVec(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& e : j)
      if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
  }

  // "rect" is the short form of a RectTransform component; its "pos" is the local position.
  void AddRect(const json& rect, GameObject& g, const std::string& p) {
    if (!rect.is_object()) return Error(p, "expected a rect record");
    // Copied because the record is about to be changed: "pos" is taken out and "type" is put in.
    json comp = rect;
    if (comp.contains("pos")) {
      const json& pos = comp["pos"];
      if (pos.is_array() && pos.size() == 2 && pos[0].is_number() && pos[1].is_number())
        g.transform().SetLocalPosition({pos[0].get<float>(), pos[1].get<float>(), 0});
      else
        Error(p + "/pos", "expected [x, y]");
      // Removed even when it was malformed, so AddComponent does not treat it as a field and
      // report it a second time.
      comp.erase("pos");
    }
    comp["type"] = "RectTransform";
    rectSpecs_.push_back(std::make_unique<json>(std::move(comp)));
    AddComponent(*rectSpecs_.back(), g, p);
  }

  // Creates the component by its registered name and reads each remaining key as a field. A bad
  // field is recorded and the others are still read. The component joins the object last, with its
  // plain values set but its references still unbound.
  void AddComponent(const json& record, GameObject& g, const std::string& p) {
    if (!record.is_object() || !record.contains("type") || !record["type"].is_string())
      return Error(p, "expected a component record with a \"type\"");
    std::string typeName = record["type"].get<std::string>();
    const ComponentType* type = Registry::Get().Find(typeName);
    if (!type) return Error(p + "/type", "unknown component \"" + typeName + "\"");
    std::unique_ptr<Component> comp = type->create();
    Component* c = comp.get();
    for (auto& [key, value] : record.items()) {
      if (key == "type" || key == "comment") continue;
      std::string fp = p + "/" + key;
      if (key == "enabled") {
        if (value.is_boolean()) c->SetEnabled(value.get<bool>());
        else Error(fp, "expected true or false");
        continue;
      }
      const FieldInfo* field = type->FindField(key);
      if (!field) {
        Error(fp, "unknown field \"" + key + "\" of " + typeName);
        continue;
      }
      JsonFieldReader reader(*this, value, fp, &g);
      // An integer list given [1,"x"] fails without calling Fail, so the message is built here for
      // the whole field: expected a value, got [1,"x"].
      if (!field->read(*c, reader) && !reader.failed())
        Error(fp, "expected " + std::string(Article(field->typeName)) + field->typeName + ", got " + Shorten(value));
    }
    g.AddComponent(std::move(comp));
  }

  // Picks the article by the first letter: "an int", but "a bool".
  static const char* Article(const std::string& t) {
    return (!t.empty() && std::string("aeiou").find(t[0]) != std::string::npos) ? "an " : "a ";
  }

  // Finds the object a reference text names: "#id" by id, "." for the owner itself, "./path" below
  // the owner, and otherwise a path from a root. Only this builder's roots and ids are searched,
  // so a template cannot refer to objects of the scene around it.
  GameObject* Lookup(const std::string& ref, GameObject* owner, std::string& why) {
    if (ref.empty()) return why = "empty reference", nullptr;
    if (ref[0] == '#') {
      auto it = ids_.find(ref.substr(1));
      if (it == ids_.end()) why = "no object has id \"" + ref.substr(1) + "\"";
      return it == ids_.end() ? nullptr : it->second;
    }
    if (ref == ".") return owner;
    if (ref.rfind("./", 0) == 0) {
      GameObject* g = owner ? owner->FindChild(ref.substr(2)) : nullptr;
      if (!g) why = "no object \"" + ref.substr(2) + "\" below \"" + (owner ? owner->Path() : "?") + "\"";
      return g;
    }
    size_t slash = ref.find('/');
    // For "Canvas/Panel/Title" the head is "Canvas" and "Panel/Title" is looked up below it.
    // Without a slash, the whole text is the head.
    std::string head = ref.substr(0, slash);
    for (auto& r : roots_) {
      if (r->name() != head) continue;
      if (slash == std::string::npos) return r.get();
      // Several roots may share a name, so when this one lacks the path the search moves on to the
      // next.
      if (GameObject* g = r->FindChild(ref.substr(slash + 1))) return g;
    }
    why = "no object at path \"" + ref + "\"";
    return nullptr;
  }

  // Runs once, after all objects exist. A fixup without a reference text assigns null; one whose
  // object is not found is reported and its field is left as it was. The assign step can still
  // refuse, for instance when the object lacks the wanted component.
  void Resolve() {
    for (auto& f : fixups_) {
      std::string why;
      GameObject* g = nullptr;
      if (!f.ref.empty()) {
        g = Lookup(f.ref, f.owner, why);
        if (!g) {
          Error(f.pointer, "dangling reference: " + why);
          continue;
        }
      }
      if (!f.assign(g, why)) Error(f.pointer, why.empty() ? "reference does not fit" : why);
    }
    fixups_.clear();
  }

  std::string label_;
  SceneSource* templates_;
  int depth_;
  json doc_;
  std::vector<Work> stack_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::string> errors_;
  std::vector<Fixup> fixups_;
  std::vector<std::unique_ptr<json>> rectSpecs_;
  std::map<std::string, GameObject*> ids_;
  size_t total_ = 0, built_ = 0;
  bool resolved_ = false;
};

bool JsonFieldReader::ReadObject(std::function<bool(GameObject*, std::string&)> assign) {
  if (j_.is_null()) {
    // Null is deferred like any other reference, so the field is written through the same assign
    // call in Resolve.
    b_.AddFixup(Fixup{pointer_, "", owner_, std::move(assign)});
    return true;
  }
  if (!j_.is_string()) return false;
  b_.AddFixup(Fixup{pointer_, j_.get<std::string>(), owner_, std::move(assign)});
  return true;
}

bool JsonFieldReader::Fail(const std::string& expected) {
  failed_ = true;
  b_.Error(pointer_, "expected " + expected + ", got " + Shorten(j_));
  return false;
}

// A scene under construction, driven from outside by Advance. It keeps a plain pointer to the
// template source, which must live until building is over.
class JsonPendingScene final : public PendingScene {
 public:
  JsonPendingScene(std::string label, SceneSource* templates) : builder_(std::move(label), templates, 0) {}
  bool Start(const std::string& text, const std::string& label) {
    std::string error;
    if (!ParseJsonText(text, doc_, error)) {
      builder_.Error("", error);
      Report(label);
      return false;
    }
    builder_.Start(doc_, false);
    // On failure the comma expression logs the errors first and then yields false.
    return builder_.errors().empty() || (Report(label), false);
  }
  bool Advance(int budget) override {
    bool ok = builder_.Advance(budget);
    // Logs the list at the first failing step only; a caller that keeps advancing does not log it
    // again.
    if (!ok && !reported_) Report("");
    return ok;
  }
  bool built() const override { return builder_.done() && builder_.errors().empty(); }
  float fraction() const override { return builder_.fraction(); }
  const std::string& error() const override {
    // Stored in a member because the method returns a reference. Only the first error is given;
    // the full list goes to the log.
    error_ = builder_.errors().empty() ? "" : builder_.errors().front();
    return error_;
  }
  std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return builder_.TakeRoots(); }
  const std::vector<std::string>& errors() const { return builder_.errors(); }
  void Report(const std::string&) {
    reported_ = true;
    for (auto& e : builder_.errors()) Log::Error(e);
  }

 private:
  Builder builder_;
  json doc_;
  mutable std::string error_;
  bool reported_ = false;
};

// A pending scene that failed before it began (missing file, bad JSON).
class FailedScene final : public PendingScene {
 public:
  explicit FailedScene(std::string why) : why_(std::move(why)) {}
  bool Advance(int) override { return false; }
  bool built() const override { return false; }
  float fraction() const override { return 0; }
  const std::string& error() const override { return why_; }
  std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return {}; }

 private:
  std::string why_;
};

}  // namespace

struct JsonSceneSource::Impl {
  std::map<std::string, json> templates;  // parsed once
  // Number of BuildTemplate calls now in progress; it becomes the depth of the next nested
  // builder.
  int depth = 0;
};

JsonSceneSource::JsonSceneSource(std::vector<std::string> dataRoots)
    : roots_(std::move(dataRoots)), impl_(std::make_unique<Impl>()) {
  // Locate relies on at least one root being present, as it falls back to the first.
  if (roots_.empty()) roots_.push_back(".");
}

// The first root that holds the file wins, so earlier roots override later ones. If none has it,
// the path in the first root is returned, which gives the caller a path to name in its error.
std::string JsonSceneSource::Locate(const std::string& folder, const std::string& name) const {
  for (auto& root : roots_) {
    std::string path = root + "/" + folder + "/" + name + ".json";
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
  }
  return roots_.front() + "/" + folder + "/" + name + ".json";
}
JsonSceneSource::~JsonSceneSource() = default;

// Never returns null: a file that cannot be read or started yields a FailedScene carrying the
// first error, so the caller handles it like any other scene that fails.
std::unique_ptr<PendingScene> JsonSceneSource::Open(const std::string& sceneName) {
  std::string path = Locate("scenes", sceneName);
  std::string text;
  if (!ReadFile(path, text)) {
    Log::Error(path, ": cannot read the scene file");
    return std::make_unique<FailedScene>(path + ": cannot read the scene file");
  }
  auto pending = std::make_unique<JsonPendingScene>(path, this);
  if (!pending->Start(text, path)) return std::make_unique<FailedScene>(pending->error());
  return pending;
}

// Builds a new tree on each call; only the parsed JSON is kept between calls. Any error is logged
// here and gives null, which the asking builder records as an error of its own.
std::unique_ptr<GameObject> JsonSceneSource::BuildTemplate(const std::string& name) {
  std::string path = Locate("templates", name);
  auto it = impl_->templates.find(name);
  if (it == impl_->templates.end()) {
    std::string text, error;
    json doc;
    if (!ReadFile(path, text)) {
      Log::Error(path, ": cannot read the template file");
      return nullptr;
    }
    if (!ParseJsonText(text, doc, error)) {
      Log::Error(path, ": ", error);
      return nullptr;
    }
    // Stored only after a successful parse, so a template that failed to load is read again at the
    // next request.
    it = impl_->templates.emplace(name, std::move(doc)).first;
  }
  // Raised just around the build and after the early returns above, so each increase is matched by
  // the decrease below.
  ++impl_->depth;
  Builder b(path, this, impl_->depth);
  b.Start(it->second, true);
  b.Advance(INT32_MAX);
  --impl_->depth;
  if (!b.errors().empty()) {
    for (auto& e : b.errors()) Log::Error(e);
    return nullptr;
  }
  auto roots = b.TakeRoots();
  return roots.empty() ? nullptr : std::move(roots.front());
}

// Builds each named scene in full and drops the result, returning the faults as text. Then it does
// the same for the template files directly in each root's folder, including those no scene uses.
std::vector<std::string> JsonSceneSource::Validate(const std::vector<std::string>& sceneNames) {
  std::vector<std::string> faults;
  for (auto& name : sceneNames) {
    std::string path = Locate("scenes", name);
    std::string text, error;
    json doc;
    if (!ReadFile(path, text)) {
      faults.push_back(path + ": cannot read the scene file");
      continue;
    }
    if (!ParseJsonText(text, doc, error)) {
      faults.push_back(path + ": /: " + error);
      continue;
    }
    Builder b(path, this, 0);
    b.Start(doc, false);
    b.Advance(INT32_MAX);
    faults.insert(faults.end(), b.errors().begin(), b.errors().end());
  }
  std::error_code ec;
  for (auto& root : roots_) {
    // With the error code overload, a root without a templates folder gives an empty range instead
    // of an exception.
    for (auto& entry : fs::directory_iterator(root + "/templates", ec)) {
      if (entry.path().extension() != ".json") continue;
      std::string path = entry.path().string(), text, error;
      json doc;
      if (!ReadFile(path, text) || !ParseJsonText(text, doc, error)) {
        // An empty error text means the file could not be read, since the parser was not reached.
        faults.push_back(path + ": /: " + (error.empty() ? "cannot read the template file" : error));
        continue;
      }
      // Starts at depth 1 because the file is itself the first template level.
      Builder b(path, this, 1);
      b.Start(doc, true);
      b.Advance(INT32_MAX);
      faults.insert(faults.end(), b.errors().begin(), b.errors().end());
    }
  }
  return faults;
}

// The label takes the place of a file path in messages. Templates may be null; a record that asks
// for one is then reported as an error.
std::unique_ptr<PendingScene> PendingSceneFromText(const std::string& text, const std::string& label,
                                                   SceneSource* templates) {
  auto pending = std::make_unique<JsonPendingScene>(label, templates);
  if (!pending->Start(text, label)) return std::make_unique<FailedScene>(pending->error());
  return pending;
}

// Reads the scene list and the optional layer names. Use out only when the result is true: a bad
// entry stops the reading after earlier scenes were stored and earlier layer names were set.
bool LoadBuildSettings(const std::string& dataRoot, BuildSettings& out, std::string& error) {
  std::string path = dataRoot + "/build.json", text;
  json doc;
  if (!ReadFile(path, text)) return error = path + ": cannot read the build list", false;
  if (!ParseJsonText(text, doc, error)) return error = path + ": " + error, false;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    return error = path + ": expected {\"scenes\": [names...]}", false;
  out.scenes.clear();
  for (auto& s : doc["scenes"]) {
    if (!s.is_string()) return error = path + ": /scenes: expected scene names", false;
    out.scenes.push_back(s.get<std::string>());
  }
  if (doc.contains("layers")) {
    if (!doc["layers"].is_object()) return error = path + ": /layers: expected {\"8\": \"Name\"}", false;
    for (auto& [k, v] : doc["layers"].items()) {
      int layer = -1;
      // JSON keys are texts, so the layer number is parsed from the key: "8" becomes 8, while "32"
      // is refused.
      if (!detail::ParseArgument(k, layer) || layer < 0 || layer > 31 || !v.is_string())
        return error = path + ": /layers/" + k + ": expected a layer number 0-31 with a name", false;
      Layers::SetName(layer, v.get<std::string>());
    }
  }
  return true;
}

}  // namespace kb
