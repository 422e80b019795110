// "What to do next": one screen with the latest score and its range against
// the student's target, the skill areas where the most points are to be
// won, the pace of each timed section, what guessing has earned, and the
// next step; T sets the target, kept in the working directory.
#pragma once

#include <filesystem>

#include "console/console.h"
#include "control/program_control.h"

namespace pacemark::plan {

void plan_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file);

}  // namespace pacemark::plan
