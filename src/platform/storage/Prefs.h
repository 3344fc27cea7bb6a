#pragma once
// The stored settings as game code reaches them: one process-wide facade over the store the
// engine installs at start. Reads go to the store every time; nothing is cached here.

#include <string>

namespace kb {

class SettingsStore;

class Prefs {
 public:
  // Installs the store every later call uses (not owned); nullptr leaves none, so reads
  // return their defaults and writes are dropped with a warning.
  static void Use(SettingsStore* store);
  static SettingsStore* Store();

  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, std::string def = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  // Counts the writes made through here: a label that shows a stored value reads it again
  // only once this has moved, so an idle page touches no store.
  static unsigned long Writes() { return writes_; }

 private:
  static bool Available(const std::string& key, const char* writeName);
  static SettingsStore* store_;
  static inline unsigned long writes_ = 0;
};

}  // namespace kb
