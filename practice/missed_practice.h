// Practice of chosen questions (those missed or passed in an attempt) with
// the Learning Mode tutor: five tries, hints and explanations, as the test
// program gives them. The responses go to the attempt log as an attempt of
// their own and never to the answer file, so the attempt's results stand.
#pragma once

#include <vector>

#include "practice/test_state.h"

namespace pacemark::practice {

struct PracticeResult {
  int asked = 0;        // questions shown
  int right_first = 0;  // of those, answered right at the first try
};

// The questions in order; returns after the last, or when the student leaves
// with the Up arrow. Esc and yes quits to the main menu as the test does.
PracticeResult practise_questions(TestProgram& t, const std::vector<int>& questions, long source_attempt);

}  // namespace pacemark::practice
