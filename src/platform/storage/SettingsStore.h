#pragma once
// The stored settings: typed values by key in one SQLite database per data directory.
// Every write is committed and synced before it returns, so a killed process keeps all it
// wrote. The store never refuses to start: a damaged file is moved aside and a fresh one
// begun; an intact file that cannot be written (a read-only file system, a full disk) is
// copied into memory and served from there, and left as it is; when no file can be used at
// all the values live in memory for this run.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kb {

enum class SettingType { Int, Float, String };

// The word stored in the database's type column, also used when printing settings.
const char* SettingTypeName(SettingType type);

class SettingsStore {
 public:
  struct Entry {
    std::string key;
    SettingType type;
    std::string value;  // as text, for printing
  };

  // Seconds since the epoch; names the file a damaged database is moved to.
  using Clock = std::function<std::time_t()>;

  static constexpr const char* kFileName = "settings.db";

  static std::unique_ptr<SettingsStore> Open(const std::string& dataDir);
  static std::unique_ptr<SettingsStore> Open(const std::string& dataDir, const Clock& clock);

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A missing key, or one stored with another type, reads as the default given here.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, std::string def = "") const;

  // A key holds one value of one type; writing another type replaces it.
  // False when the write failed (it is logged; the previous value stays).
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  std::vector<Entry> All() const;  // sorted by key

  // The database file, or empty when this run keeps its settings in memory only (a copy of
  // a file it cannot write included).
  const std::string& Path() const { return path_; }

 private:
  SettingsStore(sqlite3* db, std::string path);
  bool PrepareStatements();
  // Leaves select_ on the key's row when it holds a value of the wanted type; the caller
  // reads the value column and resets the statement.
  bool SelectTyped(const std::string& key, SettingType wanted) const;
  sqlite3_stmt* BeginWrite(const std::string& key, SettingType type);
  bool FinishWrite(const std::string& key);

  sqlite3* db_ = nullptr;
  std::string path_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* exists_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

}  // namespace kb
