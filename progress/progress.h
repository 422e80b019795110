// Progress and pace: every logged attempt of a test with its right and wrong
// answers and scaled score per section, a chart of the Testing Mode scores
// over time, and for a timed attempt the seconds each question took against
// its allowance, the slowest questions and the answer changes; from there the
// practice of its missed or passed questions with the tutor.
#pragma once

#include <filesystem>

#include "attempts/sqlite_log.h"
#include "console/console_fwd.h"
#include "control/program_control_fwd.h"

namespace pacemark::progress {

// The log is read from log_file; a practice is logged there with its start
// stamped by wall_clock.
void progress_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file,
                   const attempts::WallClock& wall_clock);

}  // namespace pacemark::progress
