// The test program's error screen.
#pragma once

#include "practice/test_state.h"

namespace pacemark::practice {

// The error screen: 71 shows "Disk Not Ready" and returns so the failed
// operation is tried again; any other code saves the answers (unless saving
// them is what failed, or they were never read) and ends the program.
void test_error_screen(TestProgram& t, const Failure& failure);

}  // namespace pacemark::practice
