// The key reader of every wait on the question screen, and the navigation
// that the review wait offers: the footer, jumps by number, the previous or
// next passed question, and leaving the section.
#pragma once

#include <string_view>

#include "console/help.h"
#include "practice/frame.h"
#include "practice/test_state.h"

namespace pacemark::practice {

struct QuestionKey {
  enum Kind {
    response,  // A-E or P, in capitals
    esc,
    // Only in the review wait:
    enter,
    digit,          // the digit entry is done and jump_to_number has run
    leave_section,  // the Up arrow
    left,
    right,
    // In either wait: the question map chose a question, and jump_to_number
    // has run.
    jump,
  } kind;
  char letter = 0;
};

// The answer wait takes responses and Esc; the review wait after a response
// also takes Enter, a question number, and the arrows.
enum class KeyWait { answer, review };

bool is_digit(const KeyString& key);
// The arrows arrive as NUL and a scan code; the letter with the same code is
// a different key.
bool is_arrow(const KeyString& key, int scan_code, std::string_view letter);

// Polls with Caps Lock forced and the section clock updated between polls,
// until a key the wait accepts arrives; any other key sounds the refusal tone.
QuestionKey read_answer_key(TestProgram& t, KeyWait wait);

// "QUESTION" and the in-section number at 1, 21.
void show_question_label(TestProgram& t);
// The navigation footer with the in-section number of the next question.
void show_footer(TestProgram& t);
// Moves current_question to one before in-section question n, so that the
// advance lands on n; a number outside the section leaves it unchanged.
void jump_to_number(TestProgram& t, int n);
// Search backwards / forwards in the section for a question passed or not
// answered. True when found (current_question is then one before it); false
// after the "No more passed questions." message.
bool previous_passed(TestProgram& t);
bool next_passed(TestProgram& t);
// A yes/no question of the section run on row 24, drawn again after a refused
// key or a declined quit; true for yes. On the question screen its clock
// runs; with a help page, F1 and "?" show it.
bool ask_section_question(TestProgram& t, std::string_view question, bool default_yes,
                          ClockRow clock = ClockRow::absent, const HelpPage* help = nullptr);
// "Leave this section [Y/N]? ": true for yes.
bool ask_leave_section(TestProgram& t);

}  // namespace pacemark::practice
