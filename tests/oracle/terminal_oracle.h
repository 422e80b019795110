// The terminal oracle: the real programs in a pseudo-terminal of their own,
// their output given to a terminal emulator (libvterm), and after every
// burst each cell the emulator shows, its character and its colours,
// compared with the screen model the program meant to show (the model echo
// the terminal backend writes when asked, see backends/model_echo.h).
// It also counts the bytes of each burst against the cells it changed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "backends/cell_style.h"
#include "backends/model_echo.h"

namespace pacemark::oracle {

// A kind of terminal the suite runs on: its terminfo name, NO_COLOR, and
// what its entry lets the backend use.
struct TerminalKind {
  std::string name;  // a label: the term, or "NO_COLOR"
  std::string term;
  bool no_color = false;
  TerminalAbilities abilities;
};
const std::vector<TerminalKind>& terminal_kinds();
inline void PrintTo(const TerminalKind& kind, std::ostream* out) {
  *out << kind.name;
}
const TerminalKind& terminal_kind(const std::string& name);

// A key as the scripts name it (the headless backend's notation: "A",
// "<Enter>", "<F2>") and the bytes a terminal sends for it.
std::string key_bytes(const std::string& name);

// One burst: the bytes between two echoes and the cells whose look changed.
struct Burst {
  std::string after;  // the step that led to it
  std::size_t bytes = 0;
  int changed_cells = 0;
};

class Oracle {
 public:
  // `work` holds the data files or is the launcher's home.
  Oracle(TerminalKind kind, std::filesystem::path work);
  ~Oracle();
  Oracle(const Oracle&) = delete;
  Oracle& operator=(const Oracle&) = delete;

  // Starts the program (a path) at 80 x 25, and waits for its first screen.
  void start(const std::filesystem::path& program);
  bool running() const { return child_ > 0; }
  // Types one key (by its name in the notation), and waits until the
  // program has taken it, or has ended.
  void type(const std::string& name);
  // Every key of a script in the notation, one after another.
  void type_script(const std::string& script);
  // Resizes the window, and waits until the program has answered it.
  void resize(int columns, int rows);
  // Stops the program and lets it go on, as Ctrl-Z and fg do.
  void stop_and_continue();
  // Reads on until the terminal shows the text (a hand-over's next program
  // has drawn, say); false when it never comes.
  bool wait_for(const std::string& text);
  // Ends the program (if it runs) and waits for it.
  void kill();

  // What went wrong so far: every difference between the terminal and the
  // model, each with the cell, both pictures and the step that led there.
  const std::vector<std::string>& failures() const { return failures_; }
  const std::vector<Burst>& bursts() const { return bursts_; }
  // Whether a burst since the last key showed the text at the row and
  // column (1-based).
  bool shown_since_last_key(int row, int column, const std::string& text) const;
  // The emulator's picture now, a row a line.
  std::string picture() const;
  long echoes() const { return echoes_; }

 private:
  struct Emulator;
  // Reads the output until the condition holds for an echo (or the program
  // ends); false after a generous deadline.
  bool settle(bool (Oracle::*condition)(const ModelEcho&) const);
  bool took_the_key(const ModelEcho& echo) const;
  bool any_echo(const ModelEcho& echo) const;
  bool shows_awaited(const ModelEcho& echo) const;
  void read_output(int timeout_ms);
  void feed(std::string_view bytes);
  void check(const ModelEcho& echo);
  void reap();
  // Bytes typed that the program has not read yet.
  int unread_input() const;
  void step(std::string what);

  TerminalKind kind_;
  std::filesystem::path work_;
  std::unique_ptr<Emulator> emulator_;
  pid_t child_ = -1;
  int master_ = -1;
  int columns_ = 80;
  int rows_ = 25;
  std::string pending_;  // output not yet given to the emulator
  std::size_t burst_bytes_ = 0;
  std::vector<std::string> steps_;  // the steps so far, for the failures
  std::vector<std::string> failures_;
  std::vector<Burst> bursts_;
  std::vector<std::vector<std::string>> since_key_;  // the pictures of the bursts since the last key
  std::optional<ModelEcho> last_echo_;
  std::string awaited_;
  long echoes_ = 0;
  long echoes_at_step_ = 0;
  long last_process_ = 0;
  long last_keys_taken_ = 0;
  long keys_at_step_ = 0;
  long process_at_step_ = 0;
};

// Random keys over the whole suite, started from the launcher (and again
// each time it ends): answers, jumps, help, the map, the passages, prompts
// and their answers, hand-overs, tones, resizes and stops, from the seed.
// Goes on while go_on(steps so far) holds.
void random_walk(Oracle& oracle, const std::filesystem::path& launcher, unsigned seed,
                 const std::function<bool(long)>& go_on);

}  // namespace pacemark::oracle
