// A student who stops the test program with Ctrl-Z in a shell and brings it
// back with fg: the shell meanwhile has its terminal as it was, and then the
// clock runs on and keys work again at once.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"
#include "tests/e2e/test_program_steps.h"
#include "tests/support/section_files.h"

namespace pacemark::e2e {
namespace {

using content::kProfile5A;

// The time of day on row 2 of a question screen (columns 68-75).
std::string clock_on(const std::vector<std::string>& rows) {
  if (rows.size() < 2) return {};
  // The row holds multi-byte bar characters; the clock is its last eight bytes.
  std::string row = rows[1];
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row.size() < 8 ? std::string() : row.substr(row.size() - 8);
}

TEST(SuspendEndToEnd, TheShellGetsItsTerminalAndTheClockGoesOnAfterFg) {
  // Interactive shells with job control, as a student's terminal has.
  for (const char* shell : {"bash --norc --noprofile -i", "dash -i"}) {
    SCOPED_TRACE(shell);
    testing::TempDir files;
    testing::write_section_files(files.path(), kProfile5A, std::vector<std::string>(75, "-"));
    TerminalSession s("cp '" + files.path().string() + "'/* . && " + shell);
    s.type_command("'" + (suite_dir() / "QVT5A").string() + "'");
    ASSERT_TRUE(start_first_question(s, "A"));
    ASSERT_TRUE(s.wait_for_text(" 30 MINUTES LEFT")) << s.dump();

    s.type("<Ctrl-Z>");
    ASSERT_TRUE(s.wait_for_text("Stopped")) << s.dump();
    // The shell reads its terminal as it left it, in blocking mode.
    s.type_command("echo back-in-the-shell");
    ASSERT_TRUE(s.wait_for_text("back-in-the-shell")) << s.dump();
    for (const std::string& row : s.screen()) EXPECT_EQ(row.find("NDELAY"), std::string::npos) << s.dump();

    s.type_command("fg");
    ASSERT_TRUE(s.wait_for_text("Stem of question 1")) << s.dump();
    ASSERT_TRUE(s.wait_for_text(" 30 MINUTES LEFT")) << s.dump();
    std::string shown = clock_on(s.screen());
    EXPECT_TRUE(s.wait_for([&](const auto& rows) { return clock_on(rows) != shown; }))
        << "the clock stood still at " << shown << "\n"
        << s.dump();
    s.type("B");
    EXPECT_TRUE(s.wait_for_text("End of section")) << s.dump();
  }
}

}  // namespace
}  // namespace pacemark::e2e
