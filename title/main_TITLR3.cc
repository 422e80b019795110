/*
 * Runs title_main with the kTitlr3 edition under the program name TITLR3.
 */
#include "control/run_program.h"
#include "title/title.h"

int main() {
  return pacemark::run_program("TITLR3", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::title::title_main(console, control, pacemark::title::kTitlr3);
  });
}
