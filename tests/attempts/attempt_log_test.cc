// The attempt log as the test program writes it: the rows of a timed and of a
// Learning Mode run, how attempts end, and the faults that must never cost
// an answer nor break into a section.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "attempts/database.h"
#include "tests/attempts/log_fixture.h"
#include "tests/support/fault_vfs.h"

namespace pacemark::attempts::testing {
namespace {

using pacemark::testing::FaultVfs;

// The tolerance of the time checks: one tick for the gap between two events, two where the gaps on
// a question are added up.
constexpr double kTick = 1 / kTicksPerSecond;

// Strips the events to their kinds, in logged order, so that a test can compare the whole course
// of a run in one check before it looks at single events by index.
std::vector<EventKind> kinds_of(const LoggedAttempt& a) {
  std::vector<EventKind> kinds;
  for (const Event& e : a.events) kinds.push_back(e.kind);
  return kinds;
}

// A timed run of part A: B to question 1 after five seconds; C and then D to
// question 2; the section left; no next section.
constexpr std::string_view kTimedRun = "<wait:5s>B<Enter><wait:3s>C<wait:1s>D<Up>YN";

// The indices into the events below follow the order of the kinds: e[0] to e[2] are question 1
// (enter, B, leave), e[3] to e[6] are question 2 (enter, C, D, leave), and e[7] closes the
// section.
TEST(AttemptLog, TimedRunWritesTheAttemptAndItsEventsOnTheVirtualClock) {
  LoggedRun run;
  run.answers[74] = "E";  // a run goes on from the answers in the file
  run.start_on_fixture(keys(kTesting, kTimedRun));
  ASSERT_EQ(run.handed_over_to(), "MENU5");
  const std::vector<LoggedAttempt> log = run.logged();
  ASSERT_EQ(log.size(), 1u);
  const LoggedAttempt& a = log[0];
  EXPECT_EQ(a.attempt.test, "Test One");
  EXPECT_EQ(a.attempt.part, "5A");
  EXPECT_EQ(a.attempt.program, "QVT5A");
  EXPECT_EQ(a.attempt.mode, Mode::testing);
  EXPECT_EQ(a.attempt.started_at, kStartedAt);
  EXPECT_EQ(a.attempt.ending, Ending::finished);
  // Answers are indexed by question number less one, so 74 is question 75. The attempt keeps the
  // answers as they stood before the first key, with "-" for a question not answered.
  EXPECT_EQ(a.start_answers[74], "E");
  EXPECT_EQ(a.start_answers[0], "-");

  using K = EventKind;
  EXPECT_EQ(kinds_of(a), (std::vector<K>{K::enter, K::response, K::leave, K::enter, K::response, K::response,
                                         K::leave, K::section_end}));
  const std::vector<Event>& e = a.events;
  EXPECT_EQ(e[0].question, 1);
  EXPECT_EQ(e[0].section, 1);
  // The letter is the key pressed and saved is the answer kept for it. They agree in a timed run,
  // but a second try in Learning Mode sets them apart.
  EXPECT_EQ(e[1].letter, 'B');
  EXPECT_EQ(e[1].saved, "B");
  EXPECT_EQ(e[1].try_number, 1);
  EXPECT_EQ(e[4].letter, 'C');
  EXPECT_EQ(e[5].letter, 'D');
  EXPECT_EQ(e[5].saved, "D");
  EXPECT_EQ(e[7].section, 1);
  // Times are the virtual clock's: five seconds to the first response, three
  // and one more to the two of question 2.
  EXPECT_NEAR(e[1].clock - e[0].clock, 5.0, kTick);
  EXPECT_NEAR(e[4].clock - e[3].clock, 3.0, kTick);
  EXPECT_NEAR(e[5].clock - e[4].clock, 1.0, kTick);
  EXPECT_NEAR(a.attempt.start_clock, 1000.0, 1.0);
  ASSERT_TRUE(a.attempt.end_clock.has_value());
  EXPECT_GE(*a.attempt.end_clock, e[7].clock);
  EXPECT_TRUE(run.control.notices_at_end().empty());

  // This vector is indexed by the question number itself, unlike the answers below: seconds[1] is
  // question 1. Question 2 gets 3 s up to C and 1 s more up to D, 4 s in all.
  const std::vector<double> seconds = seconds_on_questions(a, 75);
  EXPECT_NEAR(seconds[1], 5.0, 2 * kTick);
  EXPECT_NEAR(seconds[2], 4.0, 2 * kTick);
  // The final answers are the starting ones with the responses laid over them: C then D leaves D,
  // and the E of question 75, which no event touches, comes through from the start.
  const std::vector<std::string> answers = final_answers(a);
  EXPECT_EQ(answers[0], "B");
  EXPECT_EQ(answers[1], "D");
  EXPECT_EQ(answers[74], "E");
}

TEST(AttemptLog, LearningRunLogsEveryTryAndHint) {
  LoggedRun run;
  // Question 1 (key B): A wrong, the hint, a second try with B; question 2
  // passed.
  run.start_on_fixture(keys(kLearning, "<wait:2s>AxY<wait:1s>bx<Enter>P<Esc>Y"));
  ASSERT_EQ(run.handed_over_to(), "MENU5");
  const LoggedAttempt a = run.logged().at(0);
  EXPECT_EQ(a.attempt.mode, Mode::learning);
  EXPECT_EQ(a.attempt.ending, Ending::quit);
  using K = EventKind;
  // Question 1 is entered twice, since the second try comes in as a new visit: enter, A, hint,
  // leave, then enter, B, leave. Quitting from question 2 adds no leave, so the list ends on the
  // response P.
  ASSERT_EQ(kinds_of(a), (std::vector<K>{K::enter, K::response, K::hint, K::leave, K::enter, K::response,
                                         K::leave, K::enter, K::response}));
  const std::vector<Event>& e = a.events;
  EXPECT_EQ(e[1].letter, 'A');
  EXPECT_EQ(e[1].try_number, 1);
  // A hint carries the number of the try it follows, here the wrong A; the count goes up only with
  // the next response.
  EXPECT_EQ(e[2].try_number, 1);
  EXPECT_EQ(e[5].letter, 'B');
  EXPECT_EQ(e[5].try_number, 2);
  // Learning Mode saves the first try, and the log says what was saved.
  EXPECT_EQ(e[5].saved, "A");
  // Passing is logged as a response with the letter P, not as a kind of its own.
  EXPECT_EQ(e[8].letter, 'P');
  EXPECT_EQ(e[8].question, 2);
  EXPECT_NEAR(e[1].clock - e[0].clock, 2.0, kTick);
  EXPECT_EQ(run.saved(1), "A");
}

TEST(AttemptLog, EveryWayAnAttemptEnds) {
  // Each run keys B first, so the cases differ only in how they stop. The wait of 1801 s is one
  // second over half an hour, enough for the section's time to run out; the hang-up signal takes
  // the path that saves the answers and ends the attempt as window_closed.
  const struct {
    std::string_view keys;
    Ending ending;
  } cases[] = {
      {kTimedRun, Ending::finished},
      {"B<Esc>Y", Ending::quit},
      {"B<wait:1801s>x", Ending::time_up},
      {"B<signal:HUP>", Ending::window_closed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    LoggedRun run;
    run.start_on_fixture(keys(kTesting, c.keys));
    const LoggedAttempt a = run.logged().at(0);
    EXPECT_EQ(a.attempt.ending, c.ending);
    EXPECT_EQ(a.events[1].letter, 'B');
    const bool timed_out = c.ending == Ending::time_up;
    // Checked in both directions: a run out of time ends on a time_up event, and a run that ends
    // in another way must not.
    EXPECT_EQ(a.events.back().kind == EventKind::time_up, timed_out);
  }
}

TEST(AttemptLog, NoAttemptUntilAModeIsChosen) {
  LoggedRun run;
  // The first A leads to the mode menu, and the run quits from there without picking a mode.
  run.start_on_fixture("A<Esc>Y");
  // Not even an empty log may appear: the file comes into being with the first attempt, not with
  // the start of the program.
  EXPECT_FALSE(std::filesystem::exists(run.log_file()));
}

// Before Learning Mode saves over the answers a timed run left, it asks,
// keeping them the default; answers from anything else are not asked about.
TEST(AttemptLog, LearningModeAsksBeforeReplacingTheAnswersOfATimedRun) {
  struct Case {
    const char* name;
    Mode last;      // the mode of the part's latest attempt in the log
    bool answered;  // whether that attempt keyed a response
    const char* keys;
    bool asked;
    bool learning_started;
  };
  const Case cases[] = {
      {"a timed run's answers, kept", Mode::testing, true, "AB", true, false},
      {"kept with N", Mode::testing, true, "ABN", true, false},
      {"kept with Esc", Mode::testing, true, "AB<Esc>", true, false},
      {"kept with Enter, the default", Mode::testing, true, "AB<Enter>", true, false},
      {"replaced with Y", Mode::testing, true, "ABY", true, true},
      {"a timed run that answered nothing", Mode::testing, false, "AB", false, true},
      {"after a Learning Mode run", Mode::learning, true, "AB", false, true},
  };
  // Compared with the start of the row only, over its own length, so whatever follows the question
  // on that row does not matter.
  constexpr std::string_view kQuestion =
      "  Learning Mode will replace the timed answers (Progress keeps them) [Y/N]? ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoggedRun run;
    {
      // The block closes this log before the run opens the same file. Its two attempts are in
      // clock order, 0 to 2 and 3 to 4, so the practice is the newest row and the program has to
      // look past it to find the attempt that counts.
      SqliteAttemptLog earlier(run.log_file(), fixed_wall_clock());
      earlier.start({"Test One", "5A", "QVT5A", c.last, 0, std::vector<std::string>(75, "-"), 0});
      if (c.answered) earlier.record({EventKind::response, 1, 1, 1, 'B', 1, "B"});
      earlier.finish(Ending::quit, 2);
      // A practice since then saves nothing, and does not count.
      earlier.start({"Test One", "5A", "QVT5A", Mode::practice, 3, std::vector<std::string>(75, "-"), 1});
      earlier.finish(Ending::finished, 4);
    }
    // The answer file holds a B in all the cases, also where the logged run answered nothing, so
    // whether the question is asked can depend only on the log.
    run.answers.assign(75, "-");
    run.answers[0] = "B";
    run.start_on_fixture(c.keys);
    // Holds even where Learning Mode has started: agreeing to the replacement changes nothing in
    // the file until a response is keyed.
    EXPECT_EQ(run.saved(1), "B");
    const std::vector<LoggedAttempt> logged = run.logged();
    // The practice logged above would be the last row if no new attempt began, so the earlier
    // Learning Mode attempt of the last case cannot pass for a new one.
    EXPECT_EQ(logged.back().attempt.mode == Mode::learning, c.learning_started);
    if (c.learning_started) continue;
    // With no key after AB the run stops with the question still on the screen; the other cases
    // have answered it.
    if (std::string_view(c.keys) == "AB") {
      EXPECT_EQ(run.row(24).substr(0, kQuestion.size()), kQuestion);
      EXPECT_EQ(run.console.screen().row_codes(23), std::string(80, '\xC4'));
    } else {
      // Back on the mode menu, its footer clear again.
      EXPECT_NE(run.row(4).find("[A] Testing Mode"), std::string::npos) << run.row(4);
      EXPECT_TRUE(run.rows_blank(23, 24));
    }
  }
}

// A log that looks at the answer file whenever it hears of a response.
class PeekingLog : public AttemptLog {
 public:
  explicit PeekingLog(const std::filesystem::path& answers) : answers_(answers) {}
  void start(const AttemptStart&) override {}
  void record(const Event& e) override {
    // Copies the file at the moment of the call. Were the log told first, the copy would still
    // show the question without its new answer.
    if (e.kind == EventKind::response) seen.push_back(file_bytes(answers_));
  }
  void finish(Ending, double) override {}
  std::string trouble() const override { return {}; }
  std::vector<std::string> seen;

 private:
  std::filesystem::path answers_;
};

TEST(AttemptLog, TheAnswerIsSavedBeforeTheLogHearsOfIt) {
  PracticeRun run;
  PeekingLog peek(run.dir() / "T5A");
  // Replaces the log the run would report to, so nothing here touches SQLite.
  run.log = &peek;
  run.start_on_fixture(keys(kTesting, "B<Enter>C"));
  ASSERT_EQ(peek.seen.size(), 2u);
  // The file has one answer to a line, ended by CR LF. At the first response question 2 is still
  // "-"; at the second it is C.
  EXPECT_TRUE(peek.seen[0].starts_with("B\r\n-\r\n"));
  EXPECT_TRUE(peek.seen[1].starts_with("B\r\nC\r\n"));
}

// Another process holds the log's write lock until the object goes.
class LockingProcess {
 public:
  // Returns only once the child has tried to take the lock and said so, so a run started
  // afterwards meets it. The child then stays alive, and the lock with it, until the destructor.
  explicit LockingProcess(const std::filesystem::path& file) {
    // One byte from the child to the parent: the transaction has been begun.
    int ready[2];
    // Nothing is ever written to this one. The parent's closing of its end is the signal, which is
    // why the child must first close its own copy of that end: otherwise its read would never see
    // the end of the file.
    int hold[2];
    if (::pipe(ready) != 0 || ::pipe(hold) != 0) throw std::runtime_error("pipe");
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      // Opened after the fork, in the child: an SQLite connection must not be carried across a
      // fork, and the file locks belong to the process that takes them.
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
      char byte = 'x';
      // Leaves with _exit, here and below, so that the child does not run the exit handlers of the
      // test program or flush its copied output buffers a second time.
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      // Blocks until the parent closes its end, when read gives 0 and the loop ends.
      while (::read(hold[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    hold_ = hold[1];
    char byte;
    // If the child dies before it writes, this read gives 0 instead of hanging, because the parent
    // has closed its own copy of the write end.
    if (::read(ready[0], &byte, 1) != 1) throw std::runtime_error("the locking process did not start");
    ::close(ready[0]);
  }
  // Closing the pipe lets the child go, and waiting for it makes sure that the lock is gone, and
  // no zombie left, by the time this returns.
  ~LockingProcess() {
    ::close(hold_);
    int status = 0;
    ::waitpid(child_, &status, 0);
  }

 private:
  pid_t child_ = -1;
  int hold_ = -1;
};

// What a fault does to a timed run: the answer file as a run without a log
// leaves it, the same hand-over, and one notice saying what happened.
struct FaultCase {
  const char* name;
  // Gets both optionals empty and fills the one it needs. They belong to the test, so the fault
  // lasts through the run and the test decides when it ends.
  std::function<void(LoggedRun& run, std::optional<FaultVfs>& vfs, std::optional<LockingProcess>& lock)>
      arrange;
  // Only a part of the notice: the test checks the common opening of the text separately.
  std::string_view notice;
};

const FaultCase kFaults[] = {
    {"missing directory", [](LoggedRun&, auto&, auto&) {},
     "could not be opened (unable to open database file)"},
    {"locked by another process",
     [](LoggedRun& run, auto&, std::optional<LockingProcess>& lock) {
       // The log must be written before the fault is set up, here and in the next two cases, or
       // the fault would hit this preparation instead of the run.
       write_earlier_log(run.log_file());
       lock.emplace(run.log_file());
     },
     "database is locked"},
    {"read-only",
     [](LoggedRun& run, std::optional<FaultVfs>& vfs, auto&) {
       write_earlier_log(run.log_file());
       vfs.emplace().make_read_only();
     },
     "readonly database"},
    {"disk full",
     [](LoggedRun& run, std::optional<FaultVfs>& vfs, auto&) {
       write_earlier_log(run.log_file());
       // Zero writes are let through, so the very first one of the run fails.
       vfs.emplace().fill_disk_after(0);
     },
     "database or disk is full"},
    {"newer schema",
     [](LoggedRun& run, auto&, auto&) {
       sqlite3* db = nullptr;
       sqlite3_open(run.log_file().c_str(), &db);
       // The extra table gives the file contents of its own, so that the comparison of its bytes
       // after the run would show any change to it.
       sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version = 99", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     "written by a newer pacemark (schema version 99, this program knows up to 5); it is left as it is"},
    {"corrupt file",
     [](LoggedRun& run, auto&, auto&) {
       std::ofstream(run.log_file(), std::ios::binary) << std::string(5000, 'x');
     },
     "attempts.db was damaged; it was moved to attempts.db.damaged and a new log was started."},
};

TEST(AttemptLogFaults, TheAnswersAreSavedAsWithoutALogAndTheNoticeSaysWhatHappened) {
  // The yardstick: the same keys without a log. Its answer file and its last screen are what the
  // runs with a fault have to match.
  PracticeRun plain;
  plain.start_on_fixture(keys(kTesting, kTimedRun));
  const std::string expected = plain.read_file("T5A");
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    // Optional because the log's path is fixed when the run is made, and the missing directory
    // needs another one.
    std::optional<LoggedRun> run;
    const bool missing_dir = std::string_view(c.name) == "missing directory";
    if (missing_dir) {
      pacemark::testing::TempDir where;
      // Nothing creates the directory "gone", so SQLite cannot create the log inside it.
      run.emplace(content::kProfile5A, where.path() / "gone" / kLogFileName);
    } else {
      run.emplace();
    }
    // Declared after the run, so that if an ASSERT leaves the loop early the lock and the faulty
    // file system go before the run does.
    std::optional<FaultVfs> vfs;
    std::optional<LockingProcess> lock;
    c.arrange(*run, vfs, lock);
    const std::string before = file_bytes(run->log_file());
    run->start_on_fixture(keys(kTesting, kTimedRun));
    EXPECT_EQ(run->read_file("T5A"), expected);
    EXPECT_EQ(run->handed_over_to(), "MENU5");
    // The same last screen as without a log: the trouble is told by the notice at the end, not in
    // the section.
    EXPECT_EQ(run->console.screen(), plain.console.screen());
    ASSERT_EQ(run->control.notices_at_end().size(), 1u);
    const std::string& notice = run->control.notices_at_end()[0];
    EXPECT_TRUE(notice.starts_with("QVT5A: the attempt log attempts.db ")) << notice;
    EXPECT_NE(notice.find(c.notice), std::string::npos) << notice;
    // The fault is lifted before the log is looked at again, so the checks below read the file
    // itself.
    lock.reset();
    vfs.reset();
    if (std::string_view(c.name) == "newer schema") {
      EXPECT_EQ(file_bytes(run->log_file()), before);
    }
    if (std::string_view(c.name) == "corrupt file") {
      EXPECT_EQ(file_bytes(run->dir() / "attempts.db.damaged"), before);
      // The new log has the run.
      ASSERT_EQ(run->logged().size(), 1u);
      // The eight events of a timed run, from the first enter to the section_end: the new log took
      // the run from its beginning.
      EXPECT_EQ(run->logged()[0].events.size(), 8u);
    }
  }
}

TEST(AttemptLogFaults, ASecondDamagedLogIsMovedBesideTheFirst) {
  LoggedRun run;
  // The name a damaged log would be moved to is already taken. The new one has to get a number,
  // and the older file must keep its bytes.
  std::ofstream(run.dir() / "attempts.db.damaged") << "old";
  std::ofstream(run.log_file(), std::ios::binary) << std::string(5000, 'y');
  run.start_on_fixture(keys(kTesting, "B<Esc>Y"));
  EXPECT_EQ(file_bytes(run.dir() / "attempts.db.damaged"), "old");
  EXPECT_EQ(file_bytes(run.dir() / "attempts.db.damaged-2"), std::string(5000, 'y'));
  EXPECT_EQ(run.logged().size(), 1u);
}

TEST(AttemptLogFaults, TheDiskFillingUpMidSectionKeepsWhatWasLogged) {
  LoggedRun run;
  write_earlier_log(run.log_file());
  FaultVfs vfs;
  // Enough for the attempt and a few events, then the disk is full.
  vfs.fill_disk_after(12);
  run.start_on_fixture(keys(kTesting, "B<Enter>C<Enter>D<Enter>E<Enter>A<Enter>B<Enter>C<Enter>D<Esc>Y"));
  // All eight answers are in the file, including those keyed after the log had stopped.
  EXPECT_TRUE(run.read_file("T5A").starts_with("B\r\nC\r\nD\r\nE\r\nA\r\nB\r\nC\r\nD\r\n"));
  ASSERT_EQ(run.control.notices_at_end().size(), 1u);
  EXPECT_NE(run.control.notices_at_end()[0].find("the log of this run stops there"), std::string::npos);
  const std::vector<LoggedAttempt> log = run.logged();
  // The earlier attempt and this one; the checks below index the second.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_FALSE(log[1].attempt.ending.has_value());  // cut off
  EXPECT_GT(log[1].events.size(), 0u);
  // An enter, a response and a leave for each of the eight questions would make 8 x 3 = 24 events.
  EXPECT_LT(log[1].events.size(), 24u);
}

// An attempt starts with its answers or not at all: the disk filling up at
// any write of the start leaves either the whole attempt or none, never one
// whose missing answers would read back as not answered.
TEST(AttemptLogFaults, AnAttemptIsLoggedWithAllItsStartingAnswersOrNotAtAll) {
  AttemptStart start;
  start.test = "Test One";
  start.part = "5A";
  start.program = "QVT5A";
  start.answers.assign(75, "-");
  // Thirty answers running A to E over and over (question 1 is A, 5 is E, 6 is A again), the other
  // 45 left at "-", so a start that lost some of them would show.
  for (std::size_t q = 0; q < 30; ++q) start.answers[q] = std::string(1, static_cast<char>('A' + q % 5));
  bool whole_start_seen = false;
  // Gives the disk one more write each time until a start goes through, so the failure falls on
  // each write of the start in turn. The limit of 200 only keeps the loop from running for ever if
  // none succeeds.
  for (int writes = 0; !whole_start_seen && writes < 200; ++writes) {
    SCOPED_TRACE(writes);
    pacemark::testing::TempDir dir;
    const std::filesystem::path file = dir.path() / kLogFileName;
    write_earlier_log(file);
    {
      // Declared before the log, so the log is closed while the faulty file system is still there;
      // both are gone before the store reads the file.
      FaultVfs vfs;
      vfs.fill_disk_after(writes);
      SqliteAttemptLog log(file, fixed_wall_clock());
      log.start(start);
      whole_start_seen = log.trouble().empty();
    }
    AttemptStore store(file);
    const std::vector<AttemptRow> rows = store.attempts();
    // One row is the earlier attempt alone, the start having left nothing; two rows mean the new
    // attempt is there and must be whole.
    ASSERT_GE(rows.size(), 1u);
    ASSERT_LE(rows.size(), 2u);
    for (const AttemptRow& row : rows) {
      if (row.id == 1) continue;  // the earlier attempt
      EXPECT_EQ(store.load(row.id, 75)->start_answers, start.answers);
    }
  }
  EXPECT_TRUE(whole_start_seen) << "the disk never held enough for a start";
}

TEST(AttemptLogFaults, WhatGoesWrongInsideTheLogStaysThere) {
  pacemark::testing::TempDir dir;
  // The wall clock throws as soon as it is asked, which happens while the attempt starts.
  SqliteAttemptLog log(dir.path() / kLogFileName,
                       []() -> std::int64_t { throw std::runtime_error("no clock"); });
  AttemptStart start;
  start.part = "5A";
  EXPECT_NO_THROW(log.start(start));
  // Calls after a failed start must be harmless too, as the program goes on reporting its events.
  EXPECT_NO_THROW(log.record(Event{}));
  EXPECT_NO_THROW(log.finish(Ending::quit, 1));
  // The trouble names the step that failed first; the later record and finish do not replace it.
  EXPECT_EQ(
      log.trouble(),
      "the attempt log attempts.db could not be written while starting the attempt (no clock); the log of "
      "this run stops there.");
  EXPECT_TRUE(AttemptStore(dir.path() / kLogFileName).attempts().empty());
}

TEST(AttemptLogSchema, AnOlderLogIsBroughtUpToDateAndKeepsItsAttempts) {
  LoggedRun run;
  {
    sqlite3* db = nullptr;
    sqlite3_open(run.log_file().c_str(), &db);
    // The first schema step alone, marked as version 1 below, makes the log of the oldest schema.
    sqlite3_exec(db, schema_steps()[0], nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "PRAGMA user_version = 1;"
                 "INSERT INTO attempt(test, part, program, mode, started_at, start_clock, end_clock, ending) "
                 "VALUES('Test One', '5A', 'QVT5A', 'testing', 1700000000, 5, 65, 'quit');"
                 "INSERT INTO start_answer VALUES(1, 3, 'C');"
                 "INSERT INTO event(attempt, clock, kind, question, section) VALUES(1, 6, 'enter', 1, 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  run.start_on_fixture(keys(kTesting, "B<Esc>Y"));
  EXPECT_TRUE(run.control.notices_at_end().empty());
  const std::vector<LoggedAttempt> log = run.logged();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].attempt.started_at, 1700000000);
  EXPECT_EQ(log[0].attempt.ending, Ending::quit);
  // The row was stored for question 3, so it comes back at index 2.
  EXPECT_EQ(log[0].start_answers[2], "C");
  EXPECT_EQ(log[0].events.size(), 1u);
  EXPECT_EQ(log[1].attempt.source_attempt, 0);
  sqlite3* db = nullptr;
  sqlite3_open(run.log_file().c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // Read over a connection of its own: the run has to have left the new version number in the
  // file.
  EXPECT_EQ(sqlite3_column_int(s, 0), kSchemaVersion);
  sqlite3_finalize(s);
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
  // WAL mode is kept in the database file, so a fresh connection reports it without setting it.
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// A log from before extended time keeps its attempts as standard time; a run
// with the setting logs its factor.
TEST(AttemptLogSchema, ALogFromBeforeExtendedTimeGainsTheFactor) {
  LoggedRun run;
  {
    sqlite3* db = nullptr;
    sqlite3_open(run.log_file().c_str(), &db);
    // Steps 0 to 3 give version 4, the last one without the time factor.
    for (int step = 0; step < 4; ++step) sqlite3_exec(db, schema_steps()[step], nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "PRAGMA user_version = 4;"
                 "INSERT INTO attempt(test, part, program, mode, started_at, start_clock, end_clock, ending) "
                 "VALUES('Test One', '5A', 'QVT5A', 'testing', 1700000000, 5, 65, 'quit');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  run.write_file("TIMING", "1.5\r\n");
  run.start_on_fixture(keys(kTesting, "B<Esc>Y"));
  EXPECT_TRUE(run.control.notices_at_end().empty());
  const std::vector<LoggedAttempt> log = run.logged();
  ASSERT_EQ(log.size(), 2u);
  // The old row has no factor of its own, so bringing the log up to date has to give it 1.
  EXPECT_EQ(log[0].attempt.time_factor, 1);
  EXPECT_EQ(log[1].attempt.time_factor, 1.5);
  // Standard time logs 1 again.
  run.write_file("TIMING", "standard\r\n");
  // The setting is read again at each start of the program, so the 1.5 of the run before must not
  // carry over.
  run.start_on_fixture(keys(kTesting, "C<Esc>Y"));
  ASSERT_EQ(run.logged().size(), 3u);
  EXPECT_EQ(run.logged()[2].attempt.time_factor, 1);
}

TEST(AttemptLogSchema, ReadingAMissingLogCreatesNothing) {
  pacemark::testing::TempDir dir;
  // A missing log counts as an empty one, not as trouble, and looking at it must not leave a new
  // file behind.
  AttemptStore store(dir.path() / kLogFileName);
  EXPECT_TRUE(store.attempts().empty());
  EXPECT_TRUE(store.trouble().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kLogFileName));
}

}  // namespace
}  // namespace pacemark::attempts::testing
