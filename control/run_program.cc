#include "control/run_program.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/reading_backend.h"
#include "backends/terminal_backend.h"
#include "backends/terminal_probe.h"
#include "console/console.h"
#include "control/program_control.h"

namespace pacemark {
namespace {

// The notices a program hands over to the next one travel in its
// environment, which execv passes on; one notice a line.
constexpr const char* kNoticesVariable = "PACEMARK_NOTICES";

void take_carried_notices(ProgramControl& control) {
  const char* carried = std::getenv(kNoticesVariable);
  if (carried == nullptr) return;
  // Copied first, because unsetenv can invalidate the pointer from getenv. The variable is removed
  // so that these notices are not inherited a second time.
  std::string text(carried);
  ::unsetenv(kNoticesVariable);
  for (std::size_t start = 0; start < text.size();) {
    // For "ab\ncd\n" start goes 0, 3, 6 and the loop stops at the size, 6. A last line without a
    // line break still counts, and empty lines are skipped.
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) control.tell_at_end(text.substr(start, end - start));
    start = end + 1;
  }
}

void carry_notices(const std::vector<std::string>& notices) {
  std::string text;
  // The line break is the separator, so a notice must not contain one or it arrives as two.
  for (const std::string& notice : notices) text += notice + "\n";
  ::setenv(kNoticesVariable, text.c_str(), 1);
}

void tell_notices(const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) std::fprintf(stderr, "%s\n", notice.c_str());
}

std::filesystem::path own_directory() {
  std::error_code error;
  // The link names the running executable whatever the current directory is. An empty path tells
  // the caller that it could not be read.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path();
}

}  // namespace

int run_program(std::string_view name, const std::function<void(Console&, ProgramControl&)>& entry) {
  const std::string program(name);
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: needs a terminal (run it in a terminal window of at least 80 x 25)\n",
                 program.c_str());
    return 2;
  }
  std::filesystem::path program_dir = own_directory();
  if (program_dir.empty()) {
    std::fprintf(stderr, "%s: cannot find the directory of the suite's programs\n", program.c_str());
    return 1;
  }
  Outcome outcome;
  std::vector<std::string> notices;
  try {
    // The reading mode is the pacemark command's choice, carried to every
    // program of the run in the environment.
    const char* reading = std::getenv(kScreenReaderVariable);
    std::unique_ptr<Backend> backend;
    if (reading != nullptr && *reading != '\0')
      backend = std::make_unique<ReadingBackend>();
    else
      backend = std::make_unique<TerminalBackend>();
    Console console(*backend);
    PosixFiles files(".");
    ProgramControl control(console, program, files, program_dir);
    take_carried_notices(control);
    control.carry_notices_with(carry_notices);
    try {
      outcome = run_entry(entry, console, control);
    } catch (const std::exception& error) {
      backend->shut_down();
      tell_notices(control.notices_at_end());
      std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
      return 1;
    }
    backend->shut_down();
    notices = control.notices_at_end();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
    return 1;
  }
  // The terminal is back: now the notices can be read.
  tell_notices(notices);
  switch (outcome.kind) {
    case Outcome::ended:
    case Outcome::handed_over: return 0;
    case Outcome::ended_after_failure:
      // The screen showed the code; here is the whole reason.
      if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());
      return 1;
    case Outcome::failed: std::fprintf(stderr, "%s\n", outcome.report.c_str()); return 1;
    case Outcome::interrupted:
      // End the way the signal asked, now that the terminal is back.
      std::signal(outcome.code, SIG_DFL);
      std::raise(outcome.code);
      return 128 + outcome.code;
  }
  return 0;
}

}  // namespace pacemark
