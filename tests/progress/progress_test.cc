// Progress and pace: the figures of logged attempts against answer tables
// worked by hand, the screens that show them, and the practice of missed
// questions that never touches the answer file.
#include <gtest/gtest.h>

#include "attempts/database.h"
#include "attempts/sqlite_log.h"
#include "content/catalogue.h"
#include "progress/progress.h"
#include "scoring/attempt_figures.h"
#include "tests/support/harness.h"
#include "tests/support/help_checks.h"
#include "tests/support/logged_answers.h"
#include "tests/support/section_files.h"

namespace pacemark::progress {
namespace {

using content::kProfile5A;
using content::kProfile5B;
using pacemark::testing::HeadlessRun;

std::string right_of(const content::TestProfile& p, int q) {
  return std::string(1, p.correct_letter(q));
}
std::string wrong_of(const content::TestProfile& p, int q) {
  return p.correct_letter(q) == 'A' ? "C" : "A";
}

// Part A: section 1 with 30 right, 5 wrong, 3 passed, 2 not answered;
// section 2 with 20 right, 10 wrong, 5 not answered.
std::vector<std::string> part_a_table() {
  std::vector<std::string> a(75, "-");
  for (int q = 1; q <= 30; ++q) a[q - 1] = right_of(kProfile5A, q);
  for (int q = 31; q <= 35; ++q) a[q - 1] = wrong_of(kProfile5A, q);
  for (int q = 36; q <= 38; ++q) a[q - 1] = "P";
  for (int q = 41; q <= 60; ++q) a[q - 1] = right_of(kProfile5A, q);
  for (int q = 61; q <= 70; ++q) a[q - 1] = wrong_of(kProfile5A, q);
  return a;
}

TEST(ProgressFigures, RightWrongAndScaledScoreAgainstTablesWorkedByHand) {
  const scoring::CataloguePart a = *scoring::catalogue_part("5A");
  const scoring::AttemptFigures fa = scoring::figures_of(a, part_a_table());
  // Verbal: 30 x 7.15 - 5 x 1.76 = 205.70 points in 40 of the report's 85
  // questions: 205.70 x 85 / 40 = 437.11, + 195 = 632.11, floored to 630.
  EXPECT_EQ(fa.sections[0].number, 1);
  EXPECT_EQ(fa.sections[0].right, 30);
  EXPECT_EQ(fa.sections[0].wrong, 5);
  EXPECT_EQ(fa.sections[0].omitted, 5);
  EXPECT_EQ(fa.sections[0].scaled, 630);
  // Math: 20 x 10 - 10 x 2.5 = 175 points in 35 of 60: 300, + 260 = 560.
  EXPECT_EQ(fa.sections[1].number, 2);
  EXPECT_EQ(fa.sections[1].right, 20);
  EXPECT_EQ(fa.sections[1].wrong, 10);
  EXPECT_EQ(fa.sections[1].scaled, 560);

  // Part B: every verbal answer right (800 at most), every math answer wrong
  // (200 at least).
  std::vector<std::string> b(70, "-");
  for (int q = 1; q <= 45; ++q) b[q - 1] = right_of(kProfile5B, q);
  for (int q = 46; q <= 70; ++q) b[q - 1] = wrong_of(kProfile5B, q);
  const scoring::AttemptFigures fb = scoring::figures_of(*scoring::catalogue_part("5B"), b);
  EXPECT_EQ(fb.sections[0].number, 4);
  EXPECT_EQ(fb.sections[0].scaled, 800);
  EXPECT_EQ(fb.sections[1].number, 5);
  EXPECT_EQ(fb.sections[1].wrong, 25);
  EXPECT_EQ(fb.sections[1].scaled, 200);
  EXPECT_FALSE(scoring::catalogue_part("9Z").has_value());
}

using pacemark::testing::logged_event;

TEST(ProgressFigures, SecondsPerQuestionSlowestAndAnswerChanges) {
  using K = attempts::EventKind;
  const char r2 = kProfile5A.correct_letter(2);
  const char w2 = wrong_of(kProfile5A, 2)[0];
  const char r3 = kProfile5A.correct_letter(3);
  const char w3 = wrong_of(kProfile5A, 3)[0];
  std::string wrong4;
  for (char c = 'A'; c <= 'E'; ++c)
    if (c != kProfile5A.correct_letter(4)) wrong4 += c;
  const char w4 = wrong4[0];
  const char other4 = wrong4[1];
  attempts::LoggedAttempt a;
  a.attempt.end_clock = 200;
  a.start_answers.assign(75, "-");
  a.events = {
      logged_event(K::enter, 10, 1),
      logged_event(K::response, 20, 1, 'P'),
      logged_event(K::leave, 40, 1),
      logged_event(K::enter, 40, 2),
      logged_event(K::response, 45, 2, w2),
      logged_event(K::response, 48, 2, r2),
      logged_event(K::leave, 50, 2),
      logged_event(K::enter, 50, 3),
      logged_event(K::response, 51, 3, r3),
      logged_event(K::response, 52, 3, w3),
      logged_event(K::leave, 60, 3),
      logged_event(K::enter, 60, 4),
      logged_event(K::response, 61, 4, w4),
      logged_event(K::response, 62, 4, other4),
      logged_event(K::leave, 70, 4),
      // Back to question 1 and on until the time is up.
      logged_event(K::enter, 70, 1),
      logged_event(K::time_up, 85, 0),
  };
  const std::vector<scoring::QuestionPace> pace = scoring::pace_of(kProfile5A, a);
  EXPECT_DOUBLE_EQ(pace[0].seconds, 45);
  EXPECT_DOUBLE_EQ(pace[1].seconds, 10);
  EXPECT_DOUBLE_EQ(pace[2].seconds, 10);
  EXPECT_EQ(pace[0].allowance, 25);
  EXPECT_EQ(pace[10].allowance, 30);
  EXPECT_EQ(pace[74].allowance, 70);
  const std::vector<scoring::QuestionPace> top = scoring::slowest(pace, 3);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].question, 1);
  EXPECT_EQ(top[1].question, 2);  // ties keep question order
  EXPECT_EQ(top[2].question, 3);
  EXPECT_EQ(scoring::slowest(pace, 10).size(), 4u);
  const attempts::AnswerChanges changes = attempts::answer_changes(a, kProfile5A.answer_key);
  EXPECT_EQ(changes.wrong_to_right, 1);
  EXPECT_EQ(changes.right_to_wrong, 1);
  EXPECT_EQ(changes.wrong_to_wrong, 1);
}

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kFirst = 1797930000;  // 22 Dec 2026 09:00 UTC
constexpr std::int64_t kPractisedAt = kFirst + 3 * kDay;

// The progress program on the fixture files, with a log in its directory.
class ProgressRun : public HeadlessRun {
 public:
  ProgressRun() : HeadlessRun("PROGRESS") {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    pacemark::testing::write_section_files(dir(), kProfile5A, std::vector<std::string>(75, "-"));
    pacemark::testing::write_section_files(dir(), kProfile5B, std::vector<std::string>(70, "-"));
  }
  std::filesystem::path log_file() const { return dir() / attempts::kLogFileName; }

  // A finished attempt of the part with these answers, each answered 20
  // seconds after its question came up; started at `at`.
  void log_attempt(const content::TestProfile& p, attempts::Mode mode,
                   const std::vector<std::string>& answers, std::int64_t at, double time_factor = 1) const {
    pacemark::testing::log_answers(log_file(), p, mode, answers, at, attempts::Ending::finished, time_factor);
  }

  // Keys from the program's first screen, the choice of the test.
  void start(std::string_view keys) {
    backend.type(keys);
    run([this](Console& c, ProgramControl& control) {
      progress_main(c, control, log_file(), [] { return kPractisedAt; });
    });
  }
};

TEST(ProgressScreens, TheAttemptsListWithTheirFigures) {
  ProgressRun run;
  run.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst);
  run.log_attempt(kProfile5A, attempts::Mode::learning, std::vector<std::string>(75, "-"), kFirst + kDay);
  run.start("AA");
  EXPECT_EQ(run.trimmed_row(3), "     Date           Part       Ended         Section: right/wrong ~score");
  // Newest first. Only a timed attempt has a score, each section's projected
  // to the whole report; a Learning Mode run has its counts alone.
  EXPECT_EQ(run.trimmed_row(5), "     23.12.26 09:00 A Learning finished      1:  0/ 0      2:  0/ 0");
  EXPECT_EQ(run.trimmed_row(6), "     22.12.26 09:00 A Testing  finished      1: 30/ 5 ~630 2: 20/10 ~560");
  EXPECT_EQ(run.colour(5, 6), InverseText);
  // Only a timed attempt has a pace chart.
  ProgressRun refused;
  refused.log_attempt(kProfile5A, attempts::Mode::learning, part_a_table(), kFirst);
  refused.start("AA<Enter>");
  EXPECT_EQ(refused.tone_count(100), 1);
}

TEST(ProgressScreens, ThePaceOfATimedAttempt) {
  ProgressRun run;
  run.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst);
  run.start("AA<Enter>");
  EXPECT_NE(run.trimmed_row(1).find(" Pace: Test One, Section 1"), std::string::npos);
  EXPECT_EQ(run.trimmed_row(2), " 22.12.26 09:00  Testing Mode, finished");
  // The scale: 4 s a half row, 112 s at the top. Question 2 took 90 s of its
  // 25: 23 half rows, lit; question 1 took 20 s, within its 25: 5 half rows.
  // Question 40 was never answered: only the rule of its 60 s shows.
  EXPECT_EQ(run.trimmed_row(4).substr(0, 5), " 112s");
  EXPECT_EQ(run.text_at(6, 8, 1), "\u2584");
  EXPECT_EQ(run.text_at(7, 8, 1), "\u2588");
  EXPECT_EQ(run.colour(7, 8), AccentText);
  EXPECT_EQ(run.text_at(14, 7, 1), " ");
  EXPECT_EQ(run.text_at(15, 7, 1), "\u2584");
  EXPECT_EQ(run.text_at(10, 46, 1), "\u2500");
  EXPECT_EQ(run.text_at(11, 46, 1), " ");
  // Question 1 took 20 s, within its 25.
  EXPECT_EQ(run.colour(17, 7), NormalText);
  EXPECT_EQ(run.text_at(17, 7, 1), "\u2588");
  EXPECT_EQ(run.text_at(9, 56, 13), "Took longest:");
  EXPECT_EQ(run.text_at(10, 56, 16), " 2    90s of 25s");
  EXPECT_EQ(run.text_at(11, 56, 16), " 1    20s of 25s");
  EXPECT_NE(run.trimmed_row(20).find("right 30, wrong 5, omitted 5, scaled 630"), std::string::npos);
  ProgressRun math;
  math.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst);
  math.start("AA<Enter><Right>");
  EXPECT_NE(math.trimmed_row(1).find(" Pace: Test One, Section 2"), std::string::npos);
  EXPECT_NE(math.trimmed_row(20).find("right 20, wrong 10, omitted 5, scaled 560"), std::string::npos);
}

// An attempt with extended time says so in the list and on its pace, whose
// minutes and allowances are its own.
TEST(ProgressScreens, AnAttemptWithExtendedTimeIsMarked) {
  ProgressRun run;
  run.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst, 1.5);
  run.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst + kDay, 2);
  run.start("AA");
  EXPECT_EQ(run.trimmed_row(5), "     23.12.26 09:00 A Ext 2x   finished      1: 30/ 5 ~630 2: 20/10 ~560");
  EXPECT_EQ(run.trimmed_row(6), "     22.12.26 09:00 A Ext 1.5x finished      1: 30/ 5 ~630 2: 20/10 ~560");
  ProgressRun pace;
  pace.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst, 1.5);
  pace.start("AA<Enter>");
  EXPECT_EQ(pace.trimmed_row(2), " 22.12.26 09:00  Testing Mode, finished, extended time (1.5x)");
  // Question 2's 25 s, one and a half times: 37.5, shown as 38.
  EXPECT_EQ(pace.text_at(10, 56, 16), " 2    90s of 38s");
  EXPECT_NE(pace.trimmed_row(20).find(" of 45:00 "), std::string::npos) << pace.trimmed_row(20);
}

// Without colours a bar over its allowance is shaded, and so is the legend's.
TEST(ProgressScreens, WithoutColoursABarOverItsAllowanceIsShaded) {
  ProgressRun run;
  run.backend.set_shows_colours(false);
  run.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst);
  run.start("AA<Enter>");
  EXPECT_EQ(run.text_at(5, 56, 22), "\u2588 within its allowance");
  EXPECT_EQ(run.text_at(6, 56, 20), "\u2593 over its allowance");
  // Question 2 took 90 s of its 25; question 1 20 s, within.
  EXPECT_EQ(run.text_at(7, 8, 1), "\u2593");
  EXPECT_EQ(run.text_at(17, 7, 1), "\u2588");
}

TEST(ProgressScreens, TheChartOfTestingModeScores) {
  ProgressRun run;
  run.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst);
  run.log_attempt(kProfile5A, attempts::Mode::learning, part_a_table(), kFirst + kDay);
  std::vector<std::string> all_right(75);
  for (int q = 1; q <= 75; ++q) all_right[static_cast<std::size_t>(q - 1)] = right_of(kProfile5A, q);
  run.log_attempt(kProfile5A, attempts::Mode::testing, all_right, kFirst + 2 * kDay);
  run.start("AB");
  // Attempt 1 (verbal 630: 17 half rows) and attempt 2 (800: all 24); the
  // Learning Mode run is not charted.
  EXPECT_EQ(run.text_at(16, 6, 5), "\u2588\u2588 \u2588\u2588");
  EXPECT_EQ(run.text_at(8, 6, 5), "\u2584\u2584 \u2588\u2588");
  EXPECT_EQ(run.text_at(7, 6, 5), "   \u2588\u2588");
  EXPECT_EQ(run.text_at(5, 6, 5), "   \u2588\u2588");
  EXPECT_EQ(run.colour(16, 6), AccentText);
  EXPECT_EQ(run.text_at(18, 6, 5), " 1  2");
  EXPECT_EQ(run.trimmed_row(20), "  1 22.12.26 A    2 24.12.26 A");
  // Math: 560 (14 half rows) and 800.
  EXPECT_EQ(run.text_at(10, 46, 5), "\u2588\u2588 \u2588\u2588");
  EXPECT_EQ(run.text_at(9, 46, 5), "   \u2588\u2588");
}

TEST(ProgressScreens, PractisingMissedQuestionsLogsApartAndLeavesTheAnswerFile) {
  ProgressRun run;
  run.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst);
  const std::string answers_before = run.read_file("T5A");
  // Attempt, pace, practice, missed: question 31 comes first; a wrong try,
  // then the right one.
  const char key = kProfile5A.correct_letter(31);
  const char wrong = wrong_of(kProfile5A, 31)[0];
  run.start(std::string("AA<Enter>MA") + wrong + "xY" + static_cast<char>(key + 32) + "x<Enter>");
  EXPECT_EQ(run.text_at(1, 21, 11), "QUESTION 32");
  EXPECT_EQ(run.text_at(1, 55, 21), " Test One: Section 1 ");
  EXPECT_EQ(run.files.attempts(Operation::write_file, "T5A"), 0);
  EXPECT_EQ(run.read_file("T5A"), answers_before);
  attempts::AttemptStore store(run.log_file());
  const std::vector<attempts::AttemptRow> rows = store.attempts();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].mode, attempts::Mode::practice);
  EXPECT_EQ(rows[1].source_attempt, rows[0].id);
  EXPECT_EQ(rows[1].started_at, kPractisedAt);
  const attempts::LoggedAttempt practice = *store.load(rows[1].id, 75);
  ASSERT_GE(practice.events.size(), 6u);
  EXPECT_EQ(practice.events[0].question, 31);
  EXPECT_EQ(practice.events[1].letter, wrong);
  EXPECT_EQ(practice.events[2].kind, attempts::EventKind::hint);
  EXPECT_EQ(practice.events[5].letter, key);
  EXPECT_EQ(practice.events[5].try_number, 2);
}

// A practice goes from question to question of its own list, ends with what
// it came to, and the list of attempts shows it at once.
TEST(ProgressScreens, APracticeNamesItsNextQuestionEndsWithASummaryAndIsListed) {
  ProgressRun run;
  // Missed: question 4 of section 1 and question 41, the first of section 2.
  std::vector<std::string> answers(75, "-");
  for (int q = 1; q <= 3; ++q) answers[q - 1] = right_of(kProfile5A, q);
  answers[3] = wrong_of(kProfile5A, 4);
  answers[40] = wrong_of(kProfile5A, 41);
  run.log_attempt(kProfile5A, attempts::Mode::testing, answers, kFirst);
  const std::string right4(1, static_cast<char>(kProfile5A.correct_letter(4) + 32));
  const std::string right41(1, kProfile5A.correct_letter(41));
  const std::string wrong41 = wrong_of(kProfile5A, 41);
  const std::string to_review = "AA<Enter>MA" + right4 + "x";
  ProgressRun footer;
  footer.log_attempt(kProfile5A, attempts::Mode::testing, answers, kFirst);
  footer.start(to_review);
  EXPECT_EQ(footer.text_at(1, 21, 10), "QUESTION 4");
  // Enter goes on to question 41, number 1 of its section.
  EXPECT_NE(footer.row(24).find("Next question: 1 "), std::string::npos) << footer.row(24);

  run.start(to_review + "<Enter>" + wrong41 + "xY" + right41 + "x<Enter>");
  EXPECT_EQ(run.trimmed_row(1), std::string(34, ' ') + "Practice done");
  EXPECT_EQ(run.trimmed_row(5), std::string(19, ' ') + "1 of 2 right at the first try; 1 to review.");
  ProgressRun listed;
  listed.log_attempt(kProfile5A, attempts::Mode::testing, answers, kFirst);
  listed.start(to_review + "<Enter>" + wrong41 + "xY" + right41 + "x<Enter>x<Esc>");
  EXPECT_EQ(listed.trimmed_row(5).substr(0, 35), "     25.12.26 09:00 A Practice fini");
  EXPECT_EQ(listed.text_at(6, 21, 1), "A");
  // The attempt practised from is still the one lit.
  EXPECT_EQ(listed.colour(6, 6), InverseText);
}

// The test's menu gives its score as the plan and the report do: from the
// latest timed attempt of each section, with its range and what it stands on.
TEST(ProgressScreens, TheMenuGivesTheTestScoreWithItsRange) {
  ProgressRun run;
  run.log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst);
  run.start("A");
  EXPECT_EQ(run.trimmed_row(14), std::string(19, ' ') + "Score of the latest timed attempts");
  // Verbal 30 right and 5 wrong of 40, as in the list: 630; one standard
  // error of those points, times 85 / 40, either side.
  EXPECT_EQ(run.text_at(15, 20, 45), "Verbal  630 (580-670)   projected from part A");
  EXPECT_EQ(run.text_at(16, 20, 8), "Math    ");
}

TEST(ProgressScreens, EscGoesBackToTheMainMenu) {
  ProgressRun run;
  run.start("<Esc>");
  EXPECT_EQ(run.handed_over_to(), "MENU5");
}

TEST(ProgressScreens, HelpOnEveryScreenGivesItBackAsItWas) {
  struct Case {
    const char* keys;
    const char* screen;
  };
  for (const Case& c : {Case{"", "progress and pace"}, Case{"A", "progress and pace"}, Case{"AA", "a list"},
                        Case{"AA<Enter>", "an attempt's pace"}, Case{"AA<Enter>M", "practice"},
                        Case{"AB", "the score chart"}}) {
    SCOPED_TRACE(c.keys);
    pacemark::testing::expect_help_round_trip(
        [](std::string_view keys) {
          auto run = std::make_shared<ProgressRun>();
          run->log_attempt(kProfile5A, attempts::Mode::testing, part_a_table(), kFirst);
          run->start(keys);
          return run;
        },
        c.keys, c.screen);
  }
}

}  // namespace
}  // namespace pacemark::progress
