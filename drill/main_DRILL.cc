/*
 * Starts the DRILL program: run_program supplies the console and the control, and drill_main gets
 * the log's file name and the system clock.
 */
#include "attempts/database.h"
#include "control/run_program.h"
#include "drill/drill.h"

int main() {
  return pacemark::run_program("DRILL", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::drill::drill_main(console, control, pacemark::attempts::kLogFileName,
                                pacemark::attempts::system_wall_clock());
  });
}
