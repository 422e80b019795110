// The bytes that bring a terminal from the picture it shows to the screen
// model: only the cells that look different (a blank only by its
// background), each change of colours and attributes in one sequence, a
// reset only when an attribute goes away, no colour change before a blank
// whose background is right, a run of blanks as one erase where erasing
// shows their background, and short ways over what stays (a relative move,
// or the few cells in between written again). Knows the terminal only through the sequences handed to it,
// so tests read the bytes without a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backends/cell_style.h"
#include "console/screen.h"

namespace pacemark {

// The terminal's own sequences, as its terminfo entry gives them. A missing
// capability is an empty string or an empty function.
struct TerminalCodes {
  std::function<std::string(int row, int column)> move_to;  // 0-based, absolute
  std::function<std::string(int count)> move_right;         // on the same row
  std::string reset;                                        // every attribute off
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  std::string bold;
  std::string reverse;
  std::string blink;
  std::string clear;  // the whole screen blank, the cursor at the top left
  // Blanks from the cursor to the end of its row, and count blanks from the
  // cursor on, the cursor staying where it is; in the background set where
  // erasing takes the colours set (back_colour_erase), else in the
  // terminal's own.
  std::string erase_to_end;
  std::function<std::string(int count)> erase_count;
  std::string alert;  // the bell: heard (or seen), and changes nothing on the screen
  // Erasing fills with the colours set (else with the terminal's own).
  bool back_colour_erase = false;
  bool utf8 = false;
  // Where the locale is not UTF-8, the bytes that show a CP437 code (empty:
  // console's ASCII stand-in for every code).
  std::function<std::string(std::uint8_t code)> narrow_glyph;
  // The cell at the bottom right can be written without scrolling the screen.
  bool last_cell_safe = false;
};

class ScreenWriter {
 public:
  ScreenWriter(TerminalCodes codes, TerminalAbilities abilities);

  // The bytes that make the terminal show the screen, given the phase of the
  // soft blink. Empty when nothing looks different.
  std::string draw(const Screen& screen, bool blink_on);
  // The terminal no longer shows what was drawn (a resize, a notice, a
  // repaint by someone else): the next draw draws every cell, and sets the
  // pen and the cursor first, for they are not known either.
  void forget();
  // The bytes of the bell, which leave the picture, the pen and the cursor
  // as they were.
  std::string alert() const { return codes_.alert; }
  // A text at the top left of a cleared screen in the terminal's plain
  // colours (the notice of a window too small); the picture is forgotten.
  std::string notice(std::string_view text);
  // The last draw shows text that blinks without the terminal's help.
  bool soft_blink_shown() const { return soft_blink_shown_; }

 private:
  struct Look {
    std::uint8_t code = ' ';
    CellStyle style;
    // What the cell shows: a blank only its background (its foreground,
    // bold and blink cannot be seen); reversed, its foreground.
    bool looks_like(const Look& other) const;
  };
  Look look_of(const Cell& cell, bool blink_on) const;
  // The sequence that changes the pen to the style.
  void set_pen(std::string& out, const CellStyle& style);
  // The pen a blank of this look is written with: the pen as it is where
  // its background is right already.
  CellStyle blank_pen(const CellStyle& style) const;
  // Writes the changed blanks from the column on with one erase where that
  // is shorter and the erase shows their background; the columns done (0:
  // none).
  int erase(std::string& out, int row, int column, const std::array<Look, kColumns>& target);
  // Moves the cursor to the cell, by the shortest way the terminal offers.
  void go_to(std::string& out, int row, int column, const std::array<Look, kColumns>& row_looks);
  void put(std::string& out, int row, int column, const Look& look);

  TerminalCodes codes_;
  TerminalAbilities abilities_;
  std::array<std::string, 256> glyphs_;
  std::array<std::array<Look, kColumns>, kRows> picture_{};
  bool picture_known_ = false;
  CellStyle pen_;
  bool pen_known_ = false;
  int cursor_row_ = 0;  // 1-based; 0: unknown (after the last column of a row, say)
  int cursor_column_ = 0;
  bool soft_blink_shown_ = false;
};

// The parameters of a Select Graphic Rendition sequence (ESC [ ... m) in
// `sequence`, or none when it is something else.
std::optional<std::string> sgr_parameters(std::string_view sequence);

}  // namespace pacemark
