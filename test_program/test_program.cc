#include "test_program/test_program.h"

#include "console/console.h"
#include "console/pieces.h"
#include "practice/attempt_events.h"
#include "practice/error_screen.h"
#include "practice/frame.h"
#include "practice/part_files.h"
#include "test_program/menus.h"

namespace pacemark::test_program {
namespace {

using content::TestProfile;
using practice::first_section_cursor;
using practice::kTestMenuColumn;
using practice::TestProgram;

// The terminal went away: keep the answers as a confirmed quit would. The
// error screen cannot be shown any more, so a failed save leaves the old
// file as it was (the write is atomic) and nothing else happens.
void save_before_leaving(TestProgram& t) {
  t.control.install_error_screen({});
  try {
    save_answers(t);
  } catch (const Failure& failure) {
    // No screen is left to show it on: said once the terminal is back.
    t.control.tell_at_end(t.control.name() + ": " + describe(failure) +
                          "; the file keeps the answers of its last save.");
  }
  end_attempt(t, attempts::Ending::window_closed);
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
    control.install_error_screen([&t](const Failure& failure) { test_error_screen(t, failure); });
    t.state.cursor = first_section_cursor(profile);
    t.state.time_factor =
        content::parse_timing(control.read_file_if_there(content::kTimingFile).value_or(""));
    // One window at a time takes a part, or the last to save would undo the
    // answers of the other.
    if (!control.hold_lock(profile.answer_file)) part_open_elsewhere(t);
    test_menu(t);
  } catch (const ProgramInterrupted&) {
    save_before_leaving(t);
    throw;
  }
}

}  // namespace pacemark::test_program
