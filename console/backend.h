// The narrow interface between the console and what lies behind it: the real
// terminal, or the headless stand-in that tests drive. Program logic never
// sees a backend; it talks to the Console.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/key_string.h"
#include "console/screen.h"

namespace pacemark {

class Backend {
 public:
  virtual ~Backend() = default;

  // Show the screen model. Called before every key poll, so a waiting program
  // keeps its terminal current; a backend sends only what changed.
  virtual void present(const Screen& screen) = 0;
  // The next key, or an empty key string when the wait ends without one: at
  // `until` (a reading of monotonic_seconds()), on a signal or a resize, or
  // when the backend has something of its own to do (a queued tone). Without
  // `until` nothing but those ends the wait, so a screen with nothing to
  // change sleeps until the student acts.
  virtual KeyString poll_key(std::optional<double> until) = 0;
  // A signal that asks the program to end (SIGHUP, SIGTERM, SIGINT, SIGQUIT
  // and every other one that ends a process by default), or 0.
  virtual int pending_signal() = 0;
  // The window shows all 80 x 25 cells. While it does not, the backend shows
  // a notice instead of the screen.
  virtual bool large_enough() const { return true; }

  // A sentence that says what a key did ("Answer C selected"), for a
  // backend that reads the screen out as lines of text; the others show the
  // screen and ignore it.
  virtual void announce(std::string_view /*sentence*/) {}
  // Whether the student tells apart the screen's colours: false without
  // colours (NO_COLOR) and where the screen is read out as text, so that a
  // mark that is not a colour says what a colour would.
  virtual bool shows_colours() const { return true; }

  virtual void play_tone(int frequency, double ticks) = 0;
  virtual void beep() = 0;

  // Wall clock: seconds since local midnight, with fractions.
  virtual double wall_seconds() = 0;
  // Seconds on a clock that never jumps, for elapsed times.
  virtual double monotonic_seconds() = 0;

  // A failure code (as the screens number them) the backend makes the start of
  // this program fail with, or 0. Only the headless backend injects faults.
  virtual int injected_start_failure(std::string_view /*program*/) { return 0; }
  // Replace this process by the program at path. Returns only on failure,
  // with errno; the headless backend records the start and returns 0.
  virtual int start_program(const std::string& path, const std::string& name) = 0;
  // Give the terminal back as it was found. Safe to call more than once.
  virtual void shut_down() = 0;
};

}  // namespace pacemark
