/*
 * Runs plan_main under the name PLAN, on the attempt log named by attempts::kLogFileName.
 */
#include "attempts/database.h"
#include "control/run_program.h"
#include "plan/plan.h"

int main() {
  return pacemark::run_program("PLAN", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::plan::plan_main(console, control, pacemark::attempts::kLogFileName);
  });
}
