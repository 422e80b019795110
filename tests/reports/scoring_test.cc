// Scores and priorities as the Score and Skills screens show them.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reports/report_pictures.h"

namespace pacemark::testing {
namespace {

// Right, wrong and omitted answers (the rest), then the scaled score. The
// score is the true decimal value floored to a multiple of 10: 20 right and
// 50 wrong are 143 - 88 + 195 = 250 exactly, and so show 250, not 240.
TEST(Scoring, WorkedValuesAndExactDecimals) {
  struct Case {
    const Looks& looks;
    int right;
    int wrong;
    int score;
  };
  const Case cases[] = {
      {kVerbalLooks, 85, 0, 800},                             // 802.75
      {kVerbalLooks, 50, 10, 530},                            // 534.9
      {kVerbalLooks, 40, 20, 440},                            // 445.8
      {kVerbalLooks, 0, 0, 200},                              // 195
      {kVerbalLooks, 0, 85, 200},                             // 45.4
      {kVerbalLooks, 20, 50, 250},                            // exactly 250
      {kVerbalLooks, 28, 20, 360},                            // exactly 360
      {kVerbalLooks, 60, 25, 580},                            // exactly 580
      {kVerbalLooks, 1, 0, 200},                              // 202.15
      {kVerbalLooks, 3, 0, 210},                              // 216.45
      {kMathLooks, 60, 0, 800},                               // 860
      {kMathLooks, 30, 10, 530},                              // 535
      {kMathLooks, 20, 8, 440},                               // exactly 440
      {kMathLooks, 0, 0, 260},     {kMathLooks, 0, 60, 200},  // 110
      {kMathLooks, 0, 4, 250},                                // exactly 250
      {kMathLooks, 0, 5, 240},                                // 247.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.looks.build.name) + " " + std::to_string(c.right) + " right, " +
                 std::to_string(c.wrong) + " wrong");
    HeadlessRun run(c.looks.build.name);
    AnswerFiles(c.looks.build).right_then_wrong(c.right, c.wrong).write(run);
    run_report(run, c.looks.build, "<Enter>");
    EXPECT_TRUE(same_cells(run.console.screen(), score_picture(c.looks, c.right, c.wrong, c.score), 8, 8));
  }
}

std::vector<int> priorities_shown(const HeadlessRun& run, const Looks& looks) {
  std::vector<int> priorities;
  for (const SkillLine& line : looks.skills) priorities.push_back(std::stoi(run.text_at(line.row, 46, 4)));
  return priorities;
}

// Skill areas with as many questions missed as another (wrong or omitted)
// are ranked by skill number; areas without questions rank with those that
// miss nothing.
TEST(Scoring, PriorityTies) {
  struct Case {
    const char* what;
    const Looks& looks;
    std::vector<int> missed;  // report questions, answered wrong and passed in turn
    std::vector<int> priorities;
  };
  const Case cases[] = {
      {"verbal, all right", kVerbalLooks, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"math, all right", kMathLooks, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      // Question 7 of section 2 is "5. Decimals & Percents", question 12 of
      // section 5 "3. Using Algebra": one missed each, the lower number first.
      {"math, one missed in 5 and in 3", kMathLooks, {7, 35 + 12}, {3, 4, 1, 5, 2, 6, 7, 8, 9, 10, 11, 12}},
      // Section 1 questions 19 and 22 are "2. Opposites", 21 is "7. Degree of
      // Intensity", 39 "16.Literary Technique": 2 beats 1, then 7 before 16.
      {"verbal, 2 missed twice, 7 and 16 once",
       kVerbalLooks,
       {19, 22, 21, 39},
       {4, 1, 5, 6, 7, 8, 2, 9, 10, 11, 12, 13, 14, 15, 16, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessRun run(c.looks.build.name);
    AnswerFiles files(c.looks.build);
    files.right_then_wrong(c.looks.question_count, 0);
    for (std::size_t k = 0; k < c.missed.size(); ++k) {
      if (k % 2 == 0)
        files.wrong(c.missed[k]);
      else
        files.set(c.missed[k], "P");
    }
    files.write(run);
    run_report(run, c.looks.build, "<Enter><Enter>");
    EXPECT_EQ(priorities_shown(run, c.looks), c.priorities);
  }
}

// For any answer files: right + wrong + omitted = N, every priority 1..S
// appears once, and the score is a multiple of 10 within 200..800.
TEST(Scoring, PropertiesOfRandomAnswerFiles) {
  const char* const items[] = {"A", "B", "C", "D", "E", "P", "-", "p", "e", "", "Z9", "  C", "P ", " -"};
  std::mt19937 random(20261222);
  for (const Looks* looks : kAllLooks) {
    for (int trial = 0; trial < 60; ++trial) {
      SCOPED_TRACE(std::string(looks->build.name) + " trial " + std::to_string(trial));
      AnswerFiles files(looks->build);
      int omitted = 0;
      for (int i = 1; i <= looks->question_count; ++i) {
        std::string item = items[random() % std::size(items)];
        if (random() % 3 == 0) item = std::string(1, files.key_letter(i));
        files.set(i, item);
        const std::string bare = item.substr(std::min(item.find_first_not_of(' '), item.size()));
        if (bare == "P" || bare == "-") ++omitted;
      }
      HeadlessRun run(looks->build.name);
      files.write(run);
      run_report(run, looks->build, "<Enter>");
      std::istringstream row8(run.row(8));
      int total = 0, right = 0, wrong = 0, score = 0;
      row8 >> total >> right >> wrong >> score;
      EXPECT_EQ(total, looks->question_count);
      EXPECT_EQ(right + wrong + omitted, looks->question_count);
      EXPECT_EQ(score % 10, 0);
      EXPECT_GE(score, 200);
      EXPECT_LE(score, 800);

      HeadlessRun skills(looks->build.name);
      files.write(skills);
      run_report(skills, looks->build, "<Enter><Enter>");
      const std::vector<int> priorities = priorities_shown(skills, *looks);
      const std::set<int> distinct(priorities.begin(), priorities.end());
      EXPECT_EQ(distinct.size(), looks->skills.size());
      EXPECT_EQ(*distinct.begin(), 1);
      EXPECT_EQ(*distinct.rbegin(), static_cast<int>(looks->skills.size()));
    }
  }
}

}  // namespace
}  // namespace pacemark::testing
