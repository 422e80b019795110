// Every report screen of both builds, cell for cell, for the answer files a
// student can leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/report_runs.h"
#include "tests/reports/screen_picture.h"

namespace pacemark::testing {
namespace {

const std::string kUp(1, '\x18');
const std::string kEnterGlyph = "\x11\xC4\xD9";

struct SkillLine {
  int row;
  const char* name;
  int total;
};

// How each build looks, as the student sees it.
struct Looks {
  const ReportBuild& build;
  int title_column;
  const char* title;
  int reminder_row;
  int reminder_column;
  const char* manual_line;
  int short_footer_column;
  int first_section;
  int second_section;
  std::vector<std::pair<int, std::string>> headings;  // row, text with its rule
  std::vector<SkillLine> skills;
  int question_count;
};

const Looks kVerbalLooks{
    kVerbalBuild,
    21,
    " Your Score Analysis: Verbal Test One ",
    5,
    21,
    "User's Manual skill charts.  Start your",
    17,
    1,
    4,
    {{3, "Analogies" + std::string(31, '-')},
     {11, "Sentence Completion" + std::string(21, '-')},
     {14, "Vocabulary" + std::string(30, '-')},
     {16, "Reading Comprehension" + std::string(19, '-')}},
    {{4, "1. Function", 6},
     {5, "2. Opposites", 3},
     {6, "3. Synonyms", 0},
     {7, "4. Defining Traits", 6},
     {8, "5. Classification", 1},
     {9, "6. Part to Whole", 2},
     {10, "7. Degree of Intensity", 2},
     {12, "8. Single-Blank", 6},
     {13, "9. Double-Blank", 9},
     {15, "10.Antonyms", 25},
     {17, "11.Main Idea", 5},
     {18, "12.Specific Detail", 9},
     {19, "13.Drawing Inferences", 5},
     {20, "14.Word from Context", 2},
     {21, "15.Attitude/Tone", 2},
     {22, "16.Literary Technique", 2}},
    85,
};

const Looks kMathLooks{
    kMathBuild,
    22,
    " Your Score Analysis: Math Test One ",
    4,
    22,
    "User's Manual skill charts. Start your",
    18,
    2,
    5,
    {{3, std::string(40, '-')}},
    {{4, "1. Basic Operations", 7},
     {5, "2. Algebraic Operations", 9},
     {6, "3. Using Algebra", 2},
     {7, "4. Fractions", 7},
     {8, "5. Decimals & Percents", 2},
     {9, "6. Verbal Problems", 9},
     {10, "7. Ratio & Proportion", 2},
     {11, "8. Geometry", 15},
     {12, "9. Coordinate Geometry", 3},
     {13, "10.Inequalities", 2},
     {14, "11.Data Interpretation", 0},
     {15, "12.Roots and Radicals", 2}},
    60,
};

const Looks* const kAllLooks[] = {&kVerbalLooks, &kMathLooks};

ScreenPicture titled(const Looks& looks) {
  ScreenPicture picture;
  picture.at(1, looks.title_column, looks.title, InverseText);
  return picture;
}

ScreenPicture& footer_rule(ScreenPicture& picture) {
  return picture.at(23, 1, std::string(80, '\xC4'), AccentText);
}

ScreenPicture& long_footer(ScreenPicture& picture) {
  return footer_rule(picture).at(
      24, 4,
      "[Prt Sc] Print screen    [" + kUp + "] Return to previous screen    [" + kEnterGlyph + "] Continue",
      AccentText);
}

// Right-aligned: the last digit in last_column.
ScreenPicture& number_at(ScreenPicture& picture, int row, int last_column, int number) {
  const std::string digits = std::to_string(number);
  return picture.at(row, last_column - static_cast<int>(digits.size()) + 1, digits);
}

ScreenPicture reminder_picture(const Looks& looks) {
  const int r = looks.reminder_row;
  const int c = looks.reminder_column;
  ScreenPicture picture = titled(looks);
  picture.at(r, c, "REMEMBER: ", AccentText)
      .at(r, c + 10, "Record your weak areas in the")
      .at(r + 2, c, looks.manual_line)
      .at(r + 4, c, "skill building with the skill area labeled")
      .at(r + 6, c, "priority 1.")
      .at(r + 9, c, "NOTE: ", AccentText)
      .at(r + 9, c + 6, "If you skipped any questions the")
      .at(r + 11, c, "total right and wrong will be less than")
      .at(r + 13, c, "the number of questions.");
  footer_rule(picture).at(24, looks.short_footer_column,
                          "[" + kUp + "] Return to previous screen    [" + kEnterGlyph + "] Continue",
                          AccentText);
  return picture;
}

ScreenPicture score_picture(const Looks& looks, int right, int wrong, int score) {
  ScreenPicture picture = titled(looks);
  picture.at(5, 22, "TOTAL    RIGHT    WRONG    SAT SCORE");
  number_at(picture, 8, 25, looks.question_count);
  number_at(picture, 8, 34, right);
  number_at(picture, 8, 43, wrong);
  number_at(picture, 8, 53, score);
  return long_footer(picture);
}

// priorities and rights: one per skill area, in skill order.
ScreenPicture skills_picture(const Looks& looks, const std::vector<int>& priorities,
                             const std::vector<int>& rights) {
  ScreenPicture picture = titled(looks);
  picture.at(2, 20, "SKILL AREAS         PRIORITY TOTAL RIGHT");
  for (const auto& [row, text] : looks.headings) picture.at(row, 20, text, AccentText);
  for (std::size_t s = 0; s < looks.skills.size(); ++s) {
    const SkillLine& line = looks.skills[s];
    picture.at(line.row, 20, line.name);
    picture.at(line.row, 47, std::to_string(priorities[s]));
    number_at(picture, line.row, 53, line.total);
    number_at(picture, line.row, 59, rights[s]);
  }
  return long_footer(picture);
}

// Nine numbers to a row, last digits in columns 24, 28, ..., 56.
void number_rows(ScreenPicture& picture, int first_row, const std::vector<int>& numbers) {
  for (std::size_t k = 0; k < numbers.size(); ++k)
    number_at(picture, first_row + static_cast<int>(k / 9), 24 + 4 * static_cast<int>(k % 9), numbers[k]);
}

ScreenPicture incorrect_picture(const Looks& looks, const std::vector<int>& first, int second_heading_row,
                                const std::vector<int>& second, int closing_row) {
  ScreenPicture picture = titled(looks);
  picture.at(3, 25, "QUESTIONS ANSWERED INCORRECTLY");
  picture.at(5, 34, "SECTION " + std::to_string(looks.first_section), AccentText);
  number_rows(picture, 6, first);
  picture.at(second_heading_row, 34, "SECTION " + std::to_string(looks.second_section), AccentText);
  number_rows(picture, second_heading_row + 1, second);
  picture.at(closing_row, 23, "Print out this screen and use the", AccentText);
  picture.at(closing_row + 1, 23, "Learning Mode for further practice.", AccentText);
  return long_footer(picture);
}

std::vector<int> one_to(int n) {
  std::vector<int> numbers;
  for (int i = 1; i <= n; ++i) numbers.push_back(i);
  return numbers;
}

// Priorities when every question is missed: by questions per skill area,
// largest first, ties to the lower skill number.
const std::vector<int> kVerbalByTotals = {4, 9, 16, 5, 15, 10, 11, 6, 2, 1, 7, 3, 8, 12, 13, 14};
const std::vector<int> kMathByTotals = {4, 2, 7, 5, 8, 3, 9, 1, 6, 10, 12, 11};

const std::vector<int>& by_totals(const Looks& looks) {
  return looks.build.verbal ? kVerbalByTotals : kMathByTotals;
}

std::vector<int> zeros(const Looks& looks) {
  return std::vector<int>(looks.skills.size(), 0);
}

// Runs the report on these files with the keys, and gives the screen it waits on.
struct Shown {
  explicit Shown(const Looks& looks, const std::string& t5a, const std::string& t5b, std::string_view keys)
      : run(looks.build.name) {
    run.write_file("T5A", t5a);
    run.write_file("T5B", t5b);
    run_report(run, looks.build, keys);
  }
  HeadlessRun run;
};

std::string lines(int count, const std::string& text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text + "\r\n";
  return out;
}

TEST(ReportScreens, ReminderScreen) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    Shown shown(*looks, lines(75, "-"), lines(70, "-"), "");
    EXPECT_TRUE(shown.run.script_ended());
    EXPECT_TRUE(same_cells(shown.run.console.screen(), reminder_picture(*looks)));
  }
}

// A test part never taken, or erased: nothing right, nothing wrong.
TEST(ReportScreens, AllAnswersNotGiven) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    const int score = looks->build.verbal ? 200 : 260;
    Shown score_screen(*looks, lines(75, "-"), lines(70, "-"), "<Enter>");
    EXPECT_TRUE(same_cells(score_screen.run.console.screen(), score_picture(*looks, 0, 0, score)));
    Shown skills(*looks, lines(75, "-"), lines(70, "-"), "<Enter><Enter>");
    EXPECT_TRUE(
        same_cells(skills.run.console.screen(), skills_picture(*looks, by_totals(*looks), zeros(*looks))));
    // Nothing wrong, so there is no list of incorrect answers.
    Shown after(*looks, lines(75, "-"), lines(70, "-"), "<Enter><Enter><Enter>");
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
    Shown shown(*looks, lines(75, "-"), lines(70, "-"), "<Up>");
    EXPECT_EQ(shown.run.handed_over_to(), "SKORE5");
    ScreenPicture waiting;
    waiting.at(12, 21, "One moment, please ... ...");
    EXPECT_TRUE(same_cells(shown.run.console.screen(), waiting));
    EXPECT_TRUE(shown.run.console.screen().cursor_visible);
  }
}

}  // namespace
}  // namespace pacemark::testing
