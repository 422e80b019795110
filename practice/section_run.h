// The pieces of the section run: the question cycle that takes the student's
// responses to one question, and the directions pages of a question group.
#pragma once

#include "practice/test_state.h"

namespace pacemark::practice {

enum class CycleEnd {
  advance,  // go on to the question after current_question (a jump may have moved it)
  retry,    // Learning Mode: set up the same question again, try_count kept
  leave,    // the student left the section; current_question is its last question
};

// Answer wait, the Learning-Mode tutor and the review wait of the question on
// the screen.
CycleEnd question_cycle(TestProgram& t);

// "Hit any key to continue ... ..." and a key; again after a declined quit.
void continue_and_wait(TestProgram& t);

// The directions pages of question q's group, when they have not been shown
// yet in this run; afterwards directions_number[q] is 0.
void show_directions(TestProgram& t, int q);

}  // namespace pacemark::practice
