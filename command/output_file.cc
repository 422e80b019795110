#include "command/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace pacemark::command {
namespace {

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void write_output(const std::string& destination, std::string_view text) {
  if (destination == "-") {
    if (!write_all(STDOUT_FILENO, text))
      throw std::runtime_error(std::string("cannot write to stdout: ") + std::strerror(errno));
    return;
  }
  const std::string temporary = destination + ".pacemark-tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + destination + ": " + std::strerror(errno));
  bool written = write_all(fd, text) && ::fsync(fd) == 0;
  const int why = errno;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), destination.c_str()) != 0) {
    const int reason = written ? errno : why;
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write " + destination + ": " + std::strerror(reason));
  }
}

}  // namespace pacemark::command
