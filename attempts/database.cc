#include "attempts/database.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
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
    // 3: the review queue (a question's next review on the SM-2 schedule, by
    // local day numbers) and the last attempt folded into it.
    "CREATE TABLE review_queue("
    "  part TEXT NOT NULL,"
    "  question INTEGER NOT NULL,"
    "  test TEXT NOT NULL,"
    "  due_day INTEGER NOT NULL,"
    "  interval_days INTEGER NOT NULL,"
    "  ease REAL NOT NULL,"
    "  streak INTEGER NOT NULL,"
    "  known INTEGER NOT NULL,"
    "  entered_day INTEGER NOT NULL,"
    "  last_day INTEGER,"
    "  PRIMARY KEY(part, question)) WITHOUT ROWID;"
    "CREATE TABLE review_mark(last_attempt INTEGER NOT NULL);",
    // 4: what an attempt left in the answer file and which questions it
    // showed, kept when it ends, so that a list of attempts reads one row
    // each and not their events (filled for the attempts already logged when
    // the step runs); the newest attempts of a part, or of a mode, are found
    // by index.
    "ALTER TABLE attempt ADD COLUMN final_answers TEXT;"
    "ALTER TABLE attempt ADD COLUMN questions_shown TEXT;"
    "CREATE INDEX attempt_of_part ON attempt(part, mode, id);"
    "CREATE INDEX attempt_of_mode ON attempt(mode, id);",
    // 5: the factor on an attempt's minutes and pace allowances with
    // extended time; NULL at standard time.
    "ALTER TABLE attempt ADD COLUMN time_factor REAL;",
};
static_assert(std::size(kSteps) == kSchemaVersion);

std::string quoted(const std::filesystem::path& file) {
  return file.filename().string();
}

// The first free name of file.damaged, file.damaged-2, ...
std::filesystem::path aside_name(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::error_code unknown;
  // With file.damaged and file.damaged-2 both present, the loop stops at file.damaged-3.
  for (int n = 2; std::filesystem::exists(aside, unknown) && n < 1000; ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(n);
  }
  return aside;
}

// The answers each ended attempt of an older log left, from its starting
// answers and its responses, and the questions it showed, as the program
// keeps them at an attempt's end.
std::string fill_summaries(Database& db) {
  Statement attempts(db.get(), "SELECT id FROM attempt WHERE ending IS NOT NULL AND final_answers IS NULL");
  Statement start(db.get(), "SELECT question, answer FROM start_answer WHERE attempt = ?");
  Statement events(db.get(), "SELECT kind, question, saved FROM event WHERE attempt = ? ORDER BY id");
  Statement update(db.get(), "UPDATE attempt SET final_answers = ?, questions_shown = ? WHERE id = ?");
  std::vector<std::int64_t> ids;
  while (attempts.step() == SQLITE_ROW) ids.push_back(attempts.integer(0));
  // Question numbers beyond any part's size are a foreign file's: not kept.
  constexpr std::int64_t kMostQuestions = 1000;
  for (std::int64_t id : ids) {
    std::map<std::int64_t, std::string> answer_of;
    std::vector<bool> shown;
    start.bind(1, id);
    while (start.step() == SQLITE_ROW)
      if (start.integer(0) >= 1 && start.integer(0) <= kMostQuestions)
        answer_of[start.integer(0)] = start.text(1);
    start.reset();
    events.bind(1, id);
    while (events.step() == SQLITE_ROW) {
      const std::int64_t q = events.integer(1);
      if (q < 1 || q > kMostQuestions) continue;
      const std::string kind = events.text(0);
      if (kind == "response") answer_of[q] = events.text(2);
      if (kind == "enter") {
        if (shown.size() < static_cast<std::size_t>(q)) shown.resize(static_cast<std::size_t>(q), false);
        shown[static_cast<std::size_t>(q - 1)] = true;
      }
    }
    events.reset();
    std::vector<std::string> answers(
        answer_of.empty() ? 0 : static_cast<std::size_t>(answer_of.rbegin()->first), "-");
    for (const auto& [question, answer] : answer_of) answers[static_cast<std::size_t>(question - 1)] = answer;
    update.bind(1, summary_text(answers)).bind(2, shown_text(shown)).bind(3, id);
    if (update.step() != SQLITE_DONE) return db.error();
    update.reset();
  }
  return {};
}

}  // namespace

std::string summary_text(std::span<const std::string> answers) {
  std::size_t used = answers.size();
  while (used > 0 && answers[used - 1] == "-") --used;
  std::string text;
  for (std::size_t i = 0; i < used; ++i) {
    for (char c : answers[i]) {
      if (c == '\\') {
        text += "\\\\";
      } else if (c == '\n') {
        text += "\\n";
      } else {
        text += c;
      }
    }
    text += '\n';
  }
  return text;
}

std::vector<std::string> summary_answers(std::string_view text, int questions) {
  std::vector<std::string> answers(static_cast<std::size_t>(std::max(questions, 0)), "-");
  std::size_t question = 0;
  std::string answer;
  bool escaped = false;
  const auto keep = [&] {
    if (question < answers.size()) answers[question] = answer;
    ++question;
    answer.clear();
  };
  for (char c : text) {
    if (escaped) {
      answer += c == 'n' ? '\n' : c;
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (c == '\n') {
      keep();
    } else {
      answer += c;
    }
  }
  return answers;
}

std::string shown_text(const std::vector<bool>& shown) {
  std::string text;
  for (bool s : shown) text += s ? '1' : '0';
  return text;
}

std::vector<bool> shown_questions(std::string_view text, int questions) {
  std::vector<bool> shown(static_cast<std::size_t>(std::max(questions, 0)), false);
  for (std::size_t i = 0; i < text.size() && i < shown.size(); ++i) shown[i] = text[i] == '1';
  return shown;
}

bool is_damage_error(int code) {
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Moves the file and its WAL aside together; the shared-memory index is only
// a cache of the WAL and is removed.
std::filesystem::path move_aside(const std::filesystem::path& file, std::error_code& error) {
  const std::filesystem::path aside = aside_name(file);
  // The database goes first: if this rename fails, the WAL has not been touched and the pair is
  // still together.
  std::filesystem::rename(file, aside, error);
  if (error) return aside;
  std::error_code ignored;
  std::filesystem::path wal = file, wal_aside = aside, shm = file;
  wal += "-wal";
  // SQLite finds a WAL by the database's name plus "-wal", so the moved WAL must take the new name
  // to stay with its database, and must not remain beside the new file.
  wal_aside += "-wal";
  shm += "-shm";
  if (std::filesystem::exists(wal, ignored)) std::filesystem::rename(wal, wal_aside, ignored);
  std::filesystem::remove(shm, ignored);
  return aside;
}

namespace {

struct Check {
  int code = SQLITE_OK;
  int version = 0;
};

// The schema version, and the schema itself read through: a file that is
// no database, or whose first pages are damaged, fails here. Damage further
// in shows in the error of the statement that meets it (see
// is_damage_error); reading the whole file on every open would make each
// start as slow as the log is long.
Check check(Database& db) {
  Check result;
  Statement version(db.get(), "PRAGMA user_version");
  result.code = version.prepared();
  if (result.code != SQLITE_OK) return result;
  result.code = version.step();
  if (result.code != SQLITE_ROW) return result;
  result.code = SQLITE_OK;
  result.version = static_cast<int>(version.integer(0));
  Statement schema(db.get(), "SELECT count(*) FROM sqlite_schema WHERE sql IS NOT NULL");
  result.code = schema.prepared();
  if (result.code != SQLITE_OK) return result;
  const int step = schema.step();
  result.code = step == SQLITE_ROW ? SQLITE_OK : step;
  return result;
}

// The file system layer SQLite uses, but taking a file's name as it is given
// instead of making it absolute: SQLite's own layer gives up on a path longer
// than its buffer (512 bytes), far shorter than what the file system takes.
int name_as_given(sqlite3_vfs*, const char* name, int size, char* out) {
  const std::size_t length = std::strlen(name);
  if (length + 1 > static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, name, length + 1);
  return SQLITE_OK;
}

// The layer above, made once for each layer that is the default when a log
// opens (tests put their own in front).
const char* short_name_vfs() {
  static std::map<sqlite3_vfs*, sqlite3_vfs> made;
  static std::map<sqlite3_vfs*, std::string> names;
  sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
  if (base == nullptr) return nullptr;
  auto found = made.find(base);
  if (found == made.end()) {
    names[base] = "pacemark-as-given-" + std::to_string(made.size() + 1);
    sqlite3_vfs vfs = *base;
    vfs.pNext = nullptr;
    vfs.zName = names[base].c_str();
    vfs.xFullPathname = name_as_given;
    found = made.emplace(base, vfs).first;
    sqlite3_vfs_register(&found->second, 0);
  }
  return found->second.zName;
}

// How a log file is opened: to write it, started when it is missing or not,
// or only to read it.
enum class Opening { create, existing, read_only };

// The database at file, or why it could not be opened.
struct OpenedFile {
  Database db;
  std::string error;  // empty when it opened
};

OpenedFile open_file(const std::filesystem::path& file, Opening opening) {
  sqlite3* raw = nullptr;
  int flags = (opening == Opening::read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
              SQLITE_OPEN_NOMUTEX | (opening == Opening::create ? SQLITE_OPEN_CREATE : 0);
  // A path too long for SQLite's buffers goes through the directory's
  // descriptor, /proc/self/fd/N/attempts.db, which names the same files
  // (the log, its WAL and its index) in a few bytes.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
  int folder = -1;
  std::string name = file.string();
  const char* vfs = nullptr;
  if (!error && base != nullptr &&
      absolute.string().size() + 16 > static_cast<std::size_t>(base->mxPathname)) {
    std::filesystem::path dir = absolute.parent_path();
    folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      name = "/proc/self/fd/" + std::to_string(folder) + "/" + file.filename().string();
      vfs = short_name_vfs();
    }
  }
  const int code = sqlite3_open_v2(name.c_str(), &raw, flags, vfs);
  OpenedFile opened{Database(raw), {}};
  opened.db.hold_folder(folder);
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
         "); this run is not in the log.";
}

// Brings the schema up to kSchemaVersion in one transaction; empty, or why
// it could not (the first error: a rollback after it would say its own).
std::string migrate(Database& db) {
  if (db.exec("BEGIN IMMEDIATE") != SQLITE_OK) return db.error();
  std::string why;
  // Another program may have migrated it meanwhile.
  Statement version(db.get(), "PRAGMA user_version");
  const int read = version.step();
  const int from = read == SQLITE_ROW ? static_cast<int>(version.integer(0)) : 0;
  if (read != SQLITE_ROW) why = db.error();
  version = Statement();
  for (int step = from + 1; why.empty() && step <= kSchemaVersion; ++step)
    if (db.exec(kSteps[step - 1]) != SQLITE_OK) why = db.error();
  if (why.empty() && from < 4) why = fill_summaries(db);
  if (why.empty() && from < kSchemaVersion &&
      db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str()) != SQLITE_OK)
    why = db.error();
  if (why.empty() && db.exec("COMMIT") != SQLITE_OK) why = db.error();
  if (!why.empty() && !sqlite3_get_autocommit(db.get())) db.exec("ROLLBACK");
  return why;
}

}  // namespace

std::span<const char* const> schema_steps() {
  return kSteps;
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    close();
    db_ = other.db_;
    folder_ = other.folder_;
    other.db_ = nullptr;
    other.folder_ = -1;
  }
  return *this;
}

Database::~Database() {
  close();
}

void Database::close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

void Database::hold_folder(int fd) {
  if (folder_ >= 0) ::close(folder_);
  folder_ = fd;
}

int Database::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string Database::error() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
}

Statement::Statement(sqlite3* db, const char* sql) {
  // On failure stmt_ is null and result_ keeps the reason. Only the first statement of the text is
  // compiled; scripts with several go through Database::exec.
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

// SQLITE_TRANSIENT makes SQLite copy the text during the call, so a view of a temporary string may
// be bound.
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
  // An unprepared statement returns its preparation error here, so a caller may check step alone,
  // and a loop that waits for SQLITE_ROW simply does not run.
  return stmt_ != nullptr ? sqlite3_step(stmt_) : result_;
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // Resetting alone keeps the old values; clearing them makes a parameter that is not bound next
  // time NULL instead of a leftover.
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string Statement::text(int column) const {
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // length. NULL becomes an empty string; is_null tells the two apart.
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
  OpenedFile opened = open_file(file, missing == WhenMissing::create ? Opening::create : Opening::existing);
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
  if (is_damage_error(found.code)) {
    db.close();
    std::error_code error;
    const std::filesystem::path aside = move_aside(file, error);
    if (error) {
      result.trouble = not_logged(file, "it is damaged and could not be moved aside: " + error.message());
      return result;
    }
    result.trouble = "the attempt log " + quoted(file) + " was damaged; it was moved to " + quoted(aside) +
                     " and a new log was started.";
    opened = open_file(file, Opening::create);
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
  const std::string why = migrate(db);
  if (!why.empty()) {
    result.trouble += (result.trouble.empty() ? "" : " ") + not_logged(file, why);
    return result;
  }
  result.db = std::move(db);
  return result;
}

OpenedLog read_log(const std::filesystem::path& file) {
  OpenedLog result;
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return result;
  const std::string where = file.string();
  OpenedFile opened = open_file(file, Opening::read_only);
  if (!opened.error.empty()) {
    result.trouble = "the attempt log " + where + " cannot be read (" + opened.error + ").";
    return result;
  }
  Database db = std::move(opened.db);
  Check found = check(db);
  if (is_damage_error(found.code)) {
    result.trouble = "the attempt log " + where +
                     " is damaged; it is left as it is (the next test part started moves it aside and "
                     "starts a new log).";
    return result;
  }
  if (found.code != SQLITE_OK) {
    result.trouble = "the attempt log " + where + " cannot be read (" + db.error() + ").";
    return result;
  }
  if (found.version > kSchemaVersion) {
    result.trouble = "the attempt log " + where + " was written by a newer pacemark (schema version " +
                     std::to_string(found.version) + ", this program knows up to " +
                     std::to_string(kSchemaVersion) + "); it is left as it is.";
    return result;
  }
  if (found.version < kSchemaVersion) {
    // An older log is read through a copy in memory brought up to date
    // there: the file stays as it is until a test part writes to it.
    Database copy;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    copy = Database(raw);
    sqlite3_backup* backup = code == SQLITE_OK ? sqlite3_backup_init(raw, "main", db.get(), "main") : nullptr;
    if (backup != nullptr) {
      sqlite3_backup_step(backup, -1);
      code = sqlite3_backup_finish(backup);
    } else if (code == SQLITE_OK) {
      code = sqlite3_errcode(raw);
    }
    std::string why = code == SQLITE_OK ? migrate(copy) : copy.error();
    if (!why.empty()) {
      result.trouble = "the attempt log " + where + " cannot be read (" + why + ").";
      return result;
    }
    db = std::move(copy);
  }
  result.db = std::move(db);
  return result;
}

}  // namespace pacemark::attempts
