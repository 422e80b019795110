/*
 * Shows a failure and settles what follows: a drive that is not ready returns to the caller, any
 * other code goes on to end the program through ProgramControl. The short overload supplies the
 * plain style to the full one.
 */
#include "control/error_screen.h"

#include "console/console.h"
#include "console/pieces.h"

namespace pacemark {

void show_error_screen(Console& console, ProgramControl& control, FailureCode code,
                       const ErrorScreenStyle& style) {
  if (style.clear_in_normal_text) console.set_colour(NormalText);
  console.clear_screen();
  if (code == FailureCode::disk_not_ready) {
    console.locate(12, 26);
    console.print("Disk Not Ready");
    style.wait();
    console.clear_screen();
    return;  // the failed operation is tried again, on the blank screen
  }
  console.locate(12, 12);
  console.print(style.error_text);
  console.print_number(code_number(code));
  style.wait();
  // The plain style leaves before_end empty, and calling an empty std::function throws. wait is
  // called untested, so every style must set it.
  if (style.before_end) style.before_end();
  console.clear_screen();
  control.end_program_after_failure(code);
}

void show_error_screen(Console& console, ProgramControl& control, FailureCode code) {
  show_error_screen(console, control, code,
                    {.error_text = "Error",
                     .clear_in_normal_text = false,
                     .wait =
                         [&] {
                           draw_footer_rule(console);
                           wait_any_key(console);
                         },
                     .before_end = {}});
}

}  // namespace pacemark
