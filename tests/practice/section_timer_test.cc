// The section clock on row 2 of the question screen, as the student sees it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

struct MinutesCase {
  const char* wait;
  const char* shown;
  ColourPair colour;  // of the count: it blinks from five minutes on
};

TEST(SectionTimer, MinutesLeftStepAtEachWholeMinute) {
  for (const MinutesCase& c :
       {MinutesCase{"<wait:59s>", " 30 ", AccentText}, MinutesCase{"<wait:60s>", " 29 ", AccentText},
        MinutesCase{"<wait:1499s>", " 6  ", AccentText}, MinutesCase{"<wait:1500s>", " 5  ", BlinkText},
        MinutesCase{"<wait:1799s>", " 1  ", BlinkText}}) {
    SCOPED_TRACE(c.wait);
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, c.wait));
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(run.text_at(2, 51, 16), std::string(c.shown) + "MINUTES LEFT");
    EXPECT_EQ(run.colour(2, 52), c.colour);
    EXPECT_EQ(run.colour(2, 55), NormalText);
  }
}

TEST(SectionTimer, FiveMinutesLeftSoundOneShortToneOnce) {
  PracticeRun before;
  before.start_on_fixture(keys(kTesting, "<wait:1499s>"));
  EXPECT_TRUE(before.backend.sounds().empty());
  // Through answers, prompts and the help page: one tone at the count of 5.
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "<wait:1499s>A<Enter><wait:2s>B<Up><wait:60s>N<F1><wait:60s>x"));
  ASSERT_TRUE(run.script_ended());
  ASSERT_EQ(run.backend.sounds().size(), 1u);
  EXPECT_EQ(run.backend.sounds()[0], (Sound{Sound::tone, 880, 2}));
  EXPECT_EQ(run.text_at(2, 51, 4), " 3  ");
  EXPECT_EQ(run.colour(2, 52), BlinkText);
  // Each section has its own five minutes: the second one warns again.
  PracticeRun second;
  second.start_on_fixture(keys(kTesting, "A<Up>Y<Enter>x<wait:1500s>"));
  ASSERT_TRUE(second.script_ended());
  EXPECT_EQ(second.trimmed_row(1).substr(55), "Test One: Section 2");
  EXPECT_EQ(second.tone_count(880), 1);
  EXPECT_EQ(second.colour(2, 52), BlinkText);
}

TEST(SectionTimer, TimeUpInTheFirstSectionEndsTheRunWithTheAnswersSaved) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "B<Enter><wait:1800s>"));
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.text_at(12, 30, 11), "Time is up!");
  EXPECT_EQ(run.colour(12, 30), BlinkText);
  EXPECT_EQ(run.trimmed_row(24), std::string(15, ' ') + "Hit any key to continue ... ...");
  EXPECT_EQ(run.beep_count(), 2);
  // The answer was saved when it was keyed; the run ends with it saved.
  EXPECT_EQ(run.saved(1), "B");

  PracticeRun after;
  after.start_on_fixture(keys(kTesting, "B<Enter><wait:1800s>x"));
  EXPECT_EQ(after.handed_over_to(), "MENU5");
  EXPECT_EQ(after.saved(1), "B");
  EXPECT_EQ(after.saved(2), "-");
  // Both beeps are heard, one after the other, after the tone at five
  // minutes left.
  EXPECT_EQ(after.backend.bells().size(), 3u);
  EXPECT_EQ(after.tone_count(880), 1);
}

// Extended time: the count starts at the section's real minutes, time is up
// at their end, and the pace marker crosses its bar over the longer allowance.
TEST(SectionTimer, ExtendedTimeScalesTheMinutesAndThePace) {
  struct ExtendedCase {
    const char* timing;
    const char* wait;
    const char* shown;  // the count with its label; empty once time is up
    int newest;         // the marker's leftmost mark
  };
  for (const ExtendedCase& c : {
           ExtendedCase{"1.5\r\n", "<wait:59s>", " 45 MINUTES LEFT", 16},
           ExtendedCase{"1.5\r\n", "<wait:15s>", " 45 MINUTES LEFT", 30},
           ExtendedCase{"1.5\r\n", "<wait:2699s>", " 1  MINUTES LEFT", 16},
           ExtendedCase{"1.5\r\n", "<wait:2700s>", "", 0},
           ExtendedCase{"2\r\n", "<wait:59s>", " 60 MINUTES LEFT", 16},
           ExtendedCase{"2\r\n", "<wait:25s>", " 60 MINUTES LEFT", 28},
           ExtendedCase{"2\r\n", "<wait:3599s>", " 1  MINUTES LEFT", 16},
           ExtendedCase{"2\r\n", "<wait:3600s>", "", 0},
           // A damaged setting is standard time.
           ExtendedCase{"3\r\n", "<wait:15s>", " 30 MINUTES LEFT", 26},
           ExtendedCase{"3\r\n", "<wait:1800s>", "", 0},
       }) {
    SCOPED_TRACE(std::string(c.timing) + c.wait);
    PracticeRun run;
    run.write_file("TIMING", c.timing);
    run.start_on_fixture(keys(kTesting, c.wait));
    ASSERT_TRUE(run.script_ended());
    if (c.newest == 0) {
      EXPECT_EQ(run.text_at(12, 30, 11), "Time is up!");
      continue;
    }
    EXPECT_EQ(run.text_at(2, 51, 16), c.shown);
    EXPECT_EQ(run.text_at(2, c.newest, 41 - c.newest), repeat(kMark, 41 - c.newest));
    EXPECT_EQ(run.text_at(2, 16, c.newest - 16), repeat(kBar, c.newest - 16));
  }
}

TEST(SectionTimer, TimeSpentOnDirectionsAndSetUpDoesNotCount) {
  PracticeRun run;
  // Two minutes on the first directions page, then 59 s on question 1.
  run.start_on_fixture("AA<wait:120s>x<wait:59s>");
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
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, c.wait));
    EXPECT_EQ(run.text_at(2, 16, c.newest - 16), repeat(kBar, c.newest - 16));
    EXPECT_EQ(run.text_at(2, c.newest, 41 - c.newest), repeat(kMark, 41 - c.newest));
    EXPECT_EQ(run.colour(2, c.newest), AccentText);
    if (c.newest > 16) {
      EXPECT_EQ(run.colour(2, 16), NormalText);
    }
  }
}

TEST(SectionTimer, DeclinedQuitRestartsTheMarkerButNotTheMinutes) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "<wait:70s><Esc>N<wait:5s>"));
  EXPECT_EQ(run.text_at(2, 16, 19), repeat(kBar, 19));
  EXPECT_EQ(run.text_at(2, 35, 6), repeat(kMark, 6));
  EXPECT_EQ(run.text_at(2, 51, 4), " 29 ");
  EXPECT_TRUE(run.rows_blank(23, 24));
}

TEST(SectionTimer, RefusedLetterRestartsTheMarker) {
  // Question 48 of part A (35 s) takes no E: 10 s, E, then 5 s on the bar.
  PracticeRun run;
  run.start_on_fixture("AAxB<Up>Y<Enter>xA8<Enter>x<wait:10s>E<wait:5s>");
  EXPECT_EQ(run.tone_count(200), 1);
  EXPECT_EQ(run.text_at(2, 16, 21), repeat(kBar, 21));
  EXPECT_EQ(run.text_at(2, 37, 4), repeat(kMark, 4));
}

TEST(SectionTimer, ReviewWaitStopsTheMarkerButNotTheMinutesUntilAnAnswerIsChanged) {
  PracticeRun run;
  run.backend.set_time_of_day(10 * 3600);
  run.start_on_fixture(keys(kTesting, "A<wait:65s>"));
  // The marker stands still where it was when A was keyed; the minutes and
  // the time of day go on.
  EXPECT_EQ(run.text_at(2, 16, 24), repeat(kBar, 24));
  EXPECT_EQ(run.text_at(2, 40, 1), kMark);
  EXPECT_EQ(run.text_at(2, 51, 16), " 29 MINUTES LEFT");
  EXPECT_EQ(run.text_at(2, 68, 8), "10:01:05");

  // Once an answer has been changed in a review wait the marker runs on in
  // every wait of the pass.
  PracticeRun changed;
  changed.start_on_fixture(keys(kTesting, "AB<wait:10s>"));
  EXPECT_EQ(changed.text_at(2, 30, 11), repeat(kMark, 11));
}

// Every wait of the question screen in a timed section: the minutes and the
// time of day are current, and the prompt's cursor stays where it was.
struct PromptCase {
  const char* keys;  // after the first question is up, ending in the wait
  const char* row24;
};

TEST(SectionTimer, TheClockRowIsCurrentThroughEveryWaitOfTheQuestionScreen) {
  const PromptCase cases[] = {
      {"<Esc>", "Quit to main menu [Y/N]?  N"},
      {"A<Up>", "Leave this section [Y/N]?  N"},
      {"A3", ""},
      {"A<Left>", "No more passed questions.  Hit any key to continue ... ..."},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.keys);
    PracticeRun before;
    before.backend.set_time_of_day(10 * 3600);
    before.start_on_fixture(keys(kTesting, c.keys));
    PracticeRun run;
    run.backend.set_time_of_day(10 * 3600);
    run.start_on_fixture(keys(kTesting, std::string(c.keys) + "<wait:125s>"));
    ASSERT_TRUE(run.script_ended());
    if (*c.row24 != 0) {
      EXPECT_EQ(run.trimmed_row(24).substr(15), c.row24);
    }
    EXPECT_EQ(run.text_at(2, 51, 16), " 28 MINUTES LEFT");
    EXPECT_EQ(run.text_at(2, 68, 8), "10:02:05");
    EXPECT_EQ(run.backend.presented().cursor_row, before.backend.presented().cursor_row);
    EXPECT_EQ(run.backend.presented().cursor_column, before.backend.presented().cursor_column);
    // Nothing but the clock row changed.
    for (int r = 1; r <= kRows; ++r) {
      if (r != 2) {
        EXPECT_EQ(run.trimmed_row(r), before.trimmed_row(r)) << "row " << r;
      }
    }
  }
}

TEST(SectionTimer, TimeUpComesDuringAPromptOrTheHelpOfTheQuestionScreen) {
  for (const char* wait : {"A<Up>", "A<F1>"}) {
    SCOPED_TRACE(wait);
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, std::string(wait) + "<wait:1800s>"));
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(run.text_at(12, 30, 11), "Time is up!");
    EXPECT_EQ(run.saved(1), "A");
  }
}

TEST(SectionTimer, LearningModeHasNoMinutesLeftAndNoTimeLimit) {
  PracticeRun run;
  run.start_on_fixture(keys(kLearning, "<wait:2000s>"));
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.text_at(2, 51, 16), std::string(16, ' '));
  EXPECT_EQ(run.trimmed_row(3 + 4), std::string(15, ' ') + "Stem of question 1");
  EXPECT_EQ(run.text_at(2, 16, 25), repeat(kMark, 25));
}

TEST(SectionTimer, LearningModeRestartsTheClockAtEveryQuestion) {
  PracticeRun run;
  // 20 s on question 1, then the tutor and question 2 after 2 s.
  run.start_on_fixture(keys(kLearning, "<wait:20s>Bx<Enter><wait:2s>"));
  EXPECT_EQ(run.trimmed_row(1).substr(20, 11), "QUESTION 2 ");
  EXPECT_EQ(run.text_at(2, 16, 25), repeat(kBar, 22) + repeat(kMark, 3));
}

TEST(SectionTimer, SectionAcrossMidnightIsTimedByTheElapsedClock) {
  PracticeRun run;
  run.backend.set_time_of_day(23 * 3600 + 59 * 60 + 50);
  run.start_on_fixture(keys(kTesting, "<wait:70s>"));
  EXPECT_EQ(run.text_at(2, 68, 8), "00:01:00");
  EXPECT_EQ(run.text_at(2, 51, 4), " 29 ");

  PracticeRun late;
  late.backend.set_time_of_day(23 * 3600 + 50 * 60);
  late.start_on_fixture(keys(kTesting, "<wait:1799s>"));
  EXPECT_EQ(late.text_at(2, 51, 4), " 1  ");
  PracticeRun up;
  up.backend.set_time_of_day(23 * 3600 + 50 * 60);
  up.start_on_fixture(keys(kTesting, "<wait:1800s>"));
  EXPECT_EQ(up.text_at(12, 30, 11), "Time is up!");
}

TEST(SectionTimer, ChangeOfTheSystemTimeMovesOnlyTheTimeOfDay) {
  PracticeRun run;
  run.backend.set_time_of_day(14 * 3600);
  // The system time is set back two hours during question 1.
  run.start_on_fixture(keys(kTesting, "<wait:70s><clock:12:01:10><wait:60s>"));
  EXPECT_EQ(run.text_at(2, 68, 8), "12:02:10");
  EXPECT_EQ(run.text_at(2, 51, 4), " 28 ");

  PracticeRun midnight;
  midnight.start_on_fixture(keys(kTesting, "<wait:10s><clock:23:59:50><wait:20s>"));
  EXPECT_EQ(midnight.text_at(2, 68, 8), "00:00:10");
  EXPECT_EQ(midnight.text_at(2, 51, 4), " 30 ");
}

TEST(SectionTimer, TheNextQuestionComesWithItsClockRowInOneBurst) {
  for (std::string_view step : {"A<Enter>", "A2<Enter>", "P<Right>"}) {
    SCOPED_TRACE(step);
    PracticeRun run;
    run.backend.set_time_of_day(9 * 3600);
    run.backend.keep_frames();
    run.start_on_fixture(keys(kTesting, std::string(step) + "<wait:2s>"));
    ASSERT_TRUE(run.script_ended());
    ASSERT_EQ(label(run), "QUESTION 2  ");
    // The first screen shown with question 2 already has the whole clock row:
    // nothing there is missing and drawn a moment later.
    const auto& frames = run.backend.frames();
    auto first = std::find_if(frames.begin(), frames.end(), [](const Screen& s) {
      return s.row_codes(1).find("QUESTION 2") != std::string::npos;
    });
    ASSERT_NE(first, frames.end());
    const std::string row2 = first->row_codes(2);
    EXPECT_EQ(row2.substr(39, 1), "\xAE");  // the marker at its start
    EXPECT_EQ(row2.substr(50, 16), " 30 MINUTES LEFT");
    EXPECT_EQ(row2.substr(67, 8), "09:00:00");
    // Then only the clock moves on: a new second, the marker's steps.
    for (auto later = first + 1; later != frames.end(); ++later) {
      for (int r = 1; r <= kRows; ++r)
        if (r != 2) {
          EXPECT_EQ(later->row_codes(r), first->row_codes(r)) << "row " << r;
        }
    }
  }
}

// Empty polls the program makes while the keys wait `pause`, past those of
// the same run without it.
long wake_ups(std::string_view start, std::string_view pause) {
  PracticeRun quiet;
  quiet.start_on_fixture(start);
  PracticeRun waiting;
  waiting.start_on_fixture(std::string(start) + std::string(pause));
  return waiting.backend.polls() - quiet.backend.polls();
}

TEST(SectionTimer, TheQuestionScreenWakesOnlyWhenItsClockRowChanges) {
  // A minute on question 1 (25 s allowance): 60 new seconds of the time of
  // day, 24 steps of the marker, one new minute left (seen a tick after its
  // boundary), where a wake at every tick would be 1092.
  long wakes = wake_ups(kTesting, "<wait:60s>");
  EXPECT_GE(wakes, 60);
  EXPECT_LE(wakes, 60 + 24 + 2);
  // The review wait runs only the time of day.
  EXPECT_LE(wake_ups(keys(kTesting, "A"), "<wait:60s>"), 60 + 1);
}

TEST(SectionTimer, ScreensWithoutTheClockDoNotWakeAtAll) {
  for (std::string_view start : {"", "A", "AA"}) {
    SCOPED_TRACE(start);
    EXPECT_EQ(wake_ups(start, "<wait:60s>"), 0);
  }
}

TEST(SectionTimer, PromptsOfTheQuestionScreenWakeOnlyForTheirClockRow) {
  // The quit and leave prompts keep the time of day, the minutes and (before
  // an answer) the marker: a wake a second, one for the new minute and the
  // marker's 24 steps at most, never one a tick.
  for (std::string_view start : {"AAx<Esc>", "AAxA<Up>"}) {
    SCOPED_TRACE(start);
    long wakes = wake_ups(start, "<wait:60s>");
    EXPECT_GE(wakes, 60);
    EXPECT_LE(wakes, 60 + 24 + 2);
  }
}

}  // namespace
}  // namespace pacemark::practice::testing
