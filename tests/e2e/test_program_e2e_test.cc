// The test program run for real in a pseudo-terminal: the menus, the erase
// and the quit to the main menu, with the answer file on disk.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"
#include "tests/e2e/test_program_steps.h"
#include "tests/support/section_files.h"

namespace pacemark::e2e {
namespace {

std::string program(const char* name) {
  return "'" + (suite_dir() / name).string() + "'";
}

bool row_is(const std::vector<std::string>& rows, std::size_t row, const std::string& text) {
  if (rows.size() < row) return false;
  std::string r = rows[row - 1];
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r == text;
}

TEST(TestProgramEndToEnd, EraseThenQuitToTheMainMenu) {
  // An answer file with one answer among 74 unanswered questions.
  TerminalSession session(
      "printf 'C\\r\\n' > T5A; i=1; while [ $i -lt 75 ]; do printf -- '-\\r\\n' >> T5A; "
      "i=$((i+1)); done; " +
      program("QVT5A"));
  const std::string column25(24, ' ');
  ASSERT_TRUE(session.wait_for([&](const auto& rows) {
    return row_is(rows, 7, column25 + "[B]   Erase existing answers");
  })) << session.dump();
  EXPECT_TRUE(row_is(session.screen(), 1, column25 + " Test One: Section 1")) << session.dump();
  EXPECT_TRUE(row_is(session.screen(), 9, column25 + "[Esc] Quit to main menu")) << session.dump();

  session.type("BY");
  ASSERT_TRUE(session.wait_for([&](const auto& rows) {
    return row_is(rows, 7, column25 + "[Esc] Quit to main menu") && row_is(rows, 9, "");
  })) << session.dump();
  EXPECT_TRUE(row_is(session.screen(), 5, column25 + "[A]   Take test")) << session.dump();

  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("Quit to main menu [Y/N]?  N")) << session.dump();
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text("Pacemark SAT Study Suite: Main Menu")) << session.dump();

  std::string expected;
  for (int q = 0; q < 75; ++q) expected += "-\r\n";
  EXPECT_EQ(read_whole(session.work_dir() / "T5A"), expected);
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_exit()) << session.dump();
}

// Ctrl-C on a menu keeps the answers as a quit would: the file read with LF
// line ends is written back in the program's own layout.
TEST(TestProgramEndToEnd, CtrlCSavesTheAnswers) {
  // The shell catches Ctrl-C itself so that it lives on to report the exit.
  TerminalSession session(
      "trap true INT; printf 'D\\n' > T5B; i=1; while [ $i -lt 70 ]; do printf -- '-\\n' >> T5B; i=$((i+1)); "
      "done; " +
      program("QVT5B") + "; echo ended-$?");
  ASSERT_TRUE(session.wait_for_text("[B]   Erase existing answers")) << session.dump();
  EXPECT_TRUE(session.wait_for_text(" Test One: Section 4")) << session.dump();
  session.type("<Ctrl-C>");
  ASSERT_TRUE(session.wait_for_text("ended-130")) << session.dump();
  std::string expected = "D\r\n";
  for (int q = 1; q < 70; ++q) expected += "-\r\n";
  EXPECT_EQ(read_whole(session.work_dir() / "T5B"), expected);
}

// Whether the text on the styled screen is written in a colour of its own
// rather than the terminal's default one: the last foreground an SGR
// sequence sets before it.
bool drawn_in_a_colour(const std::string& styled, const std::string& text) {
  const std::size_t at = styled.find(text);
  if (at == std::string::npos) return false;
  bool coloured = false;
  for (int n : sgr_numbers(styled.substr(0, at))) {
    if (n == 0 || n == 39) coloured = false;
    if ((n >= 30 && n <= 38) || (n >= 90 && n <= 97)) coloured = true;
  }
  return coloured;
}

// The tone of a refused key leaves the colours as they were: the screen
// drawn after it has them too.
TEST(TestProgramEndToEnd, TheScreenAfterAToneKeepsItsColours) {
  testing::TempDir files;
  testing::write_section_files(files.path(), content::kProfile5A, std::vector<std::string>(75, "-"), {});
  TerminalSession session("cp '" + files.path().string() + "'/* . && " + program("QVT5A"));
  ASSERT_TRUE(session.wait_for_text("[A]   Take test")) << session.dump();
  session.type("x");
  session.type("A");
  ASSERT_TRUE(session.wait_for_text("[A] Testing Mode (timed)")) << session.dump();
  EXPECT_TRUE(drawn_in_a_colour(session.styled_screen(), "[A] Testing Mode")) << session.styled_screen();
  EXPECT_TRUE(drawn_in_a_colour(session.styled_screen(), "[B] Learning Mode")) << session.styled_screen();
}

// A key typed while the window is too small is not counted, as its notice
// says: question 1 stays unanswered, on the screen and in the file.
TEST(TestProgramEndToEnd, AKeyTypedWhileTheWindowIsTooSmallIsNotCounted) {
  testing::TempDir files;
  testing::write_section_files(files.path(), content::kProfile5A, std::vector<std::string>(75, "-"), {});
  TerminalSession session("cp '" + files.path().string() + "'/* . && " + program("QVT5A"));
  ASSERT_TRUE(start_first_question(session, "A"));
  session.resize(79, 25);
  ASSERT_TRUE(session.wait_for_text("Please make this window at least 80 x 25.")) << session.dump();
  session.type("c");
  session.resize(80, 25);
  ASSERT_TRUE(session.wait_for_text("Stem of question 1")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("Quit to main menu [Y/N]?  N")) << session.dump();
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text("Pacemark SAT Study Suite: Main Menu")) << session.dump();
  EXPECT_TRUE(read_whole(session.work_dir() / "T5A").starts_with("-\r\n"))
      << read_whole(session.work_dir() / "T5A");
}

}  // namespace
}  // namespace pacemark::e2e
