// The frame of the test program: start-up, the two menus, the routines every
// screen of the program shares, and its files.
#pragma once

#include "console/key_string.h"
#include "practice/test_state.h"

namespace pacemark::practice {

// The program's main routine, for either build.
void test_main(Console& console, ProgramControl& control, const TestProfile& profile);

// At row 1, column c: " Test One: Section n " in InverseText, then NormalText.
void title_bar(TestProgram& t, int column);
// Rows 23 and 24 become empty.
void clear_footer(TestProgram& t);
// Waits for a key (no Caps Lock forcing, no clock). Esc runs quit_prompt and,
// when the student stays, sets esc_declined = 1; any other key sets it to 0.
KeyString wait_key(TestProgram& t);
// "Quit to main menu [Y/N]? ": yes saves the answers and hands over to the
// main menu (never returns); no or Enter returns.
void quit_prompt(TestProgram& t);
// Footer rule and "Hit any key to continue ... ..." at 24, 16.
void continue_footer(TestProgram& t);
// Saves the answers and hands over to the main menu.
[[noreturn]] void end_test_run(TestProgram& t);
// 200 Hz for 0.2 ticks.
void test_refusal_tone(TestProgram& t);

// Answer file and block data files.
void read_answers(TestProgram& t);
// Atomic: a failure leaves the old file whole. Does nothing until the answer
// file has been read whole, so a run that never read it cannot replace it.
void save_answers(TestProgram& t);
// Fills block_text with the block of question q and sets block_loaded.
void read_block(TestProgram& t, int q);

// The test menu, from its first step (the answer file is read again each
// time); [A] goes on to the mode menu, which returns here only for [C].
void test_menu(TestProgram& t);
// The mode menu. Returns for [C]; [A] and [B] start the section run.
void mode_menu(TestProgram& t);
// The error screen: 71 shows "Disk Not Ready" and returns so the failed
// operation is tried again; any other code saves the answers (unless saving
// is what failed, or they were never read) and ends the program.
void test_error_screen(TestProgram& t, int code);

// The section run, started by the mode menu once the mode is chosen; it ends
// the run itself (end_test_run or a quit) and never returns.
[[noreturn]] void run_sections(TestProgram& t);

}  // namespace pacemark::practice
