// The question map of the question screen: its grid as the student sees it,
// the ways to pick a question, and the clock that goes on above it.
#include <gtest/gtest.h>

#include "tests/practice/practice_run.h"
#include "tests/support/help_checks.h"

namespace pacemark::practice::testing {
namespace {

// Question 4 passed on file; question 1 answered B, and on to question 2.
void start_on_question_2(PracticeRun& run, std::string_view more) {
  run.answers[3] = "P";
  run.start_on_fixture(keys(kTesting, "B<Enter>" + std::string(more)));
}

TEST(QuestionMap, CellForCell) {
  PracticeRun run;
  run.backend.set_time_of_day(9 * 3600);
  start_on_question_2(run, "<F2><Right>");
  ASSERT_TRUE(run.script_ended());
  // The question screen's two rows stay above the map.
  EXPECT_EQ(run.trimmed_row(1).substr(20, 11), "QUESTION 2 ");
  EXPECT_EQ(run.text_at(2, 51, 25), " 30 MINUTES LEFT 09:00:00");
  EXPECT_EQ(run.trimmed_row(3), std::string(27, ' ') + " Question map: Section 1");
  for (int c = 28; c <= 52; ++c) EXPECT_EQ(run.colour(3, c), InverseText) << "column " << c;
  EXPECT_EQ(run.trimmed_row(5), "      1 B  ► 2 -    3 -    4 P    5 -    6 -    7 -    8 -    9 -   10 -");
  EXPECT_EQ(run.trimmed_row(7), "     11 -   12 -   13 -   14 -   15 -   16 -   17 -   18 -   19 -   20 -");
  EXPECT_EQ(run.trimmed_row(11), "     31 -   32 -   33 -   34 -   35 -   36 -   37 -   38 -   39 -   40 -");
  EXPECT_TRUE(run.rows_blank(12, 15));
  EXPECT_EQ(run.trimmed_row(16), "     Answered 1    Passed 1    Unanswered 38");
  EXPECT_EQ(run.trimmed_row(18), "     A-E your answer   P passed   - not answered   ► this question");
  EXPECT_EQ(run.console.screen().row_codes(23), std::string(80, '\xC4'));
  EXPECT_EQ(run.trimmed_row(24), " [←→↑↓] Choose   [◄─┘] Go to it   [0-9] Its number   [Esc] Back");
  EXPECT_EQ(run.colour(24, 2), AccentText);
  // The marker of the question on the screen; the lit question; a passed one.
  EXPECT_EQ(run.colour(5, 12), AccentText);
  for (int c = 20; c <= 23; ++c) EXPECT_EQ(run.colour(5, c), InverseText) << "column " << c;
  EXPECT_EQ(run.colour(5, 24).bg, 0);
  for (int c = 27; c <= 30; ++c) EXPECT_EQ(run.colour(5, c), AccentText) << "column " << c;
  for (int c = 6; c <= 9; ++c) EXPECT_EQ(run.colour(5, c), NormalText) << "column " << c;
  EXPECT_FALSE(run.console.screen().cursor_visible);
}

struct PickCase {
  const char* keys;  // on the map, from question 2 lit
  const char* label;
  int refused;
};

TEST(QuestionMap, ANumberOrTheArrowsPickTheQuestionToGoTo) {
  const PickCase cases[] = {
      {"<Right><Enter>", "QUESTION 3 ", 0},
      {"<Down><Down><Left><Enter>", "QUESTION 21 ", 0},
      {"7<Enter>", "QUESTION 7 ", 0},
      {"12", "QUESTION 12 ", 0},
      {"40", "QUESTION 40 ", 0},
      // Off the grid, or a number outside the section: refused, the map stays.
      {"<Up><Left><Left><Enter>", "QUESTION 1 ", 2},
      {"41<Down><Enter>", "QUESTION 12 ", 1},
      {"3<Esc><Enter>", "QUESTION 2 ", 0},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.keys);
    PracticeRun run;
    start_on_question_2(run, std::string("<F2>") + c.keys);
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(run.trimmed_row(1).substr(20, std::string_view(c.label).size()), c.label);
    EXPECT_EQ(run.tone_count(200), c.refused);
    EXPECT_EQ(run.saved(2), "-");  // left without an answer, as it was
  }
}

TEST(QuestionMap, AfterAnAnswerTheMapGoesOnAsTheDigitJumpDoes) {
  PracticeRun by_map;
  start_on_question_2(by_map, "C<F2>9<Enter>");
  PracticeRun by_digits;
  start_on_question_2(by_digits, "C09");
  ASSERT_TRUE(by_map.script_ended());
  EXPECT_EQ(by_map.console.screen(), by_digits.console.screen());
  EXPECT_EQ(by_map.saved(2), "C");
}

TEST(QuestionMap, EscAndTheQuestionOnTheScreenGiveItBackAsItWas) {
  for (const char* wait : {"", "C"}) {
    for (const char* keys : {"<Esc>", "<Enter>", "<Right><Left><Enter>", "2<Enter>"}) {
      SCOPED_TRACE(std::string(wait) + keys);
      PracticeRun before;
      start_on_question_2(before, wait);
      PracticeRun run;
      start_on_question_2(run, std::string(wait) + "<F2>" + keys);
      ASSERT_TRUE(run.script_ended());
      EXPECT_EQ(run.console.screen(), before.console.screen());
      EXPECT_EQ(run.tone_count(200), 0);
    }
  }
}

TEST(QuestionMap, TheClockGoesOnAboveTheMapAndAfterIt) {
  PracticeRun run;
  run.backend.set_time_of_day(9 * 3600);
  start_on_question_2(run, "C<F2><wait:65s>");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.text_at(2, 51, 25), " 29 MINUTES LEFT 09:01:05");
  PracticeRun back;
  back.backend.set_time_of_day(9 * 3600);
  start_on_question_2(back, "C<F2><wait:65s><Esc>");
  EXPECT_EQ(back.text_at(2, 51, 25), " 29 MINUTES LEFT 09:01:05");
  EXPECT_EQ(back.trimmed_row(24).substr(0, 6), " [\xE2\x86\x90]");  // the review footer again
  PracticeRun up;
  start_on_question_2(up, "<F2><wait:1800s>");
  EXPECT_EQ(up.text_at(12, 30, 11), "Time is up!");
}

TEST(QuestionMap, HasItsOwnHelp) {
  PracticeRun before;
  start_on_question_2(before, "<F2>");
  PracticeRun run;
  start_on_question_2(run, "<F2><F1>");
  ASSERT_TRUE(run.script_ended());
  pacemark::testing::expect_help_page(run, "the question map", 2);
  PracticeRun back;
  start_on_question_2(back, "<F2>?x");
  EXPECT_EQ(back.console.screen(), before.console.screen());
}

}  // namespace
}  // namespace pacemark::practice::testing
