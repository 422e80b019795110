// The score report: four screens paged with Enter and the up arrow, Esc to
// leave for the main menu. Built twice, verbal and math, from one code base;
// the profile and layout make the difference.
#pragma once

#include <functional>
#include <string_view>

#include "console/console_fwd.h"
#include "control/program_control_fwd.h"
#include "reports/report_layout.h"

namespace pacemark::reports {

// Ends only by a hand-over, or by restart_program from the score screen.
// There is no error screen: a missing or short answer file, or a program that
// cannot be started, ends the report with the runner's failure report.
// Opens a question of the test program's part in the review: its answer file
// and its number in the part. Returns when the student is done with it.
using OpenQuestion = std::function<void(std::string_view answer_file, int part_question)>;

// With open_question set, Tab on the incorrect answers steps through the
// numbers listed and Space opens the one lit; the screen is as always until
// Tab is pressed.
void report_main(Console& console, ProgramControl& control, const ReportProfile& profile,
                 const ReportLayout& layout, OpenQuestion open_question = {});

}  // namespace pacemark::reports
