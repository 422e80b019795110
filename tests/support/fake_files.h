// The working directory of a headless run: real files in a temporary
// directory, with every operation counted and chosen ones made to fail.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "control/failure.h"
#include "control/files.h"

namespace pacemark::testing {

class FakeFiles : public Files {
 public:
  explicit FakeFiles(const std::filesystem::path& dir) : real_(dir) {
    real_.inject([this](PosixFiles::WriteStep step) {
      for (StepFault& f : step_faults_) {
        if (f.step == step && f.times > 0) {
          --f.times;
          return f.error_number;
        }
      }
      return 0;
    });
  }
  FakeFiles(const FakeFiles&) = delete;
  FakeFiles& operator=(const FakeFiles&) = delete;

  // The next `times` attempts at op on name fail with the failure code (as
  // the screens number it).
  void fail(Operation op, std::string name, int code, int times = 1) {
    faults_.push_back({op, std::move(name), static_cast<FailureCode>(code), times});
  }
  void fail(Operation op, std::string name, FailureCode code, int times = 1) {
    faults_.push_back({op, std::move(name), code, times});
  }
  // The next `times` times the step of a write is done it fails with the
  // error number, as the system call would.
  void fail_step(PosixFiles::WriteStep step, int error_number, int times = 1) {
    step_faults_.push_back({step, error_number, times});
  }
  // Attempted operations on the file, failed ones included.
  int attempts(Operation op, std::string_view name) const {
    int n = 0;
    for (const Attempt& a : attempts_)
      if (a.op == op && a.name == name) ++n;
    return n;
  }

  std::string read(const std::string& name) override {
    attempt(Operation::read_file, name);
    return real_.read(name);
  }
  void write(const std::string& name, std::string_view content) override {
    attempt(Operation::write_file, name);
    if (before_write) before_write(name);
    real_.write(name, content);
  }

  bool hold_lock(const std::string& name) override {
    attempt(Operation::lock_file, name);
    return real_.hold_lock(name);
  }
  void remove_leftovers(const std::string& name) override { real_.remove_leftovers(name); }

  // Runs at every write that is about to be done, to see what the student
  // sees at that moment.
  std::function<void(const std::string& name)> before_write;

 private:
  struct Fault {
    Operation op;
    std::string name;
    FailureCode code;
    int times;
  };
  struct StepFault {
    PosixFiles::WriteStep step;
    int error_number;
    int times;
  };
  struct Attempt {
    Operation op;
    std::string name;
  };

  void attempt(Operation op, const std::string& name) {
    attempts_.push_back({op, name});
    for (Fault& f : faults_) {
      if (f.op == op && f.name == name && f.times > 0) {
        --f.times;
        throw Failure(f.code, op, name);
      }
    }
  }

  PosixFiles real_;
  std::vector<Fault> faults_;
  std::vector<StepFault> step_faults_;
  std::vector<Attempt> attempts_;
};

}  // namespace pacemark::testing
