// Program control: the error screen a program installs, its files, handing
// over to another program by name, ending and restarting.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_fwd.h"
#include "console/program_exits.h"
#include "control/failure.h"
#include "control/files.h"

namespace pacemark {

class ProgramControl {
 public:
  // The error screen gets the failure: its code, and the operation and file
  // that failed. For 71 it returns and the failed operation is tried again;
  // for any other code it ends the program.
  using ErrorScreen = std::function<void(const Failure& failure)>;

  // name: this program's own name, for the failure report. files: the data
  // files (of the current directory). program_dir: where the other programs
  // of the suite lie (the directory of the running executable).
  ProgramControl(Console& console, std::string name, Files& files, std::filesystem::path program_dir = ".");

  const std::string& name() const { return name_; }
  void install_error_screen(ErrorScreen screen) { error_screen_ = std::move(screen); }

  // The whole file, through the error screen.
  std::string read_file(std::string_view file_name);
  // The same, or none when there is no such file (a setting never made).
  std::optional<std::string> read_file_if_there(std::string_view file_name);
  // Replaces the file's content, through the error screen; a failure leaves
  // the old file whole.
  void write_file(std::string_view file_name, std::string_view content);
  // Makes this program the file's one writer for the rest of its run, through
  // the error screen, and clears what killed writes of it left: false when
  // another program holds it.
  bool hold_lock(std::string_view file_name);

  // A sentence for the student that must not break into the screens (the
  // attempt log failed, say): said on stderr once the terminal is given back
  // at the end, and carried over a hand-over to the program that ends.
  void tell_at_end(std::string notice);
  const std::vector<std::string>& notices_at_end() const { return notices_; }
  // How the notices reach the next program; without one they stay here.
  using NoticeCarrier = std::function<void(const std::vector<std::string>& notices)>;
  void carry_notices_with(NoticeCarrier carrier) { carrier_ = std::move(carrier); }

  // The ways out: ProgramEnded after the start of the named program, or at
  // the end; ProgramRestart.
  [[noreturn]] void hand_over(std::string_view program);
  [[noreturn]] void end_program();
  // The end after a fatal error screen that showed the code.
  [[noreturn]] void end_program_after_failure(FailureCode code);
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
        shown_failure_ = describe(failure);
        error_screen_(failure);
      }
    }
  }

  Console& console() { return console_; }
  // The whole reason of the failure the error screen showed last, which its
  // code alone does not tell: said once the terminal is given back.
  const std::string& shown_failure() const { return shown_failure_; }

 private:
  struct Handling {
    explicit Handling(bool& flag) : flag_(flag) { flag_ = true; }
    ~Handling() { flag_ = false; }
    bool& flag_;
  };

  Console& console_;
  std::string name_;
  Files& files_;
  std::filesystem::path program_dir_;
  ErrorScreen error_screen_;
  bool handling_ = false;
  std::string shown_failure_;
  std::vector<std::string> notices_;
  NoticeCarrier carrier_;
};

// How a program's run ended.
struct Outcome {
  // ended_after_failure: the error screen showed the failure and the student
  // has read it; failed: no error screen could, the failure report says it.
  enum Kind { ended, handed_over, ended_after_failure, failed, interrupted } kind = ended;
  std::string program;  // handed_over: the program started
  int code = 0;         // ended_after_failure, failed: the failure code; interrupted: the signal
  std::string report;   // failed, ended_after_failure: the failure report line
};

// Runs a program's entry until it ends, restarting it on restart_program.
// Test harnesses and the real main share this.
Outcome run_entry(const std::function<void(Console&, ProgramControl&)>& entry, Console& console,
                  ProgramControl& control);

}  // namespace pacemark
