// Practice of chosen questions (those missed or passed in an attempt, those
// due for review, a skill area's) with the Learning Mode tutor: five tries,
// hints and explanations, as the test program gives them. The responses go
// to the attempt log as an attempt of their own and never to the answer
// file, so the attempt's results stand.
#pragma once

#include <functional>
#include <vector>

#include "practice/test_state.h"

namespace pacemark::practice {

// What the student did with one question of the practice: the first letter
// keyed and the last (A-E or P).
struct QuestionOutcome {
  int question = 0;
  char first = 0;
  char last = 0;
};

struct PracticeResult {
  int asked = 0;        // questions shown
  int right_first = 0;  // of those, answered right at the first try
  bool left = false;    // the student left with the Up arrow
};

// Told of each question answered, once it is done with.
using AfterQuestion = std::function<void(const QuestionOutcome&)>;

// The questions in order, logged in `mode` (practice, review or drill);
// returns after the last, or when the student leaves with the Up arrow. Esc
// and yes quits to the main menu as the test does.
PracticeResult practise_questions(TestProgram& t, const std::vector<int>& questions, long source_attempt,
                                  Mode mode = Mode::practice, const AfterQuestion& after = {});

// A question of any part of the catalogue.
struct ChosenQuestion {
  const TestProfile* part = nullptr;
  int question = 0;
};

// Questions of several parts, in order: each run of questions of the same
// part is one attempt of the log. `after` is told of each answered question.
PracticeResult practise_chosen(
    Console& console, ProgramControl& control, attempts::AttemptLog& log,
    const std::vector<ChosenQuestion>& questions, Mode mode,
    const std::function<void(const ChosenQuestion&, const QuestionOutcome&)>& after);

}  // namespace pacemark::practice
