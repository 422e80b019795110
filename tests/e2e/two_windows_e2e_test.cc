// Two windows on one working directory, as a student who opens the suite
// twice: a part of the test is one window's at a time, the other is told so
// and goes back to its main menu, and the reports still read the answers.
#include <gtest/gtest.h>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

std::string program(const char* name) {
  return "'" + (suite_dir() / name).string() + "'";
}

TEST(TwoWindowsEndToEnd, APartIsOneWindowsAtATime) {
  TerminalSession first(
      "printf 'C\\r\\n' > T5A; i=1; while [ $i -lt 75 ]; do printf -- '-\\r\\n' >> T5A; "
      "i=$((i+1)); done; cp T5A T5B; " +
      program("QVT5A"));
  ASSERT_TRUE(first.wait_for_text("[B]   Erase existing answers")) << first.dump();
  const std::string answers = read_whole(first.work_dir() / "T5A");

  TerminalSession second("cd '" + first.work_dir().string() + "' && " + program("QVT5A"));
  ASSERT_TRUE(second.wait_for_text("Test One, part A is open in another window.")) << second.dump();
  second.type("x");
  ASSERT_TRUE(second.wait_for_text("Pacemark SAT Study Suite: Main Menu")) << second.dump();
  EXPECT_EQ(read_whole(first.work_dir() / "T5A"), answers);

  // The reports only read: they work while the part is open.
  second.type("1C");
  ASSERT_TRUE(second.wait_for_text(" Score Analysis: Test One")) << second.dump();
  second.type("A");
  ASSERT_TRUE(second.wait_for_text("REMEMBER:")) << second.dump();
  second.type("<Enter>");
  ASSERT_TRUE(second.wait_for_text("TOTAL    RIGHT    WRONG")) << second.dump();
  second.type("<Esc>");

  // The first window erases and quits: the part is the second one's now.
  first.type("BY");
  ASSERT_TRUE(first.wait_for_text("[Esc] Quit to main menu")) << first.dump();
  first.type("<Esc>");
  ASSERT_TRUE(first.wait_for_text("Quit to main menu [Y/N]?")) << first.dump();
  first.type("Y");
  ASSERT_TRUE(first.wait_for_text("Main Menu")) << first.dump();
  std::string erased;
  for (int q = 0; q < 75; ++q) erased += "-\r\n";
  EXPECT_EQ(read_whole(first.work_dir() / "T5A"), erased);

  TerminalSession third("cd '" + first.work_dir().string() + "' && " + program("QVT5A"));
  ASSERT_TRUE(third.wait_for_text("[A]   Take test")) << third.dump();
  EXPECT_TRUE(third.wait_for_text("[Esc] Quit to main menu")) << third.dump();
}

}  // namespace
}  // namespace pacemark::e2e
