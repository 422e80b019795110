#include "title/title.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/help_checks.h"

namespace pacemark {
namespace {

using testing::HeadlessRun;

// The entry keeps a reference to the edition, so the edition must outlive it; a temporary would
// dangle.
testing::Entry title_entry(const title::TitleEdition& edition) {
  return
      [&edition](Console& console, ProgramControl& control) { title::title_main(console, control, edition); };
}

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// The glyph takes several bytes in UTF-8, so std::string(80, ch) could not build this row.
std::string rule() {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "─";
  return text;
}

// No keys are typed, so the program stops at its first wait with the title screen complete.
TEST(TitleScreen, CellForCell) {
  HeadlessRun run("TITLR5");
  run.run(title_entry(title::kTitlr5));
  ASSERT_TRUE(run.script_ended());
  // Entry r - 1 is row r. Trailing blanks are trimmed from the actual rows, so the texts here have
  // none either.
  const std::vector<std::string> rows = {
      "",
      "",
      "",
      blanks(18) + "Pacemark Study Suite for the SAT:  Test One",
      "",
      blanks(20) + "A practice suite of the Pacemark project",
      "",
      blanks(18) + "Copyright (c) 2026 the Pacemark developers",
      "",
      blanks(16) + "You may copy and share this suite for study, at",
      blanks(16) + "home or in class, free of charge, as long as this",
      blanks(16) + "notice stays with it. Its questions are original",
      blanks(16) + "practice material, not taken from any real test.",
      "",
      "",
      "",
      blanks(16) + "      Written by: the Pacemark developers",
      blanks(16) + "    Questions by: the Pacemark content team",
      blanks(16) + "                  with its student reviewers",
      blanks(16) + "                  and everyone who tested it",
      "",
      "",
      rule(),
      blanks(22) + "[Esc] Quit         [◄─┘] Continue",
      "",
  };
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(run.trimmed_row(r), rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
  // The colon of each role in column 33, names from column 35.
  EXPECT_EQ(run.text_at(17, 33, 3), ": t");
  EXPECT_EQ(run.text_at(18, 33, 3), ": t");
  // Row 19 continues the credit above and has no role or colon: 34 blanks, then the name at column
  // 35.
  EXPECT_EQ(run.text_at(19, 34, 2), " w");
  // The product line has 43 characters, so from column 19 it ends at column 61.
  for (int c = 19; c <= 61; ++c) EXPECT_EQ(run.colour(4, c), AccentText) << c;
  EXPECT_EQ(run.colour(6, 21), NormalText);
  EXPECT_EQ(run.colour(13, 17), NormalText);
  EXPECT_EQ(run.colour(20, 40), NormalText);
  EXPECT_EQ(run.colour(23, 1), AccentText);
  EXPECT_EQ(run.colour(23, 80), AccentText);
  EXPECT_EQ(run.colour(24, 23), AccentText);
  // The legend fills 33 cells from column 23, which makes column 55 the last letter of "Continue".
  EXPECT_EQ(run.colour(24, 55), AccentText);
  EXPECT_TRUE(run.backend.sounds().empty());
}

TEST(TitleScreen, EscClearsTheScreenAndEnds) {
  HeadlessRun run("TITLR5");
  run.backend.type("<Esc>");
  run.run(title_entry(title::kTitlr5));
  EXPECT_EQ(run.outcome().kind, Outcome::ended);
  EXPECT_TRUE(run.rows_blank(1, 25));
  EXPECT_TRUE(run.backend.started().empty());
}

// Compares two runs that differ only in a minute of waiting before Enter.
TEST(TitleScreen, AMinuteWithoutKeysWakesItNever) {
  HeadlessRun at_once("TITLR5");
  at_once.backend.type("<Enter>");
  at_once.run(title_entry(title::kTitlr5));
  HeadlessRun later("TITLR5");
  later.backend.type("<wait:60s><Enter>");
  later.run(title_entry(title::kTitlr5));
  EXPECT_EQ(later.handed_over_to(), "MENU5");
  // A wait that woke up now and then to look for keys would raise the count of the later run.
  EXPECT_EQ(later.backend.polls(), at_once.backend.polls());
}

TEST(TitleScreen, EnterShowsTheWaitingScreenAndStartsTheEditionsMenu) {
  // Two editions, so that a menu name fixed in the code instead of taken from the edition would
  // fail.
  for (const title::TitleEdition* edition : {&title::kTitlr3, &title::kTitlr5}) {
    HeadlessRun run("TITLR");
    run.backend.type("<Enter>");
    run.run(title_entry(*edition));
    EXPECT_EQ(run.handed_over_to(), edition->menu_program);
    // Comparing the whole list also shows that nothing else was started.
    EXPECT_EQ(run.backend.started(), std::vector<std::string>{std::string(edition->menu_program)});
    for (int r = 1; r <= 25; ++r) {
      if (r == 13) continue;
      EXPECT_EQ(run.trimmed_row(r), "") << r;
    }
    // 25 blanks, 26 characters of text and 29 blanks make up the 80 columns.
    EXPECT_EQ(run.row(13), blanks(25) + "One moment, please ... ..." + blanks(29));
    EXPECT_FALSE(run.console.screen().cursor_visible);
    // What the terminal was last asked to show is the waiting screen itself.
    EXPECT_EQ(run.backend.presented(), run.console.screen());
  }
}

TEST(TitleScreen, EveryRefusedKeyIsHeardEvenTypedAhead) {
  struct Case {
    const char* keys;
    // One for each refused key: q and x give 2, while Esc is accepted and gives none.
    std::size_t bells;
  };
  // Typed ahead, or a tick apart: each refused key rings a bell of its own, a
  // tenth of a second after the one before, all before the program ends.
  for (const Case& c : {Case{"qx<Esc>", 2}, Case{"q<wait:1>x<wait:1>y<Esc>", 3}, Case{"<Esc>", 0}}) {
    SCOPED_TRACE(c.keys);
    HeadlessRun run("TITLR5");
    run.backend.type(c.keys);
    run.run(title_entry(title::kTitlr5));
    EXPECT_EQ(run.outcome().kind, Outcome::ended);
    const std::vector<double>& bells = run.backend.bells();
    ASSERT_EQ(bells.size(), c.bells);
    // Starts at 1 to compare each bell with the one before; with no bells the loop does not run.
    // The 1e-9 allows for rounding in the subtraction.
    for (std::size_t i = 1; i < bells.size(); ++i) EXPECT_GE(bells[i] - bells[i - 1], 0.1 - 1e-9);
  }
}

TEST(TitleScreen, AKeyHeldDownDoesNotHoldUpTheMainMenu) {
  // A hundred refused keys typed ahead, then Enter: the bells still waiting
  // when the main menu is started ring within half a second.
  HeadlessRun run("TITLR5");
  run.backend.type(std::string(100, 'q') + "<Enter>");
  run.run(title_entry(title::kTitlr5));
  EXPECT_EQ(run.handed_over_to(), "MENU5");
  const std::vector<double>& bells = run.backend.bells();
  // Must stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(bells.empty());
  EXPECT_LE(bells.back(), run.backend.monotonic_seconds() - 1000 + 0.5 + 1e-6);
  // The number of bells is left open: a hundred of them a tenth of a second apart would take 9.9
  // seconds. The spacing holds all the same.
  for (std::size_t i = 1; i < bells.size(); ++i) EXPECT_GE(bells[i] - bells[i - 1], 0.1 - 1e-9);
}

TEST(TitleScreen, RefusedKeysToneOnceEachAndLeaveTheScreenAlone) {
  HeadlessRun before("TITLR5");
  // Without keys this run keeps the untouched title screen, the reference for the last check.
  before.run(title_entry(title::kTitlr5));
  HeadlessRun run("TITLR5");
  // Typed ahead while the screen was drawn: refused in order, then Enter acts.
  run.backend.type("q7E<Left><Up><Down><F7><F12><Home><Del>\x03 <Enter>");
  run.run(title_entry(title::kTitlr5));
  // Twelve refused keys: q, 7, E, three arrows, F7, F12, Home, Del, the control character \x03 and
  // the blank after it.
  EXPECT_EQ(run.tone_count(100), 12);
  for (const Sound& s : run.backend.sounds()) EXPECT_EQ(s, (Sound{Sound::tone, 100, 0.2}));
  EXPECT_EQ(run.handed_over_to(), "MENU5");

  // A run without Enter, because Enter would replace the screen that is to be compared.
  HeadlessRun refused("TITLR5");
  refused.backend.type("qE<Left>");
  refused.run(title_entry(title::kTitlr5));
  EXPECT_TRUE(refused.script_ended());
  EXPECT_EQ(refused.console.screen(), before.console.screen());
}

TEST(TitleScreen, MissingMenuProgramShowsTheErrorAndEnds) {
  HeadlessRun run("TITLR5");
  run.backend.fail_start("MENU5", 53);
  run.backend.type("<Enter>");
  run.run(title_entry(title::kTitlr5));
  ASSERT_TRUE(run.script_ended());
  // Uses row() to pin the blank after the number too: 11 + 9 + 60 = 80 cells.
  EXPECT_EQ(run.row(12), blanks(11) + "Error 53 " + blanks(60));
  EXPECT_EQ(run.trimmed_row(24), blanks(11) + " Hit any key to continue ... ...");
  // The text starts with a blank at column 12, so column 13 is its first visible letter.
  EXPECT_EQ(run.colour(24, 13), AccentText);
  EXPECT_EQ(run.text_at(23, 1, 2), "──");
  for (int r : {1, 11, 13, 22}) EXPECT_EQ(run.trimmed_row(r), "") << r;

  // The same failure with one more key, which dismisses the error screen and ends the program.
  HeadlessRun after_key("TITLR5");
  after_key.backend.fail_start("MENU5", 53);
  after_key.backend.type("<Enter>x");
  after_key.run(title_entry(title::kTitlr5));
  EXPECT_EQ(after_key.outcome().kind, Outcome::ended_after_failure);
  EXPECT_EQ(after_key.outcome().code, 53);
  EXPECT_TRUE(after_key.rows_blank(1, 25));
  // A failed start does not count as a started program.
  EXPECT_TRUE(after_key.backend.started().empty());
}

TEST(TitleScreen, DiskNotReadyIsRetriedAfterAKeyAsOftenAsItHappens) {
  HeadlessRun run("TITLR5");
  // The start fails twice. The key "a" answers the first failure, and the script runs out on the
  // error screen of the second.
  run.backend.fail_start("MENU5", 71, 2);
  run.backend.type("<Enter>a");
  run.run(title_entry(title::kTitlr5));
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.trimmed_row(12), blanks(25) + "Disk Not Ready");
  EXPECT_EQ(run.trimmed_row(24), blanks(11) + " Hit any key to continue ... ...");

  HeadlessRun twice("TITLR5");
  twice.backend.fail_start("MENU5", 71, 2);
  twice.backend.type("<Enter>ab");
  twice.run(title_entry(title::kTitlr5));
  EXPECT_EQ(twice.handed_over_to(), "MENU5");
  // Two failures, each followed by a key, and then the attempt that succeeds.
  EXPECT_EQ(twice.backend.start_attempts("MENU5"), 3);
  // The waiting screen is not drawn again: the next program starts on a blank screen.
  EXPECT_TRUE(twice.rows_blank(1, 25));
}

TEST(Help, TheTitleScreen) {
  testing::expect_help_round_trip(
      [](std::string_view keys) {
        auto run = std::make_shared<HeadlessRun>("TITLR5");
        run->backend.type(keys);
        run->run(title_entry(title::kTitlr5));
        return run;
      },
      "", "the title screen");
}

}  // namespace
}  // namespace pacemark
