// The pacemark command's set-up of the student's working directory, run without a
// terminal (the command then sets up, says it needs one and ends with status
// 2): a private directory, whole files only, answers kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

namespace fs = std::filesystem;

// The files the build lists for the working directory, (kind, name), in the
// order the command copies them.
std::vector<std::pair<std::string, std::string>> listed_files() {
  std::vector<fs::path> lists;
  for (const auto& entry : fs::directory_iterator(suite_dir()))
    if (entry.path().extension() == ".files") lists.push_back(entry.path());
  std::sort(lists.begin(), lists.end());
  std::vector<std::pair<std::string, std::string>> files;
  for (const fs::path& list : lists) {
    std::ifstream in(list);
    std::string kind, name;
    while (in >> kind >> name) files.emplace_back(kind, name);
  }
  return files;
}

class Launch {
 public:
  fs::path work() const { return dir_.path() / "data" / "pacemark"; }
  std::string run(int* status = nullptr) const {
    return run_command("env -i PATH=/usr/bin:/bin HOME='" + dir_.path().string() + "' XDG_DATA_HOME='" +
                           (dir_.path() / "data").string() + "' '" + (suite_dir() / "pacemark").string() +
                           "'",
                       status);
  }
  // Starts the pacemark command of the suite in `suite` without waiting for it.
  pid_t start(const fs::path& suite) const {
    const std::string home = "HOME=" + dir_.path().string();
    const std::string data = "XDG_DATA_HOME=" + (dir_.path() / "data").string();
    const std::string command = (suite / "pacemark").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const char* argv[] = {command.c_str(), nullptr};
      const char* envp[] = {"PATH=/usr/bin:/bin", home.c_str(), data.c_str(), nullptr};
      ::execve(command.c_str(), const_cast<char* const*>(argv), const_cast<char* const*>(envp));
      ::_exit(127);
    }
    return pid;
  }
  const fs::path& dir() const { return dir_.path(); }

 private:
  testing::TempDir dir_;
};

ino_t inode_of(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(LauncherSetUp, AFirstLaunchMakesAPrivateDirectoryWithEveryFileWhole) {
  Launch launch;
  int status = 0;
  std::string output = launch.run(&status);
  EXPECT_EQ(status, 2) << output;
  for (const fs::path& dir : {launch.dir() / "data", launch.work()}) {
    struct stat info {};
    ASSERT_EQ(::stat(dir.c_str(), &info), 0) << dir;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << dir;
  }
  const auto files = listed_files();
  ASSERT_FALSE(files.empty());
  for (const auto& [kind, name] : files)
    EXPECT_EQ(read_whole(launch.work() / name), read_whole(suite_dir() / name)) << name;
  for (const auto& entry : fs::directory_iterator(launch.work()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".setup-")) << entry.path();
}

// A launch while a test runs: the files the test reads are never rewritten
// where they lie. The same file stays as it is; another is replaced whole by
// a rename, so a reader that has the old one open reads it whole still.
TEST(LauncherSetUp, ASecondLaunchLeavesSameFilesAloneAndReplacesOthersWhole) {
  Launch launch;
  launch.run();
  const fs::path same = launch.work() / "QVT5A0";
  const fs::path changed = launch.work() / "QVT5A1";
  const ino_t same_inode = inode_of(same);
  {
    std::ofstream out(changed, std::ios::binary | std::ios::trunc);
    out << "an older version\r\n";
  }
  fs::create_hard_link(changed, launch.dir() / "held-open");
  std::ofstream(launch.work() / "T5A", std::ios::binary | std::ios::trunc) << "B\r\n";

  launch.run();
  EXPECT_EQ(inode_of(same), same_inode) << "an identical file is left alone";
  EXPECT_EQ(read_whole(changed), read_whole(suite_dir() / "QVT5A1"));
  EXPECT_EQ(read_whole(launch.dir() / "held-open"), "an older version\r\n") << "rewritten in place";
  EXPECT_EQ(read_whole(launch.work() / "T5A"), "B\r\n");
}

// What a launch killed while it created an answer file used to leave: the
// file, empty. It becomes the initial one again, and the command says so;
// one with answers is kept.
TEST(LauncherSetUp, AZeroLengthAnswerFileBecomesTheInitialOneAndIsReported) {
  Launch launch;
  fs::create_directories(launch.work());
  std::ofstream(launch.work() / "T5A", std::ios::binary);
  std::ofstream(launch.work() / "T5B", std::ios::binary) << "C\r\n";
  std::string output = launch.run();
  EXPECT_EQ(read_whole(launch.work() / "T5A"), read_whole(suite_dir() / "T5A"));
  EXPECT_EQ(read_whole(launch.work() / "T5B"), "C\r\n");
  EXPECT_NE(output.find("pacemark: T5A was empty"), std::string::npos) << output;
  EXPECT_EQ(output.find("T5B was empty"), std::string::npos) << output;
}

// A first launch killed half way through a copy, at the first, the middle
// and the last file and at each answer file: no file under its own name is
// ever part of one, and the next launch completes the set-up. The launch
// runs from a suite of links to the built one in which the file to be cut
// off is a pipe: the test writes half of the file into it and kills the
// launch while it waits for the rest.
TEST(LauncherSetUp, AKilledFirstLaunchLeavesNoPartFile) {
  const auto files = listed_files();
  std::set<std::size_t> kill_points = {1, files.size() / 2, files.size()};
  for (std::size_t i = 0; i < files.size(); ++i)
    if (files[i].first == "answers") kill_points.insert(i + 1);
  for (std::size_t kill_at : kill_points) {
    SCOPED_TRACE(kill_at);
    Launch launch;
    const fs::path suite = launch.dir() / "suite";
    fs::create_directories(suite);
    for (const auto& entry : fs::directory_iterator(suite_dir())) {
      // The command finds the suite by its own place, so it is a copy.
      if (entry.path().filename() == "pacemark")
        fs::copy_file(entry.path(), suite / "pacemark");
      else
        fs::create_symlink(entry.path(), suite / entry.path().filename());
    }
    const std::string& cut = files[kill_at - 1].second;
    fs::remove(suite / cut);
    ASSERT_EQ(::mkfifo((suite / cut).c_str(), 0600), 0);

    const pid_t pid = launch.start(suite);
    ASSERT_GT(pid, 0);
    {
      // Opening blocks until the launch opens the pipe to copy it.
      std::ofstream pipe(suite / cut, std::ios::binary);
      const std::string whole = read_whole(suite_dir() / cut);
      pipe << whole.substr(0, whole.size() / 2) << std::flush;
      ::kill(pid, SIGKILL);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFSIGNALED(status));
    }
    for (const auto& [kind, name] : files) {
      const fs::path placed = launch.work() / name;
      if (fs::exists(placed)) {
        EXPECT_EQ(read_whole(placed), read_whole(suite_dir() / name)) << name;
      }
    }
    EXPECT_FALSE(fs::exists(launch.work() / cut)) << cut;
    launch.run();
    for (const auto& [kind, name] : files)
      EXPECT_EQ(read_whole(launch.work() / name), read_whole(suite_dir() / name)) << name;
    for (const auto& entry : fs::directory_iterator(launch.work()))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".setup-")) << entry.path();
  }
}

}  // namespace
}  // namespace pacemark::e2e
