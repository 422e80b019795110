// The terminal around the programs: one that cannot show the screen is
// refused, and the keyboard's quit key gives the terminal back.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"
#include "tests/support/section_files.h"
#include "tests/support/temp_dir.h"

namespace pacemark::e2e {
namespace {

TEST(TerminalKindsEndToEnd, ATerminalWithoutCursorMovesIsRefused) {
  TerminalSession session("TERM=dumb '" + (suite_dir() / "TITLR5").string() + "'");
  ASSERT_TRUE(session.wait_for_exit()) << session.dump();
  EXPECT_TRUE(session.wait_for_text("TITLR5: cannot use this terminal")) << session.dump();
  EXPECT_TRUE(session.wait_for_text("[exit 1]")) << session.dump();
}

// The command asks the terminal before it starts the suite, and says what to
// do in its own words, with its exit status for a start without a terminal.
TEST(TerminalKindsEndToEnd, TheCommandSaysWhatToDoOnATerminalItCannotDrawOn) {
  const struct {
    const char* term;
    const char* says;
  } cases[] = {
      {"dumb", "pacemark: this terminal (TERM=dumb) cannot move its cursor, so the suite"},
      {"no-such-kind", "pacemark: the terminal kind TERM=no-such-kind is not known here, so the"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    testing::TempDir dir;
    TerminalSession session("HOME='" + dir.path().string() + "' XDG_DATA_HOME='" + dir.path().string() +
                            "/data' TERM=" + c.term + " '" + (suite_dir() / "pacemark").string() + "'");
    ASSERT_TRUE(session.wait_for_exit()) << session.dump();
    EXPECT_TRUE(session.wait_for_text(c.says)) << session.dump();
    EXPECT_TRUE(session.wait_for_text("[exit 2]")) << session.dump();
    EXPECT_TRUE(session.wait_for_text("With a screen reader or on any terminal: pacemark --screen-reader"))
        << session.dump();
  }
}

// The reading mode on a terminal that cannot move its cursor: a part from
// the title to the score report, every program of the run in lines of text,
// and not one escape sequence in all the bytes written (script records them).
TEST(TerminalKindsEndToEnd, TheScreenReaderModeTakesAPartOnADumbTerminal) {
  testing::TempDir dir;
  const std::string raw = (dir.path() / "written").string();
  TerminalSession session("HOME='" + dir.path().string() + "' XDG_DATA_HOME='" + dir.path().string() +
                          "/data' TERM=dumb script -q -f -c \"'" + (suite_dir() / "pacemark").string() +
                          "' --screen-reader\" '" + raw + "'");
  ASSERT_TRUE(session.wait_for_text("[Esc] Quit  [Enter] Continue")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("[T]  Time for timed sections")) << session.dump();
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("Part A (sections 1 and 2)")) << session.dump();
  session.type("A");
  ASSERT_TRUE(session.wait_for_text("[A]  Take test")) << session.dump();
  session.type("A");
  ASSERT_TRUE(session.wait_for_text("[C] Return to previous screen")) << session.dump();
  session.type("A");
  // The directions' pages, then the first question, where a key that is no
  // answer is refused and nothing else.
  session.type("xxxxxxxx");
  ASSERT_TRUE(session.wait_for_text("Question 1 of 40")) << session.dump();
  session.type("C");
  ASSERT_TRUE(session.wait_for_text("Answer C selected")) << session.dump();
  session.type("<Up>");
  ASSERT_TRUE(session.wait_for_text("Leave this section [Y/N]?")) << session.dump();
  session.type("Y");
  ASSERT_TRUE(session.wait_for_text("Go to next section [Y/N]?")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("Hit any key to continue")) << session.dump();
  session.type("xxxxxxxxxx");
  ASSERT_TRUE(session.wait_for_text("Question 1 of 35")) << session.dump();
  // Leaving the last section ends the part: straight to the main menu.
  session.type("A<Up>Y");
  ASSERT_TRUE(session.wait_for_text("Latest timed score")) << session.dump();
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("[C]  Score analysis")) << session.dump();
  session.type("C");
  ASSERT_TRUE(session.wait_for_text("[A]  Verbal sections")) << session.dump();
  session.type("A");
  ASSERT_TRUE(session.wait_for_text("[Enter] Continue")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("TOTAL  RIGHT  WRONG  SAT SCORE")) << session.dump();
  const std::string written = read_whole(raw);
  EXPECT_NE(written.find("Your Score Analysis: Verbal Test One"), std::string::npos) << written;
  EXPECT_EQ(written.find('\x1b'), std::string::npos) << written;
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

// Whether any SGR sequence of the screen sets a colour (30-49 but the
// defaults 39 and 49, and 90-107).
bool sets_a_colour(const std::string& styled) {
  for (int n : sgr_numbers(styled))
    if (((n >= 30 && n <= 49) && n != 39 && n != 49) || (n >= 90 && n <= 107)) return true;
  return false;
}

// NO_COLOR set and not empty: the title in the monochrome attributes, no
// colour at all; an empty one is as if unset.
TEST(TerminalKindsEndToEnd, NoColorTurnsTheColoursOff) {
  struct Case {
    const char* setting;
    bool colours;
  };
  for (const Case& c : {Case{"NO_COLOR=1 ", false}, Case{"NO_COLOR= ", true}, Case{"", true}}) {
    SCOPED_TRACE(c.setting);
    TerminalSession session(std::string(c.setting) + "'" + (suite_dir() / "TITLR5").string() + "'");
    ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
    EXPECT_EQ(sets_a_colour(session.styled_screen()), c.colours) << session.styled_screen();
    session.type("<Esc>");
    ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
  }
}

// A VT100 has no alternate screen: the programs draw on the shell's own,
// and the last one clears it on the way out instead of leaving its screen
// under the prompt.
TEST(TerminalKindsEndToEnd, ATerminalWithoutAnAlternateScreenIsClearedAtTheEnd) {
  TerminalSession session("TERM=vt100 '" + (suite_dir() / "TITLR5").string() + "'");
  ASSERT_TRUE(session.wait_for_text("Continue")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
  for (const std::string& row : session.screen())
    EXPECT_EQ(row.find("Continue"), std::string::npos) << session.dump();
}

// The VT100's entries carry padding ("$<5>" after a move, "$<50>" after a
// clear), a delay for a real VT100 and never text to show.
TEST(TerminalKindsEndToEnd, PaddingIsNeverShownAsText) {
  for (const char* term : {"vt100", "vt102"}) {
    SCOPED_TRACE(term);
    testing::TempDir files;
    testing::write_section_files(files.path(), content::kProfile5A, std::vector<std::string>(75, "-"), {});
    TerminalSession session("cp '" + files.path().string() + "'/* . && TERM=" + term + " '" +
                            (suite_dir() / "QVT5A").string() + "'");
    ASSERT_TRUE(session.wait_for_text("[A]   Take test")) << session.dump();
    session.type("A");
    ASSERT_TRUE(session.wait_for_text("[A] Testing Mode (timed)")) << session.dump();
    EXPECT_EQ(session.screen()[0], std::string(24, ' ') + " Test One: Section 1") << session.dump();
    EXPECT_EQ(session.styled_screen().find("$<"), std::string::npos) << session.dump();
    session.type("<Esc>");
  }
}

// In the C locale on a VT100 the math symbols keep a form that cannot be
// read as arithmetic: pi and the degree sign from the terminal's alternate
// character set, the square as "^" and the root as "\".
TEST(TerminalKindsEndToEnd, MathSymbolsWithoutUtf8CannotBeMisread) {
  testing::TempDir files;
  auto item = testing::fixture_item(content::kProfile5A, 1);
  item[0] =
      "a\xFD + b\xFD = c\xFD, \xE3r\xFD, 90\xF8, \xFB"
      "2";
  testing::write_section_files(files.path(), content::kProfile5A, std::vector<std::string>(75, "-"),
                               {{1, item}});
  TerminalSession s("cp '" + files.path().string() + "'/* . && TERM=vt100 LANG=C LC_ALL=C '" +
                    (suite_dir() / "QVT5A").string() + "'");
  for (auto [wait, key] : {std::pair{"[A]   Take test", "A"}, std::pair{"[A] Testing Mode (timed)", "A"},
                           std::pair{"Directions 9", "x"}}) {
    ASSERT_TRUE(s.wait_for_text(wait)) << s.dump();
    s.type(key);
  }
  ASSERT_TRUE(s.wait_for_text("a^ + b^ = c^, ")) << s.dump();
  // Shift Out and Shift In around a character: drawn from the alternate set
  // (a VT100 shows "{" there as pi and "f" as the degree sign).
  EXPECT_NE(s.styled_screen().find("a^ + b^ = c^, \x0e{\x0fr^, 90\x0e"
                                   "f\x0f, \\2"),
            std::string::npos)
      << s.styled_screen();
  s.type("<Esc>");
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
