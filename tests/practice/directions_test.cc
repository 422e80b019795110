// Directions files as they may lie on the disk: page counts, short files and
// lines that are not plain text.
#include <gtest/gtest.h>

#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

// A count that is not above zero, or not a number at all, shows no page: the two keys "AA" already
// lead to question 1, with no third key to leave a page. The file is still read once.
TEST(Directions, CountsThatShowNoPage) {
  for (const char* first : {"0", "-1", "none", "", "   "}) {
    SCOPED_TRACE(first);
    PracticeRun run;
    run.directions[9] = std::string(first) + "\r\n";
    run.start_on_fixture("AA");
    EXPECT_EQ(label(run), "QUESTION 1  ");
    EXPECT_EQ(run.reads("MESS5A9"), 1);
  }
}

// "2.7" and "2 pages" both count as 2. The third key leaves page one, so "Two" on row 4 shows that
// a second page was counted; with a count of 1 the same key would lead on to the question.
TEST(Directions, CountIsTheWholeNumberAtTheStartOfTheLine) {
  for (const char* first : {"2", "  2", "2.7", "2 pages", "+2"}) {
    SCOPED_TRACE(first);
    PracticeRun run;
    run.directions[9] = std::string(first) + "\r\n" + crlf_lines_of(9, "One") + crlf_lines_of(9, "Two");
    run.start_on_fixture("AAx");
    EXPECT_EQ(run.trimmed_row(4), at16("Two"));
  }
}

struct BrokenCase {
  const char* name;
  std::string content;
  int code;
};

TEST(Directions, BrokenFilesEndTheProgramThroughTheErrorScreen) {
  // A page is nine lines. 11 x 9 = 99 lines are there, so the first case fails by its count alone;
  // two pages need 18 lines, and 17 fall one short.
  const BrokenCase cases[] = {
      {"more than ten pages", "11\r\n" + crlf_lines_of(99, "x"), 9},
      {"a huge count", "99999999999999999999\r\n" + crlf_lines_of(9, "x"), 9},
      {"fewer lines than announced", "2\r\n" + crlf_lines_of(17, "x"), 62},
      {"no line at all", "", 62},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    PracticeRun run;
    run.directions[9] = c.content;
    run.start_on_fixture("AA");
    EXPECT_EQ(run.text_at(12, 22, 5), "Error");
    // The number takes its width from the code, 9 or 62, and the blank after it shows that no
    // further digit follows.
    std::string number = Console::number_text(c.code) + " ";
    EXPECT_EQ(run.text_at(12, 47, static_cast<int>(number.size())), number);
    // The first run stays on the error screen for want of a key; this one has the key that ends
    // it.
    PracticeRun ended;
    ended.directions[9] = c.content;
    ended.start_on_fixture("AAx");
    EXPECT_EQ(ended.outcome().kind, Outcome::ended_after_failure);
    EXPECT_EQ(ended.outcome().code, c.code);
    EXPECT_TRUE(ended.rows_blank(1, 25));
  }
}

TEST(Directions, MissingFileIsNotFound) {
  PracticeRun run;
  run.write_fixture();
  std::filesystem::remove(run.dir() / "MESS5A9");
  run.backend.type("AA");
  run.run([&](Console& c, ProgramControl& control) { test_program::test_main(c, control, run.profile); });
  EXPECT_EQ(run.text_at(12, 47, 4), " 53 ");
}

// The read fails once. The third key answers the disk screen and starts the second read, so the
// page is still waiting afterwards.
TEST(Directions, DriveNotReadyIsTriedAgain) {
  PracticeRun run;
  run.files.fail(Operation::read_file, "MESS5A9", FailureCode::disk_not_ready);
  run.start_on_fixture("AAx");
  EXPECT_EQ(run.text_at(4, 16, 12), "Directions 9");
  EXPECT_EQ(run.reads("MESS5A9"), 2);
}

TEST(Directions, LinesThatAreNotPlainTextAreShownAsTheyAre) {
  PracticeRun run;
  // The length 3 keeps the zero byte inside the string, which would otherwise end after "N". The
  // bytes after it are not valid UTF-8.
  std::string odd = std::string("N\0L", 3) + "\xff\xfe\xc3(" + std::string(100000, 'z');
  run.directions[9] = "1\r\n" + odd + "\r\n" + crlf_lines_of(8, std::string(1, '\t'));
  run.start_on_fixture("AA");
  EXPECT_EQ(run.console.screen().cell(4, 17).code, 0);
  EXPECT_EQ(run.console.screen().cell(4, 19).code, 0xff);
  EXPECT_EQ(run.text_at(5, 16, 40), std::string(40, 'z'));
  EXPECT_EQ(run.text_at(5, 56, 1), " ");
  PracticeRun on;
  on.directions[9] = run.directions[9];
  on.start_on_fixture("AAx");
  EXPECT_EQ(label(on), "QUESTION 1  ");
}

TEST(Directions, EscOnAPageThenNoKeepsThePage) {
  PracticeRun run;
  run.start_on_fixture("AA<Esc>N");
  EXPECT_EQ(run.text_at(4, 16, 12), "Directions 9");
  EXPECT_EQ(run.trimmed_row(24), at16("Hit any key to continue ... ..."));
}

}  // namespace
}  // namespace pacemark::practice::testing
