// Scores and priorities as the Score and Skills screens show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reports/report_pictures.h"
#include "tests/support/source_keys.h"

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

// The numbers the IncorrectAnswers screen lists under each section heading.
std::vector<std::vector<int>> numbers_listed(const HeadlessRun& run) {
  std::vector<std::vector<int>> listed;
  for (int r = 4; r <= 22; ++r) {
    const std::string row = run.row(r);
    if (row.find("Print out this screen") != std::string::npos) break;
    if (row.find("SECTION ") != std::string::npos) {
      listed.emplace_back();
      continue;
    }
    if (listed.empty()) continue;
    std::istringstream numbers(row);
    for (int n = 0; numbers >> n;) listed.back().push_back(n);
  }
  return listed;
}

// Each report of each test of the catalogue, by its place in catalogue_builds().
class EveryReport : public ::testing::TestWithParam<std::size_t> {};

// Random answer files, the odd items among them, give the right, wrong and
// score, the skill counts and priorities and the questions missed that the
// sources' key lines and the subject's points give; and whatever the files,
// right + wrong + omitted = N, every priority 1..S appears once, and the score
// is a multiple of 10 within 200..800.
TEST_P(EveryReport, RandomAnswerFilesAgreeWithTheSourcesKeys) {
  const ReportBuild& build = catalogue_builds()[GetParam()];
  // The rows of the skill areas and the number of questions are the
  // subject's, the same in every test.
  const Looks& looks = build.verbal ? kVerbalLooks : kMathLooks;
  const std::vector<std::string> folders = source_folders(PACEMARK_SOURCE_FOLDERS);
  ASSERT_EQ(folders.size(), std::size(content::kCatalogue));
  const std::string part_ids[2] = {std::string(build.test.parts[0]->test_id),
                                   std::string(build.test.parts[1]->test_id)};
  const std::vector<ReportQuestion> questions = report_questions(
      std::filesystem::path(PACEMARK_SOURCE_ROOT) / folders[GetParam() / 2], part_ids, build.verbal);
  ASSERT_EQ(static_cast<int>(questions.size()), looks.question_count);
  const int skill_count = static_cast<int>(looks.skills.size());

  const char* const items[] = {"A", "B", "C", "D", "E", "P", "-", "p", "e", "", "Z9", "  C", "P ", " -"};
  std::mt19937 random(20261222);
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(build.name + " trial " + std::to_string(trial));
    AnswerFiles files(build);
    std::vector<std::string> answers;
    for (int i = 1; i <= looks.question_count; ++i) {
      std::string item = items[random() % std::size(items)];
      const char key = questions[static_cast<std::size_t>(i - 1)].key;
      if (random() % 3 == 0) item = std::string(random() % 4 == 0 ? " " : "") + key;
      files.set(i, item);
      answers.push_back(item.substr(std::min(item.find_first_not_of(' '), item.size())));
    }
    const ReferenceReport expected = reference_report(questions, answers, build.verbal, skill_count);

    HeadlessRun run(build.name);
    files.write(run);
    run_report(run, build, "<Enter>");
    std::istringstream row8(run.row(8));
    int total = 0, right = 0, wrong = 0, score = 0;
    row8 >> total >> right >> wrong >> score;
    EXPECT_EQ(total, looks.question_count);
    EXPECT_EQ(right, expected.right);
    EXPECT_EQ(wrong, expected.wrong);
    EXPECT_EQ(score, expected.score);
    EXPECT_LE(right + wrong, looks.question_count);
    EXPECT_EQ(score % 10, 0);
    EXPECT_GE(score, 200);
    EXPECT_LE(score, 800);

    HeadlessRun skills(build.name);
    files.write(skills);
    run_report(skills, build, "<Enter><Enter>");
    std::vector<int> totals, rights;
    for (const SkillLine& line : looks.skills) {
      totals.push_back(std::stoi(skills.text_at(line.row, 50, 4)));
      rights.push_back(std::stoi(skills.text_at(line.row, 56, 4)));
    }
    EXPECT_EQ(totals, expected.totals);
    EXPECT_EQ(rights, expected.rights);
    const std::vector<int> priorities = priorities_shown(skills, looks);
    EXPECT_EQ(priorities, expected.priorities);
    const std::set<int> distinct(priorities.begin(), priorities.end());
    EXPECT_EQ(static_cast<int>(distinct.size()), skill_count);
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), skill_count);

    ASSERT_GT(expected.wrong, 0);
    HeadlessRun missed(build.name);
    files.write(missed);
    run_report(missed, build, "<Enter><Enter><Enter>");
    ASSERT_EQ(report_screen(missed), "IncorrectAnswers");
    EXPECT_EQ(numbers_listed(missed),
              (std::vector<std::vector<int>>{expected.wrong_numbers[0], expected.wrong_numbers[1]}));
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryReport, ::testing::Range<std::size_t>(0, catalogue_builds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return catalogue_builds()[info.param].name;
                         });

}  // namespace
}  // namespace pacemark::testing
