#include "control/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "control/failure.h"

namespace pacemark {
namespace {

// No file of the suite comes near this; a larger one is read only this far,
// so a stray huge file cannot exhaust memory.
constexpr std::size_t kLargestFile = 16u << 20;

// write's temporary file: ".NAME." and six characters that mkstemp chooses.
std::string temporary_pattern(const std::string& file_name) {
  return "." + file_name + ".XXXXXX";
}

// For "A.DAT" the pattern is ".A.DAT.XXXXXX", 13 characters with a stem of 7. ".A.DAT.k3Zq9b"
// matches; the lock file ".A.DAT.lock" has only 11 characters and does not.
bool is_temporary_of(const std::string& candidate, const std::string& file_name) {
  const std::string pattern = temporary_pattern(file_name);
  const std::size_t stem = pattern.size() - 6;
  if (candidate.size() != pattern.size() || candidate.compare(0, stem, pattern, 0, stem) != 0) return false;
  return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(stem), candidate.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Closes its descriptor on every way out of a scope, a throw included. Code that closes or passes
// on the descriptor itself must set fd to -1 first or it is closed twice.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// What a name is that is not a regular file, for the failure report.
std::string not_regular(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFIFO: return "a FIFO, not a regular file";
    case S_IFDIR: return "a directory, not a regular file";
    case S_IFSOCK: return "a socket, not a regular file";
    case S_IFCHR:
    case S_IFBLK: return "a device, not a regular file";
  }
  return "not a regular file";
}

Failure not_a_file(mode_t mode, Operation operation, const std::string& name) {
  return Failure(S_ISDIR(mode) ? failure_code_for_errno(EISDIR) : FailureCode::path_file_access_error,
                 operation, name, not_regular(mode));
}

// The file a chain of symbolic links ends at (which need not exist); the
// path itself when it is no link, or when the chain cannot be followed (the
// call on it then fails with the reason).
std::filesystem::path link_target(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) return path;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return path;
}

std::filesystem::path folder_of(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

}  // namespace

std::string PosixFiles::read(const std::string& file_name) {
  auto fail = [&](int err) { return system_failure(err, Operation::read_file, file_name); };
  FileDescriptor file{::open((dir_ / file_name).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (file.fd < 0) throw fail(errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) throw fail(errno);
  // A directory, a pipe or a device under a data file's name is not a data file.
  if (!S_ISREG(info.st_mode)) throw not_a_file(info.st_mode, Operation::read_file, file_name);
  std::string content;
  char buffer[65536];
  while (content.size() < kLargestFile) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail(errno);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  if (content.size() > kLargestFile) content.resize(kLargestFile);
  return content;
}

PosixFiles::~PosixFiles() {
  for (const auto& [name, fd] : locks_) ::close(fd);
}

bool PosixFiles::hold_lock(const std::string& file_name) {
  if (locks_.contains(file_name)) return true;
  auto fail = [&](int err) { return system_failure(err, Operation::lock_file, file_name); };
  // Beside the file itself: a link to it (in a synced folder, say) and the
  // file share one writer.
  const std::filesystem::path file = link_target(dir_ / file_name);
  const std::filesystem::path path = folder_of(file) / ("." + file.filename().string() + ".lock");
  // Not inherited by the next program, so the lock ends with this one.
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
  FileDescriptor lock{::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0600)};
  // A lock file made earlier in a directory that is read-only now locks as well.
  if (lock.fd < 0 && (errno == EACCES || errno == EROFS)) lock.fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (lock.fd < 0) throw fail(errno);
  struct stat info {};
  if (::fstat(lock.fd, &info) != 0) throw fail(errno);
  if (!S_ISREG(info.st_mode)) throw not_a_file(info.st_mode, Operation::lock_file, file_name);
  while (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) break;
    throw fail(errno);
  }
  locks_[file_name] = lock.fd;
  lock.fd = -1;
  return true;
}

namespace {

void remove_temporaries(const std::filesystem::path& folder, const std::string& file_name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_temporary_of(entry->d_name, file_name)) continue;
    struct stat info {};
    if (::fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      ::unlinkat(dir_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

void PosixFiles::remove_leftovers(const std::string& file_name) {
  remove_temporaries(dir_, file_name);
  // Where a write of the file through a link makes its temporaries.
  const std::filesystem::path file = link_target(dir_ / file_name);
  if (file != dir_ / file_name) remove_temporaries(folder_of(file), file.filename().string());
}

bool PosixFiles::step_fails(WriteStep step) const {
  if (!step_fault_) return false;
  const int err = step_fault_(step);
  // Callers read errno after a failed step, whether the fault was injected or real.
  if (err != 0) errno = err;
  return err != 0;
}

void PosixFiles::write(const std::string& file_name, std::string_view content) {
  // A link is written through: its target is replaced, in the target's own
  // folder, and the link stays, as an editor saves it.
  const std::filesystem::path target = link_target(dir_ / file_name);
  const std::filesystem::path folder = folder_of(target);
  std::string temp = (folder / temporary_pattern(target.filename().string())).string();
  auto fail = [&](int err) {
    ::unlink(temp.c_str());
    return system_failure(err, Operation::write_file, file_name);
  };
  FileDescriptor file{step_fails(WriteStep::create_temporary) ? -1 : ::mkstemp(temp.data())};
  if (file.fd < 0) throw system_failure(errno, Operation::write_file, file_name);
  // Keep the permissions the file had; a new file gets the usual ones.
  struct stat old {};
  mode_t mode = 0666;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (step_fails(WriteStep::set_mode) || ::fchmod(file.fd, mode) != 0) throw fail(errno);
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n =
        step_fails(WriteStep::write) ? -1 : ::write(file.fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (step_fails(WriteStep::sync) || ::fsync(file.fd) != 0) throw fail(errno);
  int fd = file.fd;
  file.fd = -1;
  const int closed = ::close(fd);
  if (step_fails(WriteStep::close) || closed != 0) throw fail(errno);
  if (step_fails(WriteStep::rename) || ::rename(temp.c_str(), target.c_str()) != 0) throw fail(errno);
  FileDescriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace pacemark
