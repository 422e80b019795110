#include "practice/frame.h"

#include "console/console.h"
#include "console/pieces.h"
#include "practice/attempt_events.h"
#include "practice/part_files.h"
#include "practice/timer.h"

namespace pacemark::practice {
namespace {

// The footer rule with row 24 blanked; the cursor at 24, 16 in AccentText.
void start_footer_line(Console& console) {
  draw_footer_rule(console);
  blank_row(console, 24);
  console.locate(24, 16);
}

}  // namespace

void title_bar(TestProgram& t, int column) {
  const TestProfile& p = t.profile;
  std::string text = " ";
  text.append(p.test_title).append(": ").append(p.section_word);
  text += Console::number_text(t.state.cursor.section_number) + " ";
  draw_title_bar(t.console, column, text);
}

void clear_footer(TestProgram& t) {
  blank_row(t.console, 23);
  blank_row(t.console, 24);
}

namespace {

// The section's time is over: the run ends from whatever wait it was in.
[[noreturn]] void time_is_up(TestProgram& t) {
  Console& console = t.console;
  log_event(t, attempts::EventKind::time_up);
  console.clear_screen();
  console.locate(12, 30);
  console.set_colour(BlinkText);
  console.print("Time is up!");
  console.set_colour(AccentText);
  console.beep();
  console.beep();
  continue_footer(t);
  wait_key(t);
  end_test_run(t, attempts::Ending::time_up);
}

}  // namespace

void update_clock_row(TestProgram& t) {
  if (update_section_clock(t) == SectionTime::up) time_is_up(t);
}

KeyString next_key(TestProgram& t, ClockRow clock) {
  Console& console = t.console;
  if (clock == ClockRow::absent) return wait_for_key(console);
  for (;;) {
    // The clock row is drawn where it is; the prompt's cursor and colour stay.
    const Screen& shown = console.screen();
    const int row = shown.cursor_row;
    const int column = shown.cursor_column;
    const ColourPair colour = console.colour();
    update_clock_row(t);
    console.locate(row, column);
    console.set_colour(colour);
    KeyString key = console.poll_key(next_clock_change(t));
    if (!key.empty()) return key;
  }
}

std::optional<KeyString> wait_key(TestProgram& t, ClockRow clock) {
  KeyString key = next_key(t, clock);
  if (key != kEsc) return key;
  quit_prompt(t, clock);
  return std::nullopt;
}

void quit_prompt(TestProgram& t, ClockRow clock) {
  Console& console = t.console;
  // Esc is not the default answer here: it is refused like any other key.
  const bool quit = ask_yes_no(
      [&] {
        start_footer_line(console);
        print_yes_no_question(console, "Quit to main menu [Y/N]? ", DefaultAnswer::no);
      },
      [&] { return std::optional<KeyString>(next_key(t, clock)); }, DefaultAnswer::no,
      [&] { test_refusal_tone(t); });
  if (!quit) return;
  console.locate(24, 41);
  console.set_colour(InverseText);
  console.print(" Y ");
  console.set_colour(NormalText);
  // On the terminal while the answers are saved: the waiting screen that
  // follows would otherwise replace it before it is ever shown.
  console.present();
  save_answers(t);
  end_attempt(t, attempts::Ending::quit);
  show_waiting_screen(console, kTestWaitingPlace);
  t.control.hand_over(t.profile.menu_program);
}

void continue_footer(TestProgram& t) {
  Console& console = t.console;
  start_footer_line(console);
  console.print("Hit any key to continue ... ...");
  console.set_colour(NormalText);
}

void continue_and_wait(TestProgram& t, ClockRow clock) {
  do {
    continue_footer(t);
  } while (!wait_key(t, clock));
}

void end_test_run(TestProgram& t, attempts::Ending ending) {
  t.console.clear_screen();
  save_answers(t);
  end_attempt(t, ending);
  show_waiting_screen(t.console, kTestWaitingPlace);
  t.control.hand_over(t.profile.menu_program);
}

void test_refusal_tone(TestProgram& t) {
  refusal_tone(t.console, kTestRefusalHz);
}

}  // namespace pacemark::practice
