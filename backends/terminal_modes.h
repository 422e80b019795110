// The terminal modes the backend changes, each with its undo, in one list
// that every way out replays: the normal end, a failure, a fatal signal, and
// for the tty alone a hand-over to the next program. Knows no curses, so a
// test can replay it into a pipe and a pseudo-terminal.
#pragma once

#include <termios.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace pacemark {

// A mode of what the terminal shows, entered by the backend through curses.
enum class ScreenMode {
  alternate_screen,  // the full screen the programs draw on, and curses' tty modes on it
  hidden_cursor,
  text_attributes,  // the colours and bold, reverse or blink of the text written last
  // A terminal without an alternate screen: the programs draw on the
  // shell's own screen, which is cleared on the way out so that no test
  // screen stays under the prompt.
  shared_screen,
};

enum class Leaving {
  for_good,  // the shell gets its terminal back
  // The next program of the suite takes over the same alternate screen: the
  // tty modes go back, what is on the screen stays until it draws.
  for_hand_over,
};

// A capability string as the terminal is to receive it: terminfo's padding
// ("$<5>", "$<2*>", "$<100/>": a delay for tputs to make, never text) taken
// out, so that bytes written without tputs show on no terminal.
std::string without_padding(std::string_view capability);

// A terminfo string capability of the terminal, empty when it has none.
using CapabilityLookup = std::string_view (*)(const char* name);
// How curses undoes a screen mode while it runs: itself, so that its picture
// of the terminal stays true and it tidies the screen up as it leaves.
using CursesUndo = void (*)(Leaving);

class ModeUndo {
 public:
  constexpr ModeUndo(int tty_fd, int out_fd) : tty_fd_(tty_fd), out_fd_(out_fd) {}
  ModeUndo(const ModeUndo&) = delete;
  ModeUndo& operator=(const ModeUndo&) = delete;

  // The tty attributes as found, before anything changes them: set back on
  // every way out, with input blocking again as the shell expects.
  void push_tty(const termios& found);
  // A screen mode just entered: undone by with_curses while curses runs, and
  // by the terminal's own capability for it after a crash (left out when the
  // terminal lacks it).
  void push(ScreenMode mode, CapabilityLookup terminfo, CursesUndo with_curses);

  // Undoes what was pushed, newest first. For good, the list is then empty,
  // so nothing is undone twice; after a hand-over it stays, for the terminal
  // is taken back if the next program does not start.
  void replay(Leaving leaving);
  // The same for good, from a fatal-signal handler, where curses cannot run:
  // only the precomputed bytes written out, fcntl and tcsetattr.
  void replay_after_crash() const noexcept;

 private:
  static constexpr std::size_t kCapacity = 8;
  static constexpr std::size_t kLongestUndo = 128;
  struct Step {
    bool tty = false;  // else a screen mode
    termios found{};
    CursesUndo with_curses = nullptr;
    char bytes[kLongestUndo]{};
    std::size_t length = 0;
  };
  void add(const Step& step);
  void restore_tty(const Step& step) const noexcept;
  void write_out(const Step& step) const noexcept;

  int tty_fd_;
  int out_fd_;
  Step steps_[kCapacity]{};
  // Written after its step, so a signal handler never sees half of one.
  std::atomic<std::size_t> count_{0};
  static_assert(std::atomic<std::size_t>::is_always_lock_free, "the crash handler reads the count");
};

}  // namespace pacemark
