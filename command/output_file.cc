#include "command/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <vector>

#include "command/descriptor.h"

namespace pacemark::command {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what, int error) {
  throw std::runtime_error(what + ": " + std::strerror(error));
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A stream's buffer that writes to a descriptor in pieces; failed() tells
// whether a write went wrong (and errno then says why).
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(1 << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  bool failed() const { return failed_; }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return flush() ? 0 : -1; }

 private:
  bool flush() {
    if (failed_) return false;
    const std::string_view piece(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    if (!write_all(fd_, piece)) {
      failed_ = true;
      error_ = errno;
      return false;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  int fd_;
  std::vector<char> buffer_;
  bool failed_ = false;
  int error_ = 0;
};

// Runs produce into the descriptor; false when writing failed (errno says why).
bool produce_into(int fd, const std::function<void(std::ostream&)>& produce) {
  DescriptorBuffer buffer(fd);
  std::ostream out(&buffer);
  produce(out);
  out.flush();
  errno = buffer.error();
  return !buffer.failed();
}

// The descriptor a name stands for, when it names one this process holds.
std::optional<int> descriptor_named(std::string_view name) {
  if (name == "/dev/stdout") return STDOUT_FILENO;
  if (name == "/dev/stderr") return STDERR_FILENO;
  for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!name.starts_with(prefix)) continue;
    name.remove_prefix(prefix.size());
    int fd = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
    if (error == std::errc() && end == name.data() + name.size() && !name.empty()) return fd;
  }
  return std::nullopt;
}

// The file a chain of symbolic links ends at (which need not exist yet);
// the path itself when it is no link. A name of an open descriptor on the
// way ends it: what such a link reads is no path.
fs::path link_target(const fs::path& path) {
  fs::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    if (descriptor_named(at.string())) return at;
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::error_code error;
    const fs::path next = fs::read_symlink(at, error);
    if (error) fail("cannot follow the link " + at.string(), error.value());
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  fail("cannot follow the link " + path.string(), ELOOP);
}

// The new file's mode: the old file's, or what a new file gets under the umask.
mode_t mode_for(const fs::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void replace_regular(const std::string& destination, const fs::path& target,
                     const std::function<void(std::ostream&)>& produce) {
  const std::string shown =
      target == fs::path(destination) ? destination : destination + " (" + target.string() + ")";
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string temporary = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  Descriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) fail("cannot write " + shown + ": no new file can be made in " + dir.string(), errno);
  auto give_up = [&](int error) {
    ::unlink(temporary.c_str());
    fail("cannot write " + shown, error);
  };
  if (::fchmod(file.get(), mode_for(target)) != 0) give_up(errno);
  bool written = false;
  try {
    written = produce_into(file.get(), produce);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  if (!written || ::fsync(file.get()) != 0) give_up(errno);
  if (file.close() != 0) give_up(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) give_up(errno);
  Descriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

}  // namespace

void write_output(const std::string& destination, std::string_view text) {
  write_output(destination,
               [&](std::ostream& out) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
}

void write_output(const std::string& destination, const std::function<void(std::ostream&)>& produce) {
  if (destination == "-") {
    if (!produce_into(STDOUT_FILENO, produce)) fail("cannot write to stdout", errno);
    return;
  }
  const fs::path target = link_target(destination);
  if (std::optional<int> fd = descriptor_named(target.string())) {
    if (!produce_into(*fd, produce)) fail("cannot write " + destination, errno);
    return;
  }
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) fail("cannot write " + destination, EISDIR);
    // A FIFO, a terminal or a device: what reads it or stands behind it is
    // the destination, so the bytes go there as they would with `>`.
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) fail("cannot write " + destination, errno);
    if (!produce_into(file.get(), produce)) fail("cannot write " + destination, errno);
    if (file.close() != 0) fail("cannot write " + destination, errno);
    return;
  }
  replace_regular(destination, target, produce);
}

}  // namespace pacemark::command
