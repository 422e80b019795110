// The help pages of the test program: what each shows, that any key puts the
// screen back exactly as it was, and that the section clock goes on.
#include <gtest/gtest.h>

#include <memory>

#include "tests/practice/practice_run.h"
#include "tests/support/help_checks.h"

namespace pacemark::practice::testing {
namespace {

using pacemark::testing::expect_help_page;
using pacemark::testing::expect_help_round_trip;

std::shared_ptr<HeadlessRun> run_on(std::string_view answers, std::string_view keys) {
  auto run = std::make_shared<PracticeRun>();
  if (!answers.empty()) run->answers[1] = std::string(answers);
  run->start_on_fixture(keys);
  return run;
}

TEST(Help, TheMenusOfAPart) {
  struct Case {
    const char* answer;  // of question 2 on file: the full menu offers the erase
    const char* keys;
    const char* screen;
  };
  for (const Case& c :
       {Case{"", "", "the test menu"}, Case{"B", "", "the test menu"}, Case{"", "A", "the mode menu"}}) {
    SCOPED_TRACE(std::string(c.answer) + "/" + c.keys);
    expect_help_round_trip([&](std::string_view keys) { return run_on(c.answer, keys); }, c.keys, c.screen);
  }
  // The full menu's page names the erase; the short one's does not.
  PracticeRun full;
  full.answers[1] = "B";
  full.start_on_fixture("<F1>");
  EXPECT_EQ(full.trimmed_row(4), "     [B]             Erase the answers of this part (asked first)");
  PracticeRun short_menu;
  short_menu.start_on_fixture("<F1>");
  EXPECT_EQ(short_menu.trimmed_row(4), "     [Esc]           Quit to the main menu (asked first)");
  // Esc leaves the page, not the program; the next key is the menu's again.
  PracticeRun esc;
  esc.start_on_fixture("<F1><Esc>A");
  EXPECT_EQ(esc.trimmed_row(22), at_column(16, "[C] Return to previous screen"));
}

TEST(Help, TheEndOfTheSectionAndTheNextSection) {
  // Question 40, the section's last, answered: the end of the section, then
  // the question of the next one.
  for (const char* to : {"40A<Enter>", "40A<Enter>Y"}) {
    SCOPED_TRACE(to);
    const bool next = std::string_view(to).ends_with("Y");
    expect_help_round_trip([](std::string_view keys) { return run_on("", keys); },
                           keys(kTesting, std::string("A") + to),
                           next ? "the next section" : "the end of the section");
  }
}

// The question screen's page keeps rows 1 and 2, where the clock goes on.
TEST(Help, TheQuestionScreenCellForCell) {
  PracticeRun run;
  run.backend.set_time_of_day(9 * 3600);
  run.start_on_fixture(keys(kTesting, "<F1>"));
  ASSERT_TRUE(run.script_ended());
  expect_help_page(run, "the question screen", 2);
  EXPECT_EQ(run.trimmed_row(1).substr(20, 11), "QUESTION 1 ");
  EXPECT_EQ(run.text_at(2, 51, 16), " 30 MINUTES LEFT");
  const char* const expected[] = {
      "     [A]-[E]         Answer (A-D on four-choice); Testing Mode: change it",
      "     [P]             Pass the question for now",
      "     [◄─┘]           After an answer: on to the next question",
      "     [0]-[9]         After an answer: a number, then [◄─┘], goes there",
      "     [←] [→]         After an answer: the last or next passed question",
      "     [↑]             After an answer: end the section (asked first)",
      "     [F2]            The question map: go to any question of the section",
      "     [F3]            The directions again (reading: the passage)",
      "     [Esc]           Quit to the main menu (asked first; answers kept)",
      "     [F1] [?]        This help; the section clock goes on meanwhile",
      "",
      "     Row 2 is the pace bar (═══) with its marker («). The marker starts at",
      "     the bar's right end and moves left as the time a student on pace for",
      "     the section gives this question goes by: when it reaches the left end,",
      "     you are behind that pace. It stops once you answer, and runs on after",
      "     you change an answer. Right of the bar: the minutes left in the section",
      "     (Testing Mode) and the time of day.",
  };
  int r = 5;
  for (const char* line : expected) EXPECT_EQ(run.trimmed_row(r++), line) << "row " << r - 1;
  EXPECT_TRUE(run.rows_blank(r, 22));
  for (int row = 5; row <= 14; ++row) {
    EXPECT_EQ(run.colour(row, 6), AccentText) << "row " << row;
    EXPECT_EQ(run.colour(row, 22), NormalText) << "row " << row;
  }
}

TEST(Help, TheQuestionScreenComesBackAsItWasWithItsClockCurrent) {
  for (const char* wait : {"", "A"}) {  // the answer wait, the wait after an answer
    for (const char* back : {"x", "<Esc>", "<F1>", "A"}) {
      SCOPED_TRACE(std::string(wait) + " then " + back);
      // 70 s with the page up, against 70 s on the question itself.
      PracticeRun stayed;
      stayed.backend.set_time_of_day(9 * 3600);
      stayed.start_on_fixture(keys(kTesting, std::string(wait) + "<wait:70s>"));
      PracticeRun run;
      run.backend.set_time_of_day(9 * 3600);
      run.start_on_fixture(keys(kTesting, std::string(wait) + "?<wait:70s>" + back));
      ASSERT_TRUE(run.script_ended());
      EXPECT_EQ(run.console.screen(), stayed.console.screen());
      EXPECT_EQ(run.text_at(2, 51, 16), " 29 MINUTES LEFT");
      EXPECT_EQ(run.text_at(2, 68, 8), "09:01:10");
      EXPECT_EQ(run.tone_count(200), 0);
      EXPECT_EQ(run.saved(1), *wait == 0 ? "-" : "A");
    }
  }
}

TEST(Help, LearningModeKeepsItsTimeOfDay) {
  PracticeRun run;
  run.backend.set_time_of_day(9 * 3600);
  run.start_on_fixture("ABx<F1><wait:5s>");
  ASSERT_TRUE(run.script_ended());
  expect_help_page(run, "the question screen", 2);
  EXPECT_EQ(run.text_at(2, 68, 8), "09:00:05");
  EXPECT_EQ(run.text_at(2, 51, 16), std::string(16, ' '));
}

}  // namespace
}  // namespace pacemark::practice::testing
