// Ctrl-S typed while one program hands over to the next reaches a terminal
// with the shell's modes, where it stops the output: the next program must
// still draw, and Ctrl-S and Ctrl-Q stay keys while it runs.
#include <gtest/gtest.h>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

TEST(FlowControlEndToEnd, OutputStoppedByCtrlSBeforeAProgramStartsGoesOn) {
  // The shell's read stands for the moment of a hand-over: the tty has the
  // shell's modes, flow control on, and the Ctrl-S typed then stops the
  // output before the next program has written anything.
  TerminalSession s(
      "i=0; while [ $i -lt 75 ]; do printf -- '-\\r\\n' >> T5A; i=$((i+1)); done; stty ixon; read line; " +
      between_mode_checks("'" + (suite_dir() / "QVT5A").string() + "'"));
  s.type("<Ctrl-S>");
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("[A]   Take test")) << "the program's output stayed stopped\n" << s.dump();
  // While it runs, Ctrl-S is a key like any other, refused, and stops nothing.
  s.type("<Ctrl-S>");
  s.type("A");
  ASSERT_TRUE(s.wait_for_text("[A] Testing Mode (timed)")) << s.dump();
  s.type("<Ctrl-Q>");
  s.type("C");
  ASSERT_TRUE(s.wait_for_text("[A]   Take test")) << s.dump();
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("Quit to main menu [Y/N]?")) << s.dump();
  s.type("Y");
  ASSERT_TRUE(s.wait_for_text("Main Menu")) << s.dump();
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("modes-checked")) << s.dump();
  expect_modes_unchanged(s);
}

}  // namespace
}  // namespace pacemark::e2e
