// The files of a program's working directory, as program control reads and
// writes them. Behind an interface so that tests can count the operations and
// make chosen ones fail; PosixFiles is the real thing.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pacemark {

class Files {
 public:
  virtual ~Files() = default;
  // The whole file. Throws Failure.
  virtual std::string read(const std::string& name) = 0;
  // Replaces the file's content; a failure leaves the old file whole. Throws
  // Failure.
  virtual void write(const std::string& name, std::string_view content) = 0;
  // Makes this process the file's one writer until this object goes: false
  // when another process is it; true again when this one is already. Throws
  // Failure.
  virtual bool hold_lock(const std::string& name) = 0;
  // Removes what writes of the file left behind when they were killed half
  // way. Only for its one writer, which no other write can be at work for.
  // Whatever cannot be removed stays; nothing fails.
  virtual void remove_leftovers(const std::string& name) = 0;
};

class PosixFiles : public Files {
 public:
  // The system calls of a write, in order.
  enum class WriteStep { create_temporary, set_mode, write, sync, close, rename };
  // For tests: the error number a step fails with as if its system call had
  // returned it, or 0 for the call to be made.
  using StepFault = std::function<int(WriteStep)>;

  explicit PosixFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~PosixFiles() override;
  PosixFiles(const PosixFiles&) = delete;
  PosixFiles& operator=(const PosixFiles&) = delete;

  // Read in one go and closed at once, so no file stays open between
  // operations. Only regular files are data files.
  std::string read(const std::string& name) override;
  // Through a temporary file in the same directory that is synced and
  // renamed over the old one, then the directory is synced. The file keeps
  // its permissions. A symbolic link is written through: the file it leads
  // to is replaced the same way in that file's directory, the link stays.
  void write(const std::string& name, std::string_view content) override;
  // An advisory lock (flock) on the lock file beside it, ".NAME.lock" (beside
  // the file a symbolic link leads to, named after that file), which
  // stays: the kernel releases the lock when the process ends, also when it
  // is killed, and at the start of the next program, so nothing stale is
  // ever left to clear. On a file system without locks there is no knowing,
  // and the file is taken as this process's.
  bool hold_lock(const std::string& name) override;
  void inject(StepFault fault) { step_fault_ = std::move(fault); }
  // The temporary files of write: regular files named as it names them.
  void remove_leftovers(const std::string& name) override;

 private:
  std::filesystem::path dir_;
  std::map<std::string, int> locks_;  // by file: held until the end
  StepFault step_fault_;

  bool step_fails(WriteStep step) const;
};

}  // namespace pacemark
