// The review of a part's questions with a set of answers (those in the answer
// file now, or a logged attempt's): each question drawn as the test program
// draws it, with the student's answer and the right one marked, then its
// explanations and its hint. The review program, the score reports and
// progress all open questions here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console_fwd.h"
#include "content/profile.h"
#include "control/program_control_fwd.h"

namespace pacemark::study {

enum class Filter { all, missed, passed, unanswered };

// The part's questions whose answer (answers[0] is question 1's) fits the
// filter: missed is a wrong letter, passed is P, unanswered is none.
std::vector<int> questions_of(const content::TestProfile& part, const std::vector<std::string>& answers,
                              Filter filter);
// "All questions", "Missed", "Passed", "Unanswered"
std::string filter_heading(Filter filter);

// The answers the part's answer file holds now; a file that ends before the
// last answer fails with its name.
std::vector<std::string> part_answers(ProgramControl& control, const content::TestProfile& part);

// Three pages per question: the question, the explanations, the hint. Enter,
// Right and Down go on a page, Left and Up back; Page Down and Page Up go to
// the next or previous question; a number goes to that question of the
// section when it is in the list; Esc returns.
void review_questions(Console& console, ProgramControl& control, const content::TestProfile& part,
                      const std::vector<std::string>& answers, const std::vector<int>& questions,
                      std::string_view heading, std::size_t first = 0);

// The missed questions of the part whose answer file this is, from its
// question `part_question` on, with the answers the file holds now.
void review_part_question(Console& console, ProgramControl& control, std::string_view answer_file,
                          int part_question);

}  // namespace pacemark::study
