/*
 * Runs the review as the program REVIEW, reading past attempts from the log's usual file name.
 */
#include "attempts/database.h"
#include "control/run_program.h"
#include "review/review.h"

int main() {
  return pacemark::run_program("REVIEW", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::review::review_main(console, control, pacemark::attempts::kLogFileName);
  });
}
