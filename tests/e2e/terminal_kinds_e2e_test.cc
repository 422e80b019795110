// The terminal around the programs: one that cannot show the screen is
// refused, and the keyboard's quit key gives the terminal back.
#include <gtest/gtest.h>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

TEST(TerminalKindsEndToEnd, ATerminalWithoutCursorMovesIsRefused) {
  TerminalSession session("TERM=dumb '" + (suite_dir() / "TITLR5").string() + "'");
  ASSERT_TRUE(session.wait_for_exit()) << session.dump();
  EXPECT_TRUE(session.wait_for_text("TITLR5: cannot use this terminal")) << session.dump();
  EXPECT_TRUE(session.wait_for_text("[exit 1]")) << session.dump();
}

// A UTF-8 locale that the system lacks still means a UTF-8 terminal: the
// screen keeps its line-drawing and arrow glyphs instead of ASCII stand-ins.
TEST(TerminalKindsEndToEnd, AMissingUtf8LocaleStillDrawsTheGlyphs) {
  TerminalSession session("LANG=xx_NOWHERE.UTF-8 '" + (suite_dir() / "TITLR5").string() + "'");
  ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "\u2500";
  EXPECT_TRUE(session.wait_for_text(rule)) << session.dump();
  EXPECT_TRUE(session.wait_for_text("[\u25c4\u2500\u2518] Continue")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
}

// Ctrl-\ ends the program as Ctrl-C does: the shell's own screen comes back
// in the modes it had, and the program ends by that signal.
TEST(TerminalKindsEndToEnd, CtrlBackslashGivesTheTerminalBack) {
  // The shell catches the signal itself so that it lives on to report the exit.
  TerminalSession session("trap true QUIT; cp '" + (suite_dir() / "T5B").string() + "' . && " +
                          between_mode_checks("'" + (suite_dir() / "QVT5B").string() + "'; echo ended-$?"));
  ASSERT_TRUE(session.wait_for_text("[A]   Take test")) << session.dump();
  session.type("<Ctrl-\\>");
  ASSERT_TRUE(session.wait_for_text("modes-checked")) << session.dump();
  EXPECT_TRUE(session.wait_for_text("ended-131")) << session.dump();
  for (const std::string& row : session.screen())
    EXPECT_EQ(row.find("Take test"), std::string::npos) << session.dump();
  expect_modes_unchanged(session);
}

}  // namespace
}  // namespace pacemark::e2e
