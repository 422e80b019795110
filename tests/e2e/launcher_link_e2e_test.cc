// The launcher started through a link to it, as from a folder on the PATH:
// it still finds the suite beside the file it links to.
#include <gtest/gtest.h>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

TEST(LauncherEndToEnd, StartsThroughALinkToIt) {
  TerminalSession session("mkdir bin && ln -s '" + (suite_dir() / "pacemark").string() +
                          "' bin/pacemark && XDG_DATA_HOME=$PWD/data bin/pacemark");
  ASSERT_TRUE(session.wait_for_text("[Esc] Quit         [\u25c4\u2500\u2518] Continue")) << session.dump();
  EXPECT_TRUE(std::filesystem::exists(session.work_dir() / "data" / "pacemark" / "T5A"));
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
}

}  // namespace
}  // namespace pacemark::e2e
