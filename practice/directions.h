// The directions pages shown before the first question of a group.
#pragma once

#include "practice/frame.h"
#include "practice/test_state.h"

namespace pacemark::practice {

// The directions pages of question q's group, when they have not been shown
// yet in this run; afterwards they count as shown.
void show_directions(TestProgram& t, int q);
// Every page of the directions of question q's group (for reading questions,
// the passages too), each until a key, whether shown before or not.
void show_group_directions(TestProgram& t, int q);
// From the question screen: the directions pages of the current question's
// group again (for reading questions, the passages), paged back and forth
// with the page number, its clock row live above them (a review has none),
// until the student returns; the question screen is then back as it was.
void directions_again(TestProgram& t, ClockRow clock = ClockRow::running);
// The jump landed inside a group whose directions were never shown: the
// question screen says which key shows them, on row 24.
void show_directions_note(TestProgram& t);

}  // namespace pacemark::practice
