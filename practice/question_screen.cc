/*
 * Draws the question screen in layers: the frame clears the console first, so the title bar, the
 * label and then the question must follow it.
 */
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
  const SectionCursor& c = t.state.cursor;
  // In a section of questions 41 to 80, question 43 shows as 3 and is announced as "Question 3 of
  // 40".
  const int number = t.state.current_question - c.first_question + 1;
  t.console.print_number_line(number);
  t.console.announce("Question " + std::to_string(number) + " of " +
                     std::to_string(c.last_question - c.first_question + 1));
}

}  // namespace pacemark::practice
