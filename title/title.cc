#include "title/title.h"

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "control/error_screen.h"
#include "title/title_texts.h"

namespace pacemark::title {
namespace {

void print_at(Console& console, const PlacedLine& line) {
  console.locate(line.row, line.column);
  console.print_line(line.text);
}

void draw_title_screen(Console& console) {
  const TitleTexts& t = kTitleTexts;
  console.clear_screen();
  console.set_colour(AccentText);
  console.locate(4, 19);
  console.print_line(t.product_line);
  console.set_colour(NormalText);
  print_at(console, t.owner_line);
  print_at(console, t.rights_line);
  for (const PlacedLine& line : t.permission_lines) print_at(console, line);
  // Credits take rows 17 to 20, one for each i.
  for (int i = 0; i < 4; ++i) print_at(console, {17 + i, 17, t.credit_lines[static_cast<std::size_t>(i)]});
  draw_footer_rule(console);
  console.locate(24, 23);
  console.print("[Esc] Quit         [" + EnterGlyph + "] Continue");
}

const HelpKey kTitleKeys[] = {
    {"[\x11\xC4\xD9]", "Continue to the main menu"},
    {"[Esc]", "Quit the study suite"},
};
constexpr HelpPage kTitleHelp{"the title screen", kTitleKeys};

}  // namespace

void title_main(Console& console, ProgramControl& control, const TitleEdition& edition) {
  control.install_error_screen(
      [&](const Failure& failure) { show_error_screen(console, control, failure.code); });
  console.start_up();
  draw_title_screen(console);
  for (;;) {
    KeyString key = wait_for_key(console, kTitleHelp);
    console.set_colour(NormalText);
    if (key == kEsc) {
      console.clear_screen();
      control.end_program();
    }
    if (key == kEnter) {
      show_waiting_screen(console, kTitleWaitingPlace);
      control.hand_over(edition.menu_program);
    }
    refusal_tone(console, kQuietRefusalHz);
  }
}

}  // namespace pacemark::title
