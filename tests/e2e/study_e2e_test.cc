// After the test, for real in a pseudo-terminal: a timed run of a few
// questions, then the review of the one missed, then the progress screen
// with the attempt; the log on disk beside the answer file.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"
#include "tests/e2e/test_program_steps.h"
#include "tests/support/section_files.h"

namespace pacemark::e2e {
namespace {

using content::kProfile5A;

TEST(StudyEndToEnd, ATimedRunThenItsReviewThenItsProgress) {
  testing::TempDir files;
  pacemark::testing::write_section_files(files.path(), kProfile5A, std::vector<std::string>(75, "-"));
  pacemark::testing::write_section_files(files.path(), content::kProfile5B,
                                         std::vector<std::string>(70, "-"));
  TerminalSession s("cp '" + files.path().string() + "'/* . && '" + (suite_dir() / "QVT5A").string() +
                    "' 2>stderr.txt; echo ended-$?");
  ASSERT_TRUE(start_first_question(s, "A"));
  // Question 1 wrong, question 2 right, question 3 passed; then quit.
  const char key1 = kProfile5A.correct_letter(1);
  s.type(std::string(1, key1 == 'A' ? 'C' : 'A'));
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("Stem of question 2")) << s.dump();
  s.type(std::string(1, kProfile5A.correct_letter(2)));
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("Stem of question 3")) << s.dump();
  s.type("P");
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("Quit to main menu [Y/N]?  N")) << s.dump();
  s.type("Y");
  ASSERT_TRUE(s.wait_for_text("[R]   Review questions")) << s.dump();
  EXPECT_TRUE(std::filesystem::exists(s.work_dir() / "attempts.db"));

  // The review of the logged attempt's missed questions: question 1 alone.
  s.type("R");
  ASSERT_TRUE(s.wait_for_text("[A]   Test One, part A (sections 1 and 2)")) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text("The answers now in T5A")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("Testing Mode  quit")) << s.dump();
  s.type("<Down>");
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("[B]   Missed questions (1)")) << s.dump();
  s.type("B");
  ASSERT_TRUE(s.wait_for_text("Missed: 1 of 1   page 1 of 3: the question")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("QUESTION 1 ")) << s.dump();
  EXPECT_TRUE(s.wait_for_text(std::string("CORRECT ANSWER  ") + key1)) << s.dump();
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text(std::string("Why ") + key1 + " for 1")) << s.dump();
  for (int i = 0; i < 4; ++i) s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("[P]   Progress and pace")) << s.dump();

  // Progress lists the attempt with its figures.
  s.type("P");
  ASSERT_TRUE(s.wait_for_text("[B]   Test Two")) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text("[A]   Attempts, scores and pace (1)")) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text("A Testing  quit          1:  1/ 1")) << s.dump();
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("Pace: Test One, Section 1")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("right 1, wrong 1, omitted 38")) << s.dump();
  for (int i = 0; i < 4; ++i) s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("[R]   Review questions")) << s.dump();
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("ended-0")) << s.dump();
  // Nothing went wrong with the log, so nothing was said.
  EXPECT_EQ(run_command("cat '" + (s.work_dir() / "stderr.txt").string() + "'"), "");
}

// A log that cannot be used is said once, after the terminal is back, by
// the program that ends the session.
TEST(StudyEndToEnd, ALogFailureIsSaidAtTheEndOnStandardError) {
  testing::TempDir files;
  pacemark::testing::write_section_files(files.path(), kProfile5A, std::vector<std::string>(75, "-"));
  TerminalSession s("cp '" + files.path().string() +
                    "'/* . && printf 'not a database, not at all' > attempts.db; '" +
                    (suite_dir() / "QVT5A").string() + "' 2>stderr.txt; echo ended-$?");
  ASSERT_TRUE(start_first_question(s, "A"));
  s.type("B");
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("Quit to main menu [Y/N]?  N")) << s.dump();
  s.type("Y");
  ASSERT_TRUE(s.wait_for_text("[R]   Review questions")) << s.dump();
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("ended-0")) << s.dump();
  EXPECT_EQ(
      run_command("cat '" + (s.work_dir() / "stderr.txt").string() + "'"),
      "QVT5A: the attempt log attempts.db was damaged; it was moved to attempts.db.damaged and a new log "
      "was started.\n");
  EXPECT_TRUE(std::filesystem::exists(s.work_dir() / "attempts.db.damaged"));
}

// The error screen shows the code as it always has; the whole reason
// follows on stderr once the terminal is back.
TEST(StudyEndToEnd, AnErrorScreensReasonIsSaidAtTheEnd) {
  testing::TempDir files;
  pacemark::testing::write_section_files(files.path(), kProfile5A, std::vector<std::string>(75, "-"));
  TerminalSession s("cp '" + files.path().string() + "'/* . && printf 'A\\r\\n' > T5A; '" +
                    (suite_dir() / "QVT5A").string() + "' 2>stderr.txt; echo ended-$?");
  ASSERT_TRUE(s.wait_for_text("Hit any key to continue")) << s.dump();
  EXPECT_EQ(s.screen()[11], std::string(21, ' ') + "Error" + std::string(21, ' ') + "62") << s.dump();
  s.type("x");
  ASSERT_TRUE(s.wait_for_text("ended-1")) << s.dump();
  EXPECT_EQ(run_command("cat '" + (s.work_dir() / "stderr.txt").string() + "'"),
            "QVT5A: cannot read T5A: input past end of file (error 62)\n");
}

}  // namespace
}  // namespace pacemark::e2e
