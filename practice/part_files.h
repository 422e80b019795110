// The answer file of the part and its block data files.
#pragma once

#include "practice/test_state.h"

namespace pacemark::practice {

void read_answers(TestProgram& t);
// Atomic: a failure leaves the old file whole. Does nothing until the answer
// file has been read whole, so a run that never read it cannot replace it.
void save_answers(TestProgram& t);
// Fills block_text with the block of question q.
void read_block(TestProgram& t, int q);

}  // namespace pacemark::practice
