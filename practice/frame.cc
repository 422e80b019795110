#include "practice/frame.h"

#include "console/pieces.h"
#include "practice/attempt_events.h"
#include "practice/error_screen.h"
#include "practice/files.h"
#include "practice/menus.h"
#include "practice/timer.h"

namespace pacemark::practice {
namespace {

// The terminal went away: keep the answers as a confirmed quit would. The
// error screen cannot be shown any more, so a failed save leaves the old
// file as it was (the write is atomic) and nothing else happens.
void save_before_leaving(TestProgram& t) {
  t.control.install_error_screen({});
  try {
    save_answers(t);
  } catch (const Failure&) {
  }
  end_attempt(t, attempts::Ending::window_closed);
}

// The footer rule with row 24 blanked; the cursor at 24, 16 in AccentText.
void start_footer_line(Console& console) {
  draw_footer_rule(console);
  blank_row(console, 24);
  console.locate(24, 16);
}

// Another window has this part open and saves its answers: this one says
// so and goes back to the main menu without reading or writing the file.
[[noreturn]] void part_open_elsewhere(TestProgram& t) {
  Console& console = t.console;
  const TestProfile& p = t.profile;
  const std::string part = std::string(p.test_title) + ", part " + std::string(1, p.test_id.back());
  const std::string explanation[] = {"Its answers are safe there. Finish the test or quit it in",
                                     "that window, then choose this part again here."};
  console.set_colour(NormalText);
  console.clear_screen();
  title_bar(t, kTestMenuColumn);
  console.set_colour(AccentText);
  print_centred(console, 10, part + " is open in another window.");
  console.set_colour(NormalText);
  print_centred(console, 13, explanation[0]);
  print_centred(console, 14, explanation[1]);
  continue_footer(t);
  wait_for_key(console);
  show_waiting_screen(console, kTestWaitingPlace);
  t.control.hand_over(p.menu_program);
}

}  // namespace

void test_main(Console& console, ProgramControl& control, const TestProfile& profile) {
  test_main(console, control, profile, attempts::no_log());
}

void test_main(Console& console, ProgramControl& control, const TestProfile& profile,
               attempts::AttemptLog& log) {
  TestProgram t{console, control, profile, {}, log};
  // The error screen refers to t; it must not outlive it.
  struct Disarm {
    ProgramControl& control;
    ~Disarm() { control.install_error_screen({}); }
  } disarm{control};
  try {
    console.start_up();
    console.set_colour(NormalText);
    control.install_error_screen([&t](FailureCode code) { test_error_screen(t, code); });
    t.state.cursor = first_section_cursor(profile);
    // One window at a time takes a part, or the last to save would undo the
    // answers of the other.
    if (!control.hold_lock(profile.answer_file)) part_open_elsewhere(t);
    test_menu(t);
  } catch (const ProgramInterrupted&) {
    save_before_leaving(t);
    throw;
  }
}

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

KeyString next_key(TestProgram& t, ClockRow clock) {
  Console& console = t.console;
  if (clock == ClockRow::absent) return wait_for_key(console);
  for (;;) {
    // The clock row is drawn where it is; the prompt's cursor and colour stay.
    const Screen& shown = console.screen();
    const int row = shown.cursor_row;
    const int column = shown.cursor_column;
    const ColourPair colour = console.colour();
    update_section_clock(t);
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
        print_yes_no_question(console, "Quit to main menu [Y/N]? ", false);
      },
      [&] { return std::optional<KeyString>(next_key(t, clock)); }, false, [&] { test_refusal_tone(t); });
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
