// The second test of the catalogue, from the pacemark command as a student starts the
// suite: part A of Test Two from the main menu, two answers, then Test Two's
// score analysis counts them, and Test One's answer files stay as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

std::string read_whole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string unanswered(int count) {
  std::string text;
  for (int q = 0; q < count; ++q) text += "-\r\n";
  return text;
}

// The words of the screen row that holds `text`, or none.
std::vector<std::string> words_of_row_with(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) == std::string::npos) continue;
    std::istringstream in(row);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  }
  return {};
}

TEST(SecondTestEndToEnd, TestTwoFromTheMenuToItsScoreAnalysis) {
  const content::TestProfile& part = content::kProfile6A;
  ASSERT_EQ(part.correct_letter(1), 'C');
  ASSERT_NE(part.correct_letter(2), 'A');
  TerminalSession s("XDG_DATA_HOME=$PWD/data '" + (suite_dir() / "pacemark").string() + "'");
  const std::filesystem::path work = s.work_dir() / "data" / "pacemark";

  ASSERT_TRUE(s.wait_for_text("[Esc] Quit         [\u25c4\u2500\u2518] Continue")) << s.dump();
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("[2]   Test Two")) << s.dump();
  s.type("2");
  ASSERT_TRUE(s.wait_for_text("[A]   Part A (sections 1 and 2)")) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text(" Test Two: Section 1")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("[A]   Take test")) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text("[A] Testing Mode (timed)")) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text("Hit any key to continue")) << s.dump();
  s.type("x");
  ASSERT_TRUE(s.wait_for_text("QUESTION 1 ")) << s.dump();
  s.type("c");
  ASSERT_TRUE(s.wait_for_text("End of section")) << s.dump();
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("QUESTION 2 ")) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text("End of section")) << s.dump();
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("Quit to main menu [Y/N]?  N")) << s.dump();
  s.type("Y");
  // The quit run is part A's latest timed run: the list projects from it.
  ASSERT_TRUE(s.wait_for_text("not yet timed  Verbal ")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("projected")) << s.dump();
  s.type("2");
  ASSERT_TRUE(s.wait_for_text("[C]   Score analysis")) << s.dump();
  s.type("C");
  ASSERT_TRUE(s.wait_for_text(" Score Analysis: Test Two")) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text(" Your Score Analysis: Verbal Test Two")) << s.dump();
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("TOTAL    RIGHT    WRONG    SAT SCORE")) << s.dump();
  // Verbal: 40 questions of section 1 and 45 of section 4; one right, one wrong.
  const std::vector<std::string> words = words_of_row_with(s.screen(), " 85 ");
  ASSERT_GE(words.size(), 3u) << s.dump();
  EXPECT_EQ(words[0], "85");
  EXPECT_EQ(words[1], "1");
  EXPECT_EQ(words[2], "1");

  std::string expected = "C\r\nA\r\n" + unanswered(part.total_questions - 2);
  EXPECT_EQ(read_whole(work / "T6A"), expected);
  EXPECT_EQ(read_whole(work / "T5A"), unanswered(content::kProfile5A.total_questions));
  EXPECT_EQ(read_whole(work / "T5B"), unanswered(content::kProfile5B.total_questions));
}

}  // namespace
}  // namespace pacemark::e2e
