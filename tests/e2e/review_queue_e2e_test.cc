// For real in a pseudo-terminal: a timed part with misses, then, the next
// day (the queue's days moved back by one, as a day's wait would leave
// them), the main menu shows them due and the review asks them before any
// hint.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"
#include "tests/e2e/test_program_steps.h"
#include "tests/support/section_files.h"

namespace pacemark::e2e {
namespace {

using content::kProfile5A;

TEST(ReviewQueueEndToEnd, MissesOfATimedPartAreDueTheNextDayAndAskedBeforeAnyHint) {
  testing::TempDir files;
  pacemark::testing::write_section_files(files.path(), kProfile5A, std::vector<std::string>(75, "-"));
  pacemark::testing::write_section_files(files.path(), content::kProfile5B,
                                         std::vector<std::string>(70, "-"));
  const std::string menu = (suite_dir() / "MENU5").string();
  TerminalSession s("cp '" + files.path().string() + "'/* . && '" + (suite_dir() / "QVT5A").string() +
                    "'; echo first-day; read next; '" + menu + "'; echo ended-$?");
  ASSERT_TRUE(start_first_question(s, "A"));
  // Question 1 wrong, question 2 passed, then quit.
  const char key1 = kProfile5A.correct_letter(1);
  const std::string wrong1(1, key1 == 'A' ? 'C' : 'A');
  s.type(wrong1);
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("Stem of question 2")) << s.dump();
  s.type("P");
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("Quit to main menu [Y/N]?  N")) << s.dump();
  s.type("Y");
  // The same day nothing is due yet.
  ASSERT_TRUE(s.wait_for_text("[Q]   Review: 0 due")) << s.dump();
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("first-day")) << s.dump();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((s.work_dir() / "attempts.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE review_queue SET due_day = due_day - 1, entered_day = entered_day - 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("[Q]   Review: 2 due")) << s.dump();
  s.type("Q");
  ASSERT_TRUE(s.wait_for_text("Due today      2 questions")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("Test One      A      section 1, question 1")) << s.dump();
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("Stem of question 1")) << s.dump();
  EXPECT_EQ(s.dump().find("HINT:"), std::string::npos) << s.dump();
  s.type(wrong1);
  ASSERT_TRUE(s.wait_for_text("Wrong.")) << s.dump();
  s.type("x");
  ASSERT_TRUE(s.wait_for_text("HINT:")) << s.dump();
}

}  // namespace
}  // namespace pacemark::e2e
