// The one console of a program: the 80 x 25 screen model with its cursor and
// colour state, the keyboard, the speaker and the two clock readings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/colours.h"
#include "console/key_string.h"
#include "console/program_exits.h"
#include "console/screen.h"

namespace pacemark {

inline constexpr double kTicksPerSecond = 18.2;

class Console {
 public:
  explicit Console(Backend& backend) : backend_(backend) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void start_up();
  void clear_screen();
  void locate(int row, int column);
  void locate(int row, int column, Cursor cursor);
  void locate_column(int column);
  void locate_row(int row);
  void set_colour(int fg, int bg);
  void set_colour(ColourPair pair) { set_colour(pair.fg, pair.bg); }
  ColourPair colour() const { return colour_; }

  // Text is CP437 bytes. Character 13 is a line end; every other code is a glyph.
  void print(std::string_view text);
  void print_line(std::string_view text);
  void print_number(long number);
  void print_number_line(long number);
  static std::string number_text(long number);
  static std::string repeat_char(int count, int code);

  // The next key, waiting for one until `until`, a reading of the elapsed
  // clock at which the program has something to change on the screen; an
  // empty key string when the wait ends without a key. The wait ends at the
  // first clock tick at or after `until`, and always a tick or more later
  // than now, so a program that asks again at once never spins. Without
  // `until` the wait ends only with a key, a signal or a resize. Keys typed
  // while the window is too small to show the screen are discarded (the
  // wait then ends empty).
  KeyString poll_key(std::optional<double> until = std::nullopt);
  // Letter keys arrive as if Caps Lock were on from now on: unshifted as
  // capitals, shifted as small letters. Like the PC's Caps Lock it stays on.
  void force_caps_lock() { caps_lock_ = true; }

  // A sound goes with what is on the screen at that moment, so the screen is
  // shown first: the erase's message stands while its clicks sound.
  void play_tone(int frequency, double ticks) {
    backend_.present(screen_);
    backend_.play_tone(frequency, ticks);
  }
  // Said after the screen as it is now, by a backend that reads it out.
  void announce(std::string_view sentence) { backend_.announce(sentence); }
  // False where a colour alone would say nothing: a sign or a word must.
  bool shows_colours() const { return backend_.shows_colours(); }
  void beep() {
    backend_.present(screen_);
    backend_.beep();
  }

  // Time of day in seconds since midnight, advancing in clock ticks.
  float seconds_since_midnight();
  // "hh:mm:ss" on the 24-hour clock.
  std::string time_of_day();
  // The elapsed-clock reading at which time_of_day next shows another second.
  double next_time_of_day_change();
  // Seconds on a clock that neither wraps at midnight nor follows changes of
  // the system time, in clock ticks; for timing a section.
  double elapsed_clock();

  const Screen& screen() const { return screen_; }
  // Puts back a screen taken with screen(), cells and cursor, and a colour:
  // after an interruption (an error screen, a help page) the program goes on
  // where it was.
  void restore(const Screen& saved, ColourPair colour) {
    screen_ = saved;
    colour_ = colour;
    wrap_pending_ = false;
  }
  Backend& backend() { return backend_; }
  // Make the terminal show the model now (before a hand-over, say).
  void present() { backend_.present(screen_); }

 private:
  void put(unsigned char code);
  void line_end();

  Backend& backend_;
  Screen screen_;
  ColourPair colour_{7, 0};
  // A character written in column 80 leaves the cursor at the end of that row;
  // the move to the next row waits for the next character.
  bool wrap_pending_ = false;
  bool caps_lock_ = false;
};

}  // namespace pacemark
