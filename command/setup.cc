#include "command/setup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "command/descriptor.h"

namespace pacemark::command {
namespace {

namespace fs = std::filesystem;

// The temporary file being written, for the signal handlers: a start closed
// or interrupted half way removes it on its way out.
char g_temporary[4096];

extern "C" void remove_temporary_and_end(int signal) {
  if (g_temporary[0] != '\0') ::unlink(g_temporary);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

extern "C" void lock_wait_over(int) {}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// In large reads, not through a stream: a start compares every data file of
// the suite, and that should cost next to nothing.
std::string read_whole(const fs::path& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) fail("cannot read " + path.string());
  std::string content;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot read " + path.string());
    if (n == 0) return content;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

// Reads up to size bytes, fewer only at the end of the file.
std::size_t read_some(int fd, char* into, std::size_t size, const std::string& path) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, into + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot read " + path);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// The same bytes at both paths; false when the second is no regular file.
// Never waits: a FIFO under the name opens at once and is no copy.
bool same_content(const std::string& source, const std::string& target) {
  Descriptor theirs(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  if (theirs.get() < 0) return false;
  Descriptor ours(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (ours.get() < 0) fail("cannot read " + source);
  struct stat a {
  }, b{};
  if (::fstat(ours.get(), &a) != 0 || ::fstat(theirs.get(), &b) != 0) return false;
  if (!S_ISREG(b.st_mode) || a.st_size != b.st_size) return false;
  static char left[65536], right[65536];
  for (;;) {
    const std::size_t n = read_some(ours.get(), left, sizeof left, source);
    if (read_some(theirs.get(), right, n, target) != n || std::memcmp(left, right, n) != 0) return false;
    if (n < sizeof left) return true;
  }
}

void write_all(int fd, std::string_view bytes, const fs::path& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot write " + path.string());
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A whole copy of the suite's file under a temporary name beside its place.
fs::path copy_aside(const fs::path& source, const fs::path& work, const std::string& name) {
  std::string pattern = (work / (".setup-" + name + ".XXXXXX")).string();
  if (pattern.size() >= sizeof g_temporary) throw std::runtime_error("the path " + pattern + " is too long");
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  sigset_t all, before;
  sigfillset(&all);
  // The handlers must see the name as soon as the file exists.
  ::sigprocmask(SIG_BLOCK, &all, &before);
  int fd = ::mkstemp(buffer.data());
  if (fd >= 0) std::memcpy(g_temporary, buffer.data(), buffer.size());
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (fd < 0) fail("cannot make a file in " + work.string());
  Descriptor file(fd);
  const fs::path temporary(buffer.data());
  write_all(fd, read_whole(source), temporary);
  if (::fsync(fd) != 0) fail("cannot write " + temporary.string());
  return temporary;
}

void forget_temporary() {
  g_temporary[0] = '\0';
}

// What a name is when it is not a regular file, for the student.
const char* kind_of(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFIFO: return "a FIFO";
    case S_IFLNK: return "a symbolic link";
    case S_IFDIR: return "a directory";
    case S_IFSOCK: return "a socket";
    case S_IFCHR:
    case S_IFBLK: return "a device";
  }
  return "not a regular file";
}

// Waits for the set-up lock, at most `seconds`.
int take_lock(const fs::path& work, unsigned seconds) {
  const fs::path lock = work / ".setup.lock";
  // Never waits on the open: a FIFO under the name is refused at once.
  int fd = ::open(lock.c_str(),
                  O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  struct stat info {};
  if (fd < 0 && errno == ENXIO && ::lstat(lock.c_str(), &info) == 0)
    throw std::runtime_error("cannot open " + lock.string() + ": it is " + kind_of(info.st_mode) +
                             ", not a regular file");
  if (fd < 0) fail("cannot open " + lock.string());
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw std::runtime_error("cannot open " + lock.string() + ": it is " + kind_of(info.st_mode) +
                             ", not a regular file");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  struct sigaction wake {
  }, before{};
  wake.sa_handler = lock_wait_over;  // no SA_RESTART: the alarm ends the wait
  ::sigaction(SIGALRM, &wake, &before);
  ::alarm(seconds);
  int taken = ::flock(fd, LOCK_EX);
  ::alarm(0);
  ::sigaction(SIGALRM, &before, nullptr);
  if (taken != 0) {
    ::close(fd);
    throw std::runtime_error("another start of the suite is still setting up " + work.string());
  }
  return fd;
}

void clear_leftovers(const fs::path& work) {
  for (const fs::directory_entry& entry : fs::directory_iterator(work))
    if (entry.path().filename().string().starts_with(".setup-")) ::unlink(entry.path().c_str());
}

// What stat says of a file, enough to tell that it is the very file seen
// before, unchanged: a start compares a data file only when it or its copy
// is not what the last set-up left, so a start after the first costs a stat
// of each instead of reading every file twice.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  long long modified_ns = 0;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};
struct Stamps {
  Stamp source, copy;
  friend bool operator==(const Stamps&, const Stamps&) = default;
};
using SetUpState = std::map<std::string, Stamps>;

constexpr const char* kStateFile = ".setup.state";

Stamp stamp_of(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {info.st_dev, info.st_ino, info.st_size,
          static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

// Read with from_chars, not a stream: this is on every start's way.
SetUpState read_state(const fs::path& work) {
  SetUpState state;
  // Only a hint: anything but a regular file is no state.
  Descriptor file(
      ::open((work / kStateFile).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return state;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return state;
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = ::read(file.get(), buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  const char* at = text.data();
  const char* const end = at + text.size();
  auto number = [&](auto& value) {
    while (at < end && *at == ' ') ++at;
    auto [next, error] = std::from_chars(at, end, value);
    at = next;
    return error == std::errc();
  };
  while (at < end) {
    const char* name_end = std::find(at, end, ' ');
    const char* line_end = std::find(at, end, '\n');
    std::string name(at, name_end);
    at = name_end;
    Stamps s;
    if (name_end < line_end && number(s.source.device) && number(s.source.inode) && number(s.source.size) &&
        number(s.source.modified_ns) && number(s.copy.device) && number(s.copy.inode) &&
        number(s.copy.size) && number(s.copy.modified_ns) && at == line_end)
      state[name] = s;
    at = line_end == end ? end : line_end + 1;
  }
  return state;
}

void write_state(const fs::path& work, const SetUpState& state) {
  std::string lines;
  for (const auto& [name, s] : state) {
    lines += name;
    for (const Stamp& t : {s.source, s.copy})
      lines += " " + std::to_string(t.device) + " " + std::to_string(t.inode) + " " + std::to_string(t.size) +
               " " + std::to_string(t.modified_ns);
    lines += "\n";
  }
  // Only a hint: a state that cannot be written makes the next start compare.
  std::string pattern = (work / ".setup-state.XXXXXX").string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return;
  bool written = ::write(fd, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
  ::close(fd);
  if (!written || ::rename(pattern.c_str(), (work / kStateFile).c_str()) != 0) ::unlink(pattern.c_str());
}

// Makes place a whole copy of source, only if there is no file there: a
// whole temporary copy beside it linked to its name. Made meanwhile by
// something else: then that one stays. Any other failure would leave the part
// without its answer file, so it is said.
void create_whole(const std::string& source, const fs::path& place, const std::string& name) {
  fs::path folder = place.parent_path();
  const fs::path temporary = copy_aside(source, folder.empty() ? fs::path(".") : folder, name);
  const bool placed = ::link(temporary.c_str(), place.c_str()) == 0 || errno == EEXIST;
  const int link_error = errno;
  ::unlink(temporary.c_str());
  forget_temporary();
  if (!placed) {
    errno = link_error;
    fail("cannot put " + place.string() + " in place");
  }
}

// The file a chain of symbolic links ends at; empty when it cannot be
// followed.
fs::path link_target(const fs::path& path) {
  fs::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::error_code error;
    const fs::path next = fs::read_symlink(at, error);
    if (error) return {};
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return {};
}

// An answer file the student linked elsewhere (a synced folder, say) is the
// student's: it stays. Only a link to a file not there yet gets the initial
// answer file made where it leads, as the first save would make it.
void place_through_link(const ListedFile& file, const std::string& source, const std::string& target,
                        std::vector<std::string>& notices) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 || errno != ENOENT) return;
  const fs::path end = link_target(target);
  if (end.empty()) return;
  try {
    create_whole(source, end, file.name);
    notices.push_back("pacemark: " + file.name + " leads to " + end.string() +
                      ", which was not there; it is the initial answer file there now.");
  } catch (const std::runtime_error& error) {
    notices.push_back("pacemark: " + file.name + " leads to " + end.string() +
                      ", which is not there and cannot be made (" + error.what() +
                      "); its part cannot be taken until it can.");
  }
}

// The paths are plain strings: a start goes through every listed file, and
// that should cost little more than the stat of each.
void place_file(const ListedFile& file, const std::string& data, const fs::path& work, SetUpState& state,
                std::vector<std::string>& notices) {
  const std::string source = data + "/" + file.name;
  const std::string target = work.string() + "/" + file.name;
  if (!file.answers) {
    const Stamps now{stamp_of(source), stamp_of(target)};
    auto known = state.find(file.name);
    if (known != state.end() && known->second == now && now.copy.size >= 0) return;
    struct stat info {};
    const bool odd = ::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    if (odd && S_ISDIR(info.st_mode))
      throw std::runtime_error("cannot put " + target + " in place: a directory is there");
    if (odd || !same_content(source, target)) {
      const fs::path temporary = copy_aside(source, work, file.name);
      if (::rename(temporary.c_str(), target.c_str()) != 0) fail("cannot put " + target + " in place");
      forget_temporary();
    }
    if (odd)
      notices.push_back("pacemark: " + file.name + " in " + work.string() + " was " + kind_of(info.st_mode) +
                        ", not the suite's data file; it is the suite's copy again.");
    state[file.name] = {now.source, stamp_of(target)};
    return;
  }
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) return place_through_link(file, source, target, notices);
    if (!S_ISREG(info.st_mode) || info.st_size != 0) return;
    const fs::path temporary = copy_aside(source, work, file.name);
    if (::rename(temporary.c_str(), target.c_str()) != 0) fail("cannot put " + target + " in place");
    forget_temporary();
    notices.push_back(
        "pacemark: " + file.name +
        " was empty, as only a set-up cut short leaves it; it is the initial answer file again, "
        "with no answers.");
    return;
  }
  if (errno != ENOENT) fail("cannot look at " + target);
  create_whole(source, target, file.name);
}

}  // namespace

std::vector<ListedFile> listed_files(const fs::path& data) {
  std::vector<fs::path> lists;
  for (const fs::directory_entry& entry : fs::directory_iterator(data))
    if (entry.path().extension() == ".files") lists.push_back(entry.path());
  std::sort(lists.begin(), lists.end());
  std::vector<ListedFile> files;
  for (const fs::path& list : lists) {
    std::ifstream in(list);
    std::string kind, name;
    while (in >> kind >> name)
      if ((kind == "data" || kind == "answers") && name.find('/') == std::string::npos)
        files.push_back({kind == "answers", name});
  }
  return files;
}

std::vector<std::string> set_up(const fs::path& data, const fs::path& work, unsigned lock_wait_seconds) {
  // What the base directory rules ask of a directory made for the user: the
  // user's alone, and so every folder made on the way.
  const mode_t mask = ::umask(077);
  std::error_code error;
  fs::create_directories(work, error);
  ::umask(mask);
  if (error) throw std::runtime_error("cannot make " + work.string() + ": " + error.message());

  Descriptor lock(take_lock(work, lock_wait_seconds));
  clear_leftovers(work);
  for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT}) std::signal(signal, remove_temporary_and_end);
  std::vector<std::string> notices;
  SetUpState state = read_state(work);
  const SetUpState before = state;
  const std::string data_folder = data.string();
  for (const ListedFile& file : listed_files(data)) place_file(file, data_folder, work, state, notices);
  if (state != before) write_state(work, state);
  for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT}) std::signal(signal, SIG_DFL);
  return notices;
}

}  // namespace pacemark::command
