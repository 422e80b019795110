// Progress and pace: every logged attempt of a test with its right and wrong
// answers and scaled score per section, a chart of the Testing Mode scores
// over time, and for a timed attempt the seconds each question took against
// its allowance, the slowest questions and the answer changes; from there the
// practice of its missed or passed questions with the tutor.
#pragma once

#include <filesystem>

#include "console/console.h"
#include "control/program_control.h"

namespace pacemark::progress {

void progress_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file);

}  // namespace pacemark::progress
