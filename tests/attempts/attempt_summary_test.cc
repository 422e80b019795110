// What an attempt keeps when it ends, so that lists of attempts are read
// without their events: it must say what the events say, for new logs and
// for older ones brought up to date, and the newest attempts are found by
// index.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "attempts/attempt_store.h"
#include "attempts/database.h"
#include "attempts/sqlite_log.h"
#include "tests/attempts/log_fixture.h"
#include "tests/support/temp_dir.h"

namespace pacemark::attempts {
namespace {

using testing::file_bytes;
using testing::fixed_wall_clock;

constexpr int kQuestions = 6;

Event event(EventKind kind, int question, std::string saved = {}) {
  Event e{};
  e.kind = kind;
  e.clock = 1;
  e.question = question;
  e.letter = saved.empty() ? 0 : saved[0];
  e.saved = std::move(saved);
  return e;
}

// Attempts of part 5A and one of 5B: answers given, changed and erased, an
// answer holding a backslash and a line break, one of nothing, a question
// beyond the part, and one attempt cut off (never ended).
void write_log(const std::filesystem::path& file) {
  struct Run {
    std::string part;
    Mode mode;
    std::vector<std::string> start;
    std::vector<Event> events;
    bool ends;
  };
  const Run runs[] = {
      {"5A",
       Mode::testing,
       {"-", "C", "-", "-", "-", "-"},
       {event(EventKind::enter, 1), event(EventKind::response, 1, "A"), event(EventKind::enter, 2),
        event(EventKind::response, 2, "-"), event(EventKind::enter, 4), event(EventKind::response, 4, "B"),
        event(EventKind::response, 4, "E")},
       true},
      {"5A",
       Mode::learning,
       {"A", "-", "-", "-", "-", "-"},
       {event(EventKind::enter, 3), event(EventKind::response, 3, "x\\y\nz"), event(EventKind::enter, 5),
        event(EventKind::response, 5, ""), event(EventKind::response, 9, "D")},
       true},
      {"5B", Mode::testing, {}, {event(EventKind::enter, 2), event(EventKind::response, 2, "D")}, true},
      {"5A", Mode::testing, {"-", "-", "-", "-", "-", "B"}, {event(EventKind::enter, 6)}, false},
  };
  for (const Run& r : runs) {
    SqliteAttemptLog log(file, fixed_wall_clock());
    AttemptStart start;
    start.test = "Test One";
    start.part = r.part;
    start.program = "QVT" + r.part;
    start.mode = r.mode;
    start.answers = r.start;
    log.start(start);
    for (const Event& e : r.events) log.record(e);
    if (r.ends) log.finish(Ending::finished, 100);
    ASSERT_TRUE(log.trouble().empty()) << log.trouble();
  }
}

// The summaries as the part's events give them.
void expect_summaries_match_events(const AttemptStore& store, std::string_view part) {
  const std::vector<AttemptSummary> summaries = store.summaries(part, kQuestions);
  const std::vector<AttemptRow> rows = store.attempts(part);
  ASSERT_EQ(summaries.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].id);
    const std::optional<LoggedAttempt> logged = store.load(rows[i].id, kQuestions);
    ASSERT_TRUE(logged);
    EXPECT_EQ(summaries[i].attempt.id, rows[i].id);
    EXPECT_EQ(summaries[i].attempt.mode, rows[i].mode);
    EXPECT_EQ(summaries[i].answers, final_answers(*logged));
    std::vector<bool> shown(kQuestions, false);
    for (const Event& e : logged->events)
      if (e.kind == EventKind::enter && e.question <= kQuestions)
        shown[static_cast<std::size_t>(e.question - 1)] = true;
    EXPECT_EQ(summaries[i].shown, shown);
  }
}

void run_sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The log as the program before the summaries left it.
constexpr const char* kBackToVersion3 =
    "DROP INDEX attempt_of_part; DROP INDEX attempt_of_mode;"
    "ALTER TABLE attempt DROP COLUMN final_answers; ALTER TABLE attempt DROP COLUMN questions_shown;"
    "ALTER TABLE attempt DROP COLUMN time_factor; PRAGMA user_version = 3";

TEST(AttemptSummaries, WhatAnAttemptKeptIsWhatItsEventsSayInANewOrAnOlderLog) {
  pacemark::testing::TempDir dir;
  const std::filesystem::path file = dir.path() / kLogFileName;
  write_log(file);
  {
    SCOPED_TRACE("written by this program");
    const AttemptStore store(file);
    expect_summaries_match_events(store, "5A");
    expect_summaries_match_events(store, "5B");
    const std::vector<AttemptSummary> a = store.summaries("5A", kQuestions);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].answers, (std::vector<std::string>{"A", "-", "-", "E", "-", "-"}));
    EXPECT_EQ(a[1].answers, (std::vector<std::string>{"A", "-", "x\\y\nz", "-", "", "-"}));
  }
  run_sql(file, kBackToVersion3);
  {
    SCOPED_TRACE("an older log read only");
    const std::string before = file_bytes(file);
    const AttemptStore store(file, LogAccess::read_only);
    EXPECT_TRUE(store.trouble().empty()) << store.trouble();
    expect_summaries_match_events(store, "5A");
    EXPECT_EQ(file_bytes(file), before);
  }
  {
    SCOPED_TRACE("an older log brought up to date");
    const AttemptStore store(file);
    EXPECT_TRUE(store.trouble().empty()) << store.trouble();
    expect_summaries_match_events(store, "5A");
    expect_summaries_match_events(store, "5B");
  }
}

TEST(AttemptSummaries, TheNewestAttemptsOfAPartOrAModeAndHowManyThereAre) {
  pacemark::testing::TempDir dir;
  const std::filesystem::path file = dir.path() / kLogFileName;
  write_log(file);
  const AttemptStore store(file);
  const auto ids = [](const std::vector<AttemptRow>& rows) {
    std::vector<std::int64_t> out;
    for (const AttemptRow& r : rows) out.push_back(r.id);
    return out;
  };
  EXPECT_EQ(ids(store.newest("5A", std::nullopt, 10)), (std::vector<std::int64_t>{4, 2, 1}));
  EXPECT_EQ(ids(store.newest("5A", Mode::testing, 10)), (std::vector<std::int64_t>{4, 1}));
  EXPECT_EQ(ids(store.newest("5A", Mode::testing, 1)), (std::vector<std::int64_t>{4}));
  EXPECT_EQ(ids(store.newest({}, Mode::testing, 10)), (std::vector<std::int64_t>{4, 3, 1}));
  EXPECT_EQ(ids(store.newest({}, std::nullopt, 2)), (std::vector<std::int64_t>{4, 3}));
  EXPECT_TRUE(store.newest("5A", Mode::drill, 10).empty());
  // Attempt 1 showed questions 1, 2 and 4; attempt 4 was cut off and kept
  // nothing, so only its events can tell.
  EXPECT_EQ(ids(store.newest_showing("5A", Mode::testing, 3, 4, 10)), (std::vector<std::int64_t>{4, 1}));
  EXPECT_EQ(ids(store.newest_showing("5A", Mode::testing, 3, 4, 1)), (std::vector<std::int64_t>{4}));
  EXPECT_EQ(ids(store.newest_showing("5A", Mode::testing, 3, 3, 10)), (std::vector<std::int64_t>{4}));
  EXPECT_EQ(ids(store.newest_showing("5A", Mode::learning, 6, 6, 10)), (std::vector<std::int64_t>{}));
  EXPECT_EQ(ids(store.newest_showing("5A", Mode::learning, 3, 3, 10)), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(store.count("5A"), 3);
  EXPECT_EQ(store.count("5B"), 1);
  EXPECT_EQ(store.count("7A"), 0);
}

// Damage beyond the first page is not looked for on opening (that would read
// the whole file every time); the first statement that meets it finds it,
// and the log is moved aside as one found damaged on opening is.
TEST(AttemptLogDamage, DamageAWriteMeetsMovesTheLogAsideAndTheNextAttemptStartsANewOne) {
  pacemark::testing::TempDir dir;
  const std::filesystem::path file = dir.path() / kLogFileName;
  write_log(file);
  std::string bytes = file_bytes(file);
  ASSERT_GT(bytes.size(), 4096u);
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  {
    SqliteAttemptLog log(file, fixed_wall_clock());
    AttemptStart start;
    start.part = "5A";
    log.start(start);
    EXPECT_NE(log.trouble().find(
                  "(database disk image is malformed); the log of this run stops there. It was "
                  "damaged; it was moved to attempts.db.damaged and the next attempt starts a new log."),
              std::string::npos)
        << log.trouble();
  }
  EXPECT_EQ(file_bytes(dir.path() / "attempts.db.damaged"), bytes);
  SqliteAttemptLog next(file, fixed_wall_clock());
  AttemptStart start;
  start.part = "5A";
  next.start(start);
  next.finish(Ending::quit, 1);
  EXPECT_TRUE(next.trouble().empty()) << next.trouble();
  EXPECT_EQ(AttemptStore(file).attempts().size(), 1u);
}

TEST(AttemptSummaries, TheKeptAnswersReadBackAsWritten) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"-", "-"}, {"A", "-", "B"}, {""}, {"\\", "\n", "\\n", "a\\\nb"},
  };
  for (const auto& answers : cases) {
    std::vector<std::string> expected = answers;
    expected.resize(5, "-");
    EXPECT_EQ(summary_answers(summary_text(answers), 5), expected);
  }
  EXPECT_EQ(summary_answers(summary_text(std::vector<std::string>{"A", "B", "C"}), 2),
            (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace pacemark::attempts
