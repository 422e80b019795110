// The opening notice screen of the suite, built once per edition.
#pragma once

#include <string_view>

#include "console/console.h"
#include "control/program_control.h"

namespace pacemark::title {

struct TitleEdition {
  std::string_view menu_program;
};

inline constexpr TitleEdition kTitlr3{"MENU3"};
inline constexpr TitleEdition kTitlr5{"MENU5"};

void title_main(Console& console, ProgramControl& control, const TitleEdition& edition);

// The error screen of the title program, also used by the main menus: a drive
// that is not ready is retried after a key; any other failure ends the program.
void title_error_screen(Console& console, ProgramControl& control, FailureCode code);

}  // namespace pacemark::title
