// Where export and the report write: whatever is at the destination is
// written to or replaced whole, never destroyed.
#include "command/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/temp_dir.h"

namespace pacemark::command {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just as an empty file does, so only a
// comparison with non-empty text also shows that the file is there.
std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads until read returns 0 or fails. On a blocking pipe that means each write end must be closed
// first, or the last read waits; on a non-blocking one an empty pipe ends the loop too.
std::string read_fd(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

// Uses lstat so that a symbolic link is reported as a link and not as the file it leads to.
mode_t type_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & S_IFMT;
}

// An empty result means the write succeeded; an exception that is not a runtime_error passes
// through and fails the test.
std::string error_of(const std::string& destination) {
  try {
    write_output(destination, "text");
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(OutputFile, ARegularFileIsReplacedWholeWithItsModeAndNoTemporaryLeft) {
  testing::TempDir dir;
  const fs::path file = dir / "out.csv";
  // The unnamed stream is closed at the end of this statement, so the old text is on disk before
  // the write. It is longer than "new", so a file overwritten without truncation would show a
  // leftover tail.
  std::ofstream(file) << "an older and longer export";
  ::chmod(file.c_str(), 0640);
  write_output(file.string(), "new");
  EXPECT_EQ(read_whole(file), "new");
  struct stat info {};
  ::stat(file.c_str(), &info);
  // The mask 07777 takes in the set-id and sticky bits as well as the permissions.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // The destination is the one entry allowed; a temporary file left behind would make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(OutputFile, ALinkIsWrittenThroughToItsTargetAndStaysALink) {
  testing::TempDir dir;
  fs::create_directory(dir / "synced");
  std::ofstream(dir / "synced" / "report.html") << "old";
  // The target is relative, so it is resolved from the directory that holds the link, not from the
  // working directory of the test.
  fs::create_symlink("synced/report.html", dir / "report.html");
  // A link to a file not made yet makes it, as `>` does.
  fs::create_symlink("synced/new.csv", dir / "new.csv");
  write_output((dir / "report.html").string(), "new report");
  write_output((dir / "new.csv").string(), "new export");
  EXPECT_EQ(type_of(dir / "report.html"), S_IFLNK);
  EXPECT_EQ(read_whole(dir / "synced" / "report.html"), "new report");
  EXPECT_EQ(type_of(dir / "new.csv"), S_IFLNK);
  EXPECT_EQ(read_whole(dir / "synced" / "new.csv"), "new export");
}

// A link planted where a fixed temporary name would be is not followed.
TEST(OutputFile, APlantedLinkBesideTheDestinationIsNeverWrittenThrough) {
  testing::TempDir dir;
  std::ofstream(dir / "precious") << "keep";
  for (const char* name : {"out.csv.pacemark-tmp", ".out.csv.XXXXXX", "out.csv.tmp"})
    fs::create_symlink(dir / "precious", dir / name);
  write_output((dir / "out.csv").string(), "export");
  EXPECT_EQ(read_whole(dir / "precious"), "keep");
  EXPECT_EQ(read_whole(dir / "out.csv"), "export");
}

TEST(OutputFile, AFifoIsWrittenToAndStaysAFifo) {
  testing::TempDir dir;
  const fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader must be open before the write, because a plain open of a FIFO for writing waits for
  // one and this test has a single thread. O_NONBLOCK lets the reader itself open with no writer
  // there.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  write_output(fifo.string(), "through the pipe");
  EXPECT_EQ(read_fd(reader), "through the pipe");
  ::close(reader);
  EXPECT_EQ(type_of(fifo), S_IFIFO);
}

TEST(OutputFile, ANamedDescriptorIsWrittenToDirectly) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  write_output("/dev/fd/" + std::to_string(pipe_ends[1]), "to the descriptor ");
  write_output("/proc/self/fd/" + std::to_string(pipe_ends[1]), "and again");
  // Also through a link to one.
  testing::TempDir dir;
  fs::create_symlink("/dev/fd/" + std::to_string(pipe_ends[1]), dir / "out");
  write_output((dir / "out").string(), ", linked");
  ::close(pipe_ends[1]);
  // The test's own write end has to be closed by now: this read end blocks, and read_fd returns
  // only when no writer is left.
  EXPECT_EQ(read_fd(pipe_ends[0]), "to the descriptor and again, linked");
  ::close(pipe_ends[0]);
}

// Only root may make a device node; elsewhere there is nothing to try.
TEST(OutputFile, ADeviceNodeIsWrittenToAndStaysADevice) {
  testing::TempDir dir;
  const fs::path null = dir / "null";
  if (::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
    GTEST_SKIP() << "making a device node needs root";
  write_output(null.string(), "gone");
  EXPECT_EQ(type_of(null), S_IFCHR);
}

TEST(OutputFile, AFailureNamesItsCause) {
  testing::TempDir dir;
  EXPECT_EQ(error_of(dir.path().string()), "cannot write " + dir.path().string() + ": Is a directory");
  const fs::path missing = dir / "no" / "out.csv";
  EXPECT_EQ(error_of(missing.string()), "cannot write " + missing.string() + ": no new file can be made in " +
                                            (dir / "no").string() + ": No such file or directory");
  // The link names itself, so following it can never reach a file.
  fs::create_symlink("loop", dir / "loop");
  EXPECT_EQ(error_of((dir / "loop").string()),
            "cannot follow the link " + (dir / "loop").string() + ": Too many levels of symbolic links");
}

}  // namespace
}  // namespace pacemark::command
