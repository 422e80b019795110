// The directions and passages again from the question screen, and the note
// a jump into the middle of a group leaves there.
#include <gtest/gtest.h>

#include "tests/practice/practice_run.h"
#include "tests/support/help_checks.h"

namespace pacemark::practice::testing {
namespace {

// Questions 26-40 of part A are a reading group (directions 7), 11-15 a
// group with directions 5; the jump from question 1 skips their first pages.
void start_on(PracticeRun& run, std::string_view jump, std::string_view more) {
  // A directions file is a page count followed by nine lines for each page, so two pages take 18
  // lines.
  run.directions[7] = "2\r\n" + crlf_lines_of(9, "Passage one") + crlf_lines_of(9, "Passage two");
  // The whole script is played within this call, so a test sets the clock and any file failures on
  // the run beforehand and looks at the screen afterwards.
  run.start_on_fixture(keys(kTesting, "A" + std::string(jump) + std::string(more)));
}

// The note's wording depends on the group: question 30 lies in the reading group 26-40 and is
// offered its passage, question 12 in the group 11-15 its directions.
TEST(DirectionsAgain, AJumpIntoAGroupSaysWhichKeyShowsItsPages) {
  struct Case {
    const char* jump;
    const char* label;
    const char* note;
  };
  for (const Case& c : {Case{"30", "QUESTION 30 ", "[F3] Shows the passage of these questions"},
                        Case{"12", "QUESTION 12 ", "[F3] Shows the directions of these questions"}}) {
    SCOPED_TRACE(c.jump);
    PracticeRun run;
    start_on(run, c.jump, "");
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(label(run), c.label);
    EXPECT_EQ(run.trimmed_row(24), at16(c.note));
    EXPECT_EQ(run.colour(24, 16), AccentText);
    // An answer brings the review footer in its place, as on every question.
    PracticeRun answered;
    start_on(answered, c.jump, "B");
    // Looks for the key's name alone, so the check holds whatever the review footer says.
    EXPECT_EQ(answered.trimmed_row(24).find("[F3]"), std::string::npos);
  }
  // Walking on inside a group whose first page was shown: no note.
  for (const char* keys_to : {"<Enter>", "3"}) {
    // Both keys stay within the group of question 1, whose page the start of the script has
    // already passed through.
    PracticeRun run;
    start_on(run, keys_to, "");
    EXPECT_EQ(run.trimmed_row(24).find("[F3]"), std::string::npos) << keys_to;
  }
  // Reached at its first question, the group shows its pages as before.
  PracticeRun first;
  start_on(first, "26", "");
  EXPECT_EQ(first.trimmed_row(4), at16("Passage one"));
}

// The first part checks the layout of page one cell by cell, the second how the keys move between
// the two pages.
TEST(DirectionsAgain, ThePagesOneByOneWithTheirNumber) {
  PracticeRun run;
  run.backend.set_time_of_day(9 * 3600);
  start_on(run, "30", "<F3>");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(label(run), "QUESTION 30 ");
  EXPECT_EQ(run.text_at(2, 51, 25), " 30 MINUTES LEFT 09:00:00");
  EXPECT_EQ(run.trimmed_row(3), std::string(30, ' ') + " The passage again");
  // The heading has 18 characters with its leading blank and starts after 30 blanks, so the
  // inverse bar covers columns 31 to 48.
  for (int c = 31; c <= 48; ++c) EXPECT_EQ(run.colour(3, c), InverseText) << "column " << c;
  // Nine lines set two rows apart fill rows 4, 6 and so on to 20.
  for (int r = 4; r <= 21; r += 2) EXPECT_EQ(run.trimmed_row(r), at16("Passage one")) << "row " << r;
  EXPECT_EQ(run.trimmed_row(22), std::string(63, ' ') + "Page 1 of 2");
  // The page number stands after 63 blanks, so column 64 is its first cell.
  EXPECT_EQ(run.colour(22, 64), AccentText);
  EXPECT_EQ(run.console.screen().row_codes(23), std::string(80, '\xC4'));
  EXPECT_EQ(run.trimmed_row(24), " [←] Page back   [→ ◄─┘] Page on   [Esc] Back to the question");

  struct Case {
    const char* keys;
    const char* line;
    const char* page;
    // How many keys of the case are answered with the refusal tone.
    int refused;
  };
  // The last case presses two keys that lead nowhere: Left on the first page and X, which has no
  // meaning here. Each sounds one tone and page one stays.
  for (const Case& c :
       {Case{"<Right>", "Passage two", "Page 2 of 2", 0}, Case{"<Enter>", "Passage two", "Page 2 of 2", 0},
        Case{"<Right><Left>", "Passage one", "Page 1 of 2", 0},
        Case{"<Left>X", "Passage one", "Page 1 of 2", 2}}) {
    SCOPED_TRACE(c.keys);
    PracticeRun paged;
    start_on(paged, "30", std::string("<F3>") + c.keys);
    ASSERT_TRUE(paged.script_ended());
    EXPECT_EQ(paged.trimmed_row(4), at16(c.line));
    EXPECT_EQ(paged.trimmed_row(22), std::string(63, ' ') + c.page);
    EXPECT_EQ(paged.tone_count(200), c.refused);
  }
}

// Two runs spend the same 65 seconds, one on the question and one on its pages, and must end with
// identical screens. The answer C, given first in half of the cases, checks that the review footer
// comes back too.
TEST(DirectionsAgain, TheQuestionComesBackAsItWasWithItsClockCurrent) {
  for (const char* wait : {"", "C"}) {
    // Four ways back: Esc, F3 again, Enter past the last of the two pages, and Esc after paging on
    // and back.
    for (const char* back : {"<Esc>", "<F3>", "<Enter><Enter>", "<Right><Left><Esc>"}) {
      SCOPED_TRACE(std::string(wait) + back);
      PracticeRun stayed;
      stayed.backend.set_time_of_day(9 * 3600);
      start_on(stayed, "30", std::string(wait) + "<wait:65s>");
      PracticeRun run;
      run.backend.set_time_of_day(9 * 3600);
      start_on(run, "30", std::string(wait) + "<F3><wait:65s>" + back);
      ASSERT_TRUE(run.script_ended());
      EXPECT_EQ(run.console.screen(), stayed.console.screen());
      // 09:00:00 plus 65 seconds is 09:01:05. Of the 30 minutes 28:55 are left, which the screen
      // shows as 29, so the clock has to run on while the pages are up.
      EXPECT_EQ(run.text_at(2, 51, 25), " 29 MINUTES LEFT 09:01:05");
      EXPECT_EQ(run.tone_count(200), 0);
    }
  }
}

TEST(DirectionsAgain, AGroupWithoutPagesRefusesTheKey) {
  PracticeRun run;
  // With a count of 0 there is no directions page to pass, so the two menu keys already lead to
  // question 1 and F3 is the first key typed there.
  run.directions[9] = "0\r\n";
  run.start_on_fixture("AA<F3>");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(label(run), "QUESTION 1  ");
  EXPECT_EQ(run.tone_count(200), 1);
}

// The jump to question 30 skips the group's pages, so the read that fails is the one F3 starts.
// The x answers the error and the second read succeeds, which puts page one on the screen.
TEST(DirectionsAgain, ADriveNotReadyIsTriedAgainAndTheQuestionComesBack) {
  PracticeRun before;
  start_on(before, "30", "");
  PracticeRun run;
  run.files.fail(Operation::read_file, "MESS5A7", FailureCode::disk_not_ready);
  start_on(run, "30", "<F3>x");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.trimmed_row(4), at16("Passage one"));
  PracticeRun back;
  back.files.fail(Operation::read_file, "MESS5A7", FailureCode::disk_not_ready);
  start_on(back, "30", "<F3>x<Esc>");
  ASSERT_TRUE(back.script_ended());
  // The failed read must leave no trace on the question once Esc returns to it.
  EXPECT_EQ(back.console.screen(), before.console.screen());
}

TEST(DirectionsAgain, HasItsOwnHelp) {
  PracticeRun run;
  start_on(run, "30", "<F3><F1>");
  ASSERT_TRUE(run.script_ended());
  pacemark::testing::expect_help_page(run, "the directions again", 2);
  PracticeRun before;
  start_on(before, "30", "<F3><Right>");
  // Help is opened from page two and closed with x. The comparison shows that it returns to that
  // page and does not start again at page one.
  PracticeRun back;
  start_on(back, "30", "<F3><Right>?x");
  EXPECT_EQ(back.console.screen(), before.console.screen());
}

}  // namespace
}  // namespace pacemark::practice::testing
