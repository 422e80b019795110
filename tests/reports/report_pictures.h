// How each report build looks, as pictures of its screens, and runs that
// show a screen for given answer files and keys.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/reports/report_runs.h"
#include "tests/support/screen_picture.h"
#include "tests/support/section_files.h"

namespace pacemark::testing {

// Held as std::string so that "[" + kUp concatenates; two plain character pointers could not be
// added.
inline const std::string kUp(1, '\x18');
inline const std::string kEnterGlyph = "\x11\xC4\xD9";

// The totals of one build add up to its question_count: 85 for verbal, 60 for math.
struct SkillLine {
  int row;
  const char* name;
  int total;
};

// How each build looks, as the student sees it.
struct Looks {
  // Looks is filled by position, and several neighbouring fields are plain ints, so two swapped
  // values would still compile.
  const ReportBuild& build;
  int title_column;
  const char* title;
  int reminder_row;
  int reminder_column;
  const char* manual_line;
  int short_footer_column;
  // The question starts here with ten blanks; quit_text follows them.
  int quit_column;
  const char* quit_text;
  int first_section;
  int second_section;
  // Name and dashes together fill 40 cells, columns 20 to 59: "Analogies" is 9 letters, so it
  // takes 31 dashes.
  std::vector<std::pair<int, std::string>> headings;  // row, text with its rule
  // In skill number order, because skills_picture pairs entry s with priorities[s] and rights[s].
  std::vector<SkillLine> skills;
  int question_count;
};

// Skill rows skip 11, 14 and 16, which hold headings. An area with no questions, such as "3.
// Synonyms", still has its row and a priority.
inline const Looks kVerbalLooks{
    kVerbalBuild,
    21,
    " Your Score Analysis: Verbal Test One ",
    5,
    21,
    "User's Manual skill charts.  Start your",
    17,
    4,
    "      Quit to main menu [Y/N]? ",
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

// The one heading is a bare rule, so the skills run from row 4 to row 15 without a gap. The manual
// line has one blank after "charts." where the verbal one has two; pictures are compared cell by
// cell, so the two must stay different.
inline const Looks kMathLooks{
    kMathBuild,
    22,
    " Your Score Analysis: Math Test One ",
    4,
    22,
    "User's Manual skill charts. Start your",
    18,
    5,
    "       Quit to main menu [Y/N]? ",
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

inline const Looks* const kAllLooks[] = {&kVerbalLooks, &kMathLooks};

// The base of every full screen picture below, and by itself the screen expected when an answer
// file cannot be read.
inline ScreenPicture titled(const Looks& looks) {
  ScreenPicture picture;
  picture.at(1, looks.title_column, looks.title, InverseText);
  return picture;
}

// Hands back the picture it was given, so the footers can chain their own text onto it.
inline ScreenPicture& footer_rule(ScreenPicture& picture) {
  return picture.at(23, 1, std::string(80, '\xC4'), AccentText);
}

inline ScreenPicture& long_footer(ScreenPicture& picture) {
  return footer_rule(picture).at(
      24, 4,
      "[Prt Sc] Print screen    [" + kUp + "] Return to previous screen    [" + kEnterGlyph + "] Continue",
      AccentText);
}

// The Reminder screen's footer.
inline ScreenPicture& short_footer(ScreenPicture& picture, const Looks& looks) {
  return footer_rule(picture).at(24, looks.short_footer_column,
                                 "[" + kUp + "] Return to previous screen    [" + kEnterGlyph + "] Continue",
                                 AccentText);
}

// "Quit to main menu [Y/N]? " over whatever row 24 held.
inline ScreenPicture& quit_question(ScreenPicture& picture, const Looks& looks) {
  // The first column after the question. Verbal: 4 + 10 + 31 = 45; math: 5 + 10 + 32 = 47.
  const int box = looks.quit_column + 10 + static_cast<int>(std::string_view(looks.quit_text).size());
  // Draw the footer first: the math question begins in column 5, so the long footer's "[" in
  // column 4 stays visible beside it.
  return picture.at(24, looks.quit_column, std::string(10, ' ') + looks.quit_text, AccentText)
      .at(24, box, " N ", InverseText)
      .at(24, box + 3, std::string(30, ' '));
}

// Right-aligned: the last digit in last_column.
inline ScreenPicture& number_at(ScreenPicture& picture, int row, int last_column, int number) {
  // 85 with last_column 25 starts in column 24. Nothing is padded, so cells to the left keep what
  // they held.
  const std::string digits = std::to_string(number);
  return picture.at(row, last_column - static_cast<int>(digits.size()) + 1, digits);
}

inline ScreenPicture reminder_picture(const Looks& looks) {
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
  // short_footer returns a reference to the local picture; returning by value copies it out before
  // the local is gone.
  return short_footer(picture, looks);
}

// The score is drawn as given, so the caller works out the rounding: 218.32 is expected as 210 and
// 292.5 as 290. Right and wrong may add up to less than the total, since omitted questions count
// as neither.
inline ScreenPicture score_picture(const Looks& looks, int right, int wrong, int score) {
  ScreenPicture picture = titled(looks);
  picture.at(5, 22, "TOTAL    RIGHT    WRONG    SAT SCORE");
  number_at(picture, 8, 25, looks.question_count);
  number_at(picture, 8, 34, right);
  number_at(picture, 8, 43, wrong);
  number_at(picture, 8, 53, score);
  return long_footer(picture);
}

// priorities and rights: one per skill area, in skill order.
inline ScreenPicture skills_picture(const Looks& looks, const std::vector<int>& priorities,
                                    const std::vector<int>& rights) {
  ScreenPicture picture = titled(looks);
  picture.at(2, 20, "SKILL AREAS         PRIORITY TOTAL RIGHT");
  for (const auto& [row, text] : looks.headings) picture.at(row, 20, text, AccentText);
  // Both vectors need an entry for each skill; the indexing is unchecked.
  for (std::size_t s = 0; s < looks.skills.size(); ++s) {
    const SkillLine& line = looks.skills[s];
    picture.at(line.row, 20, line.name);
    // Priorities are left-aligned, so 10 takes columns 47 and 48, unlike the two right-aligned
    // counts after it.
    picture.at(line.row, 47, std::to_string(priorities[s]));
    number_at(picture, line.row, 53, line.total);
    number_at(picture, line.row, 59, rights[s]);
  }
  return long_footer(picture);
}

// Nine numbers to a row, last digits in columns 24, 28, ..., 56.
inline void number_rows(ScreenPicture& picture, int first_row, const std::vector<int>& numbers) {
  // The tenth number has k = 9: 9 / 9 moves it one row down and 9 % 9 puts it back at column 24.
  // An empty list draws nothing.
  for (std::size_t k = 0; k < numbers.size(); ++k)
    number_at(picture, first_row + static_cast<int>(k / 9), 24 + 4 * static_cast<int>(k % 9), numbers[k]);
}

// The caller gives the rows because they depend on the list lengths. Forty numbers fill rows 6 to
// 10, a blank row follows, and the second heading is on 12. An empty list still takes up one row,
// which puts that heading on 8.
inline ScreenPicture incorrect_picture(const Looks& looks, const std::vector<int>& first,
                                       int second_heading_row, const std::vector<int>& second,
                                       int closing_row) {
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

inline std::vector<int> one_to(int n) {
  std::vector<int> numbers;
  for (int i = 1; i <= n; ++i) numbers.push_back(i);
  return numbers;
}

// Priorities when every question is missed: by questions per skill area,
// largest first, ties to the lower skill number.
inline const std::vector<int> kVerbalByTotals = {4, 9, 16, 5, 15, 10, 11, 6, 2, 1, 7, 3, 8, 12, 13, 14};
// Each entry is the priority of the skill at that index, not a skill number. Geometry, with 15
// questions, is at index 7 and gets 1; the two areas with 9 questions get 2 and 3.
inline const std::vector<int> kMathByTotals = {4, 2, 7, 5, 8, 3, 9, 1, 6, 10, 12, 11};

// Also the expected order when no question is answered, since there too nothing is right in any
// area.
inline const std::vector<int>& by_totals(const Looks& looks) {
  return looks.build.verbal ? kVerbalByTotals : kMathByTotals;
}

inline std::vector<int> zeros(const Looks& looks) {
  return std::vector<int>(looks.skills.size(), 0);
}

// Runs the report on these files with the keys, and gives the screen it waits on.
struct Shown {
  // The files are written before the keys run, because the report reads them on its way to the
  // Score screen.
  explicit Shown(const Looks& looks, const std::string& t5a, const std::string& t5b, std::string_view keys)
      : run(looks.build.name) {
    run.write_file("T5A", t5a);
    run.write_file("T5B", t5b);
    run_report(run, looks.build, keys);
  }
  // Kept as a member so that a test can look at the screen, outcome and hand-over after the run
  // has ended.
  HeadlessRun run;
};

using pacemark::testing::crlf_lines_of;

}  // namespace pacemark::testing
