/*
 * Covers the screen with a list of keys and gives it back afterwards. show_help copies the screen
 * model and the colour before draw_page writes over the live ones, waits for one key, then lets
 * put_back merge the two. The kept rows come from the live screen, since next_key may update them
 * during the wait.
 */
#include "console/help.h"

#include <string>

#include "console/console.h"
#include "console/pieces.h"

namespace pacemark {
namespace {

constexpr int kKeyColumn = 6;
constexpr int kDoesColumn = 22;

void draw_page(Console& console, const HelpPage& page, int kept_rows) {
  draw_page_frame(console, " Help: " + std::string(page.screen) + " ", kept_rows,
                  "Press any key to return to the screen", 20);
  // Keys, the help line, a gap and the notes must end by row 22, as nothing here stops at the
  // footer rule: 20 rows when kept_rows is 0.
  int row = kept_rows + 3;
  const HelpKey help_key{"[F1] [?]",
                         page.clock_runs ? "This help; the section clock goes on meanwhile" : "This help"};
  auto print_key = [&](const HelpKey& key) {
    console.locate(row, kKeyColumn);
    console.set_colour(AccentText);
    console.print(key.key);
    console.locate(row, kDoesColumn);
    console.set_colour(NormalText);
    console.print(key.does);
    ++row;
  };
  for (const HelpKey& key : page.keys) print_key(key);
  print_key(help_key);
  if (!page.notes.empty()) ++row;
  console.set_colour(NormalText);
  for (std::string_view line : page.notes) {
    console.locate(row++, kKeyColumn);
    console.print(line);
  }
}

}  // namespace

SavedScreen save_screen(const Console& console) {
  return {console.screen(), console.colour()};
}

void put_back(Console& console, const SavedScreen& saved, int kept_rows) {
  Screen back = saved.screen;
  for (int r = 1; r <= kept_rows; ++r)
    for (int c = 1; c <= kColumns; ++c) back.cell(r, c) = console.screen().cell(r, c);
  console.restore(back, saved.colour);
}

void draw_page_frame(Console& console, std::string_view title, int kept_rows, std::string_view legend,
                     int legend_column) {
  console.set_colour(NormalText);
  for (int r = kept_rows + 1; r <= kRows; ++r) blank_row(console, r);
  // A title of 21 characters starts at (80 - 21) / 2 + 1 = column 30.
  console.locate(kept_rows + 1, (kColumns - static_cast<int>(title.size())) / 2 + 1, Cursor::hidden);
  console.set_colour(InverseText);
  console.print(title);
  // Leaves AccentText set, which the legend below relies on.
  draw_footer_rule(console);
  console.locate(24, legend_column);
  console.print(legend);
  console.set_colour(NormalText);
}

bool is_help_key(const KeyString& key) {
  // F1 is NUL plus code 59, so a typed ';', also 59, does not match.
  return key == Key::F1 || key == '?';
}

void show_help(Console& console, const HelpPage& page, int kept_rows,
               const std::function<KeyString()>& next_key) {
  const SavedScreen saved = save_screen(console);
  draw_page(console, page, kept_rows);
  // Whatever comes back closes the page, even an empty key string.
  next_key();
  put_back(console, saved, kept_rows);
}

void show_help(Console& console, const HelpPage& page) {
  show_help(console, page, 0, [&] { return wait_for_key(console); });
}

// The key that closes the page is used up; the loop then waits for another.
KeyString wait_for_key(Console& console, const HelpPage& help) {
  for (;;) {
    KeyString key = wait_for_key(console);
    if (!is_help_key(key)) return key;
    show_help(console, help);
  }
}

}  // namespace pacemark
