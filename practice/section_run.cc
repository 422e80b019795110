// The section run: each question's set-up, the walk through a section in one
// or more passes, the end-of-section screen and the move into the second
// section, until the run ends.
#include "practice/section_run.h"
#include "console/pieces.h"
#include "practice/display.h"
#include "practice/frame.h"
#include "practice/question_keys.h"
#include "practice/timer.h"

namespace pacemark::practice {
namespace {

void draw_question_screen(TestProgram& t) {
  t.console.clear_screen();
  title_bar(t, 55);
  show_question_label(t);
  show_question(t, false);
}

// Set-up of the current question and its cycle, repeated for every retry.
CycleEnd take_question(TestProgram& t) {
  TestState& s = t.state;
  int q = s.current_question;
  start_section_clock(t);
  for (;;) {
    note_setup_start(t);
    show_directions(t, q);
    s.answered_flag = 0;
    // A block is read at its first question and after every jump; walking on
    // inside a block, and a retry, use the texts already in memory.
    if (s.try_count == 0 && (s.block_loaded == 0 || block_position(q) == 1)) read_block(t, q);
    draw_question_screen(t);
    exclude_setup_time(t);
    CycleEnd end = question_cycle(t);
    if (end != CycleEnd::retry) return end;
  }
}

// One pass through the section; true when it ended through the Up arrow.
bool run_pass(TestProgram& t) {
  TestState& s = t.state;
  s.unchanged_flag = 1;
  const int last = s.cursor.last_question;
  bool left = false;
  for (s.current_question = s.cursor.first_question; s.current_question <= last; ++s.current_question) {
    left = take_question(t) == CycleEnd::leave;
    s.try_count = 0;
  }
  return left;
}

void show_end_of_section(TestProgram& t) {
  Console& console = t.console;
  console.clear_screen();
  title_bar(t, 25);
  console.locate(10, 25);
  console.set_colour(NormalText);
  console.print("End of " + std::string(t.profile.section_word));
  console.print_number(t.state.cursor.section_number);
  draw_footer_rule(console);
  ask_leave_section(t);
}

}  // namespace

void run_sections(TestProgram& t) {
  TestState& s = t.state;
  for (;;) {
    bool left_early = run_pass(t);
    if (!left_early) show_end_of_section(t);
    if (s.leave_section == 0) continue;
    s.cursor.section_number += 1;
    s.cursor.first_question = s.cursor.last_question + 1;
    s.cursor.last_question = t.profile.total_questions;
    s.clock_started = 0;
    s.go_next_section = 0;
    if (s.cursor.section_number == t.profile.second_section_number())
      s.go_next_section = ask_section_question(t, "Go to next section [Y/N]? ", true);
    if (s.go_next_section != 1) end_test_run(t);
  }
}

}  // namespace pacemark::practice
