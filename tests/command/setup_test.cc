// The set-up of the working directory never waits on what lies there and
// puts the suite's data file back over anything that is not one.
#include "command/setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/temp_dir.h"

namespace pacemark::command {
namespace {

namespace fs = std::filesystem;

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A suite of one data file and one answer file.
struct SmallSuite {
  SmallSuite() {
    fs::create_directories(data());
    std::ofstream(data() / "one.files") << "data BLOCK1\nanswers T9A\n";
    std::ofstream(data() / "BLOCK1") << "the block\r\n";
    std::ofstream(data() / "T9A") << "-\r\n";
  }
  fs::path data() const { return dir / "suite"; }
  fs::path work() const { return dir / "work"; }
  testing::TempDir dir;
};

TEST(SetUp, ADataFileThatIsAFifoOrALinkIsReplacedAndTheStudentTold) {
  struct Case {
    const char* what;
    void (*plant)(const fs::path& at);
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a symbolic link", [](const fs::path& at) { fs::create_symlink("elsewhere", at); }},
      // Only root may make one; elsewhere the case has nothing to try.
      {"a device", [](const fs::path& at) { ::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 3)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallSuite suite;
    fs::create_directories(suite.work());
    c.plant(suite.work() / "BLOCK1");
    if (!fs::exists(fs::symlink_status(suite.work() / "BLOCK1"))) continue;
    const std::vector<std::string> notices = set_up(suite.data(), suite.work());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "pacemark: BLOCK1 in " + suite.work().string() + " was " + c.what +
                              ", not the suite's data file; it is the suite's copy again.");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(suite.work() / "BLOCK1")));
    EXPECT_EQ(read_whole(suite.work() / "BLOCK1"), "the block\r\n");
    // Done once: the next start has nothing to say.
    EXPECT_TRUE(set_up(suite.data(), suite.work()).empty());
  }
}

// The set-up's own files: a FIFO there is no lock to wait on and no state.
TEST(SetUp, AFifoAsTheLockOrTheStateNeverHoldsTheStartUp) {
  {
    SmallSuite suite;
    fs::create_directories(suite.work());
    ASSERT_EQ(::mkfifo((suite.work() / ".setup.state").c_str(), 0600), 0);
    EXPECT_TRUE(set_up(suite.data(), suite.work()).empty());
    EXPECT_EQ(read_whole(suite.work() / "BLOCK1"), "the block\r\n");
  }
  SmallSuite suite;
  fs::create_directories(suite.work());
  ASSERT_EQ(::mkfifo((suite.work() / ".setup.lock").c_str(), 0600), 0);
  try {
    set_up(suite.data(), suite.work());
    ADD_FAILURE() << "a FIFO is no lock";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "cannot open " + (suite.work() / ".setup.lock").string() +
                                             ": it is a FIFO, not a regular file");
  }
}

// An answer file the student linked elsewhere stays a link, and what it
// leads to is never touched, even when it is empty.
TEST(SetUp, ALinkedAnswerFileStaysALink) {
  SmallSuite suite;
  fs::create_directories(suite.work());
  std::ofstream(suite.dir / "synced-T9A");
  fs::create_symlink(suite.dir / "synced-T9A", suite.work() / "T9A");
  EXPECT_TRUE(set_up(suite.data(), suite.work()).empty());
  EXPECT_TRUE(fs::is_symlink(suite.work() / "T9A"));
  EXPECT_EQ(read_whole(suite.dir / "synced-T9A"), "");
}

// A link to an answer file not made yet: the file is made where it leads,
// with the initial answers; where that cannot be, the student is told.
TEST(SetUp, ALinkToNoAnswerFileYetGetsTheInitialOneWhereItLeads) {
  SmallSuite suite;
  fs::create_directories(suite.work());
  fs::create_directories(suite.dir / "synced");
  fs::create_symlink("../synced/T9A", suite.work() / "T9A");
  const fs::path made = suite.work() / ".." / "synced" / "T9A";
  EXPECT_EQ(set_up(suite.data(), suite.work()),
            std::vector<std::string>{"pacemark: T9A leads to " + made.string() +
                                     ", which was not there; it is the initial answer file there now."});
  EXPECT_TRUE(fs::is_symlink(suite.work() / "T9A"));
  EXPECT_EQ(read_whole(suite.dir / "synced" / "T9A"), "-\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(suite.dir / "synced"), fs::directory_iterator()), 1);
  EXPECT_TRUE(set_up(suite.data(), suite.work()).empty());

  fs::remove(suite.work() / "T9A");
  fs::create_symlink(suite.dir / "gone" / "T9A", suite.work() / "T9A");
  const std::vector<std::string> notices = set_up(suite.data(), suite.work());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].starts_with("pacemark: T9A leads to " + (suite.dir / "gone" / "T9A").string() +
                                     ", which is not there and cannot be made (cannot make a file in "))
      << notices[0];
  EXPECT_TRUE(notices[0].ends_with("No such file or directory); its part cannot be taken until it can."))
      << notices[0];
}

}  // namespace
}  // namespace pacemark::command
