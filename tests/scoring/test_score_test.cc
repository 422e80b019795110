// The test score every screen we add shows: from the latest Testing Mode
// attempt of each part, measured with both parts and labelled a projection
// with one, with its range; the skill areas by the share right of what was
// answered. The figures are worked by hand from the report's constants
// (verbal +7.15 / -1.76 a question, offset 195; math +10 / -2.5, offset 260),
// with one standard error of the points either side.
#include <gtest/gtest.h>

#include "attempts/attempt_store.h"
#include "attempts/sqlite_log.h"
#include "content/catalogue.h"
#include "scoring/test_score.h"
#include "tests/support/temp_dir.h"

namespace pacemark::scoring {
namespace {

using attempts::Event;
using attempts::EventKind;
using attempts::Mode;

const content::CatalogueTest& test_one() {
  return *content::kCatalogue[0];
}

// What a run does in one section: the first `right` questions answered with
// the key, the next `wrong` with another letter, the next `passed` shown and
// passed; the rest never shown.
struct SectionRun {
  int right = 0;
  int wrong = 0;
  int passed = 0;
};

// Logs one attempt of a part of Test One.
void log_attempt(attempts::SqliteAttemptLog& log, int part_index, Mode mode, SectionRun first,
                 SectionRun second) {
  const content::TestProfile& part = *test_one().parts[part_index];
  log.start({std::string(part.test_title), std::string(part.test_id), std::string(part.block_file_stem), mode,
             1.0, std::vector<std::string>(static_cast<std::size_t>(part.total_questions), "-"), 0});
  double clock = 2.0;
  const SectionRun runs[2] = {first, second};
  for (int s = 0; s < 2; ++s) {
    const int start = s == 0 ? 1 : part.section1_size + 1;
    const int section = s == 0 ? part.first_section_number : part.second_section_number();
    const SectionRun& r = runs[s];
    for (int k = 0; k < r.right + r.wrong + r.passed; ++k) {
      const int q = start + k;
      const char key = part.correct_letter(q);
      const char letter = k < r.right ? key : k < r.right + r.wrong ? (key == 'A' ? 'B' : 'A') : 'P';
      log.record({EventKind::enter, clock += 1, q, section, 0, 0, ""});
      log.record({EventKind::response, clock += 10, q, section, letter, 1, std::string(1, letter)});
    }
  }
  log.finish(attempts::Ending::finished, clock + 1);
}

struct ScoreCase {
  const char* name;
  // The attempts, in the order they were made.
  struct Attempt {
    int part;
    Mode mode;
    SectionRun first, second;
  };
  std::vector<Attempt> attempts;
  const char* verbal;  // score_text and basis_text
  const char* verbal_basis;
  const char* math;
  const char* math_basis;
};

const SectionRun kVerbalA{20, 10, 10};  // section 1 of 40
const SectionRun kMathA{20, 5, 0};      // section 2 of 35
const SectionRun kVerbalB{25, 5, 0};    // section 4 of 45
const SectionRun kMathB{10, 5, 0};      // section 5 of 25

const ScoreCase kCases[] = {
    {"both parts",
     {{0, Mode::testing, kVerbalA, kMathA}, {1, Mode::testing, kVerbalB, kMathB}},
     "490 (450-520)",
     "both parts",
     "530 (490-570)",
     "both parts"},
    {"part A alone",
     {{0, Mode::testing, kVerbalA, kMathA}},
     "460 (400-510)",
     "projected from part A",
     "580 (520-630)",
     "projected from part A"},
    {"part B alone",
     {{1, Mode::testing, kVerbalB, {}}},
     "510 (460-560)",
     "projected from part B",
     "not taken",
     "not taken"},
    {"a quit in section 1 scores no math",
     {{0, Mode::testing, kVerbalA, {}}},
     "460 (400-510)",
     "projected from part A",
     "not taken",
     "not taken"},
    {"a Learning Mode run after a timed one leaves the timed score",
     {{0, Mode::testing, kVerbalA, kMathA}, {0, Mode::learning, {40, 0, 0}, {35, 0, 0}}},
     "460 (400-510)",
     "projected from part A",
     "580 (520-630)",
     "projected from part A"},
    {"a timed run quit in section 1 leaves section 2 to the run before",
     {{0, Mode::testing, kVerbalA, kMathA}, {0, Mode::testing, {5, 0, 0}, {}}},
     "270 (230-300)",
     "projected from part A",
     "580 (520-630)",
     "projected from part A"},
    {"a practice of missed questions is no score",
     {{0, Mode::practice, {3, 0, 0}, {}}},
     "not taken",
     "not taken",
     "not taken",
     "not taken"},
    {"the latest timed attempt of a part counts",
     {{0, Mode::testing, {40, 0, 0}, {35, 0, 0}}, {0, Mode::testing, kVerbalA, kMathA}},
     "460 (400-510)",
     "projected from part A",
     "580 (520-630)",
     "projected from part A"},
};

TEST(TestScore, FromTheLatestTimedAttemptOfEachPart) {
  for (const ScoreCase& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    {
      attempts::SqliteAttemptLog log(dir.path() / "attempts.db", [] { return std::int64_t{1797930000}; });
      for (const ScoreCase::Attempt& a : c.attempts) log_attempt(log, a.part, a.mode, a.first, a.second);
    }
    const attempts::AttemptStore store(dir.path() / "attempts.db");
    const TestScore score = latest_test_score(test_one(), store);
    EXPECT_EQ(score_text(score.subjects[0]), c.verbal);
    EXPECT_EQ(basis_text(score.subjects[0].basis), c.verbal_basis);
    EXPECT_EQ(score_text(score.subjects[1]), c.math);
    EXPECT_EQ(basis_text(score.subjects[1].basis), c.math_basis);
  }
}

// The range narrows as more questions are answered: a projection from one
// section is wider than the score of both.
TEST(TestScore, AProjectionIsWiderThanAMeasuredScore) {
  std::optional<PartRun> one[2];
  std::optional<PartRun> both[2];
  for (int p = 0; p < 2; ++p) {
    const content::TestProfile& part = *test_one().parts[p];
    PartRun run;
    for (int q = 1; q <= part.total_questions; ++q) {
      // Two in three right, the third wrong.
      run.answers.push_back(q % 3 == 0 ? (part.correct_letter(q) == 'A' ? "B" : "A")
                                       : std::string(1, part.correct_letter(q)));
      run.shown.push_back(true);
    }
    both[p] = run;
    if (p == 0) one[p] = run;
  }
  const SubjectScore measured = score_test(test_one(), both).subjects[0];
  const SubjectScore projected = score_test(test_one(), one).subjects[0];
  EXPECT_LT(measured.low, measured.score);
  EXPECT_GT(measured.high, measured.score);
  EXPECT_GT(projected.high - projected.low, measured.high - measured.low);
}

// Skills by accuracy: the share right of the answered questions, weakest
// first; what was passed or never reached is counted apart, never as missed.
TEST(TestScore, SkillsByTheShareRightOfWhatWasAnswered) {
  const content::TestProfile& part = *test_one().parts[0];
  PartRun run;
  run.answers.assign(static_cast<std::size_t>(part.total_questions), "-");
  run.shown.assign(static_cast<std::size_t>(part.total_questions), false);
  // Question 1 answered right, question 2 wrong, question 3 passed; the
  // rest of the section never reached.
  run.answers[0] = std::string(1, part.correct_letter(1));
  run.answers[1] = part.correct_letter(2) == 'A' ? "B" : "A";
  run.answers[2] = "P";
  for (int i = 0; i < 3; ++i) run.shown[static_cast<std::size_t>(i)] = true;
  std::optional<PartRun> runs[2] = {run, std::nullopt};
  const TestScore score = score_test(test_one(), runs);
  const content::ReportProfile& verbal = *test_one().reports[0];

  int answered = 0;
  int passed = 0;
  int not_reached = 0;
  int questions = 0;
  for (const SkillAccuracy& s : score.skills[0]) {
    answered += s.answered();
    passed += s.passed;
    not_reached += s.not_reached;
    questions += s.questions;
  }
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(questions, 40) << "only section 1 was taken";
  EXPECT_EQ(not_reached, 37);
  // The wrong one's area is first (0 of 1 right), unless it shares its area
  // with the right one; every area with nothing answered comes after those
  // with answers.
  const SkillAccuracy& weakest = score.skills[0].front();
  EXPECT_EQ(weakest.skill, verbal.skill_of(2));
  bool seen_unanswered = false;
  for (const SkillAccuracy& s : score.skills[0]) {
    if (!s.accuracy())
      seen_unanswered = true;
    else
      EXPECT_FALSE(seen_unanswered) << s.name << " answered, listed after an area with nothing answered";
  }
  EXPECT_EQ(weakest.name.find('.'), std::string_view::npos) << "the name without its number";
}

}  // namespace
}  // namespace pacemark::scoring
