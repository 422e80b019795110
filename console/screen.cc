/*
 * Reads a screen row out as a string: row_codes gives one byte per column, row_text UTF-8, where a
 * glyph may take several.
 */
#include "console/screen.h"

#include "console/cp437.h"

namespace pacemark {

std::string Screen::row_codes(int row) const {
  std::string out;
  for (int c = 1; c <= kColumns; ++c) out += static_cast<char>(cell(row, c).code);
  return out;
}

std::string Screen::row_text(int row) const {
  std::string out;
  for (int c = 1; c <= kColumns; ++c) out += utf8_encode(cp437_to_unicode(cell(row, c).code));
  return out;
}

}  // namespace pacemark
