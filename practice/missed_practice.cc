/*
 * Runs a list of questions through take_question one at a time, on a test state prepared with
 * blank answers, and tallies how the student did. practise_questions handles one part and logs its
 * run as one attempt, opened by begin_attempt and closed by end_attempt. practise_chosen cuts a
 * mixed list into runs of one part, gives each run its own TestProgram and adds up the results.
 */
#include "practice/missed_practice.h"

#include "content/answer_file.h"
#include "practice/attempt_events.h"
#include "practice/section_run.h"

namespace pacemark::practice {

PracticeResult practise_questions(TestProgram& t, const std::vector<int>& questions, long source_attempt,
                                  Mode mode, const AfterQuestion& after) {
  TestState& s = t.state;
  const TestProfile& p = t.profile;
  // Nothing is read from the answer file, so nothing is ever written to it.
  s.answers_read = false;
  s.answers.fill(std::string(content::kNotAnswered));
  s.first_try.fill(std::string());
  for (auto& slot : s.tried) slot.fill(false);
  // The directions belong to a run of the test, not to a few questions.
  s.directions_shown.fill(true);
  s.mode = mode;
  s.source_attempt = source_attempt;
  PracticeResult result;
  try {
    begin_attempt(t);
    for (std::size_t i = 0; i < questions.size(); ++i) {
      const int q = questions[i];
      // show_footer offers this question as the next one in practice mode; 0 on the last question
      // leaves it to the section's own numbering.
      s.practice_next = i + 1 < questions.size() ? questions[i + 1] : 0;
      // With a section1_size of 30, question 31 gets the second section's cursor, which starts at
      // 31.
      s.cursor = q <= p.section1_size
                     ? first_section_cursor(p)
                     : SectionCursor{p.second_section_number(), p.section1_size + 1, p.total_questions};
      s.current_question = q;
      s.block_loaded = false;
      s.try_count = 0;
      s.unchanged = true;
      const CycleEnd end = take_question(t);
      s.try_count = 0;
      ++result.asked;
      const std::string& first = s.first_try[static_cast<std::size_t>(q)];
      const std::string& last = s.answers[static_cast<std::size_t>(q)];
      // When the map moves on before a letter is keyed, first is empty: the question counts as
      // asked, but not as right.
      if (first == std::string(1, p.correct_letter(q))) ++result.right_first;
      if (!first.empty() && last != content::kNotAnswered && after) after({q, first[0], last[0]});
      if (end == CycleEnd::leave) {
        result.left = true;
        break;
      }
    }
  } catch (const ProgramInterrupted&) {
    end_attempt(t, attempts::Ending::window_closed);
    throw;
  }
  end_attempt(t, attempts::Ending::finished);
  s.source_attempt = 0;
  s.practice_next = 0;
  return result;
}

PracticeResult practise_chosen(
    Console& console, ProgramControl& control, attempts::AttemptLog& log,
    const std::vector<ChosenQuestion>& questions, Mode mode,
    const std::function<void(const ChosenQuestion&, const QuestionOutcome&)>& after) {
  PracticeResult total;
  for (std::size_t i = 0; i < questions.size();) {
    const TestProfile* part = questions[i].part;
    std::vector<int> run;
    // Takes at least one question, so i always moves on. Parts X, X, Y, X give three runs, as the
    // order is kept.
    for (; i < questions.size() && questions[i].part == part; ++i) run.push_back(questions[i].question);
    // part must not be null. The state starts fresh, so no answer carries over between runs.
    TestProgram t{console, control, *part, {}, log};
    const PracticeResult result = practise_questions(t, run, 0, mode, [&](const QuestionOutcome& outcome) {
      if (after) after({part, outcome.question}, outcome);
    });
    total.asked += result.asked;
    total.right_first += result.right_first;
    if (result.left) {
      total.left = true;
      break;
    }
  }
  return total;
}

}  // namespace pacemark::practice
