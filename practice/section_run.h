// The section run: each question's set-up, the walk through a section in one
// or more passes, the end-of-section screen and the move into the second
// section, until the run ends.
#pragma once

#include "practice/test_state.h"

namespace pacemark::practice {

// Started by the mode menu once the mode is chosen; it ends the run itself
// (end_test_run or a quit) and never returns.
[[noreturn]] void run_sections(TestProgram& t);

}  // namespace pacemark::practice
