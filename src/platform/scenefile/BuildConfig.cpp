/*
 * Keeps the build settings as text in one process-wide table keyed by dotted path. Load flattens a
 * JSON file into it, Set writes single entries, and the number and flag getters parse the stored
 * text afresh at each call. Entries merge, so a later Load or Set replaces the same key and leaves
 * the others; a Set meant to override the file has to come after Load.
 */
#include "platform/scenefile/BuildConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Log.h"
#include "platform/scenefile/JsonText.h"
#include "platform/scenefile/Registry.h"

namespace kb {

namespace {

struct Value {
  std::string text;
  std::vector<std::string> list;
  bool isList = false;
};

std::map<std::string, Value>& Values() {
  static std::map<std::string, Value> values;
  return values;
}

// Whole numbers written with a fraction lose it here, so 5.0 is stored as "5" and GetInt can read
// it. Null and nested arrays or objects inside a list are kept as their JSON text.
std::string Scalar(const nlohmann::json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
  if (j.is_number_integer()) return std::to_string(j.get<long long>());
  if (j.is_number()) return FieldTraits<float>::Text(j.get<float>());
  return j.dump();
}

// Objects only lengthen the prefix: {"a": {"b": 1}} stores "a.b" as "1" and nothing under "a".
void Flatten(const nlohmann::json& j, const std::string& prefix) {
  for (auto& [key, value] : j.items()) {
    std::string k = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      Flatten(value, k);
    } else if (value.is_array()) {
      Value v;
      v.isList = true;
      for (auto& e : value) v.list.push_back(Scalar(e));
      Values()[k] = v;
    } else {
      Values()[k] = Value{Scalar(value), {}, false};
    }
  }
}

}  // namespace

bool BuildConfig::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(path, ": cannot read the build settings");
    return false;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  nlohmann::json doc;
  std::string error;
  if (!ParseJsonText(text, doc, error)) {
    Log::Error(path, ": ", error);
    return false;
  }
  if (!doc.is_object()) {
    Log::Error(path, ": the build settings must be a JSON object");
    return false;
  }
  // Reached only once the whole text has parsed, so a failed Load leaves the table as it was.
  Flatten(doc, "");
  return true;
}

void BuildConfig::Clear() { Values().clear(); }

bool BuildConfig::Has(const std::string& key) { return Values().count(key) > 0; }

std::string BuildConfig::GetString(const std::string& key, const std::string& def) {
  auto it = Values().find(key);
  return it == Values().end() || it->second.isList ? def : it->second.text;
}

int BuildConfig::GetInt(const std::string& key, int def) {
  int v = def;
  // A missing key or a list reads as empty text, which ParseArgument refuses. The failure path
  // returns def, not v, because a refused text such as "2.5" may already have put 2 into v.
  return detail::ParseArgument(GetString(key), v) ? v : def;
}

float BuildConfig::GetFloat(const std::string& key, float def) {
  float v = def;
  return detail::ParseArgument(GetString(key), v) ? v : def;
}

bool BuildConfig::GetBool(const std::string& key, bool def) {
  bool v = def;
  return detail::ParseArgument(GetString(key), v) ? v : def;
}

std::vector<std::string> BuildConfig::GetList(const std::string& key) {
  auto it = Values().find(key);
  // A key holding a single value gives an empty list, not a list of one.
  return it == Values().end() ? std::vector<std::string>{} : it->second.list;
}

void BuildConfig::Set(const std::string& key, const std::string& value) { Values()[key] = Value{value, {}, false}; }

}  // namespace kb
