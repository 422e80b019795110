// The test program's error screen: a drive that is not ready is tried again
// after a key; any other failure is shown with its code and ends the program.
#include "practice/error_screen.h"

#include "console/pieces.h"
#include "practice/files.h"
#include "practice/frame.h"

namespace pacemark::practice {

void test_error_screen(TestProgram& t, FailureCode code) {
  Console& console = t.console;
  // The failure may come in the middle of a drawing in another colour; the
  // screen is cleared in the program's own colours.
  console.set_colour(NormalText);
  console.clear_screen();
  if (code == FailureCode::disk_not_ready) {
    console.locate(12, 26);
    console.print("Disk Not Ready");
    continue_footer(t);
    wait_key(t);  // Esc and yes saves and leaves; no goes on as any other key
    console.clear_screen();
    return;
  }
  console.locate(12, 12);
  console.print(std::string(10, ' ') + "Error" + std::string(20, ' '));
  console.print_number(code_number(code));
  continue_footer(t);
  wait_key(t);
  // A missing block or directions file must not cost the answers of the run.
  if (!t.state.saving_answers) save_answers(t);
  console.clear_screen();
  t.control.end_program();
}

}  // namespace pacemark::practice
