// The key reader of every wait on the question screen, and the navigation
// that the review wait offers: the footer, jumps by number, the previous or
// next passed question, and leaving the section. The reader says what a key
// means; the question cycle does it.
#pragma once

#include <optional>
#include <string_view>

#include "console/help.h"
#include "console/pieces.h"
#include "practice/frame.h"
#include "practice/test_state.h"

namespace pacemark::practice {

struct QuestionKey {
  enum Kind {
    response,  // A-E or P, in capitals
    esc,
    // In either wait, keys that leave the question where it is:
    help,        // F1 or "?"
    directions,  // F3: the directions (or the passage) again
    map,         // F2: the question map
    // Only in the review wait:
    enter,
    digit,          // the first digit of a question number
    leave_section,  // the Up arrow
    left,
    right,
  } kind;
  char letter = 0;      // of a response
  int first_digit = 0;  // of a digit
};

// The answer wait takes responses and Esc; the review wait after a response
// also takes Enter, a question number, and the arrows.
enum class KeyWait { answer, review };

// Polls with Caps Lock forced and the section clock updated between polls,
// until a key the wait accepts arrives; any other key sounds the refusal tone.
QuestionKey read_answer_key(TestProgram& t, KeyWait wait);
// The help page of the question screen over it, its clock row live, until a
// key; then the question is back as it was.
void show_question_help(TestProgram& t);
// Whether Esc gives up a question number being typed, or is refused as any
// other key is.
enum class EscInNumber { refused, gives_up };
// The rest of a question number after its first digit, boxed at 24, 77: a
// second digit, or Enter for the first alone; none when Esc gives it up.
std::optional<int> read_question_number(TestProgram& t, int first_digit, EscInNumber esc);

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
bool ask_section_question(TestProgram& t, std::string_view question, DefaultAnswer default_answer,
                          ClockRow clock = ClockRow::absent, const HelpPage* help = nullptr);
// "Leave this section [Y/N]? ": true for yes.
bool ask_leave_section(TestProgram& t);

}  // namespace pacemark::practice
