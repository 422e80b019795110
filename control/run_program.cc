#include "control/run_program.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "backends/terminal_backend.h"

namespace pacemark {
namespace {

std::filesystem::path own_directory() {
  std::error_code error;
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
  try {
    TerminalBackend backend;
    Console console(backend);
    PosixFiles files(".");
    ProgramControl control(console, program, files, program_dir);
    try {
      outcome = run_entry(entry, console, control);
    } catch (const std::exception& error) {
      backend.shut_down();
      std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
      return 1;
    }
    backend.shut_down();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
    return 1;
  }
  switch (outcome.kind) {
    case Outcome::ended:
    case Outcome::handed_over: return 0;
    case Outcome::ended_after_failure: return 1;  // the error screen has said why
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
