// The test program: its start-up, with the lock on its part, then the test
// menu; the runs of the sections and the tutor are the practice library's.
#pragma once

#include "attempts/attempt_log.h"
#include "console/console_fwd.h"
#include "content/profile.h"
#include "control/program_control_fwd.h"

namespace pacemark::test_program {

// The program's main routine, for either build, reporting to the log.
void test_main(Console& console, ProgramControl& control, const content::TestProfile& profile,
               attempts::AttemptLog& log);
// The same without a log.
void test_main(Console& console, ProgramControl& control, const content::TestProfile& profile);

}  // namespace pacemark::test_program
