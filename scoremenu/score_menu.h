// The score-analysis menu: the hub from which the student opens the verbal or
// the math report, and to which both reports return.
#pragma once

#include <string_view>

#include "console/console_fwd.h"
#include "content/catalogue_entry.h"
#include "control/program_control_fwd.h"

namespace pacemark::scoremenu {

// Draws the menu and waits for A, B or Esc; ends only by a hand-over. There is
// no error screen: a program that cannot be started ends this one with the
// runner's failure report.
void score_menu_main(Console& console, ProgramControl& control, const content::CatalogueTest& test);

}  // namespace pacemark::scoremenu
