// The attempt log's database file: a thin owner of the SQLite connection and
// its statements, and the one way in, which checks the file, moves a damaged
// one aside, refuses a newer schema and brings an older one up to date.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pacemark::attempts {

// The log's file in the working directory.
inline constexpr std::string_view kLogFileName = "attempts.db";

// The schema this program writes; a file with a higher version is left alone.
inline constexpr int kSchemaVersion = 5;
// Step k takes a database from version k - 1 to k.
std::span<const char* const> schema_steps();

// How long a write waits for another program's lock before it gives up: long
// enough for the other program's own short write, short enough that the
// student never waits on the log.
inline constexpr int kBusyTimeoutMs = 250;

// What an attempt left in the answer file as the log keeps it once the
// attempt has ended: question 1's answer first, each ended by a line break, a
// backslash and a line break inside an answer escaped; the questions after the last one
// answered are left out.
std::string summary_text(std::span<const std::string> answers);
// The answers of `questions` questions that summary_text wrote ("-" for
// those it left out, none beyond `questions`).
std::vector<std::string> summary_answers(std::string_view text, int questions);

// Which questions an attempt showed, as the log keeps it: a 1 or a 0 per
// question from question 1 on.
std::string shown_text(const std::vector<bool>& shown);
std::vector<bool> shown_questions(std::string_view text, int questions);

// True for the result codes of a file that is damaged or no database.
bool is_damage_error(int code);
// Moves a damaged log and its WAL aside to the first free name of
// file.damaged, file.damaged-2, ...; the name it moved them to.
std::filesystem::path move_aside(const std::filesystem::path& file, std::error_code& error);

class Database {
 public:
  Database() = default;
  explicit Database(sqlite3* db) : db_(db) {}
  Database(Database&& other) noexcept : db_(other.db_), folder_(other.folder_) {
    other.db_ = nullptr;
    other.folder_ = -1;
  }
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  // Runs statements without results; the SQLite result code.
  int exec(const char* sql);
  std::string error() const;
  void close();
  // A descriptor the connection's file names go through, closed with it.
  void hold_folder(int fd);

 private:
  sqlite3* db_ = nullptr;
  int folder_ = -1;
};

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql);
  Statement(Statement&& other) noexcept : stmt_(other.stmt_), result_(other.result_) {
    other.stmt_ = nullptr;
  }
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // SQLITE_OK when the statement was prepared.
  int prepared() const { return result_; }
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, double value);
  Statement& bind(int index, std::string_view text);
  Statement& bind_null(int index);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  // Ready to run again, bindings cleared.
  void reset();

  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  bool is_null(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int result_ = SQLITE_ERROR;
};

struct OpenedLog {
  Database db;          // empty when the log cannot be used
  std::string trouble;  // what the student is told; empty when all went well
};

// What opening the log does when there is no file yet: the writers start
// one, the readers find an empty log.
enum class WhenMissing { create, leave_missing };

// Opens the log at file for writing, in WAL mode with the busy timeout set.
// A missing file is started or left missing as `missing` says; left missing,
// the result is empty without trouble. A damaged file is moved aside (the
// trouble says where) and a new one started; a file of a newer schema is left
// untouched.
OpenedLog open_log(const std::filesystem::path& file, WhenMissing missing);

// Opens the log at file only to read it, for what only tells (the export,
// the printable report): nothing of it is changed or moved. A missing file
// gives an empty result without trouble; a damaged file, one of a newer
// schema or one that cannot be read gives trouble naming the file's path;
// an older schema is read through an up-to-date copy in memory.
OpenedLog read_log(const std::filesystem::path& file);

}  // namespace pacemark::attempts
