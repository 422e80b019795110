// What the test program tells the attempt log: the start and end of an
// attempt and the events between. The log never stands in the way of an
// answer: it is told after the answer file is saved, and what goes wrong with
// it is said only at the end, after the terminal is given back.
#pragma once

#include "attempts/attempt_log.h"
#include "practice/test_state.h"

namespace pacemark::practice {

// The mode is chosen: a new attempt from the answers as they stand.
void begin_attempt(TestProgram& t);
// An event of the open attempt at the console's elapsed clock, in the
// current section; nothing when no attempt is open. A hint is logged with the
// try it follows.
void log_event(TestProgram& t, attempts::EventKind kind, int question = 0);
// The response to the current question, its try and what is now saved.
void log_response(TestProgram& t, char letter, const std::string& saved);
// The open attempt ends; the log's trouble, if any, goes to the notices told
// at the end.
void end_attempt(TestProgram& t, attempts::Ending ending);
// The log's trouble to the notices, with the program's name.
void pass_on_log_trouble(TestProgram& t);

}  // namespace pacemark::practice
