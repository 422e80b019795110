// Every report screen of both builds, cell for cell, for the answer files a
// student can leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/screen_reading.h"
#include "tests/reports/report_pictures.h"

namespace pacemark::testing {
namespace {

TEST(ReportScreens, ReminderScreen) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    Shown shown(*looks, crlf_lines_of(75, "-"), crlf_lines_of(70, "-"), "");
    EXPECT_TRUE(shown.run.script_ended());
    EXPECT_TRUE(same_cells(shown.run.console.screen(), reminder_picture(*looks)));
  }
}

// A test part never taken, or erased: nothing right, nothing wrong.
TEST(ReportScreens, AllAnswersNotGiven) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    const int score = looks->build.verbal ? 200 : 260;
    Shown score_screen(*looks, crlf_lines_of(75, "-"), crlf_lines_of(70, "-"), "<Enter>");
    EXPECT_TRUE(same_cells(score_screen.run.console.screen(), score_picture(*looks, 0, 0, score)));
    Shown skills(*looks, crlf_lines_of(75, "-"), crlf_lines_of(70, "-"), "<Enter><Enter>");
    EXPECT_TRUE(
        same_cells(skills.run.console.screen(), skills_picture(*looks, by_totals(*looks), zeros(*looks))));
    // Nothing wrong, so there is no list of incorrect answers.
    Shown after(*looks, crlf_lines_of(75, "-"), crlf_lines_of(70, "-"), "<Enter><Enter><Enter>");
    EXPECT_EQ(after.run.handed_over_to(), "SKORE5");
  }
}

TEST(ReportScreens, AllAnswersWrong) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    AnswerFiles files(looks->build);
    files.right_then_wrong(0, looks->question_count);
    const std::string a = files.t5a(), b = files.t5b();
    const int n = looks->question_count;
    Shown score_screen(*looks, a, b, "<Enter>");
    EXPECT_TRUE(same_cells(score_screen.run.console.screen(), score_picture(*looks, 0, n, 200)));
    Shown skills(*looks, a, b, "<Enter><Enter>");
    EXPECT_TRUE(
        same_cells(skills.run.console.screen(), skills_picture(*looks, by_totals(*looks), zeros(*looks))));
    Shown incorrect(*looks, a, b, "<Enter><Enter><Enter>");
    const ScreenPicture expected = looks->build.verbal
                                       ? incorrect_picture(*looks, one_to(40), 12, one_to(45), 19)
                                       : incorrect_picture(*looks, one_to(35), 11, one_to(25), 16);
    EXPECT_TRUE(same_cells(incorrect.run.console.screen(), expected));
  }
}

// Items as the test program's reader takes them: a small "p" is wrong, a
// quoted item is its text (a comma inside it included), a comma outside
// quotes ends an item so that one line answers two questions, leading blanks
// are skipped.
TEST(ReportScreens, MixedAnswers) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    AnswerFiles files(looks->build);
    const int second = looks->build.verbal ? 41 : 36;  // question 1 of the second section
    files.set(1, "p");
    files.set(2, "\"" + std::string(1, files.key_letter(2)) + "\"");
    files.set(3, "\"" + std::string(1, files.key_letter(3)) + ",A\"");
    files.set(4, std::string(1, files.key_letter(4)) + "," + files.key_letter(5)).drop(5);
    files.set(6, "  " + std::string(1, files.key_letter(6)));
    files.set(second, "P");
    files.set(second + 1, "e");
    const std::string a = files.t5a(), b = files.t5b();

    // Verbal: 4 x 7.15 - 3 x 1.76 + 195 = 218.32; math: 40 - 7.5 + 260 = 292.5.
    Shown score_screen(*looks, a, b, "<Enter>");
    EXPECT_TRUE(same_cells(score_screen.run.console.screen(),
                           score_picture(*looks, 4, 3, looks->build.verbal ? 210 : 290)));

    std::vector<int> rights = zeros(*looks);
    std::vector<int> priorities = by_totals(*looks);
    if (looks->build.verbal) {
      rights[9] = 4;  // questions 1-10 are all "10.Antonyms"
    } else {
      // Right: 2 and 4 (skill 6), 5 (skill 7), 6 (skill 10).
      rights[5] = 2;
      rights[6] = rights[9] = 1;
      priorities = {3, 2, 7, 4, 8, 5, 10, 1, 6, 11, 12, 9};
    }
    Shown skills(*looks, a, b, "<Enter><Enter>");
    EXPECT_TRUE(same_cells(skills.run.console.screen(), skills_picture(*looks, priorities, rights)));

    Shown incorrect(*looks, a, b, "<Enter><Enter><Enter>");
    EXPECT_TRUE(same_cells(incorrect.run.console.screen(), incorrect_picture(*looks, {1, 3}, 8, {2}, 11)));
  }
}

// Nine wrong answers fill one row; a tenth starts the next at the first place.
TEST(ReportScreens, NineAndTenWrongAnswersInASection) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    AnswerFiles files(looks->build);
    const int second = looks->build.verbal ? 41 : 36;
    for (int i = 1; i <= 9; ++i) files.wrong(i);
    for (int i = second; i < second + 10; ++i) files.wrong(i);
    Shown incorrect(*looks, files.t5a(), files.t5b(), "<Enter><Enter><Enter>");
    EXPECT_TRUE(
        same_cells(incorrect.run.console.screen(), incorrect_picture(*looks, one_to(9), 8, one_to(10), 12)));
    // Verbal 195 - 33.44, math 260 - 47.5.
    Shown score_screen(*looks, files.t5a(), files.t5b(), "<Enter>");
    EXPECT_TRUE(same_cells(score_screen.run.console.screen(),
                           score_picture(*looks, 0, 19, looks->build.verbal ? 200 : 210)));
  }
}

TEST(ReportScreens, ASectionWithoutWrongAnswersShowsOnlyItsHeading) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    AnswerFiles files(looks->build);
    const int second = looks->build.verbal ? 41 : 36;
    files.wrong(second + 6).wrong(second + 16);
    Shown incorrect(*looks, files.t5a(), files.t5b(), "<Enter><Enter><Enter>");
    EXPECT_TRUE(same_cells(incorrect.run.console.screen(), incorrect_picture(*looks, {}, 8, {7, 17}, 11)));
  }
}

// The report's own waiting screen leaves the cursor as it was.
TEST(ReportScreens, WaitingScreenBeforeAHandOver) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    Shown shown(*looks, crlf_lines_of(75, "-"), crlf_lines_of(70, "-"), "<Up>");
    EXPECT_EQ(shown.run.handed_over_to(), "SKORE5");
    ScreenPicture waiting;
    waiting.at(12, 21, "One moment, please ... ...");
    EXPECT_TRUE(same_cells(shown.run.console.screen(), waiting));
    EXPECT_TRUE(shown.run.console.screen().cursor_visible);
  }
}

}  // namespace
}  // namespace pacemark::testing

namespace pacemark::reports {
namespace {

// The score screen as the reading backend writes it, line for line.
TEST(ReportScreens, TheScoreScreenReadsAsLines) {
  testing::HeadlessRun run("SKORE51");
  testing::AnswerFiles files(testing::kVerbalBuild);
  files.right_then_wrong(4, 3).write(run);
  testing::run_report(run, testing::kVerbalBuild, "<Enter>");
  ScreenReading reading;
  EXPECT_EQ(reading.read(run.console.screen()),
            (std::vector<std::string>{
                "",
                "Your Score Analysis: Verbal Test One",
                "TOTAL  RIGHT  WRONG  SAT SCORE",
                "85  4  3  210",
                "[Prt Sc] Print screen  [Up] Return to previous screen  [Enter] Continue",
            }));
  // Nothing changed: nothing more is said.
  EXPECT_TRUE(reading.read(run.console.screen()).empty());
}

}  // namespace
}  // namespace pacemark::reports
