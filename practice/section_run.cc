#include "practice/section_run.h"

#include "console/console.h"
#include "console/pieces.h"
#include "practice/attempt_events.h"
#include "practice/directions.h"
#include "practice/display.h"
#include "practice/frame.h"
#include "practice/part_files.h"
#include "practice/question_cycle.h"
#include "practice/question_keys.h"
#include "practice/question_map.h"
#include "practice/question_screen.h"
#include "practice/timer.h"

namespace pacemark::practice {

namespace {

// One pass through the section; true when it ended through the Up arrow.
bool run_pass(TestProgram& t) {
  TestState& s = t.state;
  s.unchanged = true;
  const int last = s.cursor.last_question;
  bool left = false;
  for (s.current_question = s.cursor.first_question; s.current_question <= last; ++s.current_question) {
    left = take_question(t) == CycleEnd::leave;
    s.try_count = 0;
  }
  return left;
}

const HelpKey kEndKeys[] = {
    {"[Y]", "Leave the section; its answers stand"},
    {"[N] [\x11\xC4\xD9]", "Back to its first question, to go through it again"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
constexpr HelpPage kEndHelp{"the end of the section", kEndKeys};

const HelpKey kNextKeys[] = {
    {"[Y] [\x11\xC4\xD9]", "On to the next section and its clock"},
    {"[N]", "End the test here: back to the main menu"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
constexpr HelpPage kNextHelp{"the next section", kNextKeys};

// True when the student leaves the section.
bool show_end_of_section(TestProgram& t) {
  Console& console = t.console;
  console.clear_screen();
  title_bar(t, 25);
  console.locate(10, 25);
  console.set_colour(NormalText);
  console.print("End of " + std::string(t.profile.section_word));
  console.print_number(t.state.cursor.section_number);
  // What the student leaves behind: a passed or unanswered question can
  // still be reached with another pass.
  console.locate(12, 25);
  print_section_counts(t);
  draw_footer_rule(console);
  return ask_section_question(t, "Leave this section [Y/N]? ", DefaultAnswer::no, ClockRow::absent,
                              &kEndHelp);
}

}  // namespace

CycleEnd take_question(TestProgram& t) {
  TestState& s = t.state;
  int q = s.current_question;
  start_section_clock(t);
  for (;;) {
    note_setup_start(t);
    show_directions(t, q);
    s.answered = false;
    // A block is read at its first question and after every jump; walking on
    // inside a block, and a retry, use the texts already in memory.
    if (s.try_count == 0 && (!s.block_loaded || block_position(q) == 1)) read_block(t, q);
    draw_question_screen(t);
    exclude_setup_time(t);
    log_event(t, attempts::EventKind::enter, q);
    CycleEnd end = question_cycle(t);
    log_event(t, attempts::EventKind::leave, q);
    if (end != CycleEnd::retry) return end;
  }
}

void run_sections(TestProgram& t) {
  TestState& s = t.state;
  for (;;) {
    const bool leave = run_pass(t) || show_end_of_section(t);
    if (!leave) continue;
    log_event(t, attempts::EventKind::section_end);
    s.cursor.section_number += 1;
    s.cursor.first_question = s.cursor.last_question + 1;
    s.cursor.last_question = t.profile.total_questions;
    s.clock_started = false;
    const bool go_on = s.cursor.section_number == t.profile.second_section_number() &&
                       ask_section_question(t, "Go to next section [Y/N]? ", DefaultAnswer::yes,
                                            ClockRow::absent, &kNextHelp);
    if (!go_on) end_test_run(t, attempts::Ending::finished);
  }
}

}  // namespace pacemark::practice
