#pragma once
// Build settings of this build of the game (publisher, category, landscape flag, ad units,
// test devices, URLs, reward amounts, publisher pages), read from data/settings/build.json.
// The command line may override single values (--config-url and the like).

#include <string>
#include <vector>

namespace kb {

class BuildConfig {
 public:
  // Reads a JSON object of values (nested objects give dotted keys: "ads.interstitialUnit").
  // False with a logged error when the file is missing or malformed; values read so far stay.
  static bool Load(const std::string& path);
  static void Clear();

  static bool Has(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static bool GetBool(const std::string& key, bool def = false);
  // A list of texts (a JSON array of strings or numbers).
  static std::vector<std::string> GetList(const std::string& key);

  static void Set(const std::string& key, const std::string& value);
};

}  // namespace kb
