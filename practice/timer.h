// The section clock of the question screen: the pace marker running along
// its bar, the minutes left and the time of day on row 2, and the end of the
// run when a timed section's time is up. Elapsed times come from the
// console's elapsed clock, so midnight and changes of the system time do not
// disturb them; only the time of day shown follows the wall clock.
#pragma once

#include "practice/test_state.h"

namespace pacemark::practice {

// Testing Mode: starts the clock at the first set-up of a section. Learning
// Mode: at every set-up.
void start_section_clock(TestProgram& t);
// Taken before the directions pages and the block reading ...
void note_setup_start(TestProgram& t);
// ... and after the question screen is drawn, so that time does not count.
void exclude_setup_time(TestProgram& t);
// Draws the empty bar on row 2 and starts the marker from its right end.
void start_pace_bar(TestProgram& t);
enum class SectionTime { running, up };
// After every poll of the question key reader: marker, time of day, minutes
// left; up when a timed section's time is up (the run then ends).
SectionTime update_section_clock(TestProgram& t);
// The elapsed-clock reading at which update_section_clock next has something
// to change: the next second of the time of day, the marker's next step, the
// next minute left, the time-up. The question key wait sleeps until then.
double next_clock_change(TestProgram& t);

// Seconds since the section clock started.
double section_elapsed(TestProgram& t);

}  // namespace pacemark::practice
