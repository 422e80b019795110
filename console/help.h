// The help page every screen of the suite offers on F1 and "?": what the
// keys of that screen do, in the suite's look (a title bar, the keys in the
// accent colour, a key legend on row 24), until any key puts the screen back
// exactly as it was.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "console/console_fwd.h"
#include "console/key_string.h"
#include "console/screen.h"

namespace pacemark {

// One line of a help page: the key as the screen's legend names it, and
// what it does there (at most 56 characters). F1 itself is not one of them:
// every page lists it last.
struct HelpKey {
  std::string_view key;
  std::string_view does;
};

struct HelpPage {
  // Says which screen this is, as in "Help: the main menu".
  std::string_view screen;
  std::span<const HelpKey> keys;
  // Lines below the keys (at most 72 characters each).
  std::span<const std::string_view> notes = {};
  // The section clock runs on above the page; its last key line, the one
  // every page ends with, says so.
  bool clock_runs = false;
};

// A screen put aside while a page (a help page, a map) covers it.
struct SavedScreen {
  Screen screen;
  ColourPair colour;
};
SavedScreen save_screen(const Console& console);
// Puts the screen back, cursor and colour too, all but its first kept_rows
// rows, which stay as the program has kept them meanwhile.
void put_back(Console& console, const SavedScreen& saved, int kept_rows);
// The frame of such a page below the kept rows: the rows blanked, `title`
// centred in InverseText on the first of them, the footer rule, and the
// legend on row 24 at column `legend_column` in AccentText; the cursor
// hidden, NormalText set.
void draw_page_frame(Console& console, std::string_view title, int kept_rows, std::string_view legend,
                     int legend_column);

// F1, and "?" in either case of Caps Lock.
bool is_help_key(const KeyString& key);

// Shows the page until a key comes from `next_key`, then puts back the
// screen, its cursor and the colour as they were. The first `kept_rows` rows
// are not covered: what the program keeps current there (the question
// screen's clock row) stays as it is by then.
void show_help(Console& console, const HelpPage& page, int kept_rows,
               const std::function<KeyString()>& next_key);
// The page over the whole screen, waiting for a key without a clock.
void show_help(Console& console, const HelpPage& page);

// Waits for a key as wait_for_key does; F1 and "?" show the page and wait on.
KeyString wait_for_key(Console& console, const HelpPage& help);

}  // namespace pacemark
