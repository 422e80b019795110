/*
 * Starts the MENU5 program: menu_main gets its edition, the log's file name, the catalogue and
 * today's local day, which is read from the clock once, at the start.
 */
#include "attempts/database.h"
#include "attempts/review_queue.h"
#include "attempts/sqlite_log.h"
#include "content/catalogue.h"
#include "control/run_program.h"
#include "menu/menu.h"

int main() {
  return pacemark::run_program("MENU5", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::menu::menu_main(console, control, pacemark::menu::kMenu5, pacemark::attempts::kLogFileName,
                              pacemark::content::kCatalogue,
                              pacemark::attempts::local_day(pacemark::attempts::system_wall_clock()()));
  });
}
