// The suite installed with `cmake --install --prefix P`: the command, the
// programs, the data and the documentation where the layout puts them, and
// the installed suite started from another directory in a terminal, which
// writes only in the student's working directory and never under P.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

namespace fs = std::filesystem;

// Every file under the prefix with its size and change time.
std::map<std::string, std::pair<std::uintmax_t, long long>> snapshot(const fs::path& root) {
  std::map<std::string, std::pair<std::uintmax_t, long long>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    files[entry.path().string()] = {
        static_cast<std::uintmax_t>(info.st_size),
        static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec};
  }
  return files;
}

TEST(InstalledSuite, RunsFromAnyDirectoryAndNeverWritesUnderThePrefix) {
  testing::TempDir dir;
  const fs::path prefix = dir.path() / "P";
  int status = 0;
  const std::string log = run_command(
      "'" CMAKE_COMMAND "' --install '" PACEMARK_BUILD_DIR "' --prefix '" + prefix.string() + "'", &status);
  ASSERT_EQ(status, 0) << log;
  for (const char* file :
       {"bin/pacemark", "libexec/pacemark/TITLR5", "libexec/pacemark/MENU5", "libexec/pacemark/QVT6B",
        "libexec/pacemark/PROGRESS", "share/pacemark/QVT5A0", "share/pacemark/T5A",
        "share/pacemark/test-one.files", "share/man/man1/pacemark.1.gz", "share/doc/pacemark/manual.html",
        "share/doc/pacemark/manual.md"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  EXPECT_EQ(run_command("'" + (prefix / "bin/pacemark").string() + "' --version"),
            "pacemark " PACEMARK_VERSION "\n");

  const auto before = snapshot(prefix);
  TerminalSession session("mkdir elsewhere && cd elsewhere && XDG_DATA_HOME=$PWD/../data '" +
                          (prefix / "bin/pacemark").string() + "'");
  ASSERT_TRUE(session.wait_for_text("[Esc] Quit         [\u25c4\u2500\u2518] Continue")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("Test One")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
  const fs::path work = session.work_dir() / "data" / "pacemark";
  for (const char* file : {"T5A", "T6B", "QVT5A0", "MESS6B21"}) EXPECT_TRUE(fs::exists(work / file)) << file;
  EXPECT_EQ(snapshot(prefix), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(session.work_dir() / "elsewhere"), {}), 0);
}

}  // namespace
}  // namespace pacemark::e2e
