// The help page every screen of the suite offers on F1 and "?": what the
// keys of that screen do, in the suite's look (a title bar, the keys in the
// accent colour, a key legend on row 24), until any key puts the screen back
// exactly as it was.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "console/console.h"

namespace pacemark {

// One line of a help page: the key as the screen's legend names it, and
// what it does there (at most 56 characters).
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
};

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
