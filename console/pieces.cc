/*
 * Draws small pieces of screen and turns key polls into answers. Nothing is stored here: position
 * and colour live in the Console, so what one call leaves set is what the next prints with.
 * Several helpers end by setting NormalText, but draw_footer_rule leaves AccentText, and blank_row
 * and print_centred use the current colour.
 */
#include "console/pieces.h"

#include <algorithm>

#include "console/console.h"

namespace pacemark {

void draw_footer_rule(Console& console) {
  console.set_colour(AccentText);
  console.locate(23, 1);
  // Filling column 80 leaves the cursor at the end of row 23, so locate before printing more.
  console.print(Console::repeat_char(80, 196));
}

void blank_row(Console& console, int row) {
  console.locate(row, 1);
  console.print(std::string(kColumns, ' '));
}

void show_waiting_screen(Console& console, WaitingScreenPlace place) {
  console.set_colour(NormalText);
  console.clear_screen();
  console.locate(place.row, place.column, place.cursor);
  console.print_line("One moment, please ... ...");
}

void wait_any_key(Console& console) {
  for (;;) {
    console.locate(24, 12);
    console.print(" Hit any key to continue ... ...");
    // A resize can end the poll without a key; the prompt is then printed again.
    if (!console.poll_key().empty()) return;
  }
}

void refusal_tone(Console& console, int frequency) {
  // 0.2 ticks at 18.2 a second is about 11 ms.
  console.play_tone(frequency, kRefusalTicks);
}

void print_centred(Console& console, int row, std::string_view text) {
  // Text over 80 characters is cut, which keeps the start column at 1 or more; 5 characters start
  // at 75 / 2 + 1 = 38.
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), kColumns));
  console.locate(row, (kColumns - length) / 2 + 1);
  console.print(text.substr(0, static_cast<std::size_t>(length)));
}

void print_at(Console& console, int row, int column, std::string_view text, ColourPair colour) {
  console.locate(row, column);
  console.set_colour(colour);
  console.print(text);
  console.set_colour(NormalText);
}

void draw_title_bar(Console& console, int column, std::string_view text) {
  console.locate(1, column);
  console.set_colour(InverseText);
  console.print(text);
  console.set_colour(NormalText);
}

void print_yes_no_question(Console& console, std::string_view question, DefaultAnswer default_answer) {
  console.set_colour(AccentText);
  console.print(question);
  console.set_colour(InverseText);
  console.print(default_answer == DefaultAnswer::yes ? " Y " : " N ");
  console.set_colour(NormalText);
}

YesNo classify_yes_no(const KeyString& key, DefaultAnswer default_answer) {
  if (key.is_letter('Y')) return YesNo::yes;
  if (key.is_letter('N')) return YesNo::no;
  if (key == kEnter) return default_answer == DefaultAnswer::yes ? YesNo::yes : YesNo::no;
  return YesNo::refused;
}

bool ask_yes_no(const std::function<void()>& draw, const std::function<std::optional<KeyString>()>& next_key,
                DefaultAnswer default_answer, const std::function<void()>& refuse) {
  for (;;) {
    draw();
    const std::optional<KeyString> key = next_key();
    // Only a missing key skips the refusal; an empty KeyString inside the optional is classified
    // as refused.
    if (!key) continue;
    switch (classify_yes_no(*key, default_answer)) {
      case YesNo::yes: return true;
      case YesNo::no: return false;
      case YesNo::refused: refuse(); break;
    }
  }
}

KeyString wait_for_key(Console& console) {
  for (;;) {
    KeyString key = console.poll_key();
    // Callers such as show_help can count on a key that is not empty.
    if (!key.empty()) return key;
  }
}

}  // namespace pacemark
