// The test menu (full and short), the erase of the answers and the mode menu.
#pragma once

#include "practice/test_state.h"

namespace pacemark::test_program {

using practice::TestProgram;

// The test menu, from its first step (the answer file is read again each
// time); [A] goes on to the mode menu, which returns here only for [C].
void test_menu(TestProgram& t);
// The mode menu. Returns for [C]; [A] and [B] start the section run.
void mode_menu(TestProgram& t);

}  // namespace pacemark::test_program
