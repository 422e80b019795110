// The screen layout of each build of the score report: the few places where
// the verbal and the math report differ. The profiles themselves come from the
// test's content (content/report_profile.h and the generated catalogue).
#pragma once

#include <string_view>

#include "content/report_profile.h"

namespace pacemark::reports {

using content::GroupHeading;
using content::ReportProfile;
using content::ReportSection;

// Screen places and texts in which the two builds differ.
struct ReportLayout {
  int title_column;
  int reminder_top_row;
  int reminder_column;
  std::string_view manual_line;
  int short_footer_column;
  int quit_column;
  std::string_view quit_text;
};

inline constexpr ReportLayout kVerbalLayout{
    .title_column = 21,
    .reminder_top_row = 5,
    .reminder_column = 21,
    .manual_line = "User's Manual skill charts.  Start your",
    .short_footer_column = 17,
    .quit_column = 4,
    .quit_text = "      Quit to main menu [Y/N]? ",
};

inline constexpr ReportLayout kMathLayout{
    .title_column = 22,
    .reminder_top_row = 4,
    .reminder_column = 22,
    .manual_line = "User's Manual skill charts. Start your",
    .short_footer_column = 18,
    .quit_column = 5,
    .quit_text = "       Quit to main menu [Y/N]? ",
};

}  // namespace pacemark::reports
