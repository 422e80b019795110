// The directions pages shown before the first question of a group.
#pragma once

#include "practice/test_state.h"

namespace pacemark::practice {

// The directions pages of question q's group, when they have not been shown
// yet in this run; afterwards they count as shown.
void show_directions(TestProgram& t, int q);
// Every page of the directions of question q's group (for reading questions,
// the passages too), each until a key, whether shown before or not.
void show_group_directions(TestProgram& t, int q);

}  // namespace pacemark::practice
