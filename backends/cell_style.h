// How a cell's PC colours look on the terminal at hand: the palette, bold,
// reverse and blink rules as one pure choice, so that they are testable
// without a terminal. The terminal backend turns the result into curses
// attributes and colour pairs.
#pragma once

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

}  // namespace pacemark
