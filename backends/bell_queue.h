// When the terminal's bell rings for the tones and beeps a program asks for.
// A terminal has one short bell for every pitch and length, and two rung
// within a tenth of a second are heard as one; so each tone waits its turn
// in a queue and rings at its own moment, and none is lost while the queue
// has room. Tones of one pitch
// and length asked for back to back, with no key read in between (the clicks
// of an erase), are one continuous sound on a speaker and ring once. Pure, so
// both backends share it and a test counts what a student hears.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace pacemark {

struct Sound {
  enum Kind { tone, beep } kind;
  int frequency;  // 0 for a beep
  double ticks;
  friend bool operator==(const Sound&, const Sound&) = default;
  // Made by name here: the terminal backend's terminfo header takes the
  // name of the first kind for itself.
  static Sound of_tone(int frequency, double ticks) { return {tone, frequency, ticks}; }
  static Sound of_beep() { return {beep, 0, 0}; }
};

class BellQueue {
 public:
  // The least time between two bells that are heard apart, in seconds.
  static constexpr double kGap = 0.1;
  // The most bells that wait their turn. A key held down is refused some
  // thirty times a second, three times faster than bells can ring: without
  // a bound its bells would go on long after the key is let go, and hold the
  // next program up until they had all rung. Half a second of them waits;
  // what is asked for beyond that is not rung.
  static constexpr std::size_t kMostWaiting = 5;

  // A tone or beep asked for at `now` (seconds on a clock that never jumps).
  void ask(const Sound& sound, double now);
  // A key reached the program: the next tone is a sound of its own.
  void key_taken() { last_.reset(); }
  // True when a bell is due by `now`, to ring now: it leaves the queue, and
  // the bells after it keep their distance from this moment, so that a late
  // ring (the program was busy) never runs two together.
  bool take_due(double now);
  // When the next bell is due, if one waits.
  std::optional<double> next_due() const;
  bool empty() const { return due_.empty(); }

 private:
  std::deque<double> due_;
  double last_ring_ = -1e300;
  std::optional<Sound> last_;  // the sound asked for last, since the last key
};

}  // namespace pacemark
