// A student's session with the real test program in a pseudo-terminal: a few
// questions answered, passed and revisited, then a quit; the answer file on
// disk holds exactly what was keyed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"
#include "tests/e2e/test_program_steps.h"
#include "tests/support/section_files.h"

namespace pacemark::e2e {
namespace {

using content::kProfile5A;

// Fixture files written beside the program before it starts: the shell
// copies them into the session's directory.
class FixtureSession {
 public:
  FixtureSession() : session_(start_command()) {}
  TerminalSession& operator*() { return session_; }
  TerminalSession* operator->() { return &session_; }

  // Splits the file at each CR LF, so index n - 1 holds the answer to question n. Text after the
  // last CR LF is dropped, and a file that cannot be opened gives an empty list. Call it after
  // quit(), when the program is back at its main menu.
  std::vector<std::string> saved() const {
    std::ifstream in(session_.work_dir() / "T5A", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(text.substr(start, end - start));
    return out;
  }

 private:
  std::string start_command() {
    testing::write_section_files(files_.path(), kProfile5A, std::vector<std::string>(75, "-"));
    // The glob stands outside the quotes so that the shell expands it, and && keeps the program
    // from starting when the copy fails.
    return "cp '" + files_.path().string() + "'/* . && '" + (suite_dir() / "QVT5A").string() + "'";
  }
  // Must stay declared before session_: members are built in this order, and start_command()
  // writes into files_ while session_ is being initialised.
  testing::TempDir files_;
  TerminalSession session_;
};

// The space after the number keeps question 1 from matching "QUESTION 10"; the stem shows that the
// text of the question is drawn too.
bool on_question(TerminalSession& s, int n) {
  return s.wait_for_text("QUESTION " + std::to_string(n) + " ") &&
         s.wait_for_text("Stem of question " + std::to_string(n));
}

// A failed ASSERT here returns from this helper only, so the calling test still goes on to its
// next statement.
void quit(TerminalSession& s) {
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("Quit to main menu [Y/N]?  N")) << s.dump();
  s.type("Y");
  ASSERT_TRUE(s.wait_for_text("Pacemark SAT Study Suite: Main Menu")) << s.dump();
}

TEST(SectionRunEndToEnd, TestingModeAnswersPassAndJumpBack) {
  FixtureSession session;
  TerminalSession& s = *session;
  ASSERT_TRUE(start_first_question(s, "A"));
  ASSERT_TRUE(on_question(s, 1)) << s.dump();
  EXPECT_TRUE(s.wait_for_text(" 30 MINUTES LEFT")) << s.dump();
  const char* steps[] = {"B", "C", "P", "D"};
  for (int n = 1; n <= 4; ++n) {
    ASSERT_TRUE(on_question(s, n)) << s.dump();
    s.type(steps[n - 1]);
    ASSERT_TRUE(s.wait_for_text("End of section")) << s.dump();
    // Question 4 is left at its end-of-section prompt, and the left arrow is typed from there.
    if (n < 4) s.type("<Enter>");
  }
  // Left arrow: back to the passed question 3.
  s.type("<Left>");
  ASSERT_TRUE(on_question(s, 3)) << s.dump();
  quit(s);
  std::vector<std::string> expected(75, "-");
  expected[0] = "B";
  expected[1] = "C";
  // A pass is stored as "P", distinct from the "-" of an untouched question, and going back to
  // look at question 3 leaves it so.
  expected[2] = "P";
  expected[3] = "D";
  EXPECT_EQ(session.saved(), expected);
}

// The time of day on the clock row, after "MINUTES LEFT"; empty if not there.
std::string clock_time(const std::vector<std::string>& rows) {
  if (rows.size() < 2) return "";
  const std::size_t at = rows[1].find("MINUTES LEFT ");
  // "MINUTES LEFT " is 13 characters long, so the 8 taken after it are the time, as in 10:42:07.
  return at == std::string::npos ? "" : rows[1].substr(at + 13, 8);
}

// The clock row shows a later time than `before` while `page` is still up.
bool clock_moves_under(TerminalSession& s, const std::string& page) {
  // With no clock on the screen at the start this fails at once instead of waiting.
  const std::string before = clock_time(s.screen());
  return !before.empty() && s.wait_for([&](const auto& rows) {
    const std::string now = clock_time(rows);
    bool shown = false;
    // Page and time are read from the same snapshot, so a tick seen after the page has closed does
    // not count.
    for (const std::string& row : rows) shown = shown || row.find(page) != std::string::npos;
    return shown && !now.empty() && now != before;
  });
}

TEST(SectionRunEndToEnd, TheClockGoesOnUnderTheHelpAndTheMap) {
  FixtureSession session;
  TerminalSession& s = *session;
  ASSERT_TRUE(start_first_question(s, "A"));
  ASSERT_TRUE(on_question(s, 1)) << s.dump();
  s.type("<F1>");
  ASSERT_TRUE(s.wait_for_text("Help: the question screen")) << s.dump();
  EXPECT_TRUE(s.wait_for_text(" 30 MINUTES LEFT")) << s.dump();
  EXPECT_TRUE(clock_moves_under(s, "Help: the question screen")) << s.dump();
  s.type("x");
  // The help title must be gone and the stem back in one snapshot. The size check comes first
  // because the rows are indexed directly.
  ASSERT_TRUE(s.wait_for([](const auto& rows) {
    return rows.size() > 10 && rows[2].find("Help") == std::string::npos &&
           rows[6].find("Stem of question 1") != std::string::npos;
  })) << s.dump();
  s.type("<F2>");
  ASSERT_TRUE(s.wait_for_text("Question map: Section 1")) << s.dump();
  EXPECT_TRUE(clock_moves_under(s, "Question map: Section 1")) << s.dump();
  // Jumps by number without answering, which is why the saved answers are still all "-" at the
  // end.
  s.type("3<Enter>");
  ASSERT_TRUE(on_question(s, 3)) << s.dump();
  EXPECT_TRUE(clock_moves_under(s, "Stem of question 3")) << s.dump();
  quit(s);
  EXPECT_EQ(session.saved(), std::vector<std::string>(75, "-"));
}

TEST(SectionRunEndToEnd, LearningModeSavesTheFirstTry) {
  FixtureSession session;
  TerminalSession& s = *session;
  ASSERT_TRUE(start_first_question(s, "B"));
  ASSERT_TRUE(on_question(s, 1)) << s.dump();
  s.type("A");
  ASSERT_TRUE(s.wait_for_text("(A) Wrong.")) << s.dump();
  s.type("x");
  ASSERT_TRUE(s.wait_for_text("Try this question again [Y/N]?  N")) << s.dump();
  s.type("Y");
  // Question 1 has the same number and stem before and after the retry, so on_question cannot tell
  // them apart; the verdict leaving row 21 shows that the retry has begun.
  ASSERT_TRUE(s.wait_for([](const auto& rows) {
    return rows.size() > 22 && rows[21].find("Wrong") == std::string::npos;
  })) << s.dump();
  ASSERT_TRUE(on_question(s, 1)) << s.dump();
  s.type("B");
  ASSERT_TRUE(s.wait_for_text("(B) Correct!")) << s.dump();
  s.type("x");
  ASSERT_TRUE(s.wait_for_text("CORRECT ANSWER  B :")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("End of section")) << s.dump();
  quit(s);
  std::vector<std::string> expected(75, "-");
  // The wrong first try "A" is kept although "B" was then accepted as correct.
  expected[0] = "A";
  EXPECT_EQ(session.saved(), expected);
}

}  // namespace
}  // namespace pacemark::e2e
