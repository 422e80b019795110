/*
 * Drives ProgramControl without a screen through HeadlessRun, which gives each test a working
 * directory, a control and a recorded outcome. The first tests check how system errors become
 * coded failures with a one-line report. The file tests then work on real directories, so renames,
 * links, modes and locks are the system's own. Where a failure cannot be had that way, the test
 * plants it in run.files or run.backend before the entry starts. The later tests pass an entry
 * function to run() and then look at the outcome, the hand-over or the notices it left.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include <gtest/gtest.h>

#include "control/failure.h"
#include "control/program_control.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace pacemark {
namespace {

using testing::HeadlessRun;

// The mapping is many to one: ENOSPC and EDQUOT both give 61, and 75 takes EISDIR, EBUSY and
// EINVAL as well as a number with no rule of its own, here 12345.
TEST(FailureCodes, SystemErrorsMapToTheSuitesCodes) {
  struct Case {
    int error;
    int code;
  };
  for (Case c : {Case{ENOENT, 53}, Case{EIO, 57}, Case{ENOSPC, 61}, Case{EDQUOT, 61}, Case{EACCES, 70},
                 Case{EPERM, 70}, Case{EROFS, 70}, Case{ENOMEDIUM, 71}, Case{ENXIO, 71}, Case{ENODEV, 71},
                 Case{ESTALE, 71}, Case{ENOTDIR, 76}, Case{EISDIR, 75}, Case{EBUSY, 75}, Case{EINVAL, 75},
                 Case{ENOEXEC, 75}, Case{12345, 75}})
    EXPECT_EQ(code_number(failure_code_for_errno(c.error)), c.code) << c.error;
}

TEST(FailureCodes, ReportNamesOperationTargetAndCode) {
  EXPECT_STREQ(Failure(FailureCode::file_not_found, Operation::start_program, "SKORE51").what(),
               "cannot start SKORE51: file not found (error 53)");
  EXPECT_STREQ(Failure(FailureCode::input_past_end, Operation::read_file, "T5B").what(),
               "cannot read T5B: input past end of file (error 62)");
  EXPECT_STREQ(Failure(FailureCode::disk_full, Operation::write_file, "T5A").what(),
               "cannot write T5A: disk full (error 61)");
  // The catch-all code says no more than that: the system's words follow.
  EXPECT_STREQ(system_failure(EBUSY, Operation::write_file, "T5A").what(),
               "cannot write T5A: path/file access error (error 75): Device or resource busy");
  // ENOSPC has a code that says what happened, so the system's words are left off; EBUSY above
  // falls to 75, where the code alone would not tell the reader enough.
  EXPECT_STREQ(system_failure(ENOSPC, Operation::write_file, "T5A").what(),
               "cannot write T5A: disk full (error 61)");
}

TEST(Files, ReadingReportsMissingFilesAndDirectories) {
  HeadlessRun run("QVT5A");
  // A directory under the name asked for: the name exists, so reading must give 75 and not the 53
  // of a missing file.
  std::filesystem::create_directory(run.dir() / "T5A");
  auto code_of = [&](const char* name) {
    try {
      run.control.read_file(name);
    } catch (const Failure& f) {
      return code_number(f.code);
    }
    // 0 stands for a read that threw no Failure.
    return 0;
  };
  EXPECT_EQ(code_of("MISSING"), 53);
  EXPECT_EQ(code_of("T5A"), 75);
  run.write_file("OK", "x\r\n");
  EXPECT_EQ(code_of("OK"), 0);
  EXPECT_EQ(run.control.read_file("OK"), "x\r\n");
}

TEST(Files, WritingReplacesAtomicallyAndKeepsPermissions) {
  HeadlessRun run("QVT5A");
  run.write_file("T5A", "old\r\n");
  ::chmod((run.dir() / "T5A").c_str(), 0640);
  run.control.write_file("T5A", "new\r\n");
  EXPECT_EQ(run.read_file("T5A"), "new\r\n");
  struct stat info {};
  ::stat((run.dir() / "T5A").c_str(), &info);
  // The mask drops the file type bits of st_mode. A replacement that did not take over the old
  // file's mode would show here.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // The one entry is T5A itself. The iterator lists hidden names too, so a forgotten temporary
  // file would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.dir()), {}), 1);
}

TEST(Files, AFailedWriteLeavesWhatWasThereAndNoTemporaryFile) {
  HeadlessRun run("QVT5A");
  // The rename over a directory fails after the temporary file was written.
  std::filesystem::create_directory(run.dir() / "T5A");
  // A file inside lets the test see that the directory came through the failed write with its
  // content.
  run.write_file("T5A/keep", "old");
  int code = 0;
  try {
    run.control.write_file("T5A", "new\r\n");
  } catch (const Failure& f) {
    code = code_number(f.code);
  }
  // 75 is the code of EISDIR, as in the table of the first test.
  EXPECT_EQ(code, 75);
  EXPECT_EQ(run.read_file("T5A/keep"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.dir()), {}), 1);
}

// An answer file linked into another folder (a synced one, say) is saved
// there, the way an editor saves through a link: the link stays, the file it
// leads to is replaced whole in its own folder, and the lock is the file's.
TEST(Files, ALinkedFileIsSavedThroughToItsTargetWithItsLock) {
  testing::TempDir synced;
  HeadlessRun run("QVT5A");
  run.write_file("other", "");
  std::ofstream(synced / "answers") << "old\r\n";
  ::chmod((synced / "answers").c_str(), 0640);
  // A hidden name built on the target's, as an interrupted save would leave it. Taking the lock
  // clears it away, which the check after hold_lock sees before any new write.
  std::ofstream(synced / ".answers.AbC123") << "a write killed half way";
  std::filesystem::create_symlink(synced / "answers", run.dir() / "T5A");

  EXPECT_TRUE(run.control.hold_lock("T5A"));
  // The lock is named after the link's target, answers, and not after T5A. Two links with
  // different names therefore still meet at one lock.
  EXPECT_TRUE(std::filesystem::exists(synced / ".answers.lock"));
  EXPECT_FALSE(std::filesystem::exists(synced / ".answers.AbC123")) << "the leftover beside the file";
  run.control.write_file("T5A", "new\r\n");
  // A rename onto the link's own path would have put a plain file in its place and left the target
  // old.
  EXPECT_TRUE(std::filesystem::is_symlink(run.dir() / "T5A"));
  EXPECT_EQ(run.read_file("T5A"), "new\r\n");
  struct stat info {};
  ::stat((synced / "answers").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(synced.path()), {}), 2);  // and the lock

  // Another working directory linking the same file waits its turn.
  HeadlessRun elsewhere("QVT5A");
  // The link lies in another directory but leads to the same target, and run is still alive and
  // holding that lock.
  std::filesystem::create_symlink(synced / "answers", elsewhere.dir() / "T5A");
  EXPECT_FALSE(elsewhere.control.hold_lock("T5A"));
}

// The one-writer lock of a file: the holder may ask again, any other
// program is refused until the holder has gone.
TEST(Files, TheLockOfAFileHasOneHolder) {
  HeadlessRun holder("QVT5A");
  EXPECT_TRUE(holder.control.hold_lock("T5A"));
  EXPECT_TRUE(holder.control.hold_lock("T5A"));
  EXPECT_TRUE(holder.file_exists(".T5A.lock"));
  {
    // The second argument puts this run in the holder's directory, so both ask for the same lock
    // file. T5B is free because a lock covers one file, not the directory.
    HeadlessRun other("QVT5A", holder.dir());
    EXPECT_FALSE(other.control.hold_lock("T5A"));
    EXPECT_TRUE(other.control.hold_lock("T5B"));
  }
  // The lock of T5B went with the program that held it.
  HeadlessRun next("QVT5B", holder.dir());
  EXPECT_TRUE(next.control.hold_lock("T5B"));
}

TEST(ErrorScreen, RetriesTheOperationWhileTheScreenAsksForIt) {
  HeadlessRun run("TITLR5");
  // The last argument is the number of failures: attempts one and two give 71, the third reaches
  // the file. That makes two screens and three attempts.
  run.files.fail(Operation::read_file, "DATA", 71, 2);
  run.write_file("DATA", "ok");
  std::vector<int> shown;
  std::string got;
  run.run([&](Console&, ProgramControl& control) {
    // A screen that returns normally asks for another try, so read_file comes back to its caller
    // only once the read has worked.
    control.install_error_screen([&](const Failure& failure) { shown.push_back(code_number(failure.code)); });
    got = control.read_file("DATA");
  });
  EXPECT_EQ(shown, (std::vector<int>{71, 71}));
  EXPECT_EQ(got, "ok");
  EXPECT_EQ(run.files.attempts(Operation::read_file, "DATA"), 3);
}

TEST(ErrorScreen, AFailureWhileTheScreenIsAtWorkGoesToTheFailureReport) {
  HeadlessRun run("QVT5A");
  run.files.fail(Operation::read_file, "A", 53);
  run.files.fail(Operation::write_file, "B", 61);
  run.run([&](Console&, ProgramControl& control) {
    // The screen's own write fails with 61 while the 53 of A is being shown. The report must name
    // B, the newer failure, and the screen must not be called for itself.
    control.install_error_screen([&](const Failure&) { control.write_file("B", "x"); });
    control.read_file("A");
  });
  EXPECT_EQ(run.outcome().kind, Outcome::failed);
  EXPECT_EQ(run.outcome().report, "QVT5A: cannot write B: disk full (error 61)");
}

TEST(ErrorScreen, WithoutOneAFailureEndsTheProgramWithAReport) {
  HeadlessRun run("SKORE5");
  run.backend.fail_start("SKORE51", 53);
  run.run([&](Console&, ProgramControl& control) { control.hand_over("SKORE51"); });
  EXPECT_EQ(run.outcome().kind, Outcome::failed);
  EXPECT_EQ(run.outcome().code, 53);
  EXPECT_EQ(run.outcome().report, "SKORE5: cannot start SKORE51: file not found (error 53)");
  // A failed start must not be recorded as a program that ran.
  EXPECT_TRUE(run.backend.started().empty());
}

TEST(ProgramRestart, RunsTheEntryAgainFromTheStart) {
  HeadlessRun run("SKORE52");
  int starts = 0;
  run.run([&](Console&, ProgramControl& control) {
    // The counter lives outside the entry, so it survives each restart. Runs one and two stop at
    // restart_program, which does not return; the third goes on to the hand-over.
    if (++starts < 3) control.restart_program();
    control.hand_over("SKORE5");
  });
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(run.handed_over_to(), "SKORE5");
}

TEST(NoticesAtEnd, SaidOnceAndCarriedOverTheHandOver) {
  HeadlessRun run("QVT5A");
  std::vector<std::string> carried;
  run.control.carry_notices_with([&](const std::vector<std::string>& notices) { carried = notices; });
  run.run([&](Console&, ProgramControl& control) {
    // The same text twice is kept once, and the order of first telling stays. The hand-over passes
    // the list to the function set above, so the next program can be given it.
    control.tell_at_end("QVT5A: the log failed");
    control.tell_at_end("QVT5A: the log failed");
    control.tell_at_end("QVT5A: something else");
    control.hand_over("MENU5");
  });
  const std::vector<std::string> expected{"QVT5A: the log failed", "QVT5A: something else"};
  EXPECT_EQ(run.control.notices_at_end(), expected);
  EXPECT_EQ(carried, expected);
  EXPECT_EQ(run.handed_over_to(), "MENU5");
}

}  // namespace
}  // namespace pacemark
