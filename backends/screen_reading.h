// The screen model read out as lines of text, for a screen reader or a
// braille display, which read a terminal's new lines: a new screen from top
// to bottom, and after a key only what changed, with the sentences the
// program announced first. Pure: the reading backend writes the lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace pacemark {

// A row as it reads: glyphs as words where they stand for keys ("[Enter]",
// "[Left]"), rules and bars left out, runs of blanks shortened, trimmed.
std::string reading_of_row(const Screen& screen, int row);

class ScreenReading {
 public:
  void announce(std::string_view sentence) { sentences_.emplace_back(sentence); }
  // The lines that say what is new since the last screen read; none when
  // nothing a student would read has changed (a clock's seconds, the pace
  // marker's steps).
  std::vector<std::string> read(const Screen& screen);
  // The next screen is read whole (after a notice covered the last one).
  void forget() { last_.reset(); }

 private:
  std::optional<Screen> last_;
  std::vector<std::string> sentences_;
};

}  // namespace pacemark
