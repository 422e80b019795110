// The keyboard of a real terminal, without curses: the bytes waiting on
// stdin read one at a time, only until a whole key has come (keys typed
// ahead stay in the terminal's queue for the next program of a hand-over),
// decoded by decode_keys with the time they have waited. Both terminal
// backends, the drawn one and the reading one, read their keys through it.
#pragma once

#include <chrono>
#include <deque>
#include <string>

#include "console/key_string.h"

namespace pacemark {

class KeyInput {
 public:
  // Reads what is waiting (never blocks) and decodes it.
  void read_waiting();
  // Reads every byte waiting and drops it, with the keys not yet taken.
  void drop_waiting();
  // The time at which half a key waiting is a lone Esc, if half a key waits.
  bool half_key_waiting() const { return !pending_bytes_.empty(); }
  double half_key_deadline() const;
  bool has_key() const { return !keys_.empty(); }
  KeyString take();
  // SIGHUP once the terminal has gone away (end of input, an error), else 0.
  int gone() const { return gone_; }
  void set_gone();

 private:
  void decode(std::chrono::nanoseconds quiet);

  std::deque<KeyString> keys_;
  std::string pending_bytes_;
  double pending_since_ = 0;
  int gone_ = 0;
};

// Seconds on the monotonic clock.
double monotonic_now();

}  // namespace pacemark
