// The one error screen of the suite. A drive that is not ready shows "Disk
// Not Ready" and the failed operation is tried again once the student has
// pressed a key; any other failure shows its code and ends the program. The
// test program shows it in a style of its own (its footer, its answers saved
// first); every other program shows it plainly.
#pragma once

#include <functional>
#include <string_view>

#include "console/console_fwd.h"
#include "control/program_control.h"

namespace pacemark {

// Where the test program's screen differs.
struct ErrorScreenStyle {
  // Printed at 12, 12, followed by the code.
  std::string_view error_text;
  // The screen is cleared in NormalText rather than the colour in use: the
  // failure may come in the middle of a drawing in another colour.
  bool clear_in_normal_text;
  // Draws the footer and waits for the student's key.
  std::function<void()> wait;
  // Runs before the program ends, after the student's key.
  std::function<void()> before_end;
};

void show_error_screen(Console& console, ProgramControl& control, FailureCode code,
                       const ErrorScreenStyle& style);

// The plain style: "Error" and the code, the colour in use kept, the footer
// rule and any key.
void show_error_screen(Console& console, ProgramControl& control, FailureCode code);

}  // namespace pacemark
