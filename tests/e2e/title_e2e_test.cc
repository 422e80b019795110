// The title program and the main menu, run for real in a pseudo-terminal.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

// The single quotes let sh take a path with spaces as one word; the path must not hold a single
// quote itself.
std::string program(const char* name) {
  return "'" + (suite_dir() / name).string() + "'";
}

TEST(TitleEndToEnd, DrawsItsScreenAndEnterReachesTheMainMenu) {
  TerminalSession session(program("TITLR5"));
  ASSERT_TRUE(session.wait_for_text("[Esc] Quit         [◄─┘] Continue")) << session.dump();
  std::vector<std::string> rows = session.screen();
  // This has to be an ASSERT: the next line indexes rows[3], which a shorter screen would not
  // have.
  ASSERT_GE(rows.size(), 24u);
  // The title is 43 characters, so on 80 columns it has 18 blanks before it and 19 after.
  EXPECT_EQ(rows[3].substr(18, 43), "Pacemark Study Suite for the SAT:  Test One");
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("Pacemark SAT Study Suite: Main Menu")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_exit()) << session.dump();
  EXPECT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
}

// Row index 11 is the twelfth row, and the error text there stands after eleven blanks. The key
// typed next lets the program end, and its failure must then show as status 1.
TEST(TitleEndToEnd, AMissingMenuProgramShowsItsErrorAndEndsWithStatusOne) {
  // A copy of the title program alone in a directory: the menu it starts is
  // looked for beside it, and is not there.
  TerminalSession session("cp " + program("TITLR5") + " ./TITLR5 && ./TITLR5");
  ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("Hit any key to continue")) << session.dump();
  EXPECT_EQ(session.screen()[11], "           Error 53") << session.dump();
  session.type("x");
  // A script or the pacemark command can tell that the program failed.
  ASSERT_TRUE(session.wait_for_text("[exit 1]")) << session.dump();
}

// The modes must survive the hand-over as well, so the run goes through the title and the menu
// before it ends. The readings can be compared only once the second is taken, hence the wait for
// modes-checked.
TEST(TitleEndToEnd, TheTerminalModesAreGivenBackAsTheyWere) {
  TerminalSession session(between_mode_checks(program("TITLR5")));
  ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("Main Menu")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("modes-checked")) << session.dump();
  expect_modes_unchanged(session);
}

TEST(TitleEndToEnd, AKeyTypedAheadOfAHandOverReachesTheNextProgram) {
  TerminalSession session(program("TITLR5"));
  ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
  // Enter leaves the title, 1 opens Test One's screen and C its score analysis. If input still
  // waiting were dropped at the hand-over, the next wait would run out.
  session.type("<Enter>1C");  // all at once: 1 and C are for the main menu
  ASSERT_TRUE(session.wait_for_text("Score Analysis: Test One")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("Main Menu")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
}

// The stray MENU5 leaves the file RAN as its trace. RAN is looked for only after the main menu is
// up, when the choice of program has been made.
TEST(TitleEndToEnd, AStrayMenuProgramInTheWorkingDirectoryIsNeverRun) {
  TerminalSession session("printf '#!/bin/sh\\ntouch RAN\\n' > MENU5; chmod +x MENU5; " + program("TITLR5"));
  ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("Main Menu")) << session.dump();
  EXPECT_FALSE(std::filesystem::exists(session.work_dir() / "RAN"));
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_exit()) << session.dump();
}

// The trap runs true instead of being empty because programs inherit an ignored signal as ignored,
// while a caught one returns to its default in them.
TEST(TitleEndToEnd, CtrlCGivesTheShellBackIntact) {
  // The shell catches Ctrl-C itself so that it lives on to compare the modes.
  TerminalSession session("trap true INT; " + between_mode_checks(program("TITLR5")));
  ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
  session.type("<Ctrl-C>");
  ASSERT_TRUE(session.wait_for_text("modes-checked")) << session.dump();
  expect_modes_unchanged(session);
}

TEST(TitleEndToEnd, HangUpAndTerminateGiveTheTerminalBackToo) {
  // Each signal ends the program, so each needs a session of its own.
  for (const char* signal : {"TERM", "HUP"}) {
    TerminalSession session(between_mode_checks(program("TITLR5")));
    ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
    int pid = session.child_pid();
    // A pid of 0 must stop the test here: kill with 0 signals the caller's whole process group,
    // the test included.
    ASSERT_GT(pid, 0);
    // The signal goes to this one process and not to its shell, so no trap is needed for the
    // second reading of the modes.
    run_command("kill -" + std::string(signal) + " " + std::to_string(pid));
    ASSERT_TRUE(session.wait_for_text("modes-checked")) << signal << "\n" << session.dump();
    expect_modes_unchanged(session);
  }
}

TEST(TitleEndToEnd, ATooSmallWindowAsksForMoreRoomAndRedrawsWhenItHasIt) {
  TerminalSession session(program("TITLR5"));
  ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
  session.resize(60, 20);
  // Seeing the notice before growing the window again matters: otherwise the wait for the footer
  // could be met by the old screen.
  ASSERT_TRUE(session.wait_for_text("Please make this window at least 80 x 25.")) << session.dump();
  ASSERT_TRUE(session.wait_for_text("Keys typed until then are not counted.")) << session.dump();
  session.resize(80, 25);
  ASSERT_TRUE(session.wait_for_text("[Esc] Quit         [◄─┘] Continue")) << session.dump();
  // The redraw must put the title back where the first drawing had it, at byte 18 of row 3.
  EXPECT_TRUE(session.wait_for_text_at(3, 18, "Pacemark Study Suite for the SAT:  Test One"))
      << session.dump();
}

TEST(LauncherEndToEnd, MakesTheWorkingDirectoryAndNeverWipesAnswers) {
  TerminalSession session(
      "mkdir -p data/pacemark && printf 'B\\r\\n' > data/pacemark/T5A && XDG_DATA_HOME=$PWD/data " +
      program("pacemark"));
  ASSERT_TRUE(session.wait_for_text("[Esc] Quit         [◄─┘] Continue")) << session.dump();
  const std::filesystem::path work = session.work_dir() / "data" / "pacemark";
  // T5B is made beside the T5A that was there already, so filling in what is absent must not touch
  // what is present.
  for (const char* file : {"QVT5A0", "QVT5A14", "QVT5B13", "MESS5A9", "MESS5B21", "T5B"})
    EXPECT_TRUE(std::filesystem::exists(work / file)) << file;
  EXPECT_FALSE(std::filesystem::exists(work / "QVT5A"));
  // Binary mode keeps the CR LF as it stands on disk, so the comparison is byte for byte.
  std::ifstream kept(work / "T5A", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "B\r\n");
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
}

TEST(TitleEndToEnd, WithoutATerminalItSaysSoAndTouchesNothing) {
  testing::TempDir dir;
  int status = 0;
  // Input comes from /dev/null and the output is captured. Status 2 tells this refusal from the 1
  // of a menu that cannot start.
  std::string out =
      run_command("cd '" + dir.path().string() + "' && " + program("TITLR5") + " < /dev/null", &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "TITLR5: needs a terminal (run it in a terminal window of at least 80 x 25)\n");
  // Counts the directory's entries: 0 means that not even an answer file was made.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

}  // namespace
}  // namespace pacemark::e2e
