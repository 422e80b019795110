// Runs the real built programs in a pseudo-terminal of 80 x 25 (a private
// tmux server) and reads the screen back, for the few end-to-end tests.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace pacemark::e2e {

// The suite's programs as the build made them.
std::filesystem::path suite_dir();

class TerminalSession {
 public:
  // Starts `command` through sh in a fresh working directory (work_dir()).
  explicit TerminalSession(const std::string& command);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  const std::filesystem::path& work_dir() const { return dir_.path(); }
  // Keys in the notation of the headless backend's scripts, so a key script
  // reads the same in both kinds of test: every character is its own key,
  // and <Enter> <Esc> <Left> <F7> <lt> ... name the others. The terminal adds
  // the control keys that the headless backend meets as signals: <Ctrl-C>,
  // <Ctrl-Z>, <Ctrl-\>, and the flow-control keys <Ctrl-S> and <Ctrl-Q>.
  void type(const std::string& keys);
  // A command line typed at the shell's prompt, then Enter.
  void type_command(const std::string& line);
  void resize(int columns, int rows);
  // The process the session's shell is running now (0 if none).
  int child_pid() const;
  std::vector<std::string> screen() const;
  // The screen with its attributes as SGR escape sequences.
  std::string styled_screen() const;
  // What the terminal does now: shows the alternate screen; shows its cursor.
  bool alternate_screen() const;
  bool cursor_shown() const;
  // Waits until the screen satisfies the condition; false after a generous
  // deadline (the test then fails with the screen it saw).
  bool wait_for(const std::function<bool(const std::vector<std::string>&)>& condition) const;
  bool wait_for_text(const std::string& text) const;
  // Waits until `text` stands at row `row` (from 0), starting `offset` bytes
  // into the row: a row read at once after another text appeared may not be
  // drawn yet.
  bool wait_for_text_at(std::size_t row, std::size_t offset, const std::string& text) const;
  // Waits until the command started has ended.
  bool wait_for_exit() const;
  std::string dump() const;

 private:
  std::string tmux(const std::string& args) const;
  void send_literal(const std::string& text);
  testing::TempDir dir_;
  std::string socket_;
};

// Every parameter of the SGR sequences (ESC [ ... m) of a styled screen, in
// order; an empty one is 0.
std::vector<int> sgr_numbers(const std::string& styled);

// The whole content of a file the programs wrote.
std::string read_whole(const std::filesystem::path& path);

// Runs a shell command and returns its output (stdout and stderr).
std::string run_command(const std::string& command, int* status = nullptr);

// The command between two readings of the tty modes (files "before" and
// "after"), which expect_modes_unchanged then compares.
std::string between_mode_checks(const std::string& command);
void expect_modes_unchanged(const TerminalSession& session);

}  // namespace pacemark::e2e
