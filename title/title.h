// The opening notice screen of the suite, built once per edition.
#pragma once

#include <string_view>

#include "console/console_fwd.h"
#include "control/program_control_fwd.h"

namespace pacemark::title {

struct TitleEdition {
  std::string_view menu_program;
};

inline constexpr TitleEdition kTitlr3{"MENU3"};
inline constexpr TitleEdition kTitlr5{"MENU5"};

void title_main(Console& console, ProgramControl& control, const TitleEdition& edition);

}  // namespace pacemark::title
