// The main menu in a real terminal, as a student starts the suite: every
// test of the catalogue opens its own screen, from which each of its parts
// reaches its mode menu (both modes offered) and its score analysis its
// reports' menu, and every way back lands on the list again.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

TEST(MenuEndToEnd, EveryPartAndScoreAnalysisOfEveryTestStartsFromTheMenu) {
  TerminalSession s("XDG_DATA_HOME=$PWD/data '" + (suite_dir() / "pacemark").string() + "'");
  ASSERT_TRUE(s.wait_for_text("[\u25c4\u2500\u2518] Continue")) << s.dump();
  s.type("<Enter>");
  ASSERT_TRUE(s.wait_for_text("[P]   Progress and pace")) << s.dump();
  int number = 1;
  for (const content::CatalogueTest* test : content::kCatalogue) {
    const std::string title(test->title);
    const std::string digit = std::to_string(number++);
    SCOPED_TRACE(title);
    ASSERT_TRUE(s.wait_for_text("[" + digit + "]   " + title)) << s.dump();
    for (const content::TestProfile* part : test->parts) {
      s.type(digit);
      ASSERT_TRUE(s.wait_for_text("[C]   Score analysis")) << s.dump();
      s.type(std::string(1, part->test_id.back()));
      ASSERT_TRUE(s.wait_for_text(title + ": Section " + std::to_string(part->first_section_number)))
          << s.dump();
      ASSERT_TRUE(s.wait_for_text("[A]   Take test")) << s.dump();
      s.type("A");
      ASSERT_TRUE(s.wait_for_text("[A] Testing Mode (timed)")) << s.dump();
      ASSERT_TRUE(s.wait_for_text("[B] Learning Mode (untimed)")) << s.dump();
      s.type("<Esc>");
      ASSERT_TRUE(s.wait_for_text("Quit to main menu [Y/N]?")) << s.dump();
      s.type("Y");
      ASSERT_TRUE(s.wait_for_text("[P]   Progress and pace")) << s.dump();
    }
    s.type(digit);
    ASSERT_TRUE(s.wait_for_text("[C]   Score analysis")) << s.dump();
    s.type("C");
    ASSERT_TRUE(s.wait_for_text(" Score Analysis: " + title)) << s.dump();
    s.type("<Esc>");
    ASSERT_TRUE(s.wait_for_text("[P]   Progress and pace")) << s.dump();
  }
  s.type("<Esc>");
  ASSERT_TRUE(s.wait_for_text("[exit 0]")) << s.dump();
}

}  // namespace
}  // namespace pacemark::e2e
