// The review queue: what is due today, what was reviewed today and when the
// next questions come, then the questions due, each with the Learning Mode
// tutor and answered before any hint; the first try schedules the next
// review. The reviews are logged as attempts of their own and never change
// an answer file.
#pragma once

#include <filesystem>

#include "attempts/sqlite_log.h"
#include "console/console_fwd.h"
#include "control/program_control.h"

namespace pacemark::queue {

// The queue is kept in the log at log_file. wall_clock is read once, at the
// start: its day is today for the whole run.
void queue_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file,
                const attempts::WallClock& wall_clock);

}  // namespace pacemark::queue
