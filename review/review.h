// The review of a part's answers: the student picks the part, the answers
// (those in the answer file now, or any logged attempt) and which questions,
// then pages through them, each drawn as the test program draws it with the
// student's answer and the right one marked, the explanations and the hint.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "content/profile.h"
#include "control/program_control.h"

namespace pacemark::review {

enum class Filter { all, missed, passed, unanswered };

// The part's questions whose answer (answers[0] is question 1's) fits the
// filter: missed is a wrong letter, passed is P, unanswered is none.
std::vector<int> questions_of(const content::TestProfile& part, const std::vector<std::string>& answers,
                              Filter filter);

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

// The review program, from the choice of the part; the log is read from
// log_file.
void review_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file);

}  // namespace pacemark::review
