#include "attempts/database.h"
#include "content/catalogue.h"
#include "control/run_program.h"
#include "menu/menu.h"

int main() {
  return pacemark::run_program("MENU5", [](pacemark::Console& console, pacemark::ProgramControl& control) {
    pacemark::menu::menu_main(console, control, pacemark::menu::kMenu5, pacemark::attempts::kLogFileName,
                              pacemark::content::kCatalogue);
  });
}
