// The test program's error screen: what the student sees when a file cannot
// be read or written, and what becomes of the answers.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>

#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

// Both kinds of error screen end in this footer: a line across all 80 columns of row 23 and the
// prompt on row 24.
void expect_footer(const PracticeRun& run) {
  EXPECT_EQ(run.console.screen().row_codes(23), std::string(80, '\xC4'));
  EXPECT_EQ(run.trimmed_row(24), at_column(16, "Hit any key to continue ... ..."));
  EXPECT_EQ(run.colour(24, 16), AccentText);
}

// Row 12 has "Error" in columns 22 to 26, then blanks up to column 47 and the number from column
// 48. Two columns are read for the number, so this check suits only failures whose code has two
// digits.
void expect_error(const PracticeRun& run, FailureCode failure) {
  const int code = code_number(failure);
  EXPECT_TRUE(run.rows_blank(1, 11));
  EXPECT_EQ(run.trimmed_row(12), at_column(22, "Error") + std::string(20, ' ') + " " + std::to_string(code));
  EXPECT_EQ(run.text_at(12, 47, 1), " ");
  EXPECT_EQ(run.text_at(12, 48, 2), std::to_string(code));
  EXPECT_TRUE(run.rows_blank(13, 22));
  expect_footer(run);
}

// This failure has a text of its own and no number, because a key here tries the disk again
// instead of ending the program.
void expect_disk_not_ready(const PracticeRun& run) {
  EXPECT_TRUE(run.rows_blank(1, 11));
  EXPECT_EQ(run.trimmed_row(12), at_column(26, "Disk Not Ready"));
  EXPECT_TRUE(run.rows_blank(13, 22));
  expect_footer(run);
}

// Ended through the error screen: files closed, the screen cleared, nothing
// started, and the run counts as failed.
void expect_ended(const PracticeRun& run, FailureCode failure) {
  EXPECT_EQ(run.outcome().kind, Outcome::ended_after_failure);
  EXPECT_EQ(run.outcome().code, code_number(failure));
  EXPECT_TRUE(run.rows_blank(1, 25));
  EXPECT_TRUE(run.backend.started().empty());
}

// Each test runs once for every build, with that build's program, answer file and test profile, so
// the number of questions must come from profile() and not be written out.
class ErrorScreenTest : public ::testing::TestWithParam<Build> {
 protected:
  const Build& build() const { return GetParam(); }
  const TestProfile& profile() const { return *GetParam().profile; }
  std::string mixed() const { return crlf_lines(mixed_answers(profile())); }
};

// No answer file is written before the start, so the first read fails. A plain key ends the
// program, and so does Esc answered with No; only Esc answered with Yes goes on to the menu. On
// every path not even an attempt to write is allowed, since a new file would hide that the old one
// is gone.
TEST_P(ErrorScreenTest, MissingAnswerFileIsNeverCreated) {
  struct Case {
    const char* keys;
    bool hands_over;
  };
  const Case cases[] = {{"", false}, {"X", false}, {"<Esc>N", false}, {"<Esc>n", false}, {"<Esc>Y", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PracticeRun run(build());
    run.start(c.keys);
    if (std::string_view(c.keys).empty()) {
      ASSERT_TRUE(run.script_ended());
      expect_error(run, FailureCode::file_not_found);
    } else if (c.hands_over) {
      EXPECT_EQ(run.handed_over_to(), "MENU5");
    } else {
      expect_ended(run, FailureCode::file_not_found);
    }
    EXPECT_FALSE(run.file_exists(build().answer_file));
    EXPECT_EQ(run.files.attempts(Operation::write_file, build().answer_file), 0);
  }
}

// The file must have a line for every question: with n questions, n - 1 lines fail just as a
// single line or mere blanks do. The program must leave such a file byte for byte as it was, as it
// may still hold answers.
TEST_P(ErrorScreenTest, UnreadableAnswerFileIsReportedAndKept) {
  const int n = profile().total_questions;
  struct Case {
    const char* what;
    std::string file;
    FailureCode code;
  };
  const Case cases[] = {
      {"one line short", crlf_lines_of(n - 1, "-"), FailureCode::input_past_end},
      {"a single line", "A\r\n", FailureCode::input_past_end},
      {"blanks only", "   ", FailureCode::input_past_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeRun shown(build());
    shown.write_answers(c.file);
    shown.start("");
    expect_error(shown, c.code);

    PracticeRun ended(build());
    ended.write_answers(c.file);
    ended.start("X");
    expect_ended(ended, c.code);
    EXPECT_EQ(ended.answer_file(), c.file);
    // What the code does not say is said after the terminal is back.
    EXPECT_EQ(ended.outcome().report, std::string(build().program) + ": cannot read " + build().answer_file +
                                          ": input past end of file (error 62)");
  }
}

// A directory in the place of the answer file gives error 75 and not "file not found", and the
// report adds the reason that the number alone does not give.
TEST_P(ErrorScreenTest, AnswerFileThatIsADirectory) {
  PracticeRun run(build());
  std::filesystem::create_directory(run.dir() / build().answer_file);
  run.start("");
  expect_error(run, FailureCode::path_file_access_error);

  PracticeRun ended(build());
  std::filesystem::create_directory(ended.dir() / build().answer_file);
  ended.start("X");
  expect_ended(ended, FailureCode::path_file_access_error);
  EXPECT_EQ(ended.outcome().report,
            std::string(build().program) + ": cannot read " + build().answer_file +
                ": path/file access error (error 75): a directory, not a regular file");
}

// Each key on the disk screen starts one more read. With two failures, "X" makes the second read,
// which fails too, and "XX" makes the third, which reaches the menu. Esc answered with No or Enter
// counts as such a key, so "<Esc>N" is enough after one failure.
TEST_P(ErrorScreenTest, DiskNotReadyIsRetriedAfterAKey) {
  struct Case {
    const char* keys;
    int failures;
    bool menu;  // else the "Disk Not Ready" screen again
  };
  const Case cases[] = {
      {"", 2, false},      {"X", 2, false},           {"XX", 2, true},
      {"<Esc>N", 1, true}, {"<Esc><Enter>", 1, true}, {"<Esc>NX", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PracticeRun run(build());
    run.write_answers(mixed());
    run.files.fail(Operation::read_file, build().answer_file, FailureCode::disk_not_ready, c.failures);
    run.start(c.keys);
    ASSERT_TRUE(run.script_ended());
    if (c.menu) {
      EXPECT_EQ(run.trimmed_row(7), at_column(25, "[B]   Erase existing answers"));
      EXPECT_TRUE(run.rows_blank(10, 25));
      // The failed reads and the one that worked: two failures make three attempts, so there is no
      // read without a key.
      EXPECT_EQ(run.files.attempts(Operation::read_file, build().answer_file), c.failures + 1);
    } else {
      expect_disk_not_ready(run);
    }
  }
}

TEST_P(ErrorScreenTest, DiskNotReadyEscYesLeavesTheFileAlone) {
  PracticeRun run(build());
  run.write_answers(mixed());
  // Five failures are more than the keys can use up, so the disk stays away for the whole run. The
  // answers were never read, and the way out to the menu must not write anything in their place.
  run.files.fail(Operation::read_file, build().answer_file, FailureCode::disk_not_ready, 5);
  run.start("<Esc>Y");
  EXPECT_EQ(run.handed_over_to(), "MENU5");
  EXPECT_EQ(run.answer_file(), mixed());
  EXPECT_EQ(run.files.attempts(Operation::write_file, build().answer_file), 0);
}

// A save that fails keeps the old file whole and is not tried again.
TEST_P(ErrorScreenTest, FailedSaveLeavesTheOldFile) {
  struct Case {
    const char* what;
    const char* keys;
    FailureCode code;
  };
  // The two ways to a save from the menu: "BY" erases the answers and confirms it, "<Esc>Y" quits.
  const Case cases[] = {
      {"erase, disk full", "BY", FailureCode::disk_full},
      {"erase, permission", "BY", FailureCode::permission_denied},
      {"quit, disk full", "<Esc>Y", FailureCode::disk_full},
      {"quit, I/O error", "<Esc>y", FailureCode::device_io_error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeRun shown(build());
    shown.write_answers(mixed());
    shown.files.fail(Operation::write_file, build().answer_file, c.code);
    shown.start(c.keys);
    ASSERT_TRUE(shown.script_ended());
    expect_error(shown, c.code);
    EXPECT_EQ(shown.answer_file(), mixed());

    PracticeRun ended(build());
    ended.write_answers(mixed());
    // A second failure is kept ready for the key on the error screen; the count of one attempt
    // below shows that this key ends the program without another save.
    ended.files.fail(Operation::write_file, build().answer_file, c.code, 2);
    ended.start(std::string(c.keys) + "X");
    expect_ended(ended, c.code);
    EXPECT_EQ(ended.answer_file(), mixed());
    EXPECT_EQ(ended.files.attempts(Operation::write_file, build().answer_file), 1);
    // The lock file beside the answer file may stay. A third name would be a temporary file that
    // the failed save left behind.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ended.dir()))
      names.insert(entry.path().filename());
    const std::string answer_file = build().answer_file;
    EXPECT_EQ(names, (std::set<std::string>{answer_file, "." + answer_file + ".lock"})) << "no stray file";
  }
}

// Each system call of the save failing in each way a disk fails: the error
// screen names it, the old file stays whole and no temporary file is left.
TEST_P(ErrorScreenTest, EveryStepOfTheSaveFailingLeavesTheOldFileWhole) {
  using Step = PosixFiles::WriteStep;
  // Several system errors share one code on the screen: no space, quota and file size all show as
  // disk full, while a read-only disk shows as permission denied.
  struct Way {
    const char* what;
    int error_number;
    FailureCode code;
  };
  const Way ways[] = {
      {"no space", ENOSPC, FailureCode::disk_full},         {"over quota", EDQUOT, FailureCode::disk_full},
      {"file too large", EFBIG, FailureCode::disk_full},    {"I/O error", EIO, FailureCode::device_io_error},
      {"read-only", EROFS, FailureCode::permission_denied},
  };
  const std::string file = build().answer_file;
  for (Step step :
       {Step::create_temporary, Step::set_mode, Step::write, Step::sync, Step::close, Step::rename}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.what) + " at step " + std::to_string(static_cast<int>(step)));
      PracticeRun run(build());
      run.write_answers(mixed());
      // Only the chosen step fails, so the steps before it have really been done. A failure at the
      // rename, for one, comes when the temporary file is already complete, and it must still be
      // removed.
      run.files.fail_step(step, way.error_number);
      run.start("BY");
      ASSERT_TRUE(run.script_ended());
      expect_error(run, way.code);
      EXPECT_EQ(run.answer_file(), mixed());
      std::set<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(run.dir()))
        names.insert(entry.path().filename());
      EXPECT_EQ(names, (std::set<std::string>{file, "." + file + ".lock"}));
    }
  }
  // A signal that interrupts the write of the data: it goes on where it was.
  PracticeRun interrupted(build());
  interrupted.write_answers(mixed());
  // Three interruptions in a row must not show as an error: the file ends with every answer
  // erased, and row 7 of the menu no longer offers to erase.
  interrupted.files.fail_step(Step::write, EINTR, 3);
  interrupted.start("BY");
  ASSERT_TRUE(interrupted.script_ended());
  EXPECT_EQ(interrupted.answer_file(), crlf_lines_of(profile().total_questions, "-"));
  EXPECT_EQ(interrupted.trimmed_row(7), at_column(25, "[Esc] Quit to main menu"));
}

// Unlike the other failures of a save, a disk that is not ready lets the key on its screen try
// again. "BY" starts the erase, whose first write fails, and "X" makes the second write, which
// succeeds.
TEST_P(ErrorScreenTest, SaveRetriedWhenTheDiskComesBack) {
  PracticeRun run(build());
  run.write_answers(mixed());
  run.files.fail(Operation::write_file, build().answer_file, FailureCode::disk_not_ready);
  run.start("BYX");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.answer_file(), crlf_lines_of(profile().total_questions, "-"));
  EXPECT_EQ(run.trimmed_row(7), at_column(25, "[Esc] Quit to main menu"));
}

// The answers are saved before the hand-over is tried, and kept when it fails.
TEST_P(ErrorScreenTest, MainMenuMissing) {
  const int n = profile().total_questions;
  for (const char* keys : {"<Esc>Y", "<Esc>YX"}) {
    SCOPED_TRACE(keys);
    const bool key_after_error = std::string_view(keys).ends_with("X");
    PracticeRun run(build());
    // The file starts with bare line feeds and a save writes CR LF, so the changed line ends prove
    // that a save took place although the answers are the same.
    run.write_answers(lf_lines_of(n, "-"));
    run.backend.fail_start("MENU5", code_number(FailureCode::file_not_found));
    run.start(keys);
    if (key_after_error) {
      expect_ended(run, FailureCode::file_not_found);
    } else {
      ASSERT_TRUE(run.script_ended());
      expect_error(run, FailureCode::file_not_found);
    }
    EXPECT_EQ(run.answer_file(), crlf_lines_of(n, "-"));
  }
}

// Closing the window or stopping the program keeps the answers as a quit
// would; before the answer file has been read there is nothing to keep.
TEST_P(ErrorScreenTest, SignalSavesTheAnswers) {
  // The same answers before and after: the "D" on the last line must survive, and the new line
  // ends show that the signal caused a save.
  const std::string lf = lf_lines_of(profile().total_questions - 1, "-") + "D\n";
  const std::string saved = crlf_lines_of(profile().total_questions - 1, "-") + "D\r\n";
  struct Case {
    const char* where;
    const char* keys;
    int signal;
  };
  const Case cases[] = {
      {"full menu", "<signal:HUP>", SIGHUP},
      {"quit prompt", "<Esc><signal:TERM>", SIGTERM},
      {"mode menu", "A<signal:INT>", SIGINT},
      {"mode menu after return", "AC<signal:HUP>", SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    PracticeRun run(build());
    run.write_answers(lf);
    run.start(c.keys);
    EXPECT_EQ(run.outcome().kind, Outcome::interrupted);
    EXPECT_EQ(run.outcome().code, c.signal);
    EXPECT_EQ(run.answer_file(), saved);
    EXPECT_TRUE(run.backend.started().empty());
  }
}

// Both runs are on the error screen when the signal comes, one without a file and one with three
// lines, too few for the test. Saving here would create the missing file or replace the short one
// with answers that were never read.
TEST_P(ErrorScreenTest, SignalBeforeTheAnswersAreReadWritesNothing) {
  PracticeRun missing(build());
  missing.start("<signal:HUP>");
  EXPECT_EQ(missing.outcome().kind, Outcome::interrupted);
  EXPECT_FALSE(missing.file_exists(build().answer_file));

  const std::string short_file = crlf_lines_of(3, "A");
  PracticeRun truncated(build());
  truncated.write_answers(short_file);
  truncated.start("<signal:TERM>");
  EXPECT_EQ(truncated.outcome().kind, Outcome::interrupted);
  EXPECT_EQ(truncated.answer_file(), short_file);
}

TEST_P(ErrorScreenTest, SignalWhileTheSaveCannotBeDone) {
  PracticeRun run(build());
  run.write_answers(mixed());
  // The erase uses up the first failure, and the second is there for a save at the signal. The old
  // answers stay in the file, and the student learns of it from the notice given at the end.
  run.files.fail(Operation::write_file, build().answer_file, FailureCode::disk_full, 2);
  run.start("BY<signal:HUP>");
  EXPECT_EQ(run.outcome().kind, Outcome::interrupted);
  EXPECT_EQ(run.answer_file(), mixed());
  EXPECT_EQ(run.control.notices_at_end(),
            std::vector<std::string>{std::string(build().program) + ": cannot write " + build().answer_file +
                                     ": disk full (error 61); the file keeps the answers of its last save."});
}

INSTANTIATE_TEST_SUITE_P(Builds, ErrorScreenTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return build_name(info.param); });

}  // namespace
}  // namespace pacemark::practice::testing
