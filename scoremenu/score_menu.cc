/*
 * Shows a menu of the two reports and turns one key into a hand-over to another program. The loop
 * ends through leave_for, and a refused key sounds a tone and leaves the screen as it was.
 */
#include "scoremenu/score_menu.h"

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "control/program_control.h"

namespace pacemark::scoremenu {
namespace {

void draw_menu(Console& console, std::string_view title) {
  console.set_colour(NormalText);
  console.clear_screen();
  draw_title_bar(console, 28, " Score Analysis: " + std::string(title) + " ");
  console.locate(5, 28);
  console.print_line("[A]   Verbal sections");
  console.locate(7, 28);
  console.print_line("[B]   Math sections");
  console.locate(9, 28);
  console.print_line("[Esc] Quit to main menu");
}

// The waiting screen has to come first, since nothing after hand_over runs. The key loop relies on
// this not returning: otherwise an accepted key would fall through to the tests below it.
[[noreturn]] void leave_for(Console& console, ProgramControl& control, std::string_view program) {
  show_waiting_screen(console, kTitleWaitingPlace);
  control.hand_over(program);
}

const HelpKey kScoreMenuKeys[] = {
    {"[A]", "The verbal report: sections 1 and 4"},
    {"[B]", "The math report: sections 2 and 5"},
    {"[Esc]", "Back to the main menu"},
};
const std::string_view kScoreMenuNotes[] = {
    "A report reads the answers of both parts of the test: your scaled",
    "score, the skill areas where you missed most, the questions missed.",
};
constexpr HelpPage kScoreMenuHelp{"the score analysis", kScoreMenuKeys, kScoreMenuNotes};

}  // namespace

void score_menu_main(Console& console, ProgramControl& control, const content::CatalogueTest& test) {
  console.start_up();
  draw_menu(console, test.title);
  for (;;) {
    // Whole key strings: F7 and F8 arrive as NUL + "A" and NUL + "B" and are
    // refused like every other extended key.
    KeyString key = wait_for_key(console, kScoreMenuHelp);
    // Index 0 of report_programs is the verbal report and index 1 the math report, the order of
    // the menu lines.
    if (key.is_letter('A')) leave_for(console, control, test.report_programs[0]);
    if (key.is_letter('B')) leave_for(console, control, test.report_programs[1]);
    if (key == kEsc) leave_for(console, control, test.reports[0]->main_menu_program);
    refusal_tone(console, kQuietRefusalHz);
  }
}

}  // namespace pacemark::scoremenu
