// The section run: each question's set-up, the walk through a section in one
// or more passes, the end-of-section screen and the move into the second
// section, until the run ends.
#pragma once

#include "practice/question_cycle.h"
#include "practice/test_state.h"

namespace pacemark::practice {

// Started by the mode menu once the mode is chosen; it ends the run itself
// (end_test_run or a quit) and never returns.
[[noreturn]] void run_sections(TestProgram& t);

// The set-up of the current question and its cycle, repeated for every
// Learning Mode retry: directions not shown yet, the block when needed, the
// question screen, the clock.
CycleEnd take_question(TestProgram& t);

}  // namespace pacemark::practice
