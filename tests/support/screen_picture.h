// What a screen should show, written as texts at places, and a cell-for-cell
// comparison with what the program drew.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/screen.h"

namespace pacemark::testing {

class ScreenPicture {
 public:
  // Every cell not placed is a blank in these colours.
  explicit ScreenPicture(ColourPair blank = NormalText) {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c)
        screen_.cell(r, c) =
            Cell{' ', static_cast<std::uint8_t>(blank.fg), static_cast<std::uint8_t>(blank.bg)};
  }

  // CP437 text from row, column on.
  ScreenPicture& at(int row, int column, std::string_view text, ColourPair colours = NormalText) {
    for (char ch : text) {
      screen_.cell(row, column++) = Cell{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(colours.fg),
                                         static_cast<std::uint8_t>(colours.bg)};
    }
    return *this;
  }

  const Screen& screen() const { return screen_; }

 private:
  Screen screen_;
};

// Characters and colours of rows first..last; names the rows that differ.
inline ::testing::AssertionResult same_cells(const Screen& actual, const ScreenPicture& expected,
                                             int first = 1, int last = kRows) {
  std::string report;
  for (int r = first; r <= last; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& want = expected.screen().cell(r, c);
      const Cell& got = actual.cell(r, c);
      if (want == got) continue;
      report += "\nrow " + std::to_string(r) + ", column " + std::to_string(c) + ": expected '" +
                std::string(1, static_cast<char>(want.code)) + "' " + std::to_string(want.fg) + " on " +
                std::to_string(want.bg) + ", got '" + std::string(1, static_cast<char>(got.code)) + "' " +
                std::to_string(got.fg) + " on " + std::to_string(got.bg) + "\n  expected |" +
                expected.screen().row_text(r) + "|\n  got      |" + actual.row_text(r) + "|";
      break;
    }
  }
  if (report.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << report;
}

}  // namespace pacemark::testing
