// The real terminal, through ncursesw. Only this file and its .cc know about
// curses or escape sequences.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "backends/bell_queue.h"
#include "backends/cell_style.h"
#include "backends/key_input.h"
#include "backends/screen_writer.h"
#include "console/backend.h"

namespace pacemark {

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal (which must be one): full screen, keys one at a
  // time without echo. The terminal is given back by shut_down, by the
  // destructor, and on a fatal signal.
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void present(const Screen& screen) override;
  KeyString poll_key(std::optional<double> until) override;
  int pending_signal() override;
  void play_tone(int frequency, double ticks) override;
  void beep() override;
  double wall_seconds() override;
  double monotonic_seconds() override;
  int start_program(const std::string& path, const std::string& name) override;
  void shut_down() override;
  bool large_enough() const override;
  bool shows_colours() const override { return abilities_.colour; }

 private:
  // Whether a sleep also ends when a byte comes in.
  enum class Input { watched, ignored };
  // Sleeps in the kernel until a byte comes (when the input is watched), a
  // signal, or the wake time (a monotonic reading; none: no time-out).
  void sleep_until(std::optional<double> wake, Input input);
  // After a burst, the screen model it was to show, where the environment
  // asks for it (see model_echo.h); only when something has changed.
  void echo(const Screen& screen, bool written);
  void ring_due_bell();
  void ring_every_bell();

  KeyInput input_;
  std::unique_ptr<ScreenWriter> writer_;  // knows what the terminal shows
  bool active_ = false;
  bool utf8_ = false;
  TerminalAbilities abilities_;
  NarrowTerminal narrow_;  // where the locale is not UTF-8
  bool notice_shown_ = false;
  bool blink_on_ = true;
  BellQueue bells_;
  bool echo_model_ = false;
  long started_ = 0;  // when this program started, in microseconds
  long keys_taken_ = 0;
  std::optional<Screen> echoed_;
  long echoed_keys_ = 0;
};

}  // namespace pacemark
