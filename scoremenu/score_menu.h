// The score-analysis menu: the hub from which the student opens the verbal or
// the math report, and to which both reports return.
#pragma once

#include <string_view>

#include "console/console.h"
#include "control/program_control.h"

namespace pacemark::scoremenu {

inline constexpr std::string_view kVerbalReportProgram = "SKORE51";
inline constexpr std::string_view kMathReportProgram = "SKORE52";
inline constexpr std::string_view kMainMenuProgram = "MENU5";

// Draws the menu and waits for A, B or Esc; ends only by a hand-over. There is
// no error screen: a program that cannot be started ends this one with the
// runner's failure report.
void score_menu_main(Console& console, ProgramControl& control);

}  // namespace pacemark::scoremenu
