// The directions pages shown before the first question of a group.
#pragma once

#include "practice/test_state.h"

namespace pacemark::practice {

// The directions pages of question q's group, when they have not been shown
// yet in this run; afterwards they count as shown.
void show_directions(TestProgram& t, int q);

}  // namespace pacemark::practice
