/*
 * Starts the progress screens as the program PROGRESS, handing them the log file's name and the
 * system wall clock.
 */
#include "attempts/database.h"
#include "control/run_program.h"
#include "progress/progress.h"

int main() {
  return pacemark::run_program("PROGRESS", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::progress::progress_main(console, control, pacemark::attempts::kLogFileName,
                                      pacemark::attempts::system_wall_clock());
  });
}
