/*
 * Runs the score-analysis menu through run_program, whose result is the exit status.
 */
#include "control/run_program.h"
#include "scoremenu/score_menu.h"

int main() {
  return pacemark::run_program("SKORE5", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::scoremenu::score_menu_main(console, control);
  });
}
