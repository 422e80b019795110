#include "practice/question_screen.h"

#include "console/console.h"
#include "practice/display.h"
#include "practice/frame.h"

namespace pacemark::practice {

void draw_question_screen(TestProgram& t) {
  draw_question_frame(t);
  show_question(t);
}

void draw_question_frame(TestProgram& t) {
  t.console.clear_screen();
  title_bar(t, 55);
  show_question_label(t);
}

void show_question_label(TestProgram& t) {
  t.console.locate(1, 21);
  t.console.set_colour(NormalText);
  t.console.print("QUESTION");
  t.console.print_number_line(t.state.current_question - t.state.cursor.first_question + 1);
}

}  // namespace pacemark::practice
