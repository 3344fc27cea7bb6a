/*
 * Forwards each read and write to the one installed store through a borrowed pointer, which must
 * stay valid until Use replaces or clears it. Reads check the pointer inline, while writes go
 * through Available, which logs the ones it drops.
 */
#include "platform/storage/Prefs.h"

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace kb {

SettingsStore* Prefs::store_ = nullptr;

void Prefs::Use(SettingsStore* store) { store_ = store; }

SettingsStore* Prefs::Store() { return store_; }

int Prefs::GetInt(const std::string& key, int def) { return store_ ? store_->GetInt(key, def) : def; }

float Prefs::GetFloat(const std::string& key, float def) { return store_ ? store_->GetFloat(key, def) : def; }

std::string Prefs::GetString(const std::string& key, std::string def) {
  return store_ ? store_->GetString(key, std::move(def)) : def;
}

bool Prefs::HasKey(const std::string& key) { return store_ && store_->HasKey(key); }

bool Prefs::Available(const std::string& key, const char* writeName) {
  if (store_) return true;
  Log::Warning("Prefs::", writeName, "(\"", key, "\") dropped: no settings store is installed");
  return false;
}

void Prefs::SetInt(const std::string& key, int value) {
  // Counted before the store is checked, so even a dropped write moves Writes(); SetFloat and
  // SetString do the same.
  ++writes_;
  if (Available(key, "SetInt")) store_->SetInt(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
  ++writes_;
  if (Available(key, "SetFloat")) store_->SetFloat(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  ++writes_;
  if (Available(key, "SetString")) store_->SetString(key, value);
}

}  // namespace kb
