// The help page that F1 and "?" show on every screen of the suite, checked
// the same way for each: its look, and that any key gives the screen back
// exactly as it was.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/harness.h"

namespace pacemark::testing {

// The page over rows kept_rows + 1 to 25: the title bar " Help: <screen> "
// centred in InverseText, the first key in AccentText at column 6 two rows
// below it, what it does in NormalText at column 22, the footer rule and the
// legend on row 24; the cursor hidden.
inline void expect_help_page(const HeadlessRun& run, std::string_view screen, int kept_rows = 0) {
  const int title_row = kept_rows + 1;
  const std::string title = " Help: " + std::string(screen) + " ";
  const int column = (80 - static_cast<int>(title.size())) / 2 + 1;
  EXPECT_EQ(run.text_at(title_row, column, static_cast<int>(title.size())), title);
  for (int c = column; c < column + static_cast<int>(title.size()); ++c)
    EXPECT_EQ(run.colour(title_row, c), InverseText) << "column " << c;
  EXPECT_EQ(run.colour(title_row, column - 1).bg, 0);
  EXPECT_TRUE(run.rows_blank(title_row + 1, title_row + 1));
  EXPECT_EQ(run.text_at(title_row + 2, 6, 1), "[");
  EXPECT_EQ(run.colour(title_row + 2, 6), AccentText);
  EXPECT_EQ(run.colour(title_row + 2, 22), NormalText);
  EXPECT_EQ(run.console.screen().row_codes(23), std::string(80, '\xC4'));
  EXPECT_EQ(run.colour(23, 1), AccentText);
  EXPECT_EQ(run.trimmed_row(24), std::string(19, ' ') + "Press any key to return to the screen");
  EXPECT_EQ(run.colour(24, 20), AccentText);
  EXPECT_FALSE(run.console.screen().cursor_visible);
}

// Shared, so that a run of a fixture derived from HeadlessRun is deleted as
// what it is.
using RunWith = std::function<std::shared_ptr<HeadlessRun>(std::string_view keys)>;

// From the keys that reach a screen: F1 and "?" show its help page, and a
// key then gives back the screen, cursor and all, with no sound; the key
// that returns does nothing else. A page under kept rows starts below them.
inline void expect_help_round_trip(const RunWith& run_with, std::string_view to_screen,
                                   std::string_view screen, std::string_view return_key = "x",
                                   int kept_rows = 0) {
  const std::shared_ptr<HeadlessRun> before = run_with(to_screen);
  ASSERT_TRUE(before->script_ended());
  for (std::string_view help_key : {"<F1>", "?"}) {
    SCOPED_TRACE(help_key);
    const std::shared_ptr<HeadlessRun> shown = run_with(std::string(to_screen) + std::string(help_key));
    ASSERT_TRUE(shown->script_ended());
    expect_help_page(*shown, screen, kept_rows);
    EXPECT_EQ(shown->backend.sounds().size(), before->backend.sounds().size());
    const std::shared_ptr<HeadlessRun> back =
        run_with(std::string(to_screen) + std::string(help_key) + std::string(return_key));
    ASSERT_TRUE(back->script_ended());
    EXPECT_EQ(back->console.screen(), before->console.screen());
    EXPECT_EQ(back->console.colour(), before->console.colour());
    EXPECT_EQ(back->backend.sounds().size(), before->backend.sounds().size());
    EXPECT_TRUE(back->backend.started().empty());
  }
}

}  // namespace pacemark::testing
