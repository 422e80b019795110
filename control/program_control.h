// Program control: the error screen a program installs, its files, handing
// over to another program by name, ending and restarting.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "control/failure.h"

namespace pacemark {

// Thrown to leave a program: after a hand-over (program holds the name) or
// at its end (program empty). Nothing of the program runs after it.
struct ProgramEnded {
  std::string program;
};

// Thrown by restart_program; the runner starts the program's entry afresh.
struct ProgramRestart {};

class ProgramControl {
 public:
  // The error screen gets the failure code. For 71 it returns and the failed
  // operation is tried again; for any other code it ends the program.
  using ErrorScreen = std::function<void(int code)>;

  // name: this program's own name, for the failure report. data_dir: where
  // the data files lie (the current directory). program_dir: where the other
  // programs of the suite lie (the directory of the running executable).
  ProgramControl(Console& console, std::string name, std::filesystem::path data_dir = ".",
                 std::filesystem::path program_dir = ".");

  const std::string& name() const { return name_; }
  void install_error_screen(ErrorScreen screen) { error_screen_ = std::move(screen); }

  // The whole file. Files are read in one go and closed at once, so no file
  // stays open between operations.
  std::string read_file(std::string_view file_name);
  // Replace the file's content through a temporary file in the same directory
  // that is synced and renamed over it: a failure leaves the old file whole.
  void write_file(std::string_view file_name, std::string_view content);

  [[noreturn]] void hand_over(std::string_view program);
  [[noreturn]] void end_program();
  void close_all_files() {}
  [[noreturn]] void restart_program();

  // Run op; a Failure goes to the error screen, which may retry it. Without an
  // error screen, or while the error screen is itself at work, the Failure
  // goes on to the runner, which ends the program with a failure report.
  template <class F>
  decltype(auto) perform(F&& op) {
    for (;;) {
      try {
        return op();
      } catch (const Failure& failure) {
        if (!error_screen_ || handling_) throw;
        Handling guard(handling_);
        error_screen_(failure.code);
      }
    }
  }

  Console& console() { return console_; }

 private:
  struct Handling {
    explicit Handling(bool& flag) : flag_(flag) { flag_ = true; }
    ~Handling() { flag_ = false; }
    bool& flag_;
  };

  std::string read_now(const std::string& file_name);
  void write_now(const std::string& file_name, std::string_view content);

  Console& console_;
  std::string name_;
  std::filesystem::path data_dir_;
  std::filesystem::path program_dir_;
  ErrorScreen error_screen_;
  bool handling_ = false;
};

// How a program's run ended.
struct Outcome {
  enum Kind { ended, handed_over, failed, interrupted } kind = ended;
  std::string program;  // handed_over: the program started
  int code = 0;         // failed: the failure code; interrupted: the signal
  std::string report;   // failed: the failure report line
};

// Runs a program's entry until it ends, restarting it on restart_program.
// Test harnesses and the real main share this.
Outcome run_entry(const std::function<void(Console&, ProgramControl&)>& entry, Console& console,
                  ProgramControl& control);

}  // namespace pacemark
