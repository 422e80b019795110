/*
 * Runs the review queue under the program name QUEUE, on the log file kLogFileName and the system
 * clock.
 */
#include "attempts/database.h"
#include "control/run_program.h"
#include "queue/queue.h"

int main() {
  return pacemark::run_program("QUEUE", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::queue::queue_main(console, control, pacemark::attempts::kLogFileName,
                                pacemark::attempts::system_wall_clock());
  });
}
