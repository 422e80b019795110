// The frame of the test program: start-up and the routines every screen of
// the program shares.
#pragma once

#include <optional>

#include "console/key_string.h"
#include "practice/test_state.h"

namespace pacemark::practice {

// Where the test menu has its title bar and texts.
inline constexpr int kTestMenuColumn = 25;

// At row 1, column c: " Test One: Section n " in InverseText, then NormalText.
void title_bar(TestProgram& t, int column);
// Rows 23 and 24 become empty.
void clear_footer(TestProgram& t);
// Whether a wait has the question screen's clock row to keep current: on the
// question screen the minutes, the time of day and the time-up go on through
// every prompt; the other screens have no clock.
enum class ClockRow { absent, running };
// The clock row of the question screen brought up to date after a poll;
// when a timed section's time is up, the time-up screen ends the run.
void update_clock_row(TestProgram& t);
// Waits for a key (no Caps Lock forcing); with the clock running it also
// keeps row 2 current, the cursor and colour left where the prompt put them.
KeyString next_key(TestProgram& t, ClockRow clock);
// Waits for a key as next_key does. Esc runs quit_prompt; when the student
// stays, the result is empty, and the caller draws its prompt again.
std::optional<KeyString> wait_key(TestProgram& t, ClockRow clock = ClockRow::absent);
// "Quit to main menu [Y/N]? ": yes saves the answers and hands over to the
// main menu (never returns); no or Enter returns.
void quit_prompt(TestProgram& t, ClockRow clock = ClockRow::absent);
// Footer rule and "Hit any key to continue ... ..." at 24, 16.
void continue_footer(TestProgram& t);
// "Hit any key to continue ... ..." and a key; again after a declined quit.
void continue_and_wait(TestProgram& t, ClockRow clock = ClockRow::absent);
// Saves the answers, ends the attempt as `ending` says and hands over to the
// main menu.
[[noreturn]] void end_test_run(TestProgram& t, attempts::Ending ending);
// 200 Hz for 0.2 ticks.
void test_refusal_tone(TestProgram& t);

}  // namespace pacemark::practice
