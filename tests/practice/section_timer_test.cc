// The section clock on row 2 of the question screen, as the student sees it.
#include <gtest/gtest.h>

#include "tests/practice/section_fixture.h"

namespace pacemark::practice::section_testing {
namespace {

struct MinutesCase {
  const char* wait;
  const char* shown;
};

TEST(SectionTimer, MinutesLeftStepAtEachWholeMinute) {
  for (const MinutesCase& c : {MinutesCase{"<wait:59s>", " 30 "}, MinutesCase{"<wait:60s>", " 29 "},
                               MinutesCase{"<wait:1799s>", " 1  "}}) {
    SCOPED_TRACE(c.wait);
    SectionRun run;
    run.start(keys(kTesting, c.wait));
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(run.text_at(2, 51, 16), std::string(c.shown) + "MINUTES LEFT");
    EXPECT_EQ(run.colour(2, 52), AccentText);
    EXPECT_EQ(run.colour(2, 55), NormalText);
  }
}

TEST(SectionTimer, TimeUpInTheFirstSectionEndsTheRunWithTheAnswersSaved) {
  SectionRun run;
  run.start(keys(kTesting, "B<Enter><wait:1800s>"));
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.text_at(12, 30, 11), "Time is up!");
  EXPECT_EQ(run.colour(12, 30), BlinkText);
  EXPECT_EQ(run.trimmed_row(24), std::string(15, ' ') + "Hit any key to continue ... ...");
  EXPECT_EQ(run.beep_count(), 2);
  // The answer was saved when it was keyed; the run ends with it saved.
  EXPECT_EQ(run.saved(1), "B");

  SectionRun after;
  after.start(keys(kTesting, "B<Enter><wait:1800s>x"));
  EXPECT_EQ(after.handed_over_to(), "MENU5");
  EXPECT_EQ(after.saved(1), "B");
  EXPECT_EQ(after.saved(2), "-");
}

TEST(SectionTimer, TimeSpentOnDirectionsAndSetUpDoesNotCount) {
  SectionRun run;
  // Two minutes on the first directions page, then 59 s on question 1.
  run.start("AA<wait:120s>x<wait:59s>");
  EXPECT_EQ(run.text_at(2, 51, 4), " 30 ");
}

TEST(SectionTimer, PaceMarkerRunsAcrossTheBarOverTheAllowance) {
  // Question 1 allows 25 s: the marker moves from column 40 to column 16.
  struct MarkerCase {
    const char* wait;
    int newest;  // the leftmost mark
  };
  for (const MarkerCase& c :
       {MarkerCase{"<wait:1>", 40}, MarkerCase{"<wait:5s>", 35}, MarkerCase{"<wait:10s>", 30},
        MarkerCase{"<wait:25s>", 16}, MarkerCase{"<wait:40s>", 16}}) {
    SCOPED_TRACE(c.wait);
    SectionRun run;
    run.start(keys(kTesting, c.wait));
    EXPECT_EQ(run.text_at(2, 16, c.newest - 16), repeat(kBar, c.newest - 16));
    EXPECT_EQ(run.text_at(2, c.newest, 41 - c.newest), repeat(kMark, 41 - c.newest));
    EXPECT_EQ(run.colour(2, c.newest), AccentText);
    if (c.newest > 16) {
      EXPECT_EQ(run.colour(2, 16), NormalText);
    }
  }
}

TEST(SectionTimer, DeclinedQuitRestartsTheMarkerButNotTheMinutes) {
  SectionRun run;
  run.start(keys(kTesting, "<wait:70s><Esc>N<wait:5s>"));
  EXPECT_EQ(run.text_at(2, 16, 19), repeat(kBar, 19));
  EXPECT_EQ(run.text_at(2, 35, 6), repeat(kMark, 6));
  EXPECT_EQ(run.text_at(2, 51, 4), " 29 ");
  EXPECT_TRUE(run.rows_blank(23, 24));
}

TEST(SectionTimer, RefusedLetterRestartsTheMarker) {
  // Question 48 of part A (35 s) takes no E: 10 s, E, then 5 s on the bar.
  SectionRun run;
  run.start("AAxB<Up>Y<Enter>xA8<Enter>x<wait:10s>E<wait:5s>");
  EXPECT_EQ(run.tone_count(200), 1);
  EXPECT_EQ(run.text_at(2, 16, 21), repeat(kBar, 21));
  EXPECT_EQ(run.text_at(2, 37, 4), repeat(kMark, 4));
}

TEST(SectionTimer, ReviewWaitShowsOnlyTheTimeOfDayUntilAnAnswerIsChanged) {
  SectionRun run;
  run.backend.set_time_of_day(10 * 3600);
  run.start(keys(kTesting, "A<wait:65s>"));
  // Marker and minutes stand still where they were when A was keyed.
  EXPECT_EQ(run.text_at(2, 16, 24), repeat(kBar, 24));
  EXPECT_EQ(run.text_at(2, 40, 1), kMark);
  EXPECT_EQ(run.text_at(2, 51, 4), " 30 ");
  EXPECT_EQ(run.text_at(2, 68, 8), "10:01:05");

  // Once an answer has been changed in a review wait the marker runs on in
  // every wait of the pass.
  SectionRun changed;
  changed.start(keys(kTesting, "AB<wait:10s>"));
  EXPECT_EQ(changed.text_at(2, 30, 11), repeat(kMark, 11));
}

TEST(SectionTimer, LearningModeHasNoMinutesLeftAndNoTimeLimit) {
  SectionRun run;
  run.start(keys(kLearning, "<wait:2000s>"));
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.text_at(2, 51, 16), std::string(16, ' '));
  EXPECT_EQ(run.trimmed_row(3 + 4), std::string(15, ' ') + "Stem of question 1");
  EXPECT_EQ(run.text_at(2, 16, 25), repeat(kMark, 25));
}

TEST(SectionTimer, LearningModeRestartsTheClockAtEveryQuestion) {
  SectionRun run;
  // 20 s on question 1, then the tutor and question 2 after 2 s.
  run.start(keys(kLearning, "<wait:20s>Bx<Enter><wait:2s>"));
  EXPECT_EQ(run.trimmed_row(1).substr(20, 11), "QUESTION 2 ");
  EXPECT_EQ(run.text_at(2, 16, 25), repeat(kBar, 22) + repeat(kMark, 3));
}

TEST(SectionTimer, SectionAcrossMidnightIsTimedByTheElapsedClock) {
  SectionRun run;
  run.backend.set_time_of_day(23 * 3600 + 59 * 60 + 50);
  run.start(keys(kTesting, "<wait:70s>"));
  EXPECT_EQ(run.text_at(2, 68, 8), "00:01:00");
  EXPECT_EQ(run.text_at(2, 51, 4), " 29 ");

  SectionRun late;
  late.backend.set_time_of_day(23 * 3600 + 50 * 60);
  late.start(keys(kTesting, "<wait:1799s>"));
  EXPECT_EQ(late.text_at(2, 51, 4), " 1  ");
  SectionRun up;
  up.backend.set_time_of_day(23 * 3600 + 50 * 60);
  up.start(keys(kTesting, "<wait:1800s>"));
  EXPECT_EQ(up.text_at(12, 30, 11), "Time is up!");
}

TEST(SectionTimer, ChangeOfTheSystemTimeMovesOnlyTheTimeOfDay) {
  SectionRun run;
  run.backend.set_time_of_day(14 * 3600);
  // The system time is set back two hours during question 1.
  run.start(keys(kTesting, "<wait:70s><clock:12:01:10><wait:60s>"));
  EXPECT_EQ(run.text_at(2, 68, 8), "12:02:10");
  EXPECT_EQ(run.text_at(2, 51, 4), " 28 ");

  SectionRun midnight;
  midnight.start(keys(kTesting, "<wait:10s><clock:23:59:50><wait:20s>"));
  EXPECT_EQ(midnight.text_at(2, 68, 8), "00:00:10");
  EXPECT_EQ(midnight.text_at(2, 51, 4), " 30 ");
}

}  // namespace
}  // namespace pacemark::practice::section_testing
