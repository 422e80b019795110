// The review program: the student picks the part, the answers (those in the
// answer file now, or any logged attempt) and which questions, then pages
// through them.
#pragma once

#include <filesystem>

#include "console/console_fwd.h"
#include "control/program_control_fwd.h"

namespace pacemark::review {

// From the choice of the part; the log is read from log_file.
void review_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file);

}  // namespace pacemark::review
