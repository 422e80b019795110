// The student's time setting for timed sections: standard, 1.5 or 2 times
// each section's minutes and pace allowances, kept in the working directory
// for every later run.
#pragma once

#include "console/console_fwd.h"
#include "control/program_control.h"

namespace pacemark::menu {

// Shows the setting and changes it with 1, 2 or 3; returns on Esc.
void time_setting_screen(Console& console, ProgramControl& control);

}  // namespace pacemark::menu
