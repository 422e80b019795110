// The 80 x 25 screen model: the single source of truth for what the student
// sees. Backends only copy it out; program logic only writes into it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/colours.h"

namespace pacemark {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
  std::uint8_t code = ' ';  // code page 437
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  static Cell of(unsigned char code, ColourPair colours) {
    return {code, static_cast<std::uint8_t>(colours.fg), static_cast<std::uint8_t>(colours.bg)};
  }
  ColourPair colours() const { return {fg, bg}; }
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Whether a move of the cursor also hides it (Console::locate); a hidden
// cursor stays hidden.
enum class Cursor { as_it_was, hidden };

class Screen {
 public:
  // Rows and columns are 1-based, as everywhere in the suite.
  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  Cell& cell(int row, int column) { return cells_[index(row, column)]; }
  static bool inside(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
  }

  // The 80 codes of a row, as CP437 bytes.
  std::string row_codes(int row) const;
  // The row as UTF-8 through the glyph table, for reading in tests and notices.
  std::string row_text(int row) const;

  bool cursor_visible = true;
  int cursor_row = 1;
  int cursor_column = 1;

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
  }
  std::array<Cell, kRows * kColumns> cells_{};
};

}  // namespace pacemark
