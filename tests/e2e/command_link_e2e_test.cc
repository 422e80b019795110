// The pacemark command started through a link to it, as from a folder on the PATH:
// it still finds the suite beside the file it links to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LauncherEndToEnd, PutsBackMissingAndOutOfDateDataAndKeepsTheAnswers) {
  const std::string launch = "XDG_DATA_HOME=$PWD/data '" + (suite_dir() / "pacemark").string() + "'";
  // Between two starts: one data file gone, one older than the build's and
  // changed, the answers the student's own.
  TerminalSession session(
      launch + " && cd data/pacemark && rm MESS5A5 && echo stale >QVT5A0 && " +
      "touch -d 2000-01-01 QVT5A0 && echo mine >T5A && echo between && read x && cd ../.. && " + launch);
  const std::string legend = "[Esc] Quit         [\u25c4\u2500\u2518] Continue";
  ASSERT_TRUE(session.wait_for_text(legend)) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("between")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text(legend)) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
  const std::filesystem::path work = session.work_dir() / "data" / "pacemark";
  EXPECT_EQ(file_text(work / "MESS5A5"), file_text(suite_dir() / "MESS5A5"));
  EXPECT_EQ(file_text(work / "QVT5A0"), file_text(suite_dir() / "QVT5A0"));
  EXPECT_EQ(file_text(work / "T5A"), "mine\n");
}

}  // namespace
}  // namespace pacemark::e2e
