// A file descriptor the command owns: closed when it goes, or by close(),
// whose own result a caller that wrote through it must look at.
#pragma once

#include <unistd.h>

namespace pacemark::command {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // close's own result: a full disk may show only here.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

}  // namespace pacemark::command
