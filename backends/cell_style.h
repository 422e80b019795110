// How a cell's PC colours look on the terminal at hand: the palette, bold,
// reverse and blink rules as one pure choice, so that they are testable
// without a terminal. The terminal backend turns the result into curses
// attributes and colour pairs.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colours.h"

namespace pacemark {

// What the terminal can show, as the terminal backend finds it at start-up.
struct TerminalAbilities {
  bool colour = false;        // it has colours at all
  bool many_colours = false;  // 16 or more: bright colours need no bold
  bool hard_blink = false;    // it can blink text itself
};

struct CellStyle {
  // Colour numbers in the terminal's ANSI order (red, green, yellow, blue,
  // ...; 8 and up the bright ones), or -1 on a terminal without colours.
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;  // the terminal blinks the text
  // Soft blink in its off phase: the cell shows a space in its colours.
  bool blanked = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The style of a cell in these colours (a foreground of 16 or more blinks).
// blink_on is the phase of the soft blink the backend keeps for a terminal
// that cannot blink; a terminal that can ignores it.
CellStyle cell_style(ColourPair colours, const TerminalAbilities& terminal, bool blink_on);

// The no-colour convention: NO_COLOR set and not empty (its value is
// NO_COLOR's, or nullptr when unset) turns colours off, and the suite then
// uses the monochrome attributes above as on a terminal without colours.
constexpr bool colour_refused(const char* no_color) {
  return no_color != nullptr && no_color[0] != '\0';
}

// What a terminal whose locale is not UTF-8 can show beyond ASCII.
struct NarrowTerminal {
  // The locale's own character set has this character (Latin-1 has the
  // square and the degree sign).
  bool (*encodes)(char32_t) = nullptr;
  // The keys of the terminal's alternate character set (terminfo acsc, the
  // even places): "{" pi, "f" degree, "g" plus-minus, "y" and "z" less and
  // greater or equal, "~" bullet.
  std::string_view alternate_keys;
};

struct Glyph {
  char32_t ch = ' ';
  bool alternate_set = false;  // ch is a key of the alternate character set
};

// How a CP437 code is drawn where the locale is not UTF-8. The math symbols
// must not read as arithmetic ("a2 + b2 = c2"), and a cell holds one
// character: the locale's own character first, then the alternate character
// set, and in plain ASCII a sign with no arithmetic meaning of its own
// (square "^", root "\\", pi "#", degree "'"), as the User's Manual says.
// Every other code is console's ASCII stand-in.
Glyph narrow_glyph(std::uint8_t code, const NarrowTerminal& terminal);

}  // namespace pacemark
