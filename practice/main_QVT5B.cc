/*
 * Starts the test program as QVT5B with its own profile, without a log.
 */
#include "control/run_program.h"
#include "practice/frame.h"

int main() {
  return pacemark::run_program("QVT5B", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::practice::test_main(console, control, pacemark::practice::kProfile5B);
  });
}
