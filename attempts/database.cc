#include "attempts/database.h"

#include <system_error>

namespace pacemark::attempts {
namespace {

constexpr const char* kSteps[] = {
    // 1: attempts, the answers they started from, and their events.
    "CREATE TABLE attempt("
    "  id INTEGER PRIMARY KEY,"
    "  test TEXT NOT NULL,"
    "  part TEXT NOT NULL,"
    "  program TEXT NOT NULL,"
    "  mode TEXT NOT NULL,"
    "  started_at INTEGER NOT NULL,"  // wall clock, seconds since 1970 (UTC)
    "  start_clock REAL NOT NULL,"    // the program's elapsed clock
    "  end_clock REAL,"
    "  ending TEXT);"
    "CREATE TABLE start_answer("
    "  attempt INTEGER NOT NULL REFERENCES attempt(id),"
    "  question INTEGER NOT NULL,"
    "  answer TEXT NOT NULL,"
    "  PRIMARY KEY(attempt, question)) WITHOUT ROWID;"
    "CREATE TABLE event("
    "  id INTEGER PRIMARY KEY,"
    "  attempt INTEGER NOT NULL REFERENCES attempt(id),"
    "  clock REAL NOT NULL,"
    "  kind TEXT NOT NULL,"
    "  question INTEGER,"
    "  section INTEGER,"
    "  letter TEXT,"
    "  try INTEGER,"
    "  saved TEXT);",
    // 2: practice attempts name the attempt their questions come from; the
    // events of one attempt are read together.
    "ALTER TABLE attempt ADD COLUMN source_attempt INTEGER;"
    "CREATE INDEX event_of_attempt ON event(attempt, id);",
};
static_assert(std::size(kSteps) == kSchemaVersion);

std::string quoted(const std::filesystem::path& file) {
  return file.filename().string();
}

bool is_damage(int code) {
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// The first free name of file.damaged, file.damaged-2, ...
std::filesystem::path aside_name(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::error_code unknown;
  for (int n = 2; std::filesystem::exists(aside, unknown) && n < 1000; ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(n);
  }
  return aside;
}

// Moves the file and its WAL aside together; the shared-memory index is only
// a cache of the WAL and is removed.
std::filesystem::path move_aside(const std::filesystem::path& file, std::error_code& error) {
  const std::filesystem::path aside = aside_name(file);
  std::filesystem::rename(file, aside, error);
  if (error) return aside;
  std::error_code ignored;
  std::filesystem::path wal = file, wal_aside = aside, shm = file;
  wal += "-wal";
  wal_aside += "-wal";
  shm += "-shm";
  if (std::filesystem::exists(wal, ignored)) std::filesystem::rename(wal, wal_aside, ignored);
  std::filesystem::remove(shm, ignored);
  return aside;
}

struct Check {
  int code = SQLITE_OK;
  int version = 0;
  bool sound = true;
};

// The schema version and a quick check of the file's structure; reads only.
Check check(Database& db) {
  Check result;
  Statement version(db.get(), "PRAGMA user_version");
  result.code = version.prepared();
  if (result.code != SQLITE_OK) return result;
  result.code = version.step();
  if (result.code != SQLITE_ROW) return result;
  result.code = SQLITE_OK;
  result.version = static_cast<int>(version.integer(0));
  Statement quick(db.get(), "PRAGMA quick_check(1)");
  result.code = quick.prepared();
  if (result.code != SQLITE_OK) return result;
  int step = quick.step();
  if (step == SQLITE_ROW) {
    result.sound = quick.text(0) == "ok";
  } else if (step != SQLITE_DONE) {
    result.code = step;
  }
  return result;
}

// The database at file, or why it could not be opened.
struct OpenedFile {
  Database db;
  std::string error;  // empty when it opened
};

OpenedFile open_file(const std::filesystem::path& file, WhenMissing missing) {
  sqlite3* raw = nullptr;
  int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (missing == WhenMissing::create ? SQLITE_OPEN_CREATE : 0);
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  OpenedFile opened{Database(raw), {}};
  if (code != SQLITE_OK) {
    opened.error = opened.db ? opened.db.error() : sqlite3_errstr(code);
    return opened;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_extended_result_codes(raw, 0);
  return opened;
}

std::string not_logged(const std::filesystem::path& file, std::string_view why) {
  return "the attempt log " + quoted(file) + " could not be opened (" + std::string(why) +
         "); the answers are saved as always, but this run is not in the log.";
}

// Brings the schema from `from` to kSchemaVersion in one transaction.
int migrate(Database& db) {
  int code = db.exec("BEGIN IMMEDIATE");
  if (code != SQLITE_OK) return code;
  // Another program may have migrated it meanwhile.
  Statement version(db.get(), "PRAGMA user_version");
  if (version.step() != SQLITE_ROW) {
    db.exec("ROLLBACK");
    return SQLITE_ERROR;
  }
  int from = static_cast<int>(version.integer(0));
  version = Statement();
  for (int step = from + 1; step <= kSchemaVersion && code == SQLITE_OK; ++step)
    code = db.exec(kSteps[step - 1]);
  if (code == SQLITE_OK && from < kSchemaVersion)
    code = db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  if (code == SQLITE_OK) code = db.exec("COMMIT");
  if (code != SQLITE_OK) db.exec("ROLLBACK");
  return code;
}

}  // namespace

std::span<const char* const> schema_steps() {
  return kSteps;
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    close();
    db_ = other.db_;
    other.db_ = nullptr;
  }
  return *this;
}

Database::~Database() {
  close();
}

void Database::close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int Database::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string Database::error() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
}

Statement::Statement(sqlite3* db, const char* sql) {
  result_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = other.stmt_;
    result_ = other.result_;
    other.stmt_ = nullptr;
  }
  return *this;
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // An empty view may have no data at all, which SQLite would take for NULL.
  sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bind_null(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

int Statement::step() {
  return stmt_ != nullptr ? sqlite3_step(stmt_) : result_;
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string Statement::text(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                         : std::string();
}

bool Statement::is_null(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

OpenedLog open_log(const std::filesystem::path& file, WhenMissing missing) {
  OpenedLog result;
  std::error_code ignored;
  if (missing == WhenMissing::leave_missing && !std::filesystem::exists(file, ignored)) return result;
  OpenedFile opened = open_file(file, missing);
  if (!opened.error.empty()) {
    result.trouble = not_logged(file, opened.error);
    return result;
  }
  Database db = std::move(opened.db);
  Check found = check(db);
  if (found.code == SQLITE_OK && found.version > kSchemaVersion) {
    result.trouble = "the attempt log " + quoted(file) + " was written by a newer pacemark (schema version " +
                     std::to_string(found.version) + ", this program knows up to " +
                     std::to_string(kSchemaVersion) +
                     "); it is left as it is, and this run is not in the log.";
    return result;
  }
  if (is_damage(found.code) || !found.sound) {
    db.close();
    std::error_code error;
    const std::filesystem::path aside = move_aside(file, error);
    if (error) {
      result.trouble = not_logged(file, "it is damaged and could not be moved aside: " + error.message());
      return result;
    }
    result.trouble = "the attempt log " + quoted(file) + " was damaged; it was moved to " + quoted(aside) +
                     " and a new log was started.";
    opened = open_file(file, WhenMissing::create);
    if (!opened.error.empty()) {
      result.trouble += " " + not_logged(file, opened.error);
      return result;
    }
    db = std::move(opened.db);
  } else if (found.code != SQLITE_OK) {
    result.trouble = not_logged(file, db.error());
    return result;
  }
  // WAL: the review can read while a test writes, and a commit costs one
  // append. NORMAL sync: a power cut may lose the last events, never the
  // database; the answer file is the record that is synced.
  db.exec("PRAGMA journal_mode = WAL");
  db.exec("PRAGMA synchronous = NORMAL");
  db.exec("PRAGMA foreign_keys = ON");
  const int code = migrate(db);
  if (code != SQLITE_OK) {
    std::string why = db.error();
    result.trouble += (result.trouble.empty() ? "" : " ") + not_logged(file, why);
    return result;
  }
  result.db = std::move(db);
  return result;
}

}  // namespace pacemark::attempts
