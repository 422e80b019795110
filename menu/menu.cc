#include "menu/menu.h"

#include "console/pieces.h"
#include "title/title.h"

namespace pacemark::menu {
namespace {

struct Choice {
  std::string_view key;
  std::string_view text;
  std::string_view program;
};

constexpr Choice kChoices[] = {
    {"A", "[A]   Test One, part A (sections 1 and 2)", "QVT5A"},
    {"B", "[B]   Test One, part B (sections 4 and 5)", "QVT5B"},
    {"C", "[C]   Score analysis", "SKORE5"},
};

void draw_menu(Console& console, const MenuEdition& edition) {
  console.set_colour(NormalText);
  console.clear_screen();
  draw_title_bar(console, edition.title_column, edition.title_text);
  int row = 5;
  for (const Choice& choice : kChoices) {
    console.locate(row, 20);
    console.print(choice.text);
    row += 2;
  }
  console.locate(row, 20);
  console.print("[Esc] Quit");
  draw_footer_rule(console);
  console.locate(24, 20);
  console.print("Press the letter of your choice   [Esc] Quit");
  console.set_colour(NormalText);
}

}  // namespace

void menu_main(Console& console, ProgramControl& control, const MenuEdition& edition) {
  control.install_error_screen([&](int code) { title::title_error_screen(console, control, code); });
  console.start_up();
  draw_menu(console, edition);
  for (;;) {
    KeyString key = wait_for_key(console);
    if (key == "\x1b") {
      console.set_colour(NormalText);
      console.clear_screen();
      control.end_program();
    }
    for (const Choice& choice : kChoices) {
      std::string lower(1, static_cast<char>(choice.key[0] + 32));
      if (key == choice.key || key == lower) {
        show_waiting_screen(console, kTitleWaitingPlace);
        control.hand_over(choice.program);
      }
    }
    refusal_tone(console, kQuietRefusalHz);
  }
}

}  // namespace pacemark::menu
