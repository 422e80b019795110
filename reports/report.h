// The score report: four screens paged with Enter and the up arrow, Esc to
// leave for the main menu. Built twice, verbal and math, from one code base;
// the profile and layout make the difference.
#pragma once

#include <string_view>

#include "console/console.h"
#include "control/program_control.h"
#include "reports/report_profile.h"

namespace pacemark::reports {

// Ends only by a hand-over, or by restart_program from the score screen.
// There is no error screen: a missing or short answer file, or a program that
// cannot be started, ends the report with the runner's failure report.
void report_main(Console& console, ProgramControl& control, const ReportProfile& profile,
                 const ReportLayout& layout);

}  // namespace pacemark::reports
