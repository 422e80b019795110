// What to do next: a new student's first step and target, then the plan a
// logged timed part gives, with its score against the target, the areas
// with points to win, the pace of each section, guessing and the next step.
#include <gtest/gtest.h>

#include "attempts/database.h"
#include "console/pieces.h"
#include "content/catalogue.h"
#include "plan/plan.h"
#include "tests/support/harness.h"
#include "tests/support/help_checks.h"
#include "tests/support/logged_answers.h"

namespace pacemark::plan {
namespace {

using content::kProfile5A;
using pacemark::testing::HeadlessRun;

class PlanRun : public HeadlessRun {
 public:
  PlanRun() : HeadlessRun("PLAN") {}
  std::filesystem::path log_file() const { return dir() / attempts::kLogFileName; }
  void start(std::string_view keys) {
    backend.type(keys);
    run([this](Console& c, ProgramControl& control) { plan_main(c, control, log_file()); });
  }
};

std::string right_of(int q) {
  return std::string(1, kProfile5A.correct_letter(q));
}
std::string wrong_of(int q) {
  return kProfile5A.correct_letter(q) == 'A' ? "C" : "A";
}

TEST(Plan, ANewStudentIsToldTheFirstStepAndSetsATarget) {
  PlanRun run;
  run.start("");
  EXPECT_EQ(run.trimmed_row(3), "  No Testing Mode attempt yet                     No target set: [T]");
  EXPECT_EQ(run.colour(3, 3), AccentText);
  EXPECT_EQ(run.trimmed_row(21), "  Next: Take Test One, part A in Testing Mode: your first score.");
  EXPECT_EQ(run.trimmed_row(24), " [T] Set your target   [F1] Help   [Esc] Main menu");

  PlanRun set;
  // A target off the scale is refused with a tone; Backspace mends it.
  set.start("T150<Enter>\b\b\b700<Enter>");
  EXPECT_EQ(set.tone_count(kQuietRefusalHz), 1);
  EXPECT_EQ(set.read_file("TARGET"), "700\r\n");
  EXPECT_EQ(set.text_at(3, 51, 30), "Target: 700 in each subject   ");

  PlanRun cancelled;
  cancelled.write_file("TARGET", "650\r\n");
  cancelled.start("T7<Esc>");
  EXPECT_EQ(cancelled.read_file("TARGET"), "650\r\n");
  EXPECT_NE(cancelled.trimmed_row(3).find("Target: 650 in each subject"), std::string::npos);
}

TEST(Plan, APartTakenTimedGivesScoreTargetPointsPaceGuessingAndTheNextStep) {
  PlanRun run;
  run.write_file("TARGET", "700\r\n");
  // Section 1: 20 right, 10 wrong, the rest never reached; section 2: 20
  // right, 5 wrong (each answered 20 seconds after it came up).
  std::vector<std::string> answers(75, "-");
  for (int q = 1; q <= 20; ++q) answers[q - 1] = right_of(q);
  for (int q = 21; q <= 30; ++q) answers[q - 1] = wrong_of(q);
  for (int q = 41; q <= 60; ++q) answers[q - 1] = right_of(q);
  for (int q = 61; q <= 65; ++q) answers[q - 1] = wrong_of(q);
  {
    attempts::SqliteAttemptLog log(run.log_file(), [] { return std::int64_t{1797930000}; });
    log.start({"Test One", "5A", "QVT5A", attempts::Mode::testing, 0, std::vector<std::string>(75, "-"), 0});
    using pacemark::testing::logged_event;
    using K = attempts::EventKind;
    double clock = 0;
    for (int q = 1; q <= 75; ++q) {
      const std::string& answer = answers[static_cast<std::size_t>(q - 1)];
      if (answer != "-") {
        log.record(logged_event(K::enter, clock, q));
        clock += q == 2 ? 90 : 20;
        log.record(logged_event(K::response, clock, q, answer[0]));
        log.record(logged_event(K::leave, clock, q));
      }
      // Section 1 is left at its end; section 2 runs out of time.
      attempts::Event end = logged_event(q == 40 ? K::section_end : K::time_up, clock, 0);
      end.section = q == 40 ? 1 : 2;
      if (q == 40 || q == 75) log.record(end);
    }
    log.finish(attempts::Ending::time_up, clock);
  }
  run.start("");
  EXPECT_EQ(run.trimmed_row(3),
            "  Test One, latest timed attempts                 Target: 700 in each subject");
  // Verbal: 20 x 7.15 - 10 x 1.76 = 125.4 points in 40 of 85 questions, 266.5
  // over the report, + 195 = 461.5: 460; math 20 x 10 - 5 x 2.5 = 187.5 in 35
  // of 60, 321.4 + 260: 580.
  EXPECT_EQ(run.text_at(4, 5, 47), "Verbal  460 (400-510)  projected from part A   ");
  EXPECT_NE(run.row(4).find("240 below the target"), std::string::npos) << run.row(4);
  EXPECT_NE(run.row(5).find("Math    580 ("), std::string::npos) << run.row(5);
  EXPECT_NE(run.row(5).find("120 below the target"), std::string::npos) << run.row(5);
  EXPECT_EQ(run.trimmed_row(7), "  Where the most points are to be won");
  EXPECT_NE(run.row(8).find("answered right"), std::string::npos) << run.row(8);
  EXPECT_NE(run.row(8).find("points"), std::string::npos) << run.row(8);
  // Section 1: 30 questions shown in 20 s each (question 2 in 90 s), 11.2
  // minutes of 30: less than two thirds used.
  EXPECT_EQ(run.trimmed_row(13).substr(0, 33), "    Section 1: rushed, 11 of 30 m");
  EXPECT_EQ(run.trimmed_row(14),
            "    Section 2: ran out of time, 8 of 30 min, 10 of 35 questions not reached");
  EXPECT_EQ(run.trimmed_row(18).substr(0, 30), "    No guess after a pass yet.");
  EXPECT_EQ(run.trimmed_row(21), "  Next: Take Test One, part B in Testing Mode, for a measured score.");
  EXPECT_EQ(run.colour(21, 3), AccentText);
}

// Extended time: the heading says it, and the section's minutes and
// allowances are the student's own.
TEST(Plan, ExtendedTimeIsSaidAndThePaceIsJudgedOnItsMinutes) {
  for (const double factor : {1.0, 1.5}) {
    SCOPED_TRACE(factor);
    PlanRun run;
    {
      attempts::SqliteAttemptLog log(run.log_file(), [] { return std::int64_t{1797930000}; });
      attempts::AttemptStart start{"Test One", "5A", "QVT5A", attempts::Mode::testing, 0, {}, 0};
      start.time_factor = factor;
      log.start(start);
      using pacemark::testing::logged_event;
      using K = attempts::EventKind;
      double clock = 0;
      for (int q = 1; q <= 40; ++q) {
        log.record(logged_event(K::enter, clock, q));
        clock += q == 2 ? 90 : 20;
        log.record(logged_event(K::response, clock, q, right_of(q)[0]));
        log.record(logged_event(K::leave, clock, q));
      }
      attempts::Event end = logged_event(K::section_end, clock, 0);
      end.section = 1;
      log.record(end);
      log.finish(attempts::Ending::quit, clock);
    }
    run.start("");
    // 40 questions in 870 s: 22 s each. The allowances average 42.5 s (42
    // shown), and with 1.5 times each group's 38, 45, 60 and 90 s: 63.
    if (factor == 1.0) {
      EXPECT_EQ(run.trimmed_row(12), "  Timing");
      EXPECT_EQ(run.trimmed_row(13), "    Section 1: rushed, 15 of 30 min, 22 s a question (42 s allowed)");
    } else {
      EXPECT_EQ(run.trimmed_row(12), "  Timing, with extended time (1.5x)");
      EXPECT_EQ(run.trimmed_row(13), "    Section 1: rushed, 15 of 45 min, 22 s a question (63 s allowed)");
    }
  }
}

// A section left before its end gets no verdict on its pace.
TEST(Plan, ASectionQuitHalfWayIsNotCalledRushed) {
  PlanRun run;
  std::vector<std::string> answers(75, "-");
  for (int q = 1; q <= 5; ++q) answers[q - 1] = right_of(q);
  pacemark::testing::log_answers(run.log_file(), kProfile5A, attempts::Mode::testing, answers, 1797930000,
                                 attempts::Ending::quit);
  run.start("");
  EXPECT_EQ(run.trimmed_row(13), "    Section 1: left before its end, 5 of 40 questions seen");
  EXPECT_TRUE(run.rows_blank(14, 14));
}

TEST(Plan, GuessesAfterAPassAreCountedWithWhatTheyEarned) {
  PlanRun run;
  {
    attempts::SqliteAttemptLog log(run.log_file(), [] { return std::int64_t{1797930000}; });
    log.start({"Test One", "5A", "QVT5A", attempts::Mode::testing, 0, std::vector<std::string>(75, "-"), 0});
    using pacemark::testing::logged_event;
    using K = attempts::EventKind;
    // Question 1 passed, then guessed right; question 2 passed, guessed wrong.
    log.record(logged_event(K::response, 1, 1, 'P'));
    log.record(logged_event(K::response, 2, 2, 'P'));
    log.record(logged_event(K::response, 3, 1, kProfile5A.correct_letter(1)));
    log.record(logged_event(K::response, 4, 2, wrong_of(2)[0]));
    log.finish(attempts::Ending::finished, 5);
  }
  run.start("");
  // 7.15 - 1.76 = +5.39.
  EXPECT_EQ(run.trimmed_row(18), "    After a pass you guessed 2 times, 1 right: +5.4 points.");
  EXPECT_EQ(run.trimmed_row(19), "    Your guesses pay: when you can rule out a choice, answer.");
}

// Both parts taken timed with misses: the next step names the skill drill
// of the area with the most points to win, then the daily review.
TEST(Plan, WithMissesTheNextStepNamesTheDrillAndTheReview) {
  PlanRun run;
  std::vector<std::string> a, b;
  for (int q = 1; q <= kProfile5A.total_questions; ++q) a.push_back(q <= 20 ? wrong_of(q) : right_of(q));
  for (int q = 1; q <= content::kProfile5B.total_questions; ++q)
    b.push_back(std::string(1, content::kProfile5B.correct_letter(q)));
  pacemark::testing::log_answers(run.log_file(), kProfile5A, attempts::Mode::testing, a, 1797930000);
  pacemark::testing::log_answers(run.log_file(), content::kProfile5B, attempts::Mode::testing, b, 1797930000);
  run.start("");
  const int next = [&] {
    for (int r = 2; r <= 22; ++r)
      if (run.trimmed_row(r).starts_with("  Next: ")) return r;
    return 0;
  }();
  ASSERT_NE(next, 0);
  EXPECT_TRUE(run.trimmed_row(next).starts_with("  Next: Drill ")) << run.trimmed_row(next);
  EXPECT_TRUE(run.trimmed_row(next).ends_with(": [D] Skill drill on the main menu."))
      << run.trimmed_row(next);
  EXPECT_EQ(run.trimmed_row(next + 1),
            "        Then take Test Two, part A in Testing Mode, a test you have not seen.");
  // Every other test taken too, all right: the review takes the second line.
  for (std::size_t t = 1; t < std::size(content::kCatalogue); ++t)
    for (const content::TestProfile* p : content::kCatalogue[t]->parts) {
      std::vector<std::string> right;
      for (int q = 1; q <= p->total_questions; ++q) right.push_back(std::string(1, p->correct_letter(q)));
      pacemark::testing::log_answers(run.log_file(), *p, attempts::Mode::testing, right, 1797930000 - 86400);
    }
  PlanRun all;
  std::filesystem::copy_file(run.log_file(), all.log_file());
  all.start("");
  EXPECT_TRUE(all.trimmed_row(next).starts_with("  Next: Drill ")) << all.trimmed_row(next);
  EXPECT_EQ(all.trimmed_row(next + 1),
            "        And each day, [Q] on the main menu reviews the questions you missed.");
}

TEST(Plan, EscGoesBackToTheMainMenuAndHelpGivesTheScreenBack) {
  PlanRun run;
  run.start("x<Esc>");
  EXPECT_EQ(run.tone_count(kQuietRefusalHz), 1);
  EXPECT_EQ(run.handed_over_to(), "MENU5");
  pacemark::testing::expect_help_round_trip(
      [](std::string_view keys) {
        auto r = std::make_shared<PlanRun>();
        r->start(keys);
        return r;
      },
      "", "what to do next");
}

}  // namespace
}  // namespace pacemark::plan
