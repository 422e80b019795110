// The suite's main menu, one per edition: the hub from which a student starts
// a test part or the score analysis.
#pragma once

#include <string_view>

#include "console/console.h"
#include "control/program_control.h"

namespace pacemark::menu {

struct MenuEdition {
  std::string_view title_text;
  int title_column;
};

inline constexpr MenuEdition kMenu3{" Pacemark SAT Study Suite 3: Main Menu ", 21};
inline constexpr MenuEdition kMenu5{" Pacemark SAT Study Suite: Main Menu ", 22};

void menu_main(Console& console, ProgramControl& control, const MenuEdition& edition);

}  // namespace pacemark::menu
