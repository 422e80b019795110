/*
 * Runs the score report with the verbal profile and layout and without a handler for opening
 * questions.
 */
#include "control/run_program.h"
#include "reports/report.h"

int main() {
  return pacemark::run_program("SKORE51", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::reports::report_main(console, control, pacemark::reports::kVerbalProfile,
                                   pacemark::reports::kVerbalLayout);
  });
}
