// The test program's error screen: a drive that is not ready is tried again
// after a key; any other failure is shown with its code and ends the program.
#include "practice/error_screen.h"

#include "console/pieces.h"
#include "control/error_screen.h"
#include "practice/attempt_events.h"
#include "practice/frame.h"
#include "practice/part_files.h"

namespace pacemark::practice {

void test_error_screen(TestProgram& t, const Failure& failure) {
  static const std::string kErrorText = std::string(10, ' ') + "Error" + std::string(20, ' ');
  const bool saving_failed =
      failure.operation == Operation::write_file && failure.target == t.profile.answer_file;
  show_error_screen(t.console, t.control, failure.code,
                    {.error_text = kErrorText,
                     .clear_in_normal_text = true,
                     .wait =
                         [&] {
                           continue_footer(t);
                           // Esc and yes saves and leaves; no goes on as any other key.
                           wait_key(t);
                         },
                     // A missing block or directions file must not cost the answers of the run.
                     .before_end =
                         [&] {
                           if (!saving_failed) save_answers(t);
                           pass_on_log_trouble(t);
                         }});
}

}  // namespace pacemark::practice
