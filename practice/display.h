// How the texts of the data files appear: every text is cut into rows of 40
// characters, indented by 15 blanks (columns 16-55), and the row printer picks
// each row's colour from the student's answer and, in Learning Mode, the
// choices already tried.
#pragma once

#include <string>
#include <string_view>

#include "practice/test_state.h"

namespace pacemark::practice {

// Chunk k (1, 2, ...) of a text: its characters 40k - 39 to 40k; empty past the end.
std::string_view text_chunk(std::string_view text, int k);

// How a row of text is lit: the student's answer in AccentText, as the
// question shows it; the answer not lit, while a new response replaces it;
// the whole text lit, as hints and explanations are.
enum class Lighting { answer, no_answer, all };

// The caller places the cursor at column 1 of the row. Prints 15 blanks and
// chunk k, in AccentText when the whole text is a tried choice (Learning
// Mode), when everything is lit, or when it begins with the selected marker
// "(" + answer + ")" and the answer is lit.
void print_text_row(TestProgram& t, std::string_view text, int k, Lighting lighting);
// True when the letter's slot (code - 64) is 1-5 or 16 and it was keyed on
// the current question.
bool is_tried(const TestProgram& t, char letter);

// The item of the current question in the six rows below base_row, cleared
// first, in AccentText; characters after the 240th are not shown.
void show_text_block(TestProgram& t, int item, int base_row);
// The stem in at most five rows ending at base_row + 5, last chunk lowest.
void show_stem(TestProgram& t, int base_row);
// Choice i (1 = A ... 5 = E) from row 2i + 6, as many rows as it needs.
void show_choice(TestProgram& t, int i, Lighting lighting);
// "(P) Pass" at 18, 16.
void show_pass_line(TestProgram& t, Lighting lighting);
// Stem, choices A-E and the pass line, the answer lit.
void show_question(TestProgram& t);
// Choices A-E and the pass line alone, lit as `lighting` says; the stem is
// left as it is.
void show_choices(TestProgram& t, Lighting lighting);
// Draws again the choice or pass line of the response in answers[q].
void mark_response(TestProgram& t);
// "EXPLANATION OF INCORRECT ANSWER " and the answer boxed at 9, 16, then the
// explanation of that choice in rows 10-15.
void show_incorrect_explanation(TestProgram& t);

// "HINT:" at 16, 16 and the hint in rows 17-22.
void show_hint(TestProgram& t);
// "CORRECT ANSWER " and the key letter boxed, then the explanation of the
// right choice in rows 17-22 (verbal) or the solution and strategy in rows
// 10-20 (math).
void show_correct_answer(TestProgram& t);

}  // namespace pacemark::practice
