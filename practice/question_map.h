// The question map of the question screen: the section's questions in a
// grid, each answered, passed or unanswered, and the one on the screen; the
// student picks one to go to.
#pragma once

#include <optional>

#include "practice/test_state.h"

namespace pacemark::practice {

// How the questions of the current section stand in the answer table.
struct SectionCounts {
  int answered = 0;
  int passed = 0;
  int unanswered = 0;
};
SectionCounts section_counts(const TestProgram& t);
// "Answered n    Passed n    Unanswered n" at the cursor.
void print_section_counts(TestProgram& t);

// Shows the map over the question screen (its clock row stays live above it)
// until the student picks a question or gives up with Esc; then the question
// screen is back as it was. The in-section number picked, or none for Esc
// and for the question already on the screen.
std::optional<int> question_map(TestProgram& t);

}  // namespace pacemark::practice
