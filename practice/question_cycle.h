// The question cycle: the answer wait, the Learning-Mode tutor and the review
// wait of the question on the screen.
#pragma once

#include "practice/frame.h"
#include "practice/test_state.h"

namespace pacemark::practice {

enum class CycleEnd {
  advance,  // go on to the question after current_question (a jump may have moved it)
  retry,    // Learning Mode: set up the same question again, try_count kept
  leave,    // the student left the section; current_question is its last question
};

CycleEnd question_cycle(TestProgram& t);

}  // namespace pacemark::practice
