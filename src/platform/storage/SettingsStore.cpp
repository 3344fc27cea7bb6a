#include "platform/storage/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/storage/DamagedFile.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>

namespace kb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLogPrefix = "Stored settings: ";
// Long enough to ride out another process of the game holding the write lock for a commit.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kExistsSql = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kAllSql = "SELECT key, type, value FROM settings ORDER BY key";
constexpr const char* kInsertSql = "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)";

enum class Outcome { Ready, Damaged, Unavailable };

struct Attempt {
  Outcome outcome = Outcome::Unavailable;
  sqlite3* db = nullptr;
  std::string reason;
  int code = SQLITE_OK;
};

// Resets a statement and drops its bindings when a read or write is done with it, so the
// next use starts clean whatever path the current one left by.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Another process of the game holding the file: not a reason to read around its locks.
bool IsBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Outcome Classify(int code) { return IsDamage(code) ? Outcome::Damaged : Outcome::Unavailable; }

Attempt Fail(sqlite3* db, Outcome outcome, std::string reason, int code = SQLITE_ERROR) {
  sqlite3_close(db);
  return {outcome, nullptr, std::move(reason), code};
}

Attempt FailWithError(sqlite3* db, int code) { return Fail(db, Classify(code), sqlite3_errmsg(db), code); }

// Runs a statement to its end; the first column of the first row, if any, lands in `firstValue`.
int RunSql(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  bool first = true;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    if (first && firstValue) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *firstValue = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool Prepares(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  const bool prepared = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
  sqlite3_finalize(statement);
  return prepared;
}

// The file is ours when it holds nothing yet or only a settings table our statements fit.
// Only reads: another program's database must leave here as it came.
int CheckOwnSchema(sqlite3* db, std::string& foreign) {
  std::string others;
  int code = RunSql(db, "SELECT count(*) FROM sqlite_schema WHERE name <> 'settings'", &others);
  if (code != SQLITE_OK) return code;
  std::string ours;
  code = RunSql(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", &ours);
  if (code != SQLITE_OK) return code;
  if (others != "0") {
    foreign = "it holds other tables";
  } else if (ours != "0" && !(Prepares(db, kSelectSql) && Prepares(db, kUpsertSql) && Prepares(db, kAllSql))) {
    foreign = "its settings table has other columns (" + std::string(sqlite3_errmsg(db)) + ")";
  }
  return SQLITE_OK;
}

// Reads the whole file: `fault` says what is wrong with one that could be read.
int CheckIntact(sqlite3* db, std::string& fault) {
  std::string verdict;
  int code = RunSql(db, "PRAGMA integrity_check", &verdict);
  if (code != SQLITE_OK) return code;
  if (verdict != "ok") {
    fault = "integrity check: " + verdict;
    return SQLITE_OK;
  }
  std::string foreign;
  code = CheckOwnSchema(db, foreign);
  if (code == SQLITE_OK && !foreign.empty()) fault = "not a settings database: " + foreign;
  return code;
}

// Checks the file before anything writes to it: a damaged file must be moved aside as it
// was found, so the connection does not checkpoint into it on close until it has passed.
Attempt OpenAndCheck(const std::string& path) {
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return FailWithError(db, code);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  std::string fault;
  code = CheckIntact(db, fault);
  if (code != SQLITE_OK) return FailWithError(db, code);
  if (!fault.empty()) return Fail(db, Outcome::Damaged, fault);
  // SQLite quietly opens for reading what it cannot open for writing.
  if (sqlite3_db_readonly(db, "main") == 1)
    return Fail(db, Outcome::Unavailable, "the file is read-only", SQLITE_READONLY);

  std::string mode;
  code = RunSql(db, "PRAGMA journal_mode = WAL", &mode);
  if (IsDamage(code)) return FailWithError(db, code);
  if (mode != "wal") Log::Warning(kLogPrefix, path, " is not in WAL mode (", sqlite3_errmsg(db), ")");
  // FULL syncs the log on every commit, so a write survives a power cut, not only a kill.
  code = RunSql(db, "PRAGMA synchronous = FULL");
  if (code == SQLITE_OK) code = RunSql(db, kCreateTable);
  if (code != SQLITE_OK) return FailWithError(db, code);
  return {Outcome::Ready, db, {}};
}

sqlite3* OpenInMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK || RunSql(db, kCreateTable) != SQLITE_OK) {
    // Only an allocation failure gets here; nothing better can be offered.
    Log::Error(kLogPrefix, "cannot even keep settings in memory: ", sqlite3_errmsg(db));
  }
  return db;
}

// The address that opens `path` as immutable: read without locks and without the journal
// files, which a read-only file system or a full disk cannot give it.
std::string ImmutableUri(const std::string& path) {
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/._-~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?immutable=1";
}

// Rows, not pages: the copy gets a header of its own, so nothing in the file's (a format
// version that only allows reading, say) can make the copy unwritable.
sqlite3* CopyIntoMemory(sqlite3* file) {
  sqlite3* memory = OpenInMemory();
  std::string tables;
  if (RunSql(file, "SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", &tables) != SQLITE_OK) {
    sqlite3_close(memory);
    return nullptr;
  }
  if (tables == "0") return memory;
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* write = nullptr;
  bool copied = sqlite3_prepare_v2(file, kAllSql, -1, &read, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(memory, kInsertSql, -1, &write, nullptr) == SQLITE_OK &&
                RunSql(memory, "BEGIN") == SQLITE_OK;
  int code = SQLITE_ROW;
  while (copied && (code = sqlite3_step(read)) == SQLITE_ROW) {
    for (int column = 0; column < 3; ++column) sqlite3_bind_value(write, column + 1, sqlite3_column_value(read, column));
    copied = sqlite3_step(write) == SQLITE_DONE;
    sqlite3_reset(write);
  }
  copied = copied && code == SQLITE_DONE && RunSql(memory, "COMMIT") == SQLITE_OK;
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  if (!copied) {
    sqlite3_close(memory);
    return nullptr;
  }
  return memory;
}

bool HasUnreadLog(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path + "-wal", error);
  return !error && size > 0;
}

// What an intact file holds, copied into memory, for a run that can read the file but not
// write beside it. Only reads reach the file.
sqlite3* ReadOnlyCopy(const std::string& path, std::string& reason) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return nullptr;
  // As it is first, which reads the write-ahead log through its index when both are there;
  // then immutable, which needs neither but sees only what reached the file itself.
  for (const bool immutable : {false, true}) {
    sqlite3* file = nullptr;
    const std::string name = immutable ? ImmutableUri(path) : path;
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    int code = sqlite3_open_v2(name.c_str(), &file, flags, nullptr);
    std::string fault;
    if (code == SQLITE_OK) code = CheckIntact(file, fault);
    sqlite3* copy = code == SQLITE_OK && fault.empty() ? CopyIntoMemory(file) : nullptr;
    reason = !fault.empty() ? fault : code != SQLITE_OK ? sqlite3_errmsg(file) : "";
    sqlite3_close(file);
    if (!fault.empty()) return nullptr;
    if (copy == nullptr) continue;
    if (immutable && HasUnreadLog(path))
      Log::Error(kLogPrefix, path, "-wal cannot be read here: values written since they last reached ", path,
                 " are missing");
    return copy;
  }
  return nullptr;
}

bool EnsureDirectory(const std::string& dataDir) {
  if (dataDir.empty()) return true;
  std::error_code error;
  fs::create_directories(dataDir, error);
  if (error) Log::Error(kLogPrefix, "cannot create ", dataDir, ": ", error.message());
  return !error;
}

std::time_t WallClock() { return std::time(nullptr); }

const char* kTypeNames[] = {"int", "float", "string"};

std::string FloatText(double value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<float>(value));
  return error == std::errc() ? std::string(text, end) : std::string();
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

std::string ValueText(sqlite3_stmt* statement, int column, SettingType type) {
  switch (type) {
    case SettingType::Int: return std::to_string(sqlite3_column_int64(statement, column));
    case SettingType::Float: return FloatText(sqlite3_column_double(statement, column));
    case SettingType::String: return ColumnText(statement, column);
  }
  return {};
}

bool ParseType(const std::string& name, SettingType& type) {
  for (size_t i = 0; i < std::size(kTypeNames); ++i) {
    if (name == kTypeNames[i]) {
      type = static_cast<SettingType>(i);
      return true;
    }
  }
  return false;
}

int StorageClassOf(SettingType type) {
  switch (type) {
    case SettingType::Int: return SQLITE_INTEGER;
    case SettingType::Float: return SQLITE_FLOAT;
    case SettingType::String: return SQLITE_TEXT;
  }
  return SQLITE_NULL;
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

const char* SettingTypeName(SettingType type) { return kTypeNames[static_cast<int>(type)]; }

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& dataDir) { return Open(dataDir, WallClock); }

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& dataDir, const Clock& clock) {
  const std::string path = (fs::path(dataDir.empty() ? "." : dataDir) / kFileName).string();
  auto tryFile = [&path]() -> std::pair<Attempt, std::unique_ptr<SettingsStore>> {
    Attempt attempt = OpenAndCheck(path);
    if (attempt.outcome != Outcome::Ready) return {std::move(attempt), nullptr};
    std::unique_ptr<SettingsStore> store(new SettingsStore(attempt.db, path));
    if (!store->PrepareStatements()) {
      attempt = {Outcome::Unavailable, nullptr, sqlite3_errmsg(attempt.db)};
      return {std::move(attempt), nullptr};
    }
    sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(attempt), std::move(store)};
  };

  auto inMemory = [](sqlite3* db) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(db, ""));
    store->PrepareStatements();
    return store;
  };

  if (EnsureDirectory(dataDir)) {
    auto [attempt, store] = tryFile();
    if (store) return std::move(store);
    if (attempt.outcome == Outcome::Unavailable && !IsBusy(attempt.code)) {
      std::string why;
      if (sqlite3* copy = ReadOnlyCopy(path, why)) {
        Log::Error(kLogPrefix, path, " cannot be written (", attempt.reason,
                   "); serving its values from memory, and what this run writes is not kept");
        return inMemory(copy);
      }
      if (!why.empty()) attempt.reason += "; read-only: " + why;
    }
    if (attempt.outcome == Outcome::Damaged) {
      std::optional<fs::path> aside = MoveDamagedFileAside(path, clock());
      if (aside) {
        Log::Error(kLogPrefix, path, " is damaged (", attempt.reason, "); kept it as ", aside->string(),
                   " and started a fresh store");
        std::tie(attempt, store) = tryFile();
        if (store) return std::move(store);
      } else {
        Log::Error(kLogPrefix, path, " is damaged (", attempt.reason, ") and could not be moved aside");
      }
    }
    if (!attempt.reason.empty()) Log::Error(kLogPrefix, "cannot use ", path, ": ", attempt.reason);
  }
  Log::Error(kLogPrefix, "keeping settings in memory; they will be lost when the game ends");
  return inMemory(OpenInMemory());
}

SettingsStore::SettingsStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SettingsStore::~SettingsStore() {
  for (sqlite3_stmt* statement : {select_, upsert_, exists_, all_}) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

bool SettingsStore::PrepareStatements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&select_, kSelectSql}, {&upsert_, kUpsertSql}, {&exists_, kExistsSql}, {&all_, kAllSql}};
  for (auto [slot, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) return false;
  }
  return true;
}

bool SettingsStore::SelectTyped(const std::string& key, SettingType wanted) const {
  if (!select_) return false;
  BindText(select_, 1, key);
  const int code = sqlite3_step(select_);
  if (code == SQLITE_DONE) return false;
  if (code != SQLITE_ROW) {
    Log::Error(kLogPrefix, "could not read \"", key, "\": ", sqlite3_errmsg(db_));
    return false;
  }
  SettingType stored{};
  const bool known = ParseType(ColumnText(select_, 0), stored);
  if (known && stored != wanted) return false;
  if (!known || sqlite3_column_type(select_, 1) != StorageClassOf(stored)) {
    Log::Error(kLogPrefix, "the stored value of \"", key, "\" is malformed; reading the default");
    return false;
  }
  return true;
}

int SettingsStore::GetInt(const std::string& key, int def) const {
  StatementUse use(select_);
  if (!SelectTyped(key, SettingType::Int)) return def;
  const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    Log::Error(kLogPrefix, "the stored value of \"", key, "\" is out of range; reading the default");
    return def;
  }
  return static_cast<int>(value);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
  StatementUse use(select_);
  if (!SelectTyped(key, SettingType::Float)) return def;
  return static_cast<float>(sqlite3_column_double(select_, 1));
}

std::string SettingsStore::GetString(const std::string& key, std::string def) const {
  StatementUse use(select_);
  if (!SelectTyped(key, SettingType::String)) return def;
  return ColumnText(select_, 1);
}

sqlite3_stmt* SettingsStore::BeginWrite(const std::string& key, SettingType type) {
  if (!upsert_) return nullptr;
  BindText(upsert_, 1, key);
  sqlite3_bind_text(upsert_, 2, SettingTypeName(type), -1, SQLITE_STATIC);
  return upsert_;
}

bool SettingsStore::FinishWrite(const std::string& key) {
  StatementUse use(upsert_);
  // Outside a transaction each statement commits on its own, so DONE means it is on disk.
  if (sqlite3_step(upsert_) == SQLITE_DONE) return true;
  Log::Error(kLogPrefix, "could not write \"", key, "\": ", sqlite3_errmsg(db_));
  return false;
}

bool SettingsStore::SetInt(const std::string& key, int value) {
  sqlite3_stmt* statement = BeginWrite(key, SettingType::Int);
  if (!statement) return false;
  sqlite3_bind_int64(statement, 3, value);
  return FinishWrite(key);
}

bool SettingsStore::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    // SQLite would store a NaN as NULL, which no later read could return.
    Log::Error(kLogPrefix, "not storing NaN under \"", key, "\"");
    return false;
  }
  sqlite3_stmt* statement = BeginWrite(key, SettingType::Float);
  if (!statement) return false;
  sqlite3_bind_double(statement, 3, value);
  return FinishWrite(key);
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
  sqlite3_stmt* statement = BeginWrite(key, SettingType::String);
  if (!statement) return false;
  BindText(statement, 3, value);
  return FinishWrite(key);
}

bool SettingsStore::HasKey(const std::string& key) const {
  if (!exists_) return false;
  StatementUse use(exists_);
  BindText(exists_, 1, key);
  const int code = sqlite3_step(exists_);
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    Log::Error(kLogPrefix, "could not look up \"", key, "\": ", sqlite3_errmsg(db_));
  }
  return code == SQLITE_ROW;
}

std::vector<SettingsStore::Entry> SettingsStore::All() const {
  std::vector<Entry> entries;
  if (!all_) return entries;
  StatementUse use(all_);
  int code;
  while ((code = sqlite3_step(all_)) == SQLITE_ROW) {
    SettingType type{};
    if (!ParseType(ColumnText(all_, 1), type)) continue;
    entries.push_back({ColumnText(all_, 0), type, ValueText(all_, 2, type)});
  }
  if (code != SQLITE_DONE) Log::Error(kLogPrefix, "could not list the settings: ", sqlite3_errmsg(db_));
  return entries;
}

}  // namespace kb
