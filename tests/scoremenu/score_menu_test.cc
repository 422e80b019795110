/*
 * Drives the score analysis menu with scripted keys and checks the screen, the sounds and the
 * program it hands over to. Each test builds a headless run named SKORE5, plays a key script
 * through one shared helper and then reads the result from the run. Two endings are told apart:
 * the script runs out while the menu still waits, or a choice starts another program and a waiting
 * screen replaces the menu. A start that fails ends in a failure report instead.
 */
#include "scoremenu/score_menu.h"
#include "content/catalogue.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/help_checks.h"
#include "tests/support/screen_picture.h"

namespace pacemark {
namespace {

using testing::HeadlessRun;
using testing::same_cells;
using testing::ScreenPicture;

// The keys are queued before the run starts, because the menu takes them from the backend while it
// runs. An empty script leaves the menu drawn and waiting.
void run_menu(HeadlessRun& run, std::string_view keys) {
  run.backend.type(keys);
  run.run([](Console& console, ProgramControl& control) {
    scoremenu::score_menu_main(console, control, content::kTestSKORE5);
  });
}

ScreenPicture menu_picture() {
  ScreenPicture picture;
  picture.at(1, 28, " Score Analysis: Test One ", InverseText)
      .at(5, 28, "[A]   Verbal sections")
      .at(7, 28, "[B]   Math sections")
      .at(9, 28, "[Esc] Quit to main menu");
  return picture;
}

TEST(ScoreMenu, ShowsTheThreeChoicesAndWaits) {
  HeadlessRun run("SKORE5");
  run_menu(run, "");
  EXPECT_TRUE(run.script_ended());
  EXPECT_TRUE(same_cells(run.console.screen(), menu_picture()));
  EXPECT_TRUE(run.backend.sounds().empty());
}

TEST(ScoreMenu, ChoicesHandOverAfterTheWaitingScreen) {
  struct Case {
    const char* key;
    const char* program;
  };
  const Case cases[] = {
      {"A", "SKORE51"}, {"a", "SKORE51"}, {"B", "SKORE52"}, {"b", "SKORE52"}, {"<Esc>", "MENU5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    HeadlessRun run("SKORE5");
    run_menu(run, c.key);
    EXPECT_EQ(run.handed_over_to(), c.program);
    // Comparing the whole list also proves that nothing else was started.
    EXPECT_EQ(run.backend.started(), std::vector<std::string>{c.program});
    ScreenPicture waiting;
    waiting.at(13, 26, "One moment, please ... ...");
    EXPECT_TRUE(same_cells(run.console.screen(), waiting));
    EXPECT_FALSE(run.console.screen().cursor_visible);
    EXPECT_EQ(run.tone_count(100), 0);
  }
}

// F7 and F8 arrive as NUL + "A" and NUL + "B": whole key strings, so refused.
TEST(ScoreMenu, EveryOtherKeyOnlySoundsTheTone) {
  HeadlessRun run("SKORE5");
  run_menu(run, "c1<F7><F8><Up><Left><Enter> y<Del>");
  EXPECT_TRUE(run.script_ended());
  EXPECT_TRUE(same_cells(run.console.screen(), menu_picture()));
  // Ten keys, one tone each: c, 1, F7, F8, Up, Left, Enter, the space, y and Del.
  ASSERT_EQ(run.backend.sounds().size(), 10u);
  for (const Sound& sound : run.backend.sounds()) EXPECT_EQ(sound, (Sound{Sound::tone, 100, 0.2}));
}

TEST(ScoreMenu, AChoiceAfterRefusedKeysStillLeaves) {
  HeadlessRun run("SKORE5");
  run_menu(run, "<F8>x<F7>b");
  EXPECT_EQ(run.handed_over_to(), "SKORE52");
  // F8, x and F7 are refused; b is accepted without a fourth tone.
  EXPECT_EQ(run.tone_count(100), 3);
}

// There is no error screen: the failure report ends the program and nothing
// is tried again.
TEST(ScoreMenu, AReportThatCannotStartEndsWithTheFailureReport) {
  HeadlessRun run("SKORE5");
  // Set before the run, since the start is attempted during it.
  run.backend.fail_start("SKORE51", code_number(FailureCode::file_not_found));
  run_menu(run, "a");
  EXPECT_EQ(run.outcome().kind, Outcome::failed);
  EXPECT_EQ(run.outcome().report, "SKORE5: cannot start SKORE51: file not found (error 53)");
  EXPECT_EQ(run.backend.start_attempts("SKORE51"), 1);
  EXPECT_TRUE(run.backend.started().empty());
}

TEST(ScoreMenu, HelpShowsItsKeysAndGivesTheMenuBack) {
  testing::expect_help_round_trip(
      [](std::string_view keys) {
        // A new run for each script, so no screen or sound carries over.
        auto run = std::make_shared<HeadlessRun>("SKORE5");
        run_menu(*run, keys);
        return run;
      },
      "", "the score analysis");
}

}  // namespace
}  // namespace pacemark
