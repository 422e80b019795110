// The score analysis run for real in a pseudo-terminal: from the main menu
// through the score-analysis menu into the math report and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

// A shell command that writes one answer a line, with CR LF, into file.
std::string answer_file(const char* file, const std::vector<std::string>& answers) {
  std::string command = "printf '%s\\r\\n'";
  for (const std::string& answer : answers) command += " '" + answer + "'";
  return command + " > " + file + "; ";
}

std::vector<std::string> repeated(int count, const std::string& answer) {
  return std::vector<std::string>(static_cast<std::size_t>(count), answer);
}

std::vector<std::string> letters(std::string_view key) {
  std::vector<std::string> out;
  for (char c : key) out.emplace_back(1, c);
  return out;
}

TEST(ReportsEndToEnd, MathReportFromTheMainMenuAndBack) {
  // Section 2 all right; section 5 all "A", which is right for 8 of its 25.
  std::vector<std::string> t5a = repeated(40, "-");
  for (const std::string& a : letters("CDCADCECABABDDCDCCACBBCBBCBBDBACABC")) t5a.push_back(a);
  std::vector<std::string> t5b = repeated(45, "-");
  for (const std::string& a : repeated(25, "A")) t5b.push_back(a);
  TerminalSession session(answer_file("T5A", t5a) + answer_file("T5B", t5b) + "'" +
                          (suite_dir() / "MENU5").string() + "'");

  ASSERT_TRUE(session.wait_for_text("[1]   Test One")) << session.dump();
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("[C]   Score analysis")) << session.dump();
  session.type("C");
  ASSERT_TRUE(session.wait_for_text(" Score Analysis: Test One")) << session.dump();
  EXPECT_EQ(session.screen()[6].substr(27), "[B]   Math sections") << session.dump();
  session.type("b");
  ASSERT_TRUE(session.wait_for_text("REMEMBER: Record your weak areas in the")) << session.dump();
  EXPECT_EQ(session.screen()[0], std::string(21, ' ') + " Your Score Analysis: Math Test One")
      << session.dump();

  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("TOTAL    RIGHT    WRONG    SAT SCORE")) << session.dump();
  // 43 right, 17 wrong: 430 - 42.5 + 260 = 647.5, so 640.
  const std::string gap(7, ' ');
  EXPECT_EQ(session.screen()[7], std::string(23, ' ') + "60" + gap + "43" + gap + "17" + gap + "640")
      << session.dump();

  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("SKILL AREAS         PRIORITY TOTAL RIGHT")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("QUESTIONS ANSWERED INCORRECTLY")) << session.dump();
  std::vector<std::string> rows = session.screen();
  EXPECT_EQ(rows[7].substr(33), "SECTION 5") << session.dump();
  EXPECT_EQ(rows[8], std::string(23, ' ') + "1   2   3   5   6   7   8   9  10") << session.dump();
  EXPECT_EQ(rows[9], std::string(22, ' ') + "12  13  17  18  19  21  24  25") << session.dump();

  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text(" Score Analysis: Test One")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("Pacemark SAT Study Suite: Main Menu")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
}

// No error screen: the terminal comes back and one line on stderr names the
// file and the cause.
TEST(ReportsEndToEnd, AMissingAnswerFileEndsWithTheFailureReport) {
  TerminalSession session("'" + (suite_dir() / "SKORE51").string() + "'");
  ASSERT_TRUE(session.wait_for_text("REMEMBER:")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("[exit 1]")) << session.dump();
  EXPECT_TRUE(session.wait_for_text("SKORE51: cannot read T5A: file not found (error 53)")) << session.dump();
}

}  // namespace
}  // namespace pacemark::e2e
