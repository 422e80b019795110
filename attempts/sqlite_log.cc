#include "attempts/sqlite_log.h"

#include <chrono>

#include "content/answer_file.h"

namespace pacemark::attempts {

WallClock system_wall_clock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

std::string event_kind_name(EventKind kind) {
  switch (kind) {
    case EventKind::enter: return "enter";
    case EventKind::leave: return "leave";
    case EventKind::response: return "response";
    case EventKind::hint: return "hint";
    case EventKind::section_end: return "section end";
    case EventKind::time_up: return "time up";
  }
  return "enter";
}

namespace {

// What the log was doing, for the notice of its failure.
std::string recording(EventKind kind) {
  switch (kind) {
    case EventKind::enter: return "recording the showing of a question";
    case EventKind::leave: return "recording the leaving of a question";
    case EventKind::response: return "recording a response";
    case EventKind::hint: return "recording a hint";
    case EventKind::section_end: return "recording the end of a section";
    case EventKind::time_up: return "recording the end of the time";
  }
  return "recording an event";
}

}  // namespace

SqliteAttemptLog::SqliteAttemptLog(std::filesystem::path file, WallClock wall_clock)
    : file_(std::move(file)), wall_clock_(std::move(wall_clock)) {}

bool SqliteAttemptLog::usable() {
  if (broken_) return false;
  if (!opened_) {
    opened_ = true;
    OpenedLog opened = open_log(file_, WhenMissing::create);
    db_ = std::move(opened.db);
    trouble_ = opened.trouble;
    if (!db_) {
      broken_ = true;
      return false;
    }
    // The WAL is folded back into the database at the start and the end of
    // an attempt, not in the middle of one: a checkpoint syncs the disk, and
    // a response must not wait for that.
    db_.exec("PRAGMA wal_autocheckpoint = 0");
    // A checkpoint that folded the whole WAL back also cuts it short: one
    // long attempt must not leave the file at its size for good.
    db_.exec("PRAGMA journal_size_limit = 131072");
    insert_event_ =
        Statement(db_.get(),
                  "INSERT INTO event(attempt, clock, kind, question, section, letter, try, saved) "
                  "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    if (insert_event_.prepared() != SQLITE_OK) {
      fail("preparing it");
      return false;
    }
  }
  return true;
}

void SqliteAttemptLog::fail(std::string_view doing) {
  // The reason first: the rollback would replace it.
  const int code = db_ && !broken_ ? sqlite3_errcode(db_.get()) : SQLITE_OK;
  fail(doing, db_.error());
  // Damage deep in the file shows only when a statement meets it: the file
  // is moved aside as a damaged one found on opening is, and the next
  // attempt starts a new log.
  if (is_damage_error(code)) {
    std::error_code error;
    const std::filesystem::path aside = move_aside(file_, error);
    if (!error)
      trouble_ += " It was damaged; it was moved to " + aside.filename().string() +
                  " and the next attempt starts a new log.";
  }
}

void SqliteAttemptLog::fail(std::string_view doing, const std::string& why) {
  if (broken_) return;
  broken_ = true;
  if (!sqlite3_get_autocommit(db_.get())) db_.exec("ROLLBACK");
  if (!trouble_.empty()) trouble_ += " ";
  trouble_ += "the attempt log " + file_.filename().string() + " could not be written while " +
              std::string(doing) + " (" + why + "); the log of this run stops there.";
  insert_event_ = Statement();
  db_.close();
}

// Whatever goes wrong inside the log stays there: the test goes on.
template <class F>
void SqliteAttemptLog::guarded(std::string_view doing, F&& f) {
  try {
    f();
  } catch (const std::exception& error) {
    fail(doing, error.what());
  }
}

void SqliteAttemptLog::start(const AttemptStart& start) {
  guarded("starting the attempt", [&] { begin(start); });
}

void SqliteAttemptLog::record(const Event& event) {
  guarded("recording an event", [&] { append(event); });
}

void SqliteAttemptLog::finish(Ending ending, double clock) {
  guarded("ending the attempt", [&] { end(ending, clock); });
}

void SqliteAttemptLog::begin(const AttemptStart& start) {
  attempt_ = 0;
  if (!usable()) return;
  // What earlier attempts left in the WAL; a reader in the way only delays
  // it to the next time.
  db_.exec("PRAGMA wal_checkpoint(PASSIVE)");
  // The attempt and its starting answers in one transaction.
  if (db_.exec("BEGIN IMMEDIATE") != SQLITE_OK) return fail("starting the attempt");
  Statement attempt(db_.get(),
                    "INSERT INTO attempt(test, part, program, mode, started_at, start_clock, source_attempt, "
                    "time_factor) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
  attempt.bind(1, start.test).bind(2, start.part).bind(3, start.program).bind(4, mode_name(start.mode));
  attempt.bind(5, wall_clock_()).bind(6, start.clock);
  if (start.source_attempt != 0) {
    attempt.bind(7, static_cast<std::int64_t>(start.source_attempt));
  } else {
    attempt.bind_null(7);
  }
  // Standard time stays NULL, as attempts logged before the column were.
  if (start.time_factor != 1) {
    attempt.bind(8, start.time_factor);
  } else {
    attempt.bind_null(8);
  }
  if (attempt.step() != SQLITE_DONE) {
    return fail("starting the attempt");
  }
  const std::int64_t id = sqlite3_last_insert_rowid(db_.get());
  Statement answer(db_.get(), "INSERT INTO start_answer(attempt, question, answer) VALUES(?, ?, ?)");
  // Only what was answered: the rest is not answered, and most of a fresh
  // part is.
  for (std::size_t i = 0; i < start.answers.size(); ++i) {
    if (start.answers[i] == content::kNotAnswered) continue;
    answer.bind(1, id).bind(2, static_cast<int>(i + 1)).bind(3, start.answers[i]);
    if (answer.step() != SQLITE_DONE) return fail("starting the attempt");
    answer.reset();
  }
  if (db_.exec("COMMIT") != SQLITE_OK) return fail("starting the attempt");
  attempt_ = id;
  answers_ = start.answers;
  shown_.assign(start.answers.size(), false);
}

void SqliteAttemptLog::append(const Event& event) {
  if (attempt_ == 0 || !usable()) return;
  Statement& s = insert_event_;
  s.bind(1, attempt_).bind(2, event.clock).bind(3, event_kind_name(event.kind));
  if (event.question != 0) s.bind(4, event.question);
  if (event.section != 0) s.bind(5, event.section);
  if (event.letter != 0) s.bind(6, std::string_view(&event.letter, 1));
  if (event.try_number != 0) s.bind(7, event.try_number);
  if (event.kind == EventKind::response) s.bind(8, event.saved);
  const int code = s.step();
  s.reset();
  if (code != SQLITE_DONE) return fail(recording(event.kind));
  // Question numbers beyond any part's size are not kept.
  if (event.question < 1 || event.question > 1000) return;
  const auto at = static_cast<std::size_t>(event.question - 1);
  if (event.kind == EventKind::response) {
    if (answers_.size() <= at) answers_.resize(at + 1, std::string(content::kNotAnswered));
    answers_[at] = event.saved;
  }
  if (event.kind == EventKind::enter) {
    if (shown_.size() <= at) shown_.resize(at + 1, false);
    shown_[at] = true;
  }
}

void SqliteAttemptLog::end(Ending ending, double clock) {
  if (attempt_ == 0 || !usable()) return;
  Statement update(
      db_.get(),
      "UPDATE attempt SET end_clock = ?, ending = ?, final_answers = ?, questions_shown = ? WHERE id = ?");
  update.bind(1, clock).bind(2, ending_name(ending)).bind(3, summary_text(answers_));
  update.bind(4, shown_text(shown_)).bind(5, attempt_);
  if (update.step() != SQLITE_DONE) return fail("ending the attempt");
  attempt_ = 0;
  db_.exec("PRAGMA wal_checkpoint(PASSIVE)");
}

}  // namespace pacemark::attempts
