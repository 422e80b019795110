/*
 * Runs the test program through run_program with the profile kProfile5B.
 */
#include "control/run_program.h"
#include "test/frame.h"

int main() {
  return pacemark::run_program("QVT5B", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::testprog::test_main(console, control, pacemark::testprog::kProfile5B);
  });
}
