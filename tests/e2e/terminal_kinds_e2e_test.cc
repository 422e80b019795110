// The programs in terminals that cannot show the screen: they say so and end
// instead of writing a screen that cannot be read.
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

}  // namespace
}  // namespace pacemark::e2e
