// The question screen as the section run and the tutor draw it: the title
// bar, the question label, and the question itself.
#pragma once

#include "practice/test_state.h"

namespace pacemark::practice {

// The question screen of the current question: the frame, its stem, choices
// and pass line, the answer lit.
void draw_question_screen(TestProgram& t);
// A cleared screen with the title bar and the question label.
void draw_question_frame(TestProgram& t);
// "QUESTION" and the in-section number at 1, 21.
void show_question_label(TestProgram& t);

}  // namespace pacemark::practice
